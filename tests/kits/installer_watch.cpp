// Runs an installer and watches Pelwick's progress bar in it from outside,
// as a person at the screen would: it clicks the wizard's Next and Finish
// buttons when they are enabled, reads the bar's length from the screen
// while the bar is shown, and takes screenshots of the whole screen.
//
//   installer_watch.exe [--shots PREFIX] [--bar-color RRGGBB | --background-color RRGGBB]
//                       [--click CLASS] [--choose ITEM] [--reader] [--taskbar] [--gauge]
//                       [--limit SECONDS]
//                       -- installer.exe [arguments...]
//
// The bar's length is the run of the bar's colour from its left end, or,
// for a bar tiled with a picture, the run of anything but the background's
// colour.
// --choose picks ITEM in a drop-down list of a window it clicks through
// before it clicks, as a person picks the installer's language.  --reader
// runs screen_reader.exe (beside it) alongside, which reads the elements as
// a screen reader would and prints what it heard.  --taskbar puts the
// recording taskbar in the platform's place for the run (taskbar_watch.h)
// and prints what each module of the installer told it, and which windows
// of the installer have a button.  --gauge compares the bar's rectangle,
// when it first shows, with the installer's own progress bar's, which the
// bar stands in for.
// It prints where the status text's ink stands in its window whenever that
// changes: "text: ink from LEFT to RIGHT of WIDTH".
// It prints each new bar length with the time it was seen and a summary
// line, and exits with the installer's exit code; 3 when the installer
// outlived the limit (it is then ended), 4 when the bar never showed.
#include <windows.h>
#include <shellapi.h>

#include <pelwick.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../../examples/demo/capture.h"
#include "taskbar_watch.h"

namespace {

struct Options {
    std::string shots;
    COLORREF barColor = GetSysColor(COLOR_HIGHLIGHT);
    bool byBackground = false; // barColor is the background's
    std::string wizardClass;   // the installer's window class, for clicking through
    std::wstring choose;       // an item to pick in a drop-down list there
    bool reader = false;
    bool taskbar = false;
    bool gauge = false;
    DWORD limit = 120;
    std::string command;
};

// The run of the bar's colour (or of anything but the background's) along
// the bar's third row, inside the frame, above where the percentage text
// stands.
int bar_length(HWND bar, COLORREF color, bool byBackground)
{
    RECT rect;
    GetWindowRect(bar, &rect);
    RECT row = {rect.left + 1, rect.top + 2, rect.right - 1, rect.top + 3};
    if (row.right <= row.left)
        return 0;
    std::vector<BYTE> pixels = capture_screen(row);
    int length = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4, length++)
        if ((RGB(pixels[i + 2], pixels[i + 1], pixels[i]) == color) == byBackground)
            break;
    return length;
}

// The columns of the status text's window where it shows ink: anything but
// its background, the colour along its top row's middle.
bool text_ink(HWND text, int &from, int &to, int &width)
{
    RECT rect;
    GetWindowRect(text, &rect);
    width = rect.right - rect.left;
    std::vector<BYTE> pixels = capture_screen(rect);
    if (width <= 0 || pixels.empty())
        return false;
    auto colour = [&](size_t i) { return RGB(pixels[i * 4 + 2], pixels[i * 4 + 1], pixels[i * 4]); };
    COLORREF background = colour(width / 2);
    from = width;
    to = -1;
    for (size_t i = 0; i < pixels.size() / 4; i++)
        if (colour(i) != background) {
            from = std::min(from, (int)(i % width));
            to = std::max(to, (int)(i % width));
        }
    return to >= 0;
}

void screenshot(const std::string &path)
{
    if (save_screen(path, screen_rect()))
        printf("screenshot %s\n", path.c_str());
}

struct Clicker {
    DWORD process;
    std::string wizardClass;
    std::wstring choose;
};

struct Choice {
    const wchar_t *item;
    bool lists = false;  // the window has a drop-down list
    bool chosen = false; // the item was picked in one
};

