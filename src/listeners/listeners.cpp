#include "listeners.h"

#include "../accessible/accessible.h"
#include "../taskbar/taskbar.h"

void tell_progress(HWND element, const Progress &progress)
{
    accessible_progress(element, progress.percentage, progress.state, progress.busy);
    taskbar_progress(element, progress.percentage, progress.state, progress.busy);
}

void tell_shown(HWND element, bool shown)
{
    taskbar_shown(element, shown);
}

void tell_name(HWND element, const StringField *name)
{
    accessible_name(element, name);
}

void tell_gone(HWND element)
{
    taskbar_gone(element);
    accessible_forget(element);
}

LRESULT answer_object_request(HWND element, LONG role, WPARAM wParam, LPARAM lParam, LRESULT passedOn)
{
    return accessible_answer(element, role, wParam, lParam, passedOn);
}

void hear_shell(HWND element, UINT message)
{
    taskbar_heard(element, message);
}

bool allow_taskbar_progress(bool allowed)
{
    return taskbar_allow(allowed);
}
