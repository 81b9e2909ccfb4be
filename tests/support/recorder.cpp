/*
 * Stands between a module and the platform functions it calls, by writing stubs into its import
 * table or handing them out through GetProcAddress. Each stub passes its arguments to dispatch,
 * which logs the call, runs the observers before it, calls a replacement or the original, then
 * runs the observers after it. The slots and the log are shared by the whole process, so recorders
 * must follow one another and not overlap. PaintedPosition is built on such observers: it keeps
 * the text last drawn and whether the worker thread is in an endless wait.
 */
#include "support.h"

#include <algorithm>
#include "imports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <utility>

namespace {

struct Known {
    const char *name;
    int argc;
};

// The platform functions the recorder can stand in for, with their argument
// counts (every argument a slot of its own: 32 bits in a 32-bit program, a
// register or 64 bits of stack in a 64-bit one).  wsprintfA is cdecl (in a
// 32-bit program) and left out.
constexpr Known known[] = {
    {"BitBlt", 9},
    {"CreateFontIndirectA", 1},
    {"CreatePatternBrush", 1},
    {"CreatePen", 3},
    {"CreateRectRgn", 4},
    {"CreateSolidBrush", 1},
    {"DeleteObject", 1},
    {"GetObjectA", 3},
    {"GetStockObject", 1},
    {"LineTo", 3},
    {"MoveToEx", 4},
    {"Rectangle", 5},
    {"SelectClipRgn", 2},
    {"SelectObject", 2},
    {"SetBkColor", 2},
    {"SetBkMode", 2},
    {"SetTextColor", 2},
    {"CloseHandle", 1},
    {"CreateEventA", 4},
    {"CreateThread", 6},
    {"GetSystemDefaultLangID", 0},
    {"GetTickCount", 0},
    {"GetVersionExA", 1},
    {"IsDBCSLeadByte", 1},
    {"SetEvent", 1},
    {"SetThreadPriority", 2},
    {"Sleep", 1},
    {"WaitForSingleObject", 2},
    {"lstrcmpA", 2},
    {"BeginPaint", 2},
    {"CallWindowProcA", 5},
    {"CreateWindowExA", 12},
    {"DestroyWindow", 1},
    {"DrawTextA", 5},
    {"EndPaint", 2},
    {"FillRect", 3},
    {"FindWindowA", 2},
    {"FindWindowExA", 4},
    {"GetClassLongA", 2},
    {"GetClassLongPtrA", 2},
    {"GetClientRect", 2},
    {"GetDesktopWindow", 0},
    {"GetSysColor", 1},
    {"GetWindowDC", 1},
    {"GetWindowRect", 2},
    {"LoadImageA", 6},
    {"MoveWindow", 6},
    {"MsgWaitForMultipleObjects", 5},
    {"PeekMessageA", 5},
    {"ReleaseDC", 2},
    {"SendMessageA", 4},
    {"SetForegroundWindow", 1},
    {"SetWindowLongA", 3},
    {"SetWindowLongPtrA", 3},
    {"SetWindowPos", 7},
    {"ShowWindow", 2},
    {"UpdateWindow", 1},
    {"ValidateRect", 2},
    {"TerminateThread", 2},
    {"GetACP", 0},
    {"IsBadReadPtr", 2},
    {"MultiByteToWideChar", 6},
    {"WideCharToMultiByte", 8},
    {"GetModuleHandleA", 1},
    {"GetProcAddress", 2},
    {"LoadLibraryA", 1},
    {"FreeLibrary", 1},
    {"CreateFileA", 7},
    {"ReadFile", 5},
    {"SetFilePointer", 4},
    {"CreateCompatibleBitmap", 3},
    {"CreateCompatibleDC", 1},
    {"CreateDIBSection", 6},
    {"DeleteDC", 1},
    {"GetDC", 1},
    {"StretchDIBits", 13},
    {"GetWindow", 2},
    {"GetWindowLongA", 2},
    {"SystemParametersInfoA", 4},
    {"FindFirstFileA", 2},
    {"FindNextFileA", 2},
    {"FindClose", 1},
    {"GetDIBits", 7},
    // Looked up at run time, never imported: see looked_up below.
    {"DrawTextW", 5},
    {"LoadImageW", 6},
    {"CreateFileW", 7},
    {"GetFileAttributesExA", 3},
    {"GetFileAttributesExW", 3},
    {"MonitorFromWindow", 2},
    {"GetMonitorInfoA", 2},
    {"CoCreateInstance", 5},
    {"SystemParametersInfoW", 4},
    {"SetLayout", 2},
    {"GetDpiForWindow", 1},
    {"FindFirstFileW", 2},
    {"FindNextFileW", 2},
    {"UpdateLayeredWindow", 9},
};
// A function's place in known is its id, which also indexes slots and picks its stub.
constexpr int knownCount = sizeof known / sizeof known[0];

// What is kept for one known function. At most one of patched and lookedUp is set, and while
// neither is, the function is not recorded.
struct Slot {
    FARPROC original = nullptr;
    UINT_PTR *patched = nullptr; // the import address table entry
    bool lookedUp = false;       // reached through the module's GetProcAddress
    bool guardOnly = false;      // patched for the library guard alone: not logged
    ImportRecorder::Replacement replacement;
    std::vector<std::pair<int, ImportRecorder::Before>> before;
    std::vector<std::pair<int, ImportRecorder::After>> after;
};

Slot slots[knownCount];
// Guards the log, keepingLog and the observer lists. It is not recursive, so it is let go before
// an observer or a platform function runs.
std::mutex lock;
std::vector<RecordedCall> log;
bool keepingLog = true;

UINT_PTR call_original(FARPROC function, int argc, const UINT_PTR *a)
{
    typedef UINT_PTR(WINAPI * F0)();
    typedef UINT_PTR(WINAPI * F1)(UINT_PTR);
    typedef UINT_PTR(WINAPI * F2)(UINT_PTR, UINT_PTR);
    typedef UINT_PTR(WINAPI * F3)(UINT_PTR, UINT_PTR, UINT_PTR);
    typedef UINT_PTR(WINAPI * F4)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR);
    typedef UINT_PTR(WINAPI * F5)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR);
    typedef UINT_PTR(WINAPI * F6)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR);
    typedef UINT_PTR(WINAPI * F7)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR);
    typedef UINT_PTR(WINAPI * F8)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR,
                                  UINT_PTR);
    typedef UINT_PTR(WINAPI * F9)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR,
                                  UINT_PTR, UINT_PTR);
    typedef UINT_PTR(WINAPI * F12)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR,
                                   UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR);
    typedef UINT_PTR(WINAPI * F13)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR,
                                   UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR);
    // In a 32-bit program a WINAPI function takes its own arguments off the stack, so the type
    // called must have exactly the right number of them. An entry in known with a new count, such
    // as 10, needs a case here; without one the call would be dropped and give 0.
    switch (argc) {
    case 0:
        return ((F0)(void (*)())function)();
    case 1:
        return ((F1)(void (*)())function)(a[0]);
    case 2:
        return ((F2)(void (*)())function)(a[0], a[1]);
    case 3:
        return ((F3)(void (*)())function)(a[0], a[1], a[2]);
    case 4:
        return ((F4)(void (*)())function)(a[0], a[1], a[2], a[3]);
    case 5:
        return ((F5)(void (*)())function)(a[0], a[1], a[2], a[3], a[4]);
    case 6:
        return ((F6)(void (*)())function)(a[0], a[1], a[2], a[3], a[4], a[5]);
    case 7:
        return ((F7)(void (*)())function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    case 8:
        return ((F8)(void (*)())function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    case 9:
        return ((F9)(void (*)())function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
    case 12:
        return ((F12)(void (*)())function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                           a[11]);
    case 13:
        return ((F13)(void (*)())function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                           a[11], a[12]);
    }
    return 0;
}

FARPROC stub_for(int id);
int find_known(const char *name);

// A library loaded at run time must be named by its full path in the
// system folder: a bare name is looked for in the program's folder and the
// current one too, where anybody's file may stand.
void expect_system_library(const char *name)
{
    char folder[MAX_PATH];
    UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    std::string path = name ? name : "(none)";
    // For the folder C:\Windows\system32, length is 19: the path must match those 19 characters in
    // either case, have a backslash at index 19 and no separator from index 20 on. So
    // C:\Windows\system32\a.dll passes, C:\Windows\system32\sub\a.dll fails at the later
    // separator, and a.dll alone is too short. If the folder can't be had, length is 0 and the
    // check fails.
    bool inFolder = length && path.size() > length + 1 && !_strnicmp(path.c_str(), folder, length) &&
                    path[length] == '\\' && path.find_first_of("\\/", length + 1) == std::string::npos;
    EXPECT_TRUE(inFolder) << "the module loads the library \"" << path << "\", not by its full path in "
                          << folder;
}

// A function the module looks up by name while it is recorded gets its
// stub instead, which calls what the platform gave.
UINT_PTR looked_up(const UINT_PTR *args, UINT_PTR result)
{
    const char *name = (const char *)args[1];
    // GetProcAddress also takes an ordinal in place of a name; that is a small number, not a
    // pointer to text, and must not reach strcmp.
    if (!result || IS_INTRESOURCE(name))
        return result;
    int id = find_known(name);
    if (id < 0 || !slots[id].lookedUp)
        return result;
    // Stored before the stub is handed out, since the stub calls through it.
    slots[id].original = (FARPROC)result;
    return (UINT_PTR)stub_for(id);
}

UINT_PTR dispatch(int id, const UINT_PTR *args)
{
    Slot &slot = slots[id];
    // The module may read the last error after a call, and observers can change it. So the
    // caller's value is put back before the real call, and the value that call leaves is put back
    // before returning.
    DWORD error = GetLastError();
    if (!strcmp(known[id].name, "LoadLibraryA"))
        expect_system_library((const char *)args[0]);
    // Stays at SIZE_MAX for a call that is not logged, which fails the comparison with log.size()
    // below, so no result is written.
    size_t entry = SIZE_MAX;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (keepingLog && !slot.guardOnly) {
            // Logged before the call is made, so that calls made within it come after it in the
            // log. The result stands at 0 until the call returns.
            entry = log.size();
            log.push_back({known[id].name, std::vector<UINT_PTR>(args, args + known[id].argc), 0,
                           GetCurrentThreadId()});
        }
    }
    // The list is copied under the lock and run without it, so an observer may itself ask the
    // recorder for its calls or add another observer without a deadlock.
    std::vector<std::pair<int, ImportRecorder::Before>> before;
    {
        std::lock_guard<std::mutex> guard(lock);
        before = slot.before;
    }
    for (const auto &observer : before)
        observer.second(args);
    SetLastError(error);
    UINT_PTR result;
    // A replacement returns true once it has set the result; false passes the call on to the
    // original, so it can take over some calls only.
    if (!(slot.replacement && slot.replacement(args, result)))
        result = call_original(slot.original, known[id].argc, args);
    // Done ahead of the observers and the log, which therefore see the stub's address, as the
    // module does.
    if (!strcmp(known[id].name, "GetProcAddress"))
        result = looked_up(args, result);
    error = GetLastError();
    std::vector<std::pair<int, ImportRecorder::After>> after;
    {
        std::lock_guard<std::mutex> guard(lock);
        after = slot.after;
    }
    for (const auto &observer : after)
        observer.second(args, result);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (entry < log.size())
            log[entry].result = result;
    }
    SetLastError(error);
    return result;
}

