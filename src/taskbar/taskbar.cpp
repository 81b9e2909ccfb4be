#define CINTERFACE
#include <windows.h>
#include <shobjidl.h>

#include <commctrl.h>

#include "taskbar.h"
#include "../util/com.h"
#include "../util/platform.h"

// Owner chains are short; the walk ends even if one is not.
enum { OWNER_CHAIN_LIMIT = 64 };

static struct {
    bool off;       // the host shows its own progress there
    HWND progress;  // the element whose progress is told below
    int percentage; // the last it showed, which stands while it is busy
    int state;
    bool busy;
    HWND bar;            // the element, while it is shown
    ITaskbarList3 *list; // while the button shows the progress
    HWND button;
    ULONGLONG sent; // the value the button shows
    TBPFLAG flags;  // the state the button shows
} taskbar;

// The window whose button the taskbar shows for the bar's owner: the first
// in its chain of owners that asks for a button of its own, or else the
// root owner, which has one as an unowned window.
static HWND button_window(HWND bar)
{
    HWND button = GetWindow(bar, GW_OWNER);
    HWND owner = button;
    for (int i = 0; owner && i < OWNER_CHAIN_LIMIT; i++, owner = GetWindow(owner, GW_OWNER)) {
        if (GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_APPWINDOW)
            return owner;
        button = owner;
    }
    return button;
}

static ULONGLONG shown_value(int percentage)
{
    return percentage < 0 ? 0 : percentage > 100 ? 100 : percentage;
}

// The state on the button: error and paused win over busy, whose button
// shows no value (a value would end its marquee there).
static TBPFLAG shown_flags()
{
    if (taskbar.state == PBST_ERROR)
        return TBPF_ERROR;
    if (taskbar.state == PBST_PAUSED)
        return TBPF_PAUSED;
    return taskbar.busy ? TBPF_INDETERMINATE : TBPF_NORMAL;
}

static void tell_flags()
{
    ITaskbarList3 *list = taskbar.list;
    taskbar.sent = shown_value(taskbar.percentage);
    taskbar.flags = shown_flags();
    list->lpVtbl->SetProgressState(list, taskbar.button, taskbar.flags);
    if (taskbar.flags != TBPF_INDETERMINATE)
        list->lpVtbl->SetProgressValue(list, taskbar.button, taskbar.sent, 100);
}

typedef BOOL(WINAPI *ChangeWindowMessageFilterExProcedure)(HWND, UINT, DWORD, void *);
typedef BOOL(WINAPI *ChangeWindowMessageFilterProcedure)(UINT, DWORD);

static UINT taskbar_created_message()
{
    static UINT message;
    if (!message)
        message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

// An installer that runs elevated hears nothing from the shell, which does
// not, unless it lets this one message in (Windows 7 on for the window
// alone, Vista for the process).
static void let_shell_message_in(HWND bar)
{
    ChangeWindowMessageFilterExProcedure forWindow =
        (ChangeWindowMessageFilterExProcedure)(void (*)())system_function("user32.dll",
                                                                          "ChangeWindowMessageFilterEx");
    if (forWindow) {
        forWindow(bar, taskbar_created_message(), MSGFLT_ALLOW, 0);
        return;
    }
    ChangeWindowMessageFilterProcedure forProcess =
        (ChangeWindowMessageFilterProcedure)(void (*)())system_function("user32.dll",
                                                                        "ChangeWindowMessageFilter");
    if (forProcess)
        forProcess(taskbar_created_message(), MSGFLT_ADD);
}

static void start()
{
    if (taskbar.list || taskbar.off || !taskbar.bar)
        return;
    HWND button = button_window(taskbar.bar);
    if (!button)
        return;
    ITaskbarList3 *list = (ITaskbarList3 *)com_create(CLSID_TaskbarList, IID_ITaskbarList3);
    if (!list)
        return;
    if (FAILED(list->lpVtbl->HrInit(list))) {
        list->lpVtbl->Release(list);
        return;
    }
    taskbar.list = list;
    taskbar.button = button;
    tell_flags();
}

static void stop()
{
    ITaskbarList3 *list = taskbar.list;
    if (!list)
        return;
    taskbar.list = 0;
    list->lpVtbl->SetProgressState(list, taskbar.button, TBPF_NOPROGRESS);
    list->lpVtbl->Release(list);
}

static void clear()
{
    taskbar.bar = 0;
    stop();
}

void taskbar_progress(HWND element, int percentage, int state, bool busy)
{
    taskbar.progress = element;
    if (!busy)
        taskbar.percentage = percentage;
    taskbar.state = state;
    taskbar.busy = busy;
    if (!taskbar.list || element != taskbar.bar)
        return;
    if (shown_flags() != taskbar.flags) {
        tell_flags();
        return;
    }
    ULONGLONG value = shown_value(percentage);
    if (busy || value == taskbar.sent)
        return;
    taskbar.sent = value;
    if (taskbar.flags != TBPF_INDETERMINATE)
        taskbar.list->lpVtbl->SetProgressValue(taskbar.list, taskbar.button, value, 100);
}

void taskbar_shown(HWND element, bool shown)
{
    if (element != taskbar.progress)
        return;
    if (!shown) {
        clear();
        return;
    }
    if (element != taskbar.bar)
        let_shell_message_in(element);
    taskbar.bar = element;
    start();
}

void taskbar_gone(HWND element)
{
    if (element != taskbar.progress)
        return;
    clear();
    taskbar.progress = 0;
}

// The object the button was told through belongs to the taskbar that
// went.
void taskbar_heard(HWND element, UINT message)
{
    if (message != taskbar_created_message() || !element || element != taskbar.bar)
        return;
    ITaskbarList3 *list = taskbar.list;
    taskbar.list = 0;
    if (list)
        list->lpVtbl->Release(list);
    start();
}

bool taskbar_allow(bool allowed)
{
    bool previous = !taskbar.off;
    taskbar.off = !allowed;
    if (allowed)
        start();
    else
        stop();
    return previous;
}
