/*
 * Puts a recording server in place of the registered COM taskbar class for one run, then turns its
 * log into a summary for each module. start() saves the old registry values before overwriting
 * them and passes the log path on through the environment, so it must run before the programs to
 * be observed are launched. note_buttons() has to be called while their windows still exist,
 * because finish() can only label a logged handle as a button if it was collected then. finish()
 * restores the registry first and reads the log afterwards, and does nothing unless start()
 * succeeded.
 */
#include "taskbar_watch.h"

#include <objbase.h>
#include <shobjidl.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// The key under which COM finds the taskbar's server, named from the SDK's
// CLSID_TaskbarList.
std::string class_key()
{
    // A GUID in braces takes 38 characters, so 40 leaves room for the terminator.
    WCHAR wide[40];
    StringFromGUID2(CLSID_TaskbarList, wide, 40);
    char name[40];
    WideCharToMultiByte(CP_ACP, 0, wide, -1, name, sizeof name, nullptr, nullptr);
    return std::string("Software\\Classes\\CLSID\\") + name + "\\InprocServer32";
}

// Answers false, leaving value as it was, when the entry is missing, is not REG_SZ or does not fit
// the buffer.
bool read_value(HKEY key, const char *name, std::string &value)
{
    char data[MAX_PATH * 2];
    DWORD size = sizeof data, type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, (BYTE *)data, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // Registry strings may be stored with or without their terminator, so one trailing zero is
    // dropped if present: "Both" stored as 5 bytes gives 4 characters. The size test keeps an
    // empty entry from reading data[-1].
    value.assign(data, size && !data[size - 1] ? size - 1 : size);
    return true;
}

void write_value(HKEY key, const char *name, const std::string &value)
{
    // The size of REG_SZ data includes the terminating zero, hence the extra one.
    RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)value.c_str(), (DWORD)value.size() + 1);
}

std::string folder_of_program()
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string path = program;
    // The trailing backslash is kept so callers can append a file name directly. Without a
    // backslash, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.find_last_of('\\') + 1);
}

// What one module reported. The set holds each labelled window once however often it is named,
// while values and states keep the order of the log.
struct Told {
    std::set<std::string> windows;
    std::vector<unsigned long long> values;
    std::vector<unsigned long long> states;
    int calls = 0;
};

std::string joined(const std::vector<unsigned long long> &numbers)
{
    std::ostringstream text;
    for (size_t i = 0; i < numbers.size(); i++)
        text << (i ? " " : "") << numbers[i];
    return text.str();
}

// "N values from A to B rising", or "falling back" where one was lower
// than the one before it.
std::string course(const std::vector<unsigned long long> &values)
{
    if (values.empty())
        return "0 values";
    bool rising = true;
    // Equal neighbours still count as rising: 0 50 50 100 rises, 0 50 25 falls back. A single
    // value rises too.
    for (size_t i = 1; i < values.size(); i++)
        rising &= values[i] >= values[i - 1];
    return std::to_string(values.size()) + " values from " + std::to_string(values.front()) + " to " +
           std::to_string(values.back()) + (rising ? " rising" : " falling back");
}

} // namespace

bool TaskbarWatch::start()
{
    std::string folder = folder_of_program();
    log = folder + "taskbar.txt";
    // A log left from an earlier run would otherwise be counted by finish().
    DeleteFileA(log.c_str());
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, class_key().c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    // Both reads must come before the writes below, or the recorder's own entries would be saved
    // as the previous registration.
    hadServer = read_value(key, nullptr, server);
    hadModel = read_value(key, "ThreadingModel", model);
    write_value(key, nullptr, folder + "taskbar_server.dll");
    write_value(key, "ThreadingModel", "Both");
    RegCloseKey(key);
    // Child processes inherit a copy of the environment when they are created, so those already
    // running do not see this.
    SetEnvironmentVariableA("PELWICK_TASKBAR_LOG", log.c_str());
    registered = true;
    return true;
}

void TaskbarWatch::note_buttons(HWND bar)
{
    DWORD process = 0;
    GetWindowThreadProcessId(bar, &process);
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        LONG extended = GetWindowLongA(window, GWL_EXSTYLE);
        // WS_EX_APPWINDOW wins over the other two tests: an owned window or a tool window that
        // carries it still counts.
        bool button =
            (!GetWindow(window, GW_OWNER) && !(extended & WS_EX_TOOLWINDOW)) || (extended & WS_EX_APPWINDOW);
        // The insert stands last so that only windows passing the other tests are stored. Its
        // result is false for a handle already known, so repeated calls print each button once.
        if (owner == process && IsWindowVisible(window) && button && buttons.insert(window).second) {
            char name[64] = "", title[256] = "";
            wchar_t wideTitle[128] = L"";
            GetClassNameA(window, name, sizeof name);
            GetWindowTextW(window, wideTitle, 128);
            WideCharToMultiByte(CP_UTF8, 0, wideTitle, -1, title, sizeof title, nullptr, nullptr);
            printf("taskbar button: %p %s \"%s\"\n", (void *)window, name, title);
        }
    }
}

// One line a module: "taskbar: MODULE on WINDOW[, WINDOW], N calls, N values
// from A to B rising, states S ...", each window marked as one with a
// button or not.
void TaskbarWatch::finish()
{
    if (!registered)
        return;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, class_key().c_str(), 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
        // A value that was absent before is deleted rather than written back empty, since an empty
        // entry is not the same as none.
        if (hadServer)
            write_value(key, nullptr, server);
        else
            RegDeleteValueA(key, nullptr);
        if (hadModel)
            write_value(key, "ThreadingModel", model);
        else
            RegDeleteValueA(key, "ThreadingModel");
        RegCloseKey(key);
    }
    std::map<std::string, Told> told;
    std::ifstream lines(log);
    std::string module, method;
    void *window;
    unsigned long long value, total;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        // Fields are split at whitespace, and a line that lacks one or has a malformed number is
        // skipped without being counted.
        if (!(words >> module >> method >> window >> value >> total))
            continue;
        Told &what = told[module];
        what.calls++;
        // HrInit adds to the call count but contributes no window, so a module that only
        // initialised is shown on "no window".
        if (method == "HrInit")
            continue;
        char name[32];
        // Window handles mean the same in every process of the session, so one logged elsewhere
        // can be looked up among those collected here.
        snprintf(name, sizeof name, "%s %p", buttons.count((HWND)window) ? "button" : "other", window);
        what.windows.insert(name);
        // Progress is stored as a whole percentage, so 3 of 4 becomes 75. A total of zero keeps
        // the raw value and avoids dividing by it.
        if (method == "SetProgressValue")
            what.values.push_back(total ? value * 100 / total : value);
        else if (method == "SetProgressState")
            what.states.push_back(value);
    }
    if (told.empty())
        printf("taskbar: nobody told it anything\n");
    for (const auto &entry : told) {
        std::string windows;
        for (const std::string &name : entry.second.windows)
            windows += (windows.empty() ? "" : ", ") + name;
        printf("taskbar: %s on %s, %d calls, %s, states %s\n", entry.first.c_str(),
               windows.empty() ? "no window" : windows.c_str(), entry.second.calls,
               course(entry.second.values).c_str(), joined(entry.second.states).c_str());
    }
}