template <int Id, typename... Args> UINT_PTR WINAPI stub(Args... args)
{
    // The closing 0 keeps the array from being empty for functions without arguments; dispatch
    // reads only argc values.
    const UINT_PTR values[] = {static_cast<UINT_PTR>(args)..., 0};
    return dispatch(Id, values);
}

// Turns an argument count into a parameter list, one UINT_PTR a step. With N at 2 it goes to N at
// 1 with one UINT_PTR, then to N at 0 with two, where the specialisation below gives the address
// of stub<Id, UINT_PTR, UINT_PTR>.
template <int Id, int N, typename... Args> struct MakeStub {
    static FARPROC get() { return MakeStub<Id, N - 1, UINT_PTR, Args...>::get(); }
};
template <int Id, typename... Args> struct MakeStub<Id, 0, Args...> {
    static FARPROC get() { return (FARPROC)(void (*)()) & stub<Id, Args...>; }
};

template <int... Ids> FARPROC stub_address(int id, std::integer_sequence<int, Ids...>)
{
    // One stub for each id, in the order of known, built on the first call. The counts are
    // template arguments, which is why known has to be constexpr.
    static const FARPROC stubs[] = {MakeStub<Ids, known[Ids].argc>::get()...};
    return stubs[id];
}

FARPROC stub_for(int id)
{
    return stub_address(id, std::make_integer_sequence<int, knownCount>());
}

