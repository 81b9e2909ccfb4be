// What an installer shows on its taskbar button, heard by the recording
// taskbar (taskbar_server.dll beside this program), which stands in for
// CLSID_TaskbarList for the length of the run: registered under HKLM, the
// only classes Wine reads, and the registration there before given back
// after.
#ifndef PELWICK_TASKBAR_WATCH_H
#define PELWICK_TASKBAR_WATCH_H

#include <windows.h>

#include <set>
#include <string>

struct TaskbarWatch {
    // Registers the server and names its log for the programs started
    // from here on.
    bool start();
    // The windows of the bar's process that the taskbar gives a button: the
    // visible top-level ones unowned and not tool windows, or asking for one.
    void note_buttons(HWND bar);
    // Prints what each module told the taskbar, and gives the registration
    // back.
    void finish();

    std::string log;
    std::set<HWND> buttons;
    bool registered = false, hadServer = false, hadModel = false;
    std::string server, model; // the registration there before
};

#endif
