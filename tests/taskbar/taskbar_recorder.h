// A taskbar of the tests' own: an ITaskbarList3 that records every call
// with the window and values it names and the module that made it.  The
// tests in process reach it through CoRegisterClassObject; a real installer
// through taskbar_server.dll, registered for the SDK's CLSID_TaskbarList, which writes
// what it hears to the file that PELWICK_TASKBAR_LOG names.
#ifndef PELWICK_TASKBAR_RECORDER_H
#define PELWICK_TASKBAR_RECORDER_H

#include <windows.h>
#include <shobjidl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct TaskbarCall {
    std::string module; // the caller's file name, as Pelwick.dll
    std::string method; // HrInit, SetProgressState, SetProgressValue...
    HWND window;
    ULONGLONG value, total; // the state in value for SetProgressState
};

// What a button shows, as the shell shows it from the calls it had: no
// progress, or a state and its value.  A value told while the button shows
// no progress, or a marquee, shows in the normal state.
struct TaskbarButton {
    TBPFLAG state = TBPF_NOPROGRESS;
    ULONGLONG value = 0, total = 0;
};

struct TaskbarRecording {
    std::mutex lock;
    std::vector<TaskbarCall> calls;
    std::map<HWND, TaskbarButton> buttons;
    std::atomic<int> objects{0}; // taskbar objects made and not yet released
    std::string logFile;         // where set, each call is written there instead, a line each
    // A taskbar before Windows 7: ITaskbarList and ITaskbarList2 only.
    bool withoutProgress = false;
    // A taskbar whose HrInit fails, as one not yet up does.
    bool failingInit = false;
    void add(const TaskbarCall &call);
    std::vector<TaskbarCall> taken(); // the calls so far, which it forgets
    // What the window's button shows: "nothing", "marquee", or "normal",
    // "error" or "paused" and the value in percent.
    std::string shows(HWND window);
};

// A factory of recording taskbars; it holds no reference to the recording.
IClassFactory *taskbar_factory(TaskbarRecording *recording);

// A call as a line of the log: module method window value total.
std::string taskbar_line(const TaskbarCall &call);

#endif
