// Runs an installer and watches Pelwick's progress bar in it from outside,
// as a person at the screen would: it clicks the wizard's Next and Finish
// buttons when they are enabled, reads the bar's length from the screen
// while the bar is shown, and takes screenshots of the whole screen.
//
//   installer_watch.exe [--shots PREFIX] [--bar-color RRGGBB | --background-color RRGGBB]
//                       [--click CLASS] [--choose ITEM] [--cancel-after-error] [--reader]
//                       [--taskbar] [--gauge] [--move] [--resize] [--billboard-around]
//                       [--limit SECONDS]
//                       -- installer.exe [arguments...]
//
// The bar's length is the run of the bar's colour from its left end, or,
// for a bar tiled with a picture, the run of anything but the background's
// colour.  While the bar's accessible object says it is busy, it shows its
// marquee, whose block is where the bar's colour first stands; one that
// shows the error colour (the bar's own by default, RGB(196, 43, 28)) is
// in its error state, after which --cancel-after-error clicks the wizard's
// Cancel where its Next is not enabled.  Each is printed when it is first seen and
// screenshot, PREFIX-marquee-1.png and, once the block has moved, -2.png,
// and PREFIX-error.png.
// --choose picks ITEM in a drop-down list of a window it clicks through
// before it clicks, as a person picks the installer's language.  --reader
// runs screen_reader.exe (beside it) alongside, which reads the elements as
// a screen reader would and prints what it heard.  --taskbar puts the
// recording taskbar in the platform's place for the run (taskbar_watch.h)
// and prints what each module of the installer told it, and which windows
// of the installer have a button.  --gauge compares the bar's rectangle,
// when it first shows, with the installer's own progress bar's, which the
// bar stands in for.  --move and --resize move the wizard and then make it
// larger from here, as a person drags it, once the bar has shown for a
// while: after each, the bar must stand on the gauge and the text on the
// window it stood on when it first showed (the installer's status line),
// and a screenshot PREFIX-moved-1.png or PREFIX-resized-1.png is taken.
// --billboard-around counts, a second after the bar first showed, the
// light pixels of the billboard (white text, where the picture itself is
// a dark gradient) that stand clear of the wizard above it and below it:
// the billboard's headline and its caption, which must show around the
// wizard at every DPI, and prints whether it stands behind the wizard in
// the stacking order, and at its bottom, with no shown window of any size
// below it.
// It prints what the installer itself does to its wizard's window: where
// it stands when the bar first shows, and each move, resize, hiding and
// showing after, but those made from here.
// It prints where the status text's ink stands in its window whenever that
// changes: "text: ink from LEFT to RIGHT of WIDTH", and once when a shown
// text that had ink has none for half a second: "text: blank while shown".
// It prints each new bar length with the time it was seen and a summary
// line, and exits with the installer's exit code; 3 when the installer
// outlived the limit (it is then ended), 4 when the bar never showed.
#define CINTERFACE
#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <pelwick.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../../examples/demo/capture.h"
#include "taskbar_watch.h"

