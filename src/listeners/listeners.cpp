#include "listeners.h"

#include <commctrl.h>

#include "../accessible/accessible.h"
#include "../frame/shown.h"
#include "../taskbar/taskbar.h"

void forget_bar()
{
    record_bar_mode(PBST_NORMAL, false);
    record_percentage(0);
    taskbar_clear();
}

void tell_percentage(HWND bar, int percentage)
{
    if (shown_marquee() || !record_percentage(percentage))
        return;
    accessible_event(EVENT_OBJECT_VALUECHANGE, bar);
    taskbar_progress(percentage);
}

// A marquee that starts takes the value away, and one that ends gives it
// back: the value changes either way.
void tell_bar_mode(HWND bar, int state, bool marquee, int percentage)
{
    bool valueChanges = marquee != shown_marquee();
    if (!record_bar_mode(state, marquee))
        return;
    if (!marquee)
        record_percentage(percentage);
    accessible_event(EVENT_OBJECT_STATECHANGE, bar);
    if (valueChanges)
        accessible_event(EVENT_OBJECT_VALUECHANGE, bar);
    taskbar_mode();
}

void tell_bar_shown(HWND bar, bool barShown)
{
    if (barShown)
        taskbar_show(bar);
    else
        taskbar_clear();
}

bool tell_taskbar_allowed(bool allowed)
{
    return taskbar_allow(allowed);
}

void tell_taskbar_made_anew()
{
    taskbar_made_anew();
}

void forget_text()
{
    record_text(0);
}

void tell_text(HWND text, const TextField *field)
{
    record_text(field);
    accessible_event(EVENT_OBJECT_NAMECHANGE, text);
}

void tell_removed(HWND element)
{
    accessible_forget(element);
}