BOOL CALLBACK choose_item(HWND child, LPARAM parameter)
{
    Choice *choice = (Choice *)parameter;
    char name[64] = "";
    GetClassNameA(child, name, sizeof name);
    if (_stricmp(name, "ComboBox"))
        return TRUE;
    choice->lists = true;
    choice->chosen |= SendMessageW(child, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)choice->item) != CB_ERR;
    return TRUE;
}

// Clicks the enabled default button (Next, Install, Finish) of the
// installer's visible wizard window.
BOOL CALLBACK click_through(HWND window, LPARAM parameter)
{
    const Clicker *clicker = (const Clicker *)parameter;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (process != clicker->process || !IsWindowVisible(window) || clicker->wizardClass != name)
        return TRUE;
    HWND next = GetDlgItem(window, IDOK);
    if (next && IsWindowEnabled(next) && IsWindowVisible(next)) {
        // A list not yet filled is clicked through at a later round, not
        // with whatever it first shows.
        Choice choice = {clicker->choose.c_str()};
        if (!clicker->choose.empty())
            EnumChildWindows(window, choose_item, (LPARAM)&choice);
        if (!choice.lists || choice.chosen)
            PostMessageA(next, BM_CLICK, 0, 0);
    }
    return TRUE;
}

BOOL CALLBACK find_gauge(HWND child, LPARAM found)
{
    char name[64] = "";
    GetClassNameA(child, name, sizeof name);
    CharLowerA(name);
    if (!strstr(name, "progress"))
        return TRUE;
    *(HWND *)found = child;
    return FALSE;
}

// The bar's and the gauge's rectangles, and whether they are one.
void compare_with_gauge(HWND bar)
{
    HWND gauge = nullptr;
    EnumChildWindows(GetWindow(bar, GW_OWNER), find_gauge, (LPARAM)&gauge);
    RECT barRect, gaugeRect;
    GetWindowRect(bar, &barRect);
    if (!gauge) {
        printf("gauge: none found beside the bar\n");
        return;
    }
    GetWindowRect(gauge, &gaugeRect);
    printf("gauge: the bar at %ld,%ld %ldx%ld %s the gauge at %ld,%ld %ldx%ld\n", barRect.left, barRect.top,
           barRect.right - barRect.left, barRect.bottom - barRect.top,
           EqualRect(&barRect, &gaugeRect) ? "stands on" : "is not on", gaugeRect.left, gaugeRect.top,
           gaugeRect.right - gaugeRect.left, gaugeRect.bottom - gaugeRect.top);
}

// The argument as the command line gave it, outside the code page too.
std::wstring wide_argument(int index, const char *fallback)
{
    int count = 0;
    LPWSTR *arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring argument = fallback ? std::wstring(fallback, fallback + strlen(fallback)) : L"";
    if (arguments && index < count)
        argument = arguments[index];
    LocalFree(arguments);
    return argument;
}

