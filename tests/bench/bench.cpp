// Pelwick against the platform's own controls, side by side in one run on
// the same window sizes.  Prints each figure and its ratio; a ratio below
// 1.0 means Pelwick is the faster.
//
// Each figure is the best of a few runs, each run as many rounds as fit in
// a set time, so that a slow operation costs the benchmark no more than a
// fast one.  PELWICK_BENCH_QUICK=1 makes every run short and prints the
// same lines at once, for checking what the benchmark prints.
//
//   bench.exe            every figure
//   bench.exe --passes   each element's pass alone, the best of many runs,
//                        as "pass NAME: MICROSECONDS" lines, for comparing
//                        the two DLLs' passes
//   bench.exe --at-dpi   run at another DPI: the billboard's repaint at it,
//                        against the same repaint at 96
#include <pelwick.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

double now_ms()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart * 1000.0 / frequency.QuadPart;
}

void pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool quick()
{
    static const bool set = getenv("PELWICK_BENCH_QUICK") && *getenv("PELWICK_BENCH_QUICK") == '1';
    return set;
}

// A run's length, and how many runs a figure takes the best of.
double run_ms()
{
    return quick() ? 5 : 60;
}
int passRuns;

int runs()
{
    return quick() ? 1 : passRuns ? passRuns : 5;
}

// One run: microseconds per round over as many rounds as fit in the run's
// time, at least one.
double one_run_us(const std::function<void(int)> &round)
{
    pump();
    double start = now_ms(), elapsed;
    int rounds = 0;
    do
        round(rounds++);
    while ((elapsed = now_ms() - start) < run_ms());
    return elapsed * 1000.0 / rounds;
}

// Microseconds per round, the best of a few runs.
double per_round_us(const std::function<void(int)> &round)
{
    double best = 1e30;
    for (int run = 0; run < runs(); run++)
        best = std::min(best, one_run_us(round));
    return best;
}

// The same for two ways of one thing, prepare(false) or prepare(true) before
// each run: their runs taken in turn, so that the machine's drift falls on
// both alike.
void per_round_us_in_turn(const std::function<void(bool)> &prepare, const std::function<void(int)> &round,
                          double &first, double &second)
{
    first = second = 1e30;
    for (int run = 0; run < 2 * runs(); run++) {
        bool other = run % 2;
        prepare(other);
        double &best = other ? second : first;
        best = std::min(best, one_run_us(round));
    }
}

// The ratio is Pelwick's time over the other's: below 1 Pelwick is faster.
void report(const char *what, double pelwick, const char *peerName, double peer)
{
    printf("%-28s %9.1f us   %-34s %9.1f us   ratio %5.2f\n", what, pelwick, peerName, peer, pelwick / peer);
}

// A window to compare with, shown as the elements are: without taking the
// activation, which under Wine would make hiding it wait for the display.
HWND make_peer(const char *className, DWORD style, int x, int y, int width, int height, HWND owner)
{
    HWND window = CreateWindowExA(0, className, "", WS_POPUP | style, x, y, width, height, owner, nullptr,
                                  nullptr, nullptr);
    ShowWindow(window, SW_SHOWNA);
    return window;
}

