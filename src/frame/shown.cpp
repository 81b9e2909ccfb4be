#include "shown.h"
#include "../accessible/accessible.h"
#include "../taskbar/taskbar.h"

static struct {
    int percentage;
    TextField text;
} shown;

void forget_bar()
{
    shown.percentage = 0;
    taskbar_clear();
}

void tell_percentage(HWND bar, int percentage)
{
    if (percentage == shown.percentage)
        return;
    shown.percentage = percentage;
    accessible_event(EVENT_OBJECT_VALUECHANGE, bar);
    taskbar_progress(percentage);
}

void tell_bar_shown(HWND bar, bool barShown)
{
    if (barShown)
        taskbar_show(bar);
    else
        taskbar_clear();
}

int shown_percentage()
{
    return shown.percentage;
}

void forget_text()
{
    shown.text.ansi[0] = 0;
    shown.text.isWide = false;
}

void tell_text(HWND text, const TextField *field)
{
    shown.text = *field;
    accessible_event(EVENT_OBJECT_NAMECHANGE, text);
}

const TextField *shown_text()
{
    return &shown.text;
}