bool parse(int argc, char **argv, Options &options)
{
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--"); i++) {
        std::string option = argv[i];
        if (option == "--reader" || option == "--taskbar" || option == "--gauge") {
            (option == "--reader"    ? options.reader
             : option == "--taskbar" ? options.taskbar
                                     : options.gauge) = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        if (option == "--shots")
            options.shots = argv[++i];
        else if (option == "--bar-color" || option == "--background-color") {
            unsigned long rgb = strtoul(argv[++i], nullptr, 16);
            options.barColor = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
            options.byBackground = option == "--background-color";
        } else if (option == "--click")
            options.wizardClass = argv[++i];
        else if (option == "--choose")
            options.choose = wide_argument(i + 1, argv[i + 1]), i++;
        else if (option == "--limit")
            options.limit = strtoul(argv[++i], nullptr, 10);
        else
            return false;
    }
    for (i++; i < argc; i++)
        options.command += std::string(options.command.empty() ? "" : " ") + "\"" + argv[i] + "\"";
    return !options.command.empty();
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        fprintf(stderr,
                "usage: installer_watch [--shots PREFIX] [--bar-color RRGGBB | --background-color RRGGBB] "
                "[--click CLASS] [--choose ITEM] [--reader] [--taskbar] [--gauge] [--limit SECONDS] -- "
                "installer.exe [arguments...]\n");
        return 2;
    }
    TaskbarWatch taskbar;
    if (options.taskbar && !taskbar.start())
        fprintf(stderr, "installer_watch: cannot register the recording taskbar\n");
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &options.command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        fprintf(stderr, "installer_watch: cannot start %s\n", options.command.c_str());
        return 2;
    }
    PROCESS_INFORMATION reader = {};
    if (options.reader) {
        // It writes to this program's own output.
        std::string command = "screen_reader.exe watch " + std::to_string(options.limit);
        STARTUPINFOA readerStartup = {};
        readerStartup.cb = sizeof readerStartup;
        readerStartup.dwFlags = STARTF_USESTDHANDLES;
        readerStartup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        readerStartup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &readerStartup,
                            &reader))
            fprintf(stderr, "installer_watch: cannot start the screen reader\n");
    }
    Clicker clicker = {process.dwProcessId, options.wizardClass, options.choose};
    DWORD start = GetTickCount(), lastClick = 0, lastShot = 0, firstSeen = 0;
    std::set<int> lengths;
    int shots = 0, last = -1, longest = 0;
    std::string lastInk;
    bool ended = false;
    while (GetTickCount() - start < options.limit * 1000) {
        if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        DWORD now = GetTickCount() - start;
        HWND bar = FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
        if (bar && IsWindowVisible(bar)) {
            if (!firstSeen && options.gauge)
                compare_with_gauge(bar);
            if (!firstSeen)
                firstSeen = now;
            if (options.taskbar)
                taskbar.note_buttons(bar);
            int length = bar_length(bar, options.barColor, options.byBackground);
            if (length != last) {
                printf("%6lu ms: bar length %d\n", now, length);
                fflush(stdout);
                last = length;
            }
            lengths.insert(length);
            if (length > longest)
                longest = length;
            // Screenshots as the bar passes a fifth, two fifths, three
            // fifths and four fifths of its length.
            RECT rect;
            GetWindowRect(bar, &rect);
            int full = rect.right - rect.left - 2;
            if (!options.shots.empty() && shots < 4 && full > 0 && length * 5 >= full * (shots + 1) &&
                now - lastShot >= 300) {
                screenshot(options.shots + "-" + std::to_string(++shots) + ".png");
                lastShot = now;
            }
        }
        HWND text = FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE);
        int from, to, width;
        if (text && IsWindowVisible(text) && text_ink(text, from, to, width)) {
            std::string ink = "text: ink from " + std::to_string(from) + " to " + std::to_string(to + 1) +
                              " of " + std::to_string(width);
            if (ink != lastInk)
                printf("%6lu ms: %s\n", now, ink.c_str());
            lastInk = ink;
        }
        if (!options.wizardClass.empty() && now - lastClick >= 700) {
            EnumWindows(click_through, (LPARAM)&clicker);
            lastClick = now;
        }
    }
    DWORD exitCode = 3;
    if (ended)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, 3);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (reader.hProcess) {
        fflush(stdout);
        if (WaitForSingleObject(reader.hProcess, 15000) != WAIT_OBJECT_0)
            TerminateProcess(reader.hProcess, 1);
        CloseHandle(reader.hThread);
        CloseHandle(reader.hProcess);
    }
    taskbar.finish();
    printf("summary: bar %s, %d distinct lengths, longest %d, installer %s with %lu\n",
           firstSeen ? "seen" : "never seen", (int)lengths.size(), longest, ended ? "ended" : "stopped",
           exitCode);
    if (ended && !firstSeen)
        return 4;
    return (int)exitCode;
}