HWND make_owner()
{
    return CreateWindowExA(0, "STATIC", "bench owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                           nullptr, nullptr, nullptr);
}

// Each element as its pass is measured, and the pass: the bar in two
// colours set to a new position, the status text changed between two texts,
// the billboard repainted with its picture.
const int barWidth = 402, barHeight = 24;
const char *const statusTexts[] = {"Copying setup.exe...", "Copying readme.txt..."};

void show_bar(HWND owner)
{
    ProgressBarInit(owner, 50, 50, barWidth, barHeight);
    ProgressBarSetBarColor(RGB(40, 110, 200));
    ProgressBarSetBkgdColor(RGB(235, 235, 235));
    ProgressBarShow(TRUE);
}

void bar_pass(int round)
{
    ProgressBarSetPosition(round % 101);
}

void show_status_text(HWND owner)
{
    StatusTextInit(owner, 50, 200, 400, 24);
    StatusTextSetFontHeight(-14);
    StatusTextShow(TRUE);
}

void status_text_change(int round)
{
    StatusTextSetText(statusTexts[round % 2]);
}

// The median of single changes, each timed on its own, so that a change
// the system is slow to take counts as it is felt.
const int medianChanges = 201;

double median_change_us()
{
    pump();
    std::vector<double> changes;
    for (int change = 0; change < medianChanges; change++) {
        double start = now_ms();
        status_text_change(change);
        changes.push_back((now_ms() - start) * 1000.0);
    }
    std::nth_element(changes.begin(), changes.begin() + medianChanges / 2, changes.end());
    return changes[medianChanges / 2];
}

void show_billboard(HWND owner, const std::string &picture)
{
    BBDisplayInit(owner, 0, 0, 10, 10);
    BBDisplaySetFile(picture.c_str());
    BBDisplayShow(TRUE);
}

void billboard_repaint(int)
{
    BBDisplayRepaint();
}

// The progress bar's pixels drawn with its calls, but with the font, the
// brushes and the pen made once, outside the loop.
struct Floor {
    HFONT font;
    HBRUSH black, bar, background;
    HPEN pen;
    Floor()
    {
        LOGFONTA logfont = {};
        logfont.lfWeight = FW_SEMIBOLD;
        logfont.lfCharSet = DEFAULT_CHARSET;
        logfont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        font = CreateFontIndirectA(&logfont);
        black = CreateSolidBrush(0);
        bar = CreateSolidBrush(RGB(40, 110, 200));
        background = CreateSolidBrush(RGB(235, 235, 235));
        pen = CreatePen(PS_SOLID, 0, 0);
    }
    void paint(HWND window, int position)
    {
        HDC dc = GetWindowDC(window);
        RECT client;
        GetClientRect(window, &client);
        SetBkColor(dc, 0xFFFFFF);
        SetTextColor(dc, 0xFFFFFF);
        FillRect(dc, &client, black);
        RECT barRect = {1, 1, 1 + (int)(position * 0.01 * (client.right - 2)), client.bottom - 1};
        FillRect(dc, &barRect, bar);
        RECT backgroundRect = {barRect.right, 0, client.right, client.bottom};
        FillRect(dc, &backgroundRect, background);
        char text[16];
        wsprintfA(text, "%d%c", position, '%');
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        HRGN region = CreateRectRgnIndirect(&barRect);
        SelectClipRgn(dc, region);
        DeleteObject(region);
        SetTextColor(dc, RGB(235, 235, 235));
        DrawTextA(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        region = CreateRectRgnIndirect(&backgroundRect);
        SelectClipRgn(dc, region);
        DeleteObject(region);
        SetTextColor(dc, RGB(40, 110, 200));
        DrawTextA(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 0, 0, client.right, client.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldFont);
        ReleaseDC(window, dc);
    }
};

void bench_progress_bar(HWND owner)
{
    show_bar(owner);
    // The taskbar button follows the bar unless told not to; under Wine
    // its interface is a stub, as where the taskbar shows no progress.
    double pelwick, withoutTaskbar;
    per_round_us_in_turn([](bool off) { ProgressBarShowOnTaskbar(!off); }, bar_pass, pelwick, withoutTaskbar);
    ProgressBarShowOnTaskbar(TRUE);

    HWND control = make_peer(PROGRESS_CLASSA, 0, 50, 100, barWidth, barHeight, owner);
    SendMessageA(control, PBM_SETRANGE32, 0, 100);
    double platform = per_round_us([control](int i) {
        SendMessageA(control, PBM_SETPOS, i % 101, 0);
        UpdateWindow(control);
    });

    HWND floorWindow = make_peer("STATIC", 0, 50, 150, barWidth, barHeight, owner);
    Floor floor;
    double bare = per_round_us([&](int i) { floor.paint(floorWindow, i % 101); });

    // Every message goes on to the static control; its own WM_PAINT (an
    // empty BeginPaint/EndPaint after the pass) is measured on its own.
    HWND plain = make_peer("STATIC", SS_WHITERECT, 50, 200, barWidth, barHeight, owner);
    double handOver = per_round_us([plain](int) {
        ValidateRect(plain, nullptr);
        SendMessageA(plain, WM_PAINT, 0, 0);
    });
    DestroyWindow(plain);

    report("progress bar pass", pelwick, "msctls_progress32 SETPOS+Update", platform);
    report("progress bar pass", pelwick, "same calls, objects made once", bare);
    report("progress bar pass", pelwick, "the same, ProgressBarShowOnTaskbar(FALSE)", withoutTaskbar);
    printf("  of which the static control's own WM_PAINT: %.1f us; the pass without it: ratio %.2f to the "
           "floor\n",
           handOver, (pelwick - handOver) / bare);
    ProgressBarUnInit();
    DestroyWindow(control);
    DestroyWindow(floorWindow);
}

void bench_status_text(HWND owner)
{
    show_status_text(owner);
    double pelwick = per_round_us(status_text_change);
    HWND control = make_peer("STATIC", 0, 50, 250, 400, 24, owner);
    double platform = per_round_us([&](int i) {
        SetWindowTextA(control, statusTexts[i % 2]);
        UpdateWindow(control);
    });
    report("status text change", pelwick, "STATIC SetWindowText+Update", platform);
    HWND plain = make_peer("STATIC", SS_WHITERECT, 50, 300, 400, 24, owner);
    double handOver = per_round_us([plain](int) {
        ValidateRect(plain, nullptr);
        SendMessageA(plain, WM_PAINT, 0, 0);
    });
    DestroyWindow(plain);
    printf("  of which the static control's own WM_PAINT: %.1f us\n", handOver);
    // See-through, a shown text is hidden for a moment at each change, so
    // that its owner repaints what lies behind it: the caller waits it out.
    StatusTextSetStyle(STS_TRANSPARENT);
    double seeThrough = per_round_us(status_text_change);
    report("status text change, see-through", seeThrough, "the same change, opaque", pelwick);
    // Live, the text is drawn into a bitmap of its own and handed to the
    // system to lay over what lies beneath: no pause.
    StatusTextSetStyle(STS_LIVE);
    double live = per_round_us(status_text_change);
    report("status text change, live", live, "the same change, see-through", seeThrough);
    report("status text change, live", live, "the same change, opaque", pelwick);
    printf("  a live change, the median of %d: %.1f us\n", medianChanges, median_change_us());
    StatusTextUnInit();
    DestroyWindow(control);
}

std::string write_picture(int width, int height)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string path = std::string(folder) + "pelwick-bench.bmp";
    int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> file(54 + (size_t)stride * height, 0x80);
    BITMAPFILEHEADER *header = (BITMAPFILEHEADER *)file.data();
    BITMAPINFOHEADER *info = (BITMAPINFOHEADER *)(file.data() + 14);
    *header = BITMAPFILEHEADER{0x4D42, (DWORD)file.size(), 0, 0, 54};
    *info = BITMAPINFOHEADER{40, width, height, 1, 24, 0, 0, 0, 0, 0, 0};
    FILE *out = fopen(path.c_str(), "wb");
    fwrite(file.data(), 1, file.size(), out);
    fclose(out);
    return path;
}

void bench_billboard(HWND owner)
{
    std::string picture = write_picture(400, 300);
    show_billboard(owner, picture);
    double pelwick = per_round_us(billboard_repaint);
    BBDisplayUnInit();
    HWND control = make_peer("STATIC", SS_BITMAP | SS_REALSIZEIMAGE, 312, 234, 400, 300, owner);
    double platform = per_round_us([&](int) {
        HANDLE bitmap = LoadImageA(nullptr, picture.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        HGDIOBJ previous = (HGDIOBJ)SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap);
        if (previous)
            DeleteObject(previous);
    });
    report("billboard repaint", pelwick, "LoadImageA + STM_SETIMAGE", platform);
    DeleteObject((HGDIOBJ)SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, 0));
    DestroyWindow(control);
    DeleteFileA(picture.c_str());
}