int find_known(const char *name)
{
    for (int id = 0; id < knownCount; id++)
        if (!strcmp(known[id].name, name))
            return id;
    return -1;
}

} // namespace

// Every recorder guards the module's library loads, whatever it records.
ImportRecorder::ImportRecorder(HMODULE module) : module(module)
{
    clear();
    keep_log(true);
    record("LoadLibraryA");
    // Set after record, which clears the flag. If a test later records LoadLibraryA by name, the
    // flag is cleared again and the loads are logged as well.
    slots[find_known("LoadLibraryA")].guardOnly = true;
}

void ImportRecorder::keep_log(bool keep)
{
    std::lock_guard<std::mutex> guard(lock);
    keepingLog = keep;
}

ImportRecorder::~ImportRecorder()
{
    // The module must still be loaded, as its import table is written to. The original goes back
    // before the slot is reset, which would lose it.
    for (Slot &slot : slots) {
        if (slot.patched)
            write_import_entry(slot.patched, (UINT_PTR)slot.original);
        slot = Slot();
    }
}

// A name not in known is ignored, and recording a function again changes nothing but guardOnly.
// Patching twice would save the stub as its own original, and a call would then never end.
void ImportRecorder::record(const char *name)
{
    int id = find_known(name);
    if (id < 0)
        return;
    Slot &slot = slots[id];
    slot.guardOnly = false;
    if (slot.patched || slot.lookedUp)
        return;
    UINT_PTR *entry = import_entry(module, name);
    if (!entry) {
        // Not imported: recorded if the module looks it up while it is.
        slot.lookedUp = true;
        // The lookup itself has to be caught, so GetProcAddress calls appear in the log too. Since
        // lookedUp is set first, this ends even if GetProcAddress is not imported: the second call
        // for it returns early.
        record("GetProcAddress");
        return;
    }
    // The slot is filled before the entry is written, because another thread may call the stub at
    // once.
    slot.original = (FARPROC)*entry;
    slot.patched = entry;
    write_import_entry(entry, (UINT_PTR)stub_for(id));
}

