/*
 * Gives the tests their owner windows, message pumping, pixel readings, thread and memory counts,
 * bitmap fixtures and high addresses. Most helpers stand alone, but some build on others: pump_for
 * and make_owner wait through pump_until, shown_bar_length measures a row from window_row with
 * run_length, library_thread_count judges each thread through start_address and in_library, and
 * write_bitmap builds its bytes before handing them to write_file. Pixels are read from device
 * contexts that are taken and released within the same call. State that outlasts a call sits in
 * function statics: the registered window class, the shared owner and the block above 4 GB.
 */
#include "support.h"

#include <psapi.h>

#include <tlhelp32.h>

#include <pelwick.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

void pump_for(DWORD milliseconds)
{
    // The condition never holds, so only the deadline ends the wait.
    pump_until([] { return false; }, milliseconds);
}

bool pump_until(const std::function<bool()> &done, DWORD milliseconds)
{
    // Ticks are compared by unsigned subtraction, which stays right when the counter wraps: from
    // 0xFFFFFFF0 to 0x10 is 32 ms.
    DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        // The queue is emptied before done() is asked, so done() sees what the messages changed,
        // and even a wait of 0 ms handles what is already queued.
        while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (done())
            return true;
        DWORD elapsed = GetTickCount() - start;
        // Asked once more at the deadline, since another thread may have met the condition after
        // the check above.
        if (elapsed >= milliseconds)
            return done();
        // Wakes for a message, or after 5 ms at the latest, because done() may depend on something
        // that sends this thread no message. The smaller of the two limits keeps the sleep within
        // the deadline.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(milliseconds - elapsed, 5), QS_ALLINPUT);
    }
}

namespace {
struct OwnerLook {
    COLORREF color;
    RECT patch;
    COLORREF patchColor;
};

void fill(HDC dc, const RECT &rect, COLORREF color)
{
    // FillRect leaves out the right and bottom edges, so an empty rectangle, such as make_owner's
    // default patch, paints nothing.
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}
} // namespace

static LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        const OwnerLook *look = (const OwnerLook *)GetWindowLongPtrA(window, GWLP_USERDATA);
        // The window is created visible, so it can be asked to erase before make_owner has stored
        // its look. Answering 1 claims the background as done and leaves the painting to the later
        // repaint.
        if (!look)
            return 1;
        RECT client;
        GetClientRect(window, &client);
        fill((HDC)wParam, client, look->color);
        fill((HDC)wParam, look->patch, look->patchColor);
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND make_owner(int x, int y, int width, int height, COLORREF color, RECT patch, COLORREF patchColor,
                DWORD extendedStyle)
{
    static bool registered;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = owner_procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = "PelwickTestOwner";
        RegisterClassA(&windowClass);
        registered = true;
    }
    HWND owner =
        CreateWindowExA(extendedStyle, "PelwickTestOwner", "Pelwick test owner", WS_POPUP | WS_VISIBLE, x, y,
                        width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The look must be in place before the window is invalidated: the TRUE below asks for a fresh
    // erase, and UpdateWindow has it painted at once rather than when the queue runs dry.
    SetWindowLongPtrA(owner, GWLP_USERDATA, (LONG_PTR) new OwnerLook{color, patch, patchColor});
    InvalidateRect(owner, nullptr, TRUE);
    UpdateWindow(owner);
    pump_for(50);
    return owner;
}

// The thread starts inside the initializer list and uses the flags straight away. That works
// because watcher is declared after them in the class, so they are initialized first.
VisibilityWatch::VisibilityWatch(HWND window)
    : watcher([this, window] {
          // Visibility is sampled, so a change that comes and goes between two looks leaves no
          // mark. Both flags only ever go from false to true.
          while (!done) {
              (IsWindowVisible(window) ? sawShown : sawHidden) = true;
              Sleep(0);
          }
      })
{
}

void VisibilityWatch::stop()
{
    done = true;
    // A test may call stop() itself before the destructor does; after the first join the thread is
    // no longer joinable and the second call passes by.
    if (watcher.joinable())
        watcher.join();
}