std::string picture(const char *name)
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string path = program;
    return path.substr(0, path.find_last_of('\\') + 1) + "pictures\\" + name;
}

// Pictures: each element keeps what it shows while the file stays the
// same, so a repaint costs no decode; the first sight of a file does.
void bench_pictures(HWND owner)
{
    const std::string png = picture("photo-800x600.png"), bmp = picture("photo-800x600.bmp");
    show_billboard(owner, png);
    double pelwick = per_round_us(billboard_repaint);
    BBDisplayUnInit();
    HWND control = make_peer("STATIC", SS_BITMAP | SS_REALSIZEIMAGE, 112, 84, 800, 600, owner);
    double platform = per_round_us([&](int) {
        HANDLE bitmap = LoadImageA(nullptr, bmp.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        HGDIOBJ previous = (HGDIOBJ)SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap);
        if (previous)
            DeleteObject(previous);
    });
    DeleteObject((HGDIOBJ)SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, 0));
    DestroyWindow(control);
    report("billboard repaint, 800x600 PNG", pelwick, "LoadImageA of it as BMP + STM_SETIMAGE", platform);

    // The tiles are set, and so decoded and kept, before each run.
    double pngPass, bmpPass;
    const std::string tiles[2][2] = {{picture("tile-16x16.png"), picture("photo-256x128.png")},
                                     {picture("tile-16x16.bmp"), picture("photo-256x128.bmp")}};
    ProgressBarInit(owner, 50, 50, barWidth, barHeight);
    ProgressBarShow(TRUE);
    per_round_us_in_turn(
        [&](bool bmp) {
            ProgressBarSetBarImage(tiles[bmp][0].c_str());
            ProgressBarSetBkgdImage(tiles[bmp][1].c_str());
        },
        bar_pass, pngPass, bmpPass);
    ProgressBarUnInit();
    report("bar pass, PNG tiles", pngPass, "the same pass, BMP tiles", bmpPass);

    // The file changes at every round, between two copies of one picture,
    // so each round decodes it afresh and shows it.
    printf("  a new picture on the billboard, decoded and shown:");
    BBDisplayInit(owner, 0, 0, 10, 10);
    BBDisplayShow(TRUE);
    const char *kinds[] = {"photo-800x600.png", "photo-800x600.jpg", "photo-800x600.gif",
                           "photo-800x600.bmp", "tile-16x16.png",    "tile-16x16.bmp"};
    // The copy is this process's own: the benchmark of the other width,
    // beside it, reads the same pictures.
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string ours = std::string(folder) + "pelwick-bench-" + std::to_string(GetCurrentProcessId()) + "-";
    for (const char *kind : kinds) {
        std::string copies[2] = {picture(kind), ours + kind};
        CopyFileA(copies[0].c_str(), copies[1].c_str(), FALSE);
        // Counted across runs: a run must not start on the copy the last
        // one ended on, which the billboard keeps.
        int shown = 0;
        double first = per_round_us([&](int) { BBDisplaySetFile(copies[shown++ % 2].c_str()); });
        printf("%s %s %.0f us", kind == kinds[0] ? "" : ",", kind, first);
        DeleteFileA(copies[1].c_str());
    }
    printf("\n");
    BBDisplayUnInit();
}

