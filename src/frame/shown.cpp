#include "shown.h"

#include <commctrl.h>

static struct {
    int percentage;
    int barState;
    bool marquee;
    TextField text;
} shown = {0, PBST_NORMAL, false, {}};

bool record_percentage(int percentage)
{
    if (percentage == shown.percentage)
        return false;
    shown.percentage = percentage;
    return true;
}

int shown_percentage()
{
    return shown.percentage;
}

bool record_bar_mode(int state, bool marquee)
{
    if (state == shown.barState && marquee == shown.marquee)
        return false;
    shown.barState = state;
    shown.marquee = marquee;
    return true;
}

int shown_bar_state()
{
    return shown.barState;
}

bool shown_marquee()
{
    return shown.marquee;
}

void record_text(const TextField *field)
{
    if (field) {
        shown.text = *field;
        return;
    }
    shown.text.ansi[0] = 0;
    shown.text.isWide = false;
}

const TextField *shown_text()
{
    return &shown.text;
}