bool answer_high_contrast(bool on, const UINT_PTR *args, UINT_PTR &result)
{
    if (args[0] != SPI_GETHIGHCONTRAST)
        return false;
    HIGHCONTRASTA *contrast = (HIGHCONTRASTA *)args[2];
    // Only the part up to and including dwFlags is required and written, which lies alike in the A
    // and W structures.
    EXPECT_TRUE(contrast && contrast->cbSize >= offsetof(HIGHCONTRASTA, lpszDefaultScheme))
        << "asked with a structure of its size";
    if (contrast)
        contrast->dwFlags = HCF_AVAILABLE | (on ? HCF_HIGHCONTRASTON : 0);
    // This is what the caller of SystemParametersInfo gets; the true returned below tells the
    // recorder not to ask the system.
    result = TRUE;
    return true;
}

HWND test_owner()
{
    static HWND owner;
    if (!owner || !IsWindow(owner))
        owner = make_owner();
    return owner;
}

COLORREF screen_pixel(int x, int y)
{
    HDC dc = GetDC(nullptr);
    COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return color;
}

COLORREF window_pixel(HWND window, int x, int y)
{
    HDC dc = GetWindowDC(window);
    COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

std::vector<COLORREF> window_row(HWND window, int y, int fromX, int toX)
{
    // toX is left out: 1 to 4 gives three pixels, and a range that is empty or reversed gives an
    // empty row.
    std::vector<COLORREF> row;
    HDC dc = GetWindowDC(window);
    for (int x = fromX; x < toX; x++)
        row.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return row;
}

RECT rect_of(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ink_box(HWND window, COLORREF background)
{
    RECT rect;
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Starts inside out so that the first differing pixel sets all four sides. A single dot at (5,
    // 7) gives {5, 7, 6, 8}, right and bottom being exclusive. A window with no ink keeps right
    // and bottom at -1, left of and above the other two.
    RECT box = {width, height, -1, -1};
    HDC dc = GetWindowDC(window);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (GetPixel(dc, x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    ReleaseDC(window, dc);
    return box;
}

int count_colour(HWND window, COLORREF color)
{
    RECT rect;
    GetWindowRect(window, &rect);
    int count = 0;
    HDC dc = GetWindowDC(window);
    for (int y = 0; y < rect.bottom - rect.top; y++)
        for (int x = 0; x < rect.right - rect.left; x++)
            count += GetPixel(dc, x, y) == color;
    ReleaseDC(window, dc);
    return count;
}

int run_length(const std::vector<COLORREF> &row, COLORREF color)
{
    int length = 0;
    // Stops at the first other colour, so the same colour further along does not count; an empty
    // row gives 0.
    while (length < (int)row.size() && row[length] == color)
        length++;
    return length;
}

int shown_bar_length(HWND bar, COLORREF barColor, int row)
{
    RECT window;
    GetWindowRect(bar, &window);
    // Column 0 belongs to the frame and would end the run at once, so both reading and counting
    // start at column 1.
    return run_length(window_row(bar, row, 1, window.right - window.left), barColor);
}

HWND find_progress_bar()
{
    return FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
}

HWND find_status_text()
{
    return FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE);
}

HWND find_billboard()
{
    return FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE);
}

void expect_move_keeps_size_and_resize_keeps_place(HWND window, void(WINAPI *move)(int, int),
                                                   void(WINAPI *resize)(int, int))
{
    RECT before, moved, resized;
    GetWindowRect(window, &before);
    move(30, 40);
    // Read straight after the call with no pumping, so the move must have taken effect by the time
    // it returns. The resize is then checked against the place this move set.
    GetWindowRect(window, &moved);
    EXPECT_EQ(moved.left, 30);
    EXPECT_EQ(moved.top, 40);
    EXPECT_EQ(moved.right - moved.left, before.right - before.left);
    EXPECT_EQ(moved.bottom - moved.top, before.bottom - before.top);
    resize(120, 30);
    GetWindowRect(window, &resized);
    EXPECT_EQ(resized.left, 30);
    EXPECT_EQ(resized.top, 40);
    EXPECT_EQ(resized.right - resized.left, 120);
    EXPECT_EQ(resized.bottom - resized.top, 30);
}

// A thread's start address, as the system keeps it.
static void *start_address(DWORD threadId)
{
    typedef LONG(WINAPI * Query)(HANDLE, int, void *, ULONG, ULONG *);
    static Query query =
        (Query)(void (*)())GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread");
    const int querySetWin32StartAddress = 9;
    void *address = nullptr;
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
    // A thread can end between the snapshot and this call. Null means "not known", which
    // library_thread_count treats as a reason to look again.
    if (!thread)
        return nullptr;
    if (query(thread, querySetWin32StartAddress, &address, sizeof address, nullptr) != 0)
        address = nullptr;
    CloseHandle(thread);
    return address;
}

bool in_library(const void *address)
{
    // A module's handle is the address its image is loaded at, and its headers there give the
    // mapped size. The lookup goes by name, so copies from load_fresh_copy do not count.
    BYTE *base = (BYTE *)GetModuleHandleA("Pelwick.dll");
    if (!base)
        return false;
    IMAGE_NT_HEADERS *headers = (IMAGE_NT_HEADERS *)(base + ((IMAGE_DOS_HEADER *)base)->e_lfanew);
    return (const BYTE *)address >= base &&
           (const BYTE *)address < base + headers->OptionalHeader.SizeOfImage;
}

// Wine learns a thread's start address only once the thread first runs,
// which on a loaded machine can be a while after CreateThread returns: a
// count taken before every thread of ours has run would miss one.
int library_thread_count()
{
    DWORD process = GetCurrentProcessId(), deadline = GetTickCount() + must_come_within;
    for (;;) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        THREADENTRY32 entry = {};
        entry.dwSize = sizeof entry;
        int count = 0;
        bool unknown = false;
        // The snapshot holds the threads of the whole system, hence the check of the owning
        // process.
        for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
            if (entry.th32OwnerProcessID != process)
                continue;
            void *start = start_address(entry.th32ThreadID);
            // One thread without an address makes the whole count provisional; the next pass
            // starts again from 0.
            unknown |= !start;
            count += start && in_library(start);
        }
        CloseHandle(snapshot);
        // The signed difference survives a wrap of the tick counter: at 0xFFFFFFF0 with a deadline
        // of 0x10 it is -32, so not yet due. Once due, the count is returned even if some thread
        // is still unknown.
        if (!unknown || (int)(GetTickCount() - deadline) >= 0)
            return count;
        Sleep(10);
    }
}

bool is_gdi_object(HGDIOBJ object)
{
    return object && GetObjectType(object) != 0;
}

SIZE_T private_bytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    // The size tells the system that this is the longer structure, the one with PrivateUsage,
    // despite the cast.
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS *)&counters, sizeof counters);
    return counters.PrivateUsage;
}