std::vector<DWORD> thread_ids()
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ids.push_back(entry.th32ThreadID);
    CloseHandle(snapshot);
    return ids;
}

double filetime_us(const FILETIME &time)
{
    return (((ULONGLONG)time.dwHighDateTime << 32) | time.dwLowDateTime) / 10.0;
}

double process_cpu_us()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return filetime_us(kernel) + filetime_us(user);
}

// The bar's paints that the worker sends, counted in front of the
// library's own procedure.
WNDPROC barProcedure;
volatile LONG workerPaints;

// The worker's thread asks the bar's for each point or move by a message
// it sends, the only one another thread sends the bar here, and the bar
// paints it once, inside that message: each such paint is one point.
LRESULT CALLBACK count_worker_paints(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && InSendMessage())
        workerPaints++;
    return CallWindowProcA(barProcedure, window, message, wParam, lParam);
}

// The value-change events a screen reader would hear, through a hook as
// one sets it.
volatile LONG valueEvents;

void CALLBACK count_value_event(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD)
{
    valueEvents++;
}

// What the worker costs over so many of its paints: the whole process's
// processor time and the worker thread's own, and the time they took.  The
// worker itself does little: each paint runs on this thread, inside the
// message it sends, so the whole process's time is what a paint costs.
struct WorkerCost {
    bool found = false;
    double cpu = 0, workerCpu = 0, ms = 0;
    long paints = 0;
};