void ImportRecorder::record_all()
{
    for (const Known &function : known)
        record(function.name);
}

// A function has one replacement at a time: a later one takes the place of the earlier, and an
// empty one brings the original back.
void ImportRecorder::replace(const char *name, Replacement replacement)
{
    record(name);
    int id = find_known(name);
    if (id >= 0)
        slots[id].replacement = std::move(replacement);
}

// The number last given to an observer. Both kinds, on all functions, draw from this one count, so
// a number names a single observer.
int observers;

int ImportRecorder::before(const char *name, Before observer)
{
    record(name);
    int id = find_known(name);
    std::lock_guard<std::mutex> guard(lock);
    if (id >= 0)
        slots[id].before.emplace_back(++observers, std::move(observer));
    return observers;
}

int ImportRecorder::after(const char *name, After observer)
{
    record(name);
    int id = find_known(name);
    std::lock_guard<std::mutex> guard(lock);
    if (id >= 0)
        slots[id].after.emplace_back(++observers, std::move(observer));
    return observers;
}

void ImportRecorder::forget(int observer)
{
    std::lock_guard<std::mutex> guard(lock);
    // The number does not say which function or list the observer is in, so all of them are
    // searched. A number that is no longer there has no effect.
    for (Slot &slot : slots) {
        slot.before.erase(std::remove_if(slot.before.begin(), slot.before.end(),
                                         [&](const auto &entry) { return entry.first == observer; }),
                          slot.before.end());
        slot.after.erase(std::remove_if(slot.after.begin(), slot.after.end(),
                                        [&](const auto &entry) { return entry.first == observer; }),
                         slot.after.end());
    }
}