static void put16(std::string &out, unsigned value)
{
    // Low byte first, as bitmap files store numbers: 0x1234 becomes 34 12.
    out += (char)(value & 0xFF);
    out += (char)((value >> 8) & 0xFF);
}

static void put32(std::string &out, unsigned value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void write_bitmap(const std::string &path, int width, int height, int bits,
                  const std::function<COLORREF(int, int)> &pixel)
{
    int colours = bits <= 8 ? 1 << bits : 0;
    // Each row is padded to a multiple of four bytes: 5 pixels of 24 bits need 15 bytes and take
    // 16.
    int stride = ((width * bits + 31) / 32) * 4;
    // File header, info header, then four bytes for each palette entry: 62 for 1 bit, 1078 for 8
    // bits, 54 for 24 bits, which has no palette.
    int offset = 14 + 40 + colours * 4;
    std::string out;
    out += "BM";
    put32(out, offset + stride * height);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);
    put32(out, stride * height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
    for (int i = 0; i < colours; i++) {
        int grey = colours == 2 ? i * 255 : i * 255 / (colours - 1);
        out += (char)grey;
        out += (char)grey;
        out += (char)grey;
        out += (char)0;
    }
    // A positive height in the header means the bottom row comes first. The callback still counts
    // rows from the top.
    for (int row = height - 1; row >= 0; row--) {
        std::string line(stride, '\0');
        for (int x = 0; x < width; x++) {
            COLORREF color = pixel(x, row);
            if (bits == 24) {
                line[x * 3] = (char)GetBValue(color);
                line[x * 3 + 1] = (char)GetGValue(color);
                line[x * 3 + 2] = (char)GetRValue(color);
            } else {
                // Undoes the grey ramp, rounding down: at 4 bits, red 85 gives 85 * 15 / 255 = 5,
                // whose palette grey is 85 again.
                int index = GetRValue(color) * (colours - 1) / 255;
                int bit = x * bits;
                // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 2 lands in
                // byte 1 shifted by 4 and x = 3 in the same byte shifted by 0. The line starts
                // zeroed, so OR is enough.
                line[bit / 8] = (char)(line[bit / 8] | (index << (8 - bits - bit % 8)));
            }
        }
        out += line;
    }
    write_file(path, out);
}

void write_file(const std::string &path, const std::string &bytes)
{
    // Binary mode, or each 0x0A byte would gain a 0x0D before it.
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

void touch_file(const std::wstring &path)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME written;
    if (GetFileTime(file, nullptr, nullptr, &written)) {
        // File times count units of 100 ns, so 10000000 is one second. The halves are joined first
        // so that a carry out of the low one reaches the high one.
        ULARGE_INTEGER time = {{written.dwLowDateTime, written.dwHighDateTime}};
        time.QuadPart += 10000000;
        written = FILETIME{time.LowPart, time.HighPart};
        SetFileTime(file, nullptr, nullptr, &written);
    }
    CloseHandle(file);
}

HMODULE load_fresh_copy(const std::string &name)
{
    char program[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    std::string folder(program, length);
    // Keeps the trailing backslash, so the library's name can be appended directly.
    folder.resize(folder.find_last_of('\\') + 1);
    std::string copy = temp_path(name + ".dll");
    if (!CopyFileA((folder + "Pelwick.dll").c_str(), copy.c_str(), FALSE))
        return nullptr;
    return LoadLibraryA(copy.c_str());
}

std::wstring widen(const std::string &ascii)
{
    // Each char becomes one wide character without any code page, which holds for ASCII only.
    return std::wstring(ascii.begin(), ascii.end());
}

std::string temp_path(const std::string &name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    // The process id keeps test programs running side by side off each other's files.
    return std::string(folder) + "pelwick-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

// One block, reserved at the first of a few places far above 4 GB that is
// free, and handed out in order.
void *above_4gb(const void *bytes, size_t size)
{
    const size_t blockSize = 1 << 20;
    static BYTE *block, *next;
    if (!block) {
#ifdef _WIN64
        // Tries 20, 40, 80, 160, 320 and 640 GB; VirtualAlloc gives null where the place is taken,
        // and the loop moves on.
        for (UINT_PTR place = 0x500000000; !block && place < 0x10000000000; place *= 2)
            block = (BYTE *)VirtualAlloc((void *)place, blockSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#endif
        if (!block)
            block = (BYTE *)VirtualAlloc(nullptr, blockSize, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN,
                                         PAGE_READWRITE);
        next = block;
    }
    // Rounding up to 16 keeps every copy aligned: 17 bytes use 32. Nothing is given back, so all
    // copies of a run share the one megabyte.
    size_t rounded = (size + 15) & ~(size_t)15;
    if (!block || next + rounded > block + blockSize) {
        ADD_FAILURE() << "no room for a copy above 4 GB";
        return nullptr;
    }
#ifdef _WIN64
    // Reached when the fallback landed low: the test fails, yet still gets its copy.
    if ((UINT_PTR)next <= 0xFFFFFFFF)
        ADD_FAILURE() << "the copy lies below 4 GB, where a cut address would still name it";
#endif
    BYTE *copy = next;
    memcpy(copy, bytes, size);
    next += rounded;
    return copy;
}

const char *above_4gb(const std::string &text)
{
    // One more byte than the length, to bring the terminator along.
    return (const char *)above_4gb(text.c_str(), text.size() + 1);
}

const WCHAR *above_4gb(const std::wstring &text)
{
    return (const WCHAR *)above_4gb(text.c_str(), (text.size() + 1) * sizeof(WCHAR));
}