WorkerCost worker_cost(HWND owner, int paints, const std::function<void()> &start)
{
    WorkerCost cost;
    ProgressBarInit(owner, 50, 300, barWidth, barHeight);
    HWND bar = FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
    barProcedure = (WNDPROC)SetWindowLongPtrA(bar, GWLP_WNDPROC, (LONG_PTR)count_worker_paints);
    workerPaints = 0;
    ProgressBarShow(TRUE);
    std::vector<DWORD> before = thread_ids();
    start();
    HANDLE worker = nullptr;
    for (DWORD id : thread_ids())
        if (std::find(before.begin(), before.end(), id) == before.end())
            worker = OpenThread(THREAD_QUERY_INFORMATION | SYNCHRONIZE, FALSE, id);
    if (!worker) {
        ProgressBarUnInit();
        return cost;
    }
    double began = now_ms(), startCpu = process_cpu_us();
    while (workerPaints < paints && now_ms() - began < 60000) {
        pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    cost.cpu = process_cpu_us() - startCpu;
    cost.ms = now_ms() - began;
    cost.paints = workerPaints;
    FILETIME created, exited, kernel, user;
    GetThreadTimes(worker, &created, &exited, &kernel, &user);
    cost.workerCpu = filetime_us(kernel) + filetime_us(user);
    cost.found = true;
    pump();
    CloseHandle(worker);
    ProgressBarUnInit();
    return cost;
}

// Once with nobody listening for the bar's events, once with a hook as a
// screen reader sets one.  The creep is over when the worker has sent its
// last point's paint; it then waits for the next step.
void bench_creep(HWND owner, bool listening, bool onTaskbar = true)
{
    const int points = quick() ? 98 : 998; // from 1 to 99 or 999
    HWINEVENTHOOK hook = nullptr;
    valueEvents = 0;
    if (listening)
        hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, count_value_event,
                               0, 0, WINEVENT_OUTOFCONTEXT);
    ProgressBarShowOnTaskbar(onTaskbar);
    WorkerCost cost = worker_cost(owner, points, [points] {
        ProgressBarSetRange(0, points + 2);
        ProgressBarSetInterval(0);
        ProgressBarStart();
    });
    pump();
    if (hook)
        UnhookWinEvent(hook);
    ProgressBarShowOnTaskbar(TRUE);
    if (!cost.found) {
        printf("creep worker: not found\n");
        return;
    }
    printf("%-28s %9.1f us of processor time per point (the whole process) over %ld points, %.0f ms in all\n",
           listening   ? "creep, a reader listening"
           : onTaskbar ? "creep"
                       : "creep, taskbar off",
           cost.cpu / points, cost.paints, cost.ms);
    if (listening)
        printf("  %ld value-change events heard\n", (long)valueEvents);
    else if (onTaskbar)
        printf("  of which the worker thread's own: %.1f us per point\n", cost.workerCpu / points);
}

// The marquee's worker, a tick a millisecond (the least interval), against
// the creep's point with none.
void bench_marquee(HWND owner)
{
    const int ticks = quick() ? 98 : 998;
    WorkerCost cost = worker_cost(owner, ticks, [] { ProgressBarSetMarquee(TRUE, 1); });
    if (!cost.found) {
        printf("marquee worker: not found\n");
        return;
    }
    printf("%-28s %9.1f us of processor time per tick (the whole process) over %ld ticks, %.0f ms in all\n",
           "marquee", cost.cpu / ticks, cost.paints, cost.ms);
    printf("  of which the worker thread's own: %.1f us per tick\n", cost.workerCpu / ticks);
}

// A pass in each state other than normal, and of the marquee, against a
// normal pass, in turn.
void bench_states(HWND owner)
{
    show_bar(owner);
    const struct {
        const char *name;
        int state;
        bool marquee;
    } modes[] = {{"bar pass, error state", PBST_ERROR, false},
                 {"bar pass, paused state", PBST_PAUSED, false},
                 {"bar pass, marquee", PBST_NORMAL, true}};
    for (const auto &mode : modes) {
        double normal, other;
        per_round_us_in_turn(
            [&](bool inMode) {
                ProgressBarSetState(inMode ? mode.state : PBST_NORMAL);
                ProgressBarSetMarquee(inMode && mode.marquee, INFINITE);
            },
            bar_pass, normal, other);
        report(mode.name, other, "the same pass, normal state", normal);
    }
    ProgressBarSetState(PBST_NORMAL);
    ProgressBarSetMarquee(FALSE, 0);
    ProgressBarUnInit();
}