namespace {

// The bar's own colour in its error state.
const COLORREF errorColor = RGB(196, 43, 28);

struct Options {
    std::string shots;
    COLORREF barColor = GetSysColor(COLOR_HIGHLIGHT);
    bool byBackground = false; // barColor is the background's
    std::string wizardClass;   // the installer's window class, for clicking through
    std::wstring choose;       // an item to pick in a drop-down list there
    bool reader = false;
    bool taskbar = false;
    bool gauge = false;
    bool move = false, resize = false, billboardAround = false;
    bool cancelAfterError = false;
    DWORD limit = 120;
    std::string command;
};

// What the bar shows along its third row, inside the frame, above where the
// percentage text stands: the row's width; the bar's length, the run of the
// bar's colour (or of anything but the background's) from the left end;
// where the bar's colour first stands, which is the marquee's block while
// it runs; and whether the error colour is there.
struct BarRow {
    int width = 0;
    int length = 0;
    int blockStart = -1;
    bool error = false;
};

BarRow read_bar(HWND bar, const Options &options)
{
    BarRow read;
    RECT rect;
    if (!GetWindowRect(bar, &rect)) // the installer has ended
        return read;
    RECT row = {rect.left + 1, rect.top + 2, rect.right - 1, rect.top + 3};
    if (row.right <= row.left)
        return read;
    std::vector<BYTE> pixels = capture_screen(row);
    int width = read.width = (int)pixels.size() / 4;
    auto is_bar = [&](int x) {
        COLORREF color = RGB(pixels[x * 4 + 2], pixels[x * 4 + 1], pixels[x * 4]);
        read.error |= color == errorColor;
        return (color == options.barColor) != options.byBackground;
    };
    while (read.length < width && is_bar(read.length))
        read.length++;
    if (read.length)
        read.blockStart = 0;
    for (int x = read.length; x < width; x++)
        if (is_bar(x) && read.blockStart < 0)
            read.blockStart = x;
    return read;
}

// Whether the bar says it is busy, as it does while its marquee runs,
// asked of its accessible object every 50 ms from a thread of its own: a
// call into the installer waits until the installer's thread handles
// messages, and the screen is read meanwhile.  Every answer is kept with
// the time it was asked.
class BusyWatch {
  public:
    ~BusyWatch() { stop(); }
    void start(DWORD origin)
    {
        start_ = origin;
        thread = std::thread([this] { run(); });
    }
    void stop()
    {
        ending = true;
        if (thread.joinable())
            thread.join();
    }
    void watch(HWND bar) { watched = bar; }
    bool busy() const { return latest; }
    // Whether the bar may have shown its marquee at the time: it was busy
    // at the answer before it or the one after.
    bool busy_around(DWORD time) const
    {
        std::lock_guard<std::mutex> guard(lock);
        bool before = false;
        for (const auto &answer : answers) {
            if (answer.first >= time)
                return before || answer.second;
            before = answer.second;
        }
        return before;
    }

  private:
    void run()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        while (!ending) {
            HWND bar = watched;
            if (bar) {
                DWORD asked = GetTickCount() - start_;
                bool answer = ask(bar);
                latest = answer;
                std::lock_guard<std::mutex> guard(lock);
                answers.push_back({asked, answer});
            }
            Sleep(50);
        }
        CoUninitialize();
    }
    static bool ask(HWND bar)
    {
        IAccessible *object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(bar, OBJID_CLIENT, IID_IAccessible, (void **)&object)))
            return false;
        VARIANT self, state;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VariantInit(&state);
        bool busy = SUCCEEDED(object->lpVtbl->get_accState(object, self, &state)) && state.vt == VT_I4 &&
                    (state.lVal & STATE_SYSTEM_BUSY);
        object->lpVtbl->Release(object);
        return busy;
    }
    std::thread thread;
    std::atomic<bool> ending{false}, latest{false};
    std::atomic<HWND> watched{nullptr};
    DWORD start_ = 0;
    mutable std::mutex lock;
    std::vector<std::pair<DWORD, bool>> answers;
};