std::vector<RecordedCall> ImportRecorder::calls() const
{
    // Gives a copy, so the caller can walk through it while other threads go on logging.
    std::lock_guard<std::mutex> guard(lock);
    return log;
}

std::vector<std::string> ImportRecorder::names() const
{
    std::vector<std::string> result;
    for (const RecordedCall &call : calls())
        result.push_back(call.name);
    return result;
}

int ImportRecorder::count(const char *name) const
{
    int total = 0;
    for (const RecordedCall &call : calls())
        total += call.name == name;
    return total;
}

void ImportRecorder::clear()
{
    std::lock_guard<std::mutex> guard(lock);
    log.clear();
}

std::string join(const std::vector<std::string> &names)
{
    std::string text;
    for (const std::string &name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

struct PaintedPosition::Seen {
    std::mutex lock;
    std::string text;
    bool asleep = false; // the worker is in a wait with no end
    int wakes = 0;       // times it woke from one
    int wakesAtMark = 0;
};

// The worker sleeps for good, until it is let go again, in a wait with no
// end: once it has found nothing to do, or to wait an INFINITE interval.
PaintedPosition::PaintedPosition(ImportRecorder &recorder) : seen(std::make_shared<Seen>())
{
    // The observers are not forgotten when this object goes, so they hold a share of Seen and not
    // a pointer to the object.
    std::shared_ptr<Seen> into = seen;
    // Endless waits on this thread are not counted as the worker's, so the object must be made on
    // the test's own thread.
    DWORD caller = GetCurrentThreadId();
    recorder.before("DrawTextA", [into](const UINT_PTR *args) {
        std::lock_guard<std::mutex> guard(into->lock);
        into->text = (const char *)args[1];
    });
    auto endless = [caller](const UINT_PTR *args) {
        // The second argument is the timeout. It is a 32-bit value in a slot that may have 64,
        // whose upper half need not be zero, hence the cast.
        return GetCurrentThreadId() != caller && (DWORD)args[1] == INFINITE;
    };
    recorder.before("WaitForSingleObject", [into, endless](const UINT_PTR *args) {
        if (!endless(args))
            return;
        std::lock_guard<std::mutex> guard(into->lock);
        // Set just before the wait begins, as nothing can be observed during it; the observer
        // after the call clears it.
        into->asleep = true;
    });
    recorder.after("WaitForSingleObject", [into, endless](const UINT_PTR *args, UINT_PTR) {
        if (!endless(args))
            return;
        std::lock_guard<std::mutex> guard(into->lock);
        into->asleep = false;
        into->wakes++;
    });
}

std::string PaintedPosition::text() const
{
    std::lock_guard<std::mutex> guard(seen->lock);
    return seen->text;
}

int PaintedPosition::position() const
{
    // Reads the number at the start of the text, so "12 of 40" gives 12. A text without one gives
    // 0, and so does an empty text after clear.
    return atoi(text().c_str());
}

void PaintedPosition::clear()
{
    std::lock_guard<std::mutex> guard(seen->lock);
    seen->text.clear();
}

bool PaintedPosition::settles_at(int position) const
{
    return pump_until(
        [&] {
            // Text and sleep are read under one hold of the lock, so they belong to the same
            // moment. Calling position() here would take the lock a second time.
            std::lock_guard<std::mutex> guard(seen->lock);
            return atoi(seen->text.c_str()) == position && seen->asleep;
        },
        must_come_within);
}

bool PaintedPosition::worker_asleep() const
{
    std::lock_guard<std::mutex> guard(seen->lock);
    return seen->asleep;
}

void PaintedPosition::mark()
{
    std::lock_guard<std::mutex> guard(seen->lock);
    seen->wakesAtMark = seen->wakes;
}

bool PaintedPosition::woken_and_asleep() const
{
    std::lock_guard<std::mutex> guard(seen->lock);
    // The count catches a wake that has already ended in sleep again, which asleep alone would not
    // show. Marked at 3 wakes, this is true once the worker has woken a fourth time and gone back
    // to its endless wait.
    return seen->wakes > seen->wakesAtMark && seen->asleep;
}