// The installer's window, as the wizards are: a popup of the class given.
HWND make_wizard(const wchar_t *className)
{
    HWND owner = CreateWindowExW(0, className, L"bench wizard", WS_POPUP, 100, 100, 500, 400, nullptr,
                                 nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOWNOACTIVATE);
    return owner;
}

// The bar and the text shown over the wizard, or neither.
void elements_over(HWND owner, bool up)
{
    ProgressBarUnInit();
    StatusTextUnInit();
    if (!up)
        return;
    ProgressBarInit(owner, 150, 300, barWidth, barHeight);
    StatusTextInit(owner, 150, 270, 300, 20);
    ProgressBarShow(TRUE);
    StatusTextShow(TRUE);
}

// What each message of the installer's own window costs with the bar and
// the text over it, against the same window alone: its messages pass the
// procedure the elements put in front of its own.  A dialog, as the
// installers' wizards are, and a bare window, whose messages cost least.
// The message is one that neither knows (a dialog does work for its own
// WM_USER messages), so that what is measured is the way to the window's
// procedure and back.
WNDPROC benchPrevious;

LRESULT CALLBACK hand_on(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(benchPrevious, window, message, wParam, lParam);
}

// What stands in front of the owner's procedure while its messages are
// timed: the elements, or a procedure of the bench's own that hands each
// message on as every subclass must, through CallWindowProc.
enum InFront { ELEMENTS, HANDING_ON };

void bench_host_messages(const wchar_t *className, const char *label, InFront inFront = ELEMENTS)
{
    HWND owner = make_wizard(className);
    pump();
    auto prepare = [owner, inFront](bool alone) {
        if (inFront == HANDING_ON) {
            if (alone && benchPrevious)
                SetWindowLongPtrW(owner, GWLP_WNDPROC, (LONG_PTR)benchPrevious);
            else if (!alone)
                benchPrevious = (WNDPROC)SetWindowLongPtrW(owner, GWLP_WNDPROC, (LONG_PTR)hand_on);
            return;
        }
        elements_over(owner, !alone);
    };
    const int messages = 10000;
    double with, without;
    per_round_us_in_turn(
        prepare,
        [owner](int) {
            for (int i = 0; i < messages; i++)
                SendMessageW(owner, WM_APP + 1, 0, 0);
        },
        with, without);
    printf("%-28s %9.1f ns   %-34s %9.1f ns   ratio %5.2f\n", label, with / messages * 1000,
           "the same, nothing in front", without / messages * 1000, with / without);
    prepare(true);
    DestroyWindow(owner);
}