// The columns of the status text's window where it shows ink: anything but
// its background, the colour along its top row's middle.
bool text_ink(HWND text, int &from, int &to, int &width)
{
    RECT rect;
    if (!GetWindowRect(text, &rect))
        return false;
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

// What the watch has seen of the bar: each length, the marquee and the
// error state, each printed when it is new, with screenshots.  The lengths
// count only where the bar was not busy around them: a marquee's block
// entering at the start edge looks like a short bar.
struct BarSeen {
    std::vector<std::pair<DWORD, int>> lengths; // each seen, when
    int last = -1, shots = 0, marqueeShots = 0, firstBlock = -1;
    DWORD lastShot = 0;
    DWORD marqueeSeen = 0, errorSeen = 0; // when first seen, plus one
    bool errorShot = false;

    // The error's screenshot waits a moment, for what the installer says
    // of it.
    void look(HWND bar, const Options &options, DWORD now, BusyWatch &busy)
    {
        busy.watch(bar);
        BarRow row = read_bar(bar, options);
        if (row.error && !errorSeen) {
            errorSeen = now + 1;
            printf("%6lu ms: bar in its error state\n", now);
        }
        if (errorSeen && !errorShot && now + 1 - errorSeen >= 500 && !options.shots.empty()) {
            screenshot(options.shots + "-error.png");
            errorShot = true;
        }
        if (busy.busy())
            look_at_marquee(row, options, now);
        else
            look_at_length(row, options, now);
    }

    // The marquee's block at two places, some time apart.
    void look_at_marquee(const BarRow &row, const Options &options, DWORD now)
    {
        if (!marqueeSeen) {
            marqueeSeen = now + 1;
            firstBlock = row.blockStart;
            printf("%6lu ms: bar shows its marquee, the block at %d\n", now, row.blockStart);
        }
        bool moved = row.blockStart != firstBlock && now + 1 - marqueeSeen >= 400;
        if (!options.shots.empty() && (marqueeShots == 0 || (marqueeShots == 1 && moved)))
            screenshot(options.shots + "-marquee-" + std::to_string(++marqueeShots) + ".png");
    }

    // Screenshots as the bar passes a fifth, two fifths, three fifths and
    // four fifths of its length.
    void look_at_length(const BarRow &row, const Options &options, DWORD now)
    {
        int length = row.length, full = row.width;
        if (length != last) {
            printf("%6lu ms: bar length %d\n", now, length);
            fflush(stdout);
            last = length;
        }
        lengths.push_back({now, length});
        if (!options.shots.empty() && shots < 4 && full > 0 && length * 5 >= full * (shots + 1) &&
            now - lastShot >= 300) {
            screenshot(options.shots + "-" + std::to_string(++shots) + ".png");
            lastShot = now;
        }
    }

    // The lengths that count, and the longest.
    std::set<int> counted(const BusyWatch &busy, int &longest) const
    {
        std::set<int> distinct;
        longest = 0;
        for (const auto &seen : lengths)
            if (!busy.busy_around(seen.first)) {
                distinct.insert(seen.second);
                longest = std::max(longest, seen.second);
            }
        return distinct;
    }
};

// The installer's process and those it started (Inno Setup's runs its
// wizard in a second process), as they stand now.
std::set<DWORD> installer_processes(DWORD installer)
{
    std::set<DWORD> found = {installer};
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    // Parents come before their children here, and a few rounds find a
    // grandchild however they stand.
    for (int round = 0; round < 3; round++)
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
            if (found.count(entry.th32ParentProcessID))
                found.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

struct Clicker {
    std::set<DWORD> processes;
    std::string wizardClass;
    std::wstring choose;
    bool leaving = false; // the installation failed: Cancel closes it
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
// installer's visible wizard window, or, once the installation has failed,
// its Cancel where Next is not enabled.
BOOL CALLBACK click_through(HWND window, LPARAM parameter)
{
    const Clicker *clicker = (const Clicker *)parameter;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (!clicker->processes.count(process) || !IsWindowVisible(window) || clicker->wizardClass != name)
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
        return TRUE;
    }
    HWND cancel = GetDlgItem(window, IDCANCEL);
    if (clicker->leaving && cancel && IsWindowEnabled(cancel) && IsWindowVisible(cancel))
        PostMessageA(cancel, BM_CLICK, 0, 0);
    return TRUE;
}

BOOL CALLBACK print_window(HWND window, LPARAM processes)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (!((const std::set<DWORD> *)processes)->count(owner) || !IsWindowVisible(window))
        return TRUE;
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    RECT rect = {};
    GetWindowRect(window, &rect);
    printf("window %p %s at %ld,%ld %ldx%ld\n", (void *)window, name, rect.left, rect.top,
           rect.right - rect.left, rect.bottom - rect.top);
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

HWND gauge_of(HWND bar)
{
    HWND gauge = nullptr;
    EnumChildWindows(GetWindow(bar, GW_OWNER), find_gauge, (LPARAM)&gauge);
    return gauge;
}

// The bar's and the gauge's rectangles, and whether they are one.
void compare_with_gauge(HWND bar)
{
    HWND gauge = gauge_of(bar);
    RECT barRect = {}, gaugeRect = {};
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

std::string text_of(const RECT &rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

RECT rect_of(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

struct Found {
    RECT rect;
    HWND window;
};

BOOL CALLBACK find_at(HWND child, LPARAM parameter)
{
    Found *found = (Found *)parameter;
    RECT rect = rect_of(child);
    if (!EqualRect(&rect, &found->rect))
        return TRUE;
    found->window = child;
    return FALSE;
}

// The window inside the wizard that the status text stands on.
HWND line_under(HWND text)
{
    Found found = {rect_of(text), nullptr};
    EnumChildWindows(GetWindow(text, GW_OWNER), find_at, (LPARAM)&found);
    return found.window;
}

// How far a window's edge may go towards the screen's edge, at most by so
// much: away from it when there is no room, so that the elements stay on
// the screen to be read.
int room(int edge, int screenEdge, int most)
{
    int free = screenEdge - edge;
    return free >= most ? most : free > 0 ? free : -most;
}

// Moves or resizes the wizard as a drag does, and says whether the bar
// stands on the gauge and the text on its line: at once, when the call
// returns, or only after a moment; then puts it back, and they must follow
// it there too.
bool drag_wizard(const char *what, HWND bar, HWND text, HWND line, const Options &options)
{
    HWND wizard = GetWindow(bar, GW_OWNER), gauge = gauge_of(bar);
    RECT before = rect_of(wizard), screen = screen_rect();
    bool resize = !strcmp(what, "resized");
    int across = room(before.right, screen.right, resize ? 120 : 60),
        down = room(before.bottom, screen.bottom, 40);
    SetWindowPos(wizard, nullptr, before.left + across, before.top + down,
                 before.right - before.left + across, before.bottom - before.top + down,
                 SWP_NOZORDER | SWP_NOACTIVATE | (resize ? SWP_NOMOVE : SWP_NOSIZE));
    auto stands = [&] {
        RECT barRect = rect_of(bar), gaugeRect = rect_of(gauge), textRect = rect_of(text),
             lineRect = rect_of(line);
        return gauge && line && EqualRect(&barRect, &gaugeRect) && EqualRect(&textRect, &lineRect);
    };
    // The installer's thread moves them as it handles the move, which on a
    // loaded machine may come a while after: they are waited for, up to a
    // few seconds.
    auto stands_within = [&](DWORD milliseconds) {
        for (DWORD start = GetTickCount(); !stands(); Sleep(20))
            if (GetTickCount() - start >= milliseconds)
                return stands();
        return true;
    };
    bool atOnce = stands();
    bool later = atOnce || stands_within(5000);
    printf("%s: the wizard from %s to %s; the bar at %s %s the gauge at %s, the text at %s %s its line at "
           "%s%s\n",
           what, text_of(before).c_str(), text_of(rect_of(wizard)).c_str(), text_of(rect_of(bar)).c_str(),
           later ? "on" : "not on", text_of(rect_of(gauge)).c_str(), text_of(rect_of(text)).c_str(),
           later ? "on" : "not on", text_of(rect_of(line)).c_str(),
           atOnce  ? ", at once"
           : later ? ", after a moment"
                   : "");
    if (!options.shots.empty()) {
        Sleep(300); // for the installer to paint where it now stands
        screenshot(options.shots + "-" + what + "-1.png");
    }
    // Back where it stood, as the installer put it, and the elements with it.
    SetWindowPos(wizard, nullptr, before.left, before.top, before.right - before.left,
                 before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE);
    bool back = stands_within(5000);
    if (!back)
        printf("%s back: the bar at %s, the gauge at %s, the text at %s, its line at %s\n", what,
               text_of(rect_of(bar)).c_str(), text_of(rect_of(gauge)).c_str(), text_of(rect_of(text)).c_str(),
               text_of(rect_of(line)).c_str());
    return later && back;
}

// The light pixels of the billboard's rows within [top, bottom).
int light_pixels(const RECT &billboard, int top, int bottom)
{
    RECT rows = {billboard.left, std::max(top, (int)billboard.top), billboard.right,
                 std::min(bottom, (int)billboard.bottom)};
    if (rows.bottom <= rows.top || rows.right <= rows.left)
        return 0;
    std::vector<BYTE> pixels = capture_screen(rows);
    int light = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        light += pixels[i] >= 200 && pixels[i + 1] >= 200 && pixels[i + 2] >= 200;
    return light;
}

void count_around(HWND bar)
{
    HWND billboard = FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE);
    RECT wizard = rect_of(GetWindow(bar, GW_OWNER)), shown = rect_of(billboard);
    if (!billboard || !IsWindowVisible(billboard)) {
        printf("billboard: none shown\n");
        return;
    }
    printf("billboard: at %s, %d light pixels above the wizard at %s, %d below it\n", text_of(shown).c_str(),
           light_pixels(shown, shown.top, wizard.top), text_of(wizard).c_str(),
           light_pixels(shown, wizard.bottom, shown.bottom));
    // Where it stands in the stacking order: after the wizard, behind it.
    bool behind = false;
    HWND next = GetWindow(bar, GW_OWNER);
    for (int i = 0; i < 10000 && next && !behind; i++) {
        next = GetWindow(next, GW_HWNDNEXT);
        behind = next == billboard;
    }
    // At the bottom: no shown window below it, but those of no size (Inno
    // Setup's application window is one).
    HWND shownBelow = billboard;
    for (int i = 0; i < 10000 && (shownBelow = GetWindow(shownBelow, GW_HWNDNEXT)) != nullptr; i++) {
        RECT area = rect_of(shownBelow);
        if (IsWindowVisible(shownBelow) && !IsRectEmpty(&area))
            break;
    }
    printf("billboard: %s the wizard%s\n", behind ? "behind" : "in front of",
           shownBelow ? "" : ", at the bottom");
}

// What the installer does to its wizard's window, seen from here.
struct WizardSeen {
    HWND wizard = nullptr;
    RECT rect = {};
    bool visible = false;
    // Where told, the change is this program's own, and not printed.
    void look(HWND window, DWORD now, bool ours = false)
    {
        if (!IsWindow(window))
            return;
        RECT at = rect_of(window);
        bool shown = IsWindowVisible(window) != 0;
        if (ours) {
        } else if (window != wizard) {
            printf("%6lu ms: wizard at %s%s\n", now, text_of(at).c_str(), shown ? "" : ", hidden");
        } else {
            if (at.left != rect.left || at.top != rect.top)
                printf("%6lu ms: wizard moved to %s\n", now, text_of(at).c_str());
            if (at.right - at.left != rect.right - rect.left || at.bottom - at.top != rect.bottom - rect.top)
                printf("%6lu ms: wizard resized to %s\n", now, text_of(at).c_str());
            if (shown != visible)
                printf("%6lu ms: wizard %s\n", now, shown ? "shown" : "hidden");
        }
        wizard = window;
        rect = at;
        visible = shown;
    }
};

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
        if (option == "--reader" || option == "--taskbar" || option == "--gauge" || option == "--move" ||
            option == "--resize" || option == "--billboard-around" || option == "--cancel-after-error") {
            (option == "--reader"             ? options.reader
             : option == "--taskbar"          ? options.taskbar
             : option == "--gauge"            ? options.gauge
             : option == "--move"             ? options.move
             : option == "--resize"           ? options.resize
             : option == "--billboard-around" ? options.billboardAround
                                              : options.cancelAfterError) = true;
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
    // Quoted where it holds a space, as a person would type it: installers
    // read their own switches off the command line as typed.
    for (i++; i < argc; i++) {
        std::string argument = argv[i];
        if (argument.empty() || argument.find(' ') != std::string::npos)
            argument = "\"" + argument + "\"";
        options.command += (options.command.empty() ? "" : " ") + argument;
    }
    return !options.command.empty();
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        fprintf(
            stderr,
            "usage: installer_watch [--shots PREFIX] [--bar-color RRGGBB | --background-color RRGGBB] "
            "[--click CLASS] [--choose ITEM] [--cancel-after-error] [--reader] [--taskbar] [--gauge] "
            "[--move] [--resize] [--billboard-around] [--limit SECONDS] -- installer.exe [arguments...]\n");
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
    Clicker clicker = {{process.dwProcessId}, options.wizardClass, options.choose};
    DWORD start = GetTickCount(), lastClick = 0, firstSeen = 0;
    BarSeen seen;
    BusyWatch busy;
    busy.start(start);
    std::string lastInk;
    DWORD blankSince = 0;
    bool blankSeen = false;
    WizardSeen wizard;
    HWND line = nullptr;
    bool moved = !options.move, resized = !options.resize, dragsHeld = true,
         counted = !options.billboardAround;
    bool ended = false;
    // A look every 30 ms: the creep changes the bar's length every 100 ms or
    // so, and each look reads the screen through the X server.
    while (GetTickCount() - start < options.limit * 1000) {
        if (WaitForSingleObject(process.hProcess, 30) == WAIT_OBJECT_0) {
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
            seen.look(bar, options, now, busy);
            wizard.look(GetWindow(bar, GW_OWNER), now);
        }
        HWND text = FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE);
        if (firstSeen && !line && text && IsWindowVisible(text))
            line = line_under(text);
        if (!counted && firstSeen && now - firstSeen >= 1000 && bar && IsWindowVisible(bar)) {
            count_around(bar);
            counted = true;
        }
        // A while after the bar first showed, and not once it has failed.
        if (firstSeen && now - firstSeen >= 1500 && !seen.errorSeen && bar && text && IsWindowVisible(bar)) {
            bool dragged = false;
            if (!moved) {
                dragsHeld &= drag_wizard("moved", bar, text, line, options);
                moved = dragged = true;
            } else if (!resized && now - firstSeen >= 2500) {
                dragsHeld &= drag_wizard("resized", bar, text, line, options);
                resized = dragged = true;
            }
            if (dragged)
                wizard.look(GetWindow(bar, GW_OWNER), now, true);
        }
        int from, to, width;
        bool inked = text && IsWindowVisible(text) && text_ink(text, from, to, width);
        if (inked) {
            std::string ink = "text: ink from " + std::to_string(from) + " to " + std::to_string(to + 1) +
                              " of " + std::to_string(width);
            if (ink != lastInk)
                printf("%6lu ms: %s\n", now, ink.c_str());
            lastInk = ink;
            blankSince = 0;
        } else if (text && IsWindowVisible(text) && !lastInk.empty()) {
            // A shown text that has had ink, and has none for half a second.
            if (!blankSince)
                blankSince = now;
            else if (now - blankSince >= 500 && !blankSeen) {
                printf("%6lu ms: text: blank while shown, since %lu ms\n", now, blankSince);
                blankSeen = true;
            }
        }
        // A failure is read for a second, as a person would, before its
        // message is answered; then a failed installation is left.
        bool reading = seen.errorSeen && now + 1 - seen.errorSeen < 1000;
        clicker.leaving = options.cancelAfterError && seen.errorSeen && !reading;
        if (!options.wizardClass.empty() && now - lastClick >= 700 && !reading) {
            clicker.processes = installer_processes(process.dwProcessId);
            EnumWindows(click_through, (LPARAM)&clicker);
            lastClick = now;
        }
    }
    DWORD exitCode = 3;
    if (ended)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else {
        // What it stood at, for whoever looks into why.
        if (!options.shots.empty())
            screenshot(options.shots + "-stopped.png");
        std::set<DWORD> processes = installer_processes(process.dwProcessId);
        EnumWindows(print_window, (LPARAM)&processes);
        TerminateProcess(process.hProcess, 3);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (reader.hProcess) {
        fflush(stdout);
        if (WaitForSingleObject(reader.hProcess, 15000) != WAIT_OBJECT_0)
            TerminateProcess(reader.hProcess, 1);
        CloseHandle(reader.hThread);
        CloseHandle(reader.hProcess);
    }
    busy.stop();
    taskbar.finish();
    int longest = 0;
    std::set<int> lengths = seen.counted(busy, longest);
    if (!moved || !resized)
        printf("drags: the wizard was not %s: the bar did not show long enough\n",
               moved ? "resized" : "moved");
    else if (options.move || options.resize)
        printf("drags: %s\n", dragsHeld ? "the elements stood on their places after each"
                                        : "an element was left off its place");
    printf("summary: bar %s, %d distinct lengths, longest %d, marquee %s, error %s, installer %s with %lu\n",
           firstSeen ? "seen" : "never seen", (int)lengths.size(), longest,
           seen.marqueeSeen ? "seen" : "never seen", seen.errorSeen ? "seen" : "never seen",
           ended ? "ended" : "stopped", exitCode);
    if (ended && !firstSeen)
        return 4;
    return (int)exitCode;
}
