#include "shown.h"

static struct {
    int percentage;
    TextField text;
} shown;

bool show_percentage(int percentage)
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

void show_text(const TextField *field)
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