// A move of the installer's window, as a drag makes one, with the bar and
// the text following it, against the same move alone and against a move
// of one popup by itself: what a window's move costs on this platform.
void bench_following()
{
    bench_host_messages(L"#32770", "host message, elements up");
    printf("  (per SendMessage call to a dialog, %d to a run)\n", 10000);
    WNDCLASSW bare = {};
    bare.lpfnWndProc = DefWindowProcW;
    bare.lpszClassName = L"PelwickBenchBare";
    RegisterClassW(&bare);
    bench_host_messages(L"PelwickBenchBare", "host message, bare window");
    bench_host_messages(L"PelwickBenchBare", "  a bare subclass instead", HANDING_ON);
    printf("  (a procedure of the bench's own in front of the bare window's, that\n"
           "   hands each message on through CallWindowProc: any subclass's cost)\n");

    HWND owner = make_wizard(L"#32770");
    auto move = [](HWND window) {
        return [window](int round) {
            SetWindowPos(window, nullptr, 100 + round % 2, 100, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        };
    };
    double with, without;
    per_round_us_in_turn([owner](bool alone) { elements_over(owner, !alone); }, move(owner), with, without);
    report("wizard moved, two following", with, "the same, no element", without);
    HWND popup = make_peer("STATIC", SS_WHITERECT, 150, 300, barWidth, barHeight, owner);
    double alone = per_round_us(move(popup));
    printf("  of which each element's move: %.1f us; one popup moved by itself: %.1f us\n",
           (with - without) / 2, alone);
    DestroyWindow(popup);
    elements_over(owner, false);
    DestroyWindow(owner);
}

// The billboard's repaint of an 800 x 600 PNG at the DPI this program runs
// at, which shows it scaled, against the same repaint at 96, for an owner
// made on a thread that does not know of DPI and so sees 96: in turn, each
// the best of its runs.  The scaled picture is made at the first repaint;
// the figures are those of the repaints after.
void bench_at_dpi()
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    typedef DPI_AWARENESS_CONTEXT(WINAPI * SetContext)(DPI_AWARENESS_CONTEXT);
    SetContext setContext = (SetContext)(void (*)())GetProcAddress(GetModuleHandleA("user32.dll"),
                                                                   "SetThreadDpiAwarenessContext");
    if (!setContext) {
        printf("billboard repaint at %d DPI: no SetThreadDpiAwarenessContext here\n", dpi);
        return;
    }
    std::string path = picture("photo-800x600.png");
    auto measure = [&](double &best) {
        HWND owner = CreateWindowExA(0, "STATIC", "bench owner", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                     nullptr, nullptr);
        ShowWindow(owner, SW_SHOWNOACTIVATE);
        show_billboard(owner, path);
        pump();
        best = std::min(best, one_run_us(billboard_repaint));
        BBDisplayUnInit();
        DestroyWindow(owner);
    };
    double scaled = 1e30, unscaled = 1e30;
    for (int run = 0; run < runs(); run++) {
        measure(scaled);
        std::thread([&] {
            setContext(DPI_AWARENESS_CONTEXT_UNAWARE);
            measure(unscaled);
        }).join();
    }
    char label[64];
    snprintf(label, sizeof label, "billboard repaint, %d DPI", dpi);
    report(label, scaled, "the same at 96 DPI", unscaled);
}

void bench_module()
{
    char path[MAX_PATH];
    GetModuleFileNameA(GetModuleHandleA("Pelwick.dll"), path, sizeof path);
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD size = GetFileSize(file, nullptr);
    CloseHandle(file);
    printf("%-28s %9lu bytes (%.1f KiB)\n", "Pelwick.dll", size, size / 1024.0);
    // A copy, since this program holds the DLL loaded already.
    std::string copy = std::string(path) + ".bench-copy.dll";
    CopyFileA(path, copy.c_str(), FALSE);
    double pair = per_round_us([&](int) { FreeLibrary(LoadLibraryA(copy.c_str())); });
    printf("%-28s %9.1f us\n", "LoadLibrary + FreeLibrary", pair);
    DeleteFileA(copy.c_str());
}

// The four passes of bench_progress_bar, bench_status_text,
// bench_billboard and bench_pictures, on the same windows and pictures.
void bench_passes(HWND owner)
{
    show_bar(owner);
    printf("pass progress bar pass: %.1f\n", per_round_us(bar_pass));
    ProgressBarSetBarImage(picture("tile-16x16.png").c_str());
    ProgressBarSetBkgdImage(picture("photo-256x128.png").c_str());
    printf("pass bar pass, PNG tiles: %.1f\n", per_round_us(bar_pass));
    ProgressBarUnInit();

    show_status_text(owner);
    printf("pass status text change: %.1f\n", per_round_us(status_text_change));
    StatusTextUnInit();

    std::string picture = write_picture(400, 300);
    show_billboard(owner, picture);
    printf("pass billboard repaint: %.1f\n", per_round_us(billboard_repaint));
    BBDisplayUnInit();
    DeleteFileA(picture.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    HWND owner = make_owner();
    pump();
    if (argc > 1 && !strcmp(argv[1], "--at-dpi")) {
        bench_at_dpi();
        return 0;
    }
    if (argc > 1 && !strcmp(argv[1], "--passes")) {
        passRuns = 15;
        bench_passes(owner);
        return 0;
    }
    printf("Pelwick benchmark: microseconds per operation, the best of %d runs of %.0f ms each\n", runs(),
           run_ms());
    bench_progress_bar(owner);
    bench_status_text(owner);
    bench_billboard(owner);
    bench_pictures(owner);
    bench_creep(owner, false);
    bench_creep(owner, false, false);
    bench_creep(owner, true);
    bench_marquee(owner);
    bench_states(owner);
    bench_following();
    bench_module();
    return 0;
}
