// The export table as a caller meets it: every function by name and by
// ordinal, nothing at the empty ordinals, stdcall stack discipline (in the
// 32-bit DLL: the 64-bit calling convention has one discipline, the
// caller's), and a load that does nothing by itself.
#include "support.h"

#include <gtest/gtest.h>

#include <pelwick.h>

#include <algorithm>
#include <float.h>
#include <functional>

#ifndef _WIN64
extern "C" DWORD call_with_args(FARPROC function, const UINT_PTR *args, int count, int *stackError);
#endif

namespace {

struct Export {
    const char *name;
    int ordinal;
    int argc;
};

const Export exports[] = {
    {"ProgressBarInit", 1, 5},
    {"ProgressBarUnInit", 2, 0},
    {"ProgressBarShow", 3, 1},
    {"ProgressBarRepaint", 4, 0},
    {"ProgressBarSetPosition", 5, 1},
    {"ProgressBarSetNumOfSteps", 6, 1},
    {"ProgressBarSetRange", 7, 2},
    {"ProgressBarStart", 8, 0},
    {"ProgressBarNextStep", 9, 0},
    {"ProgressBarSetBkgdColor", 10, 1},
    {"ProgressBarSetBarColor", 11, 1},
    {"ProgressBarShowPercentText", 12, 1},
    {"ProgressBarResize", 13, 2},
    {"ProgressBarMove", 14, 2},
    {"ProgressBarSetBarImage", 15, 1},
    {"ProgressBarSetBkgdImage", 16, 1},
    {"ProgressBarSetInterval", 17, 1},
    {"StatusTextInit", 50, 5},
    {"StatusTextUnInit", 51, 0},
    {"StatusTextShow", 52, 1},
    {"StatusTextRepaint", 53, 0},
    {"StatusTextSetText", 54, 1},
    {"StatusTextSetBkgdColor", 55, 1},
    {"StatusTextFontColor", 56, 1},
    {"StatusTextSetFontHeight", 57, 1},
    {"StatusTextSetStyle", 58, 1},
    {"StatusTextResize", 59, 2},
    {"StatusTextMove", 60, 2},
    {"GetBitmapInfo", 100, 4},
    {"DelayEx", 101, 1},
    {"BBDisplayInit", 150, 5},
    {"BBDisplayUnInit", 151, 0},
    {"BBDisplayShow", 152, 1},
    {"BBDisplayRepaint", 153, 0},
    {"BBDisplaySetFile", 154, 1},
    {"BBDisplaySetBkgdColor", 155, 1},
    {"BBDisplayGetCtrlHandle", 156, 0},
    // The wide twins, in slots of their own beside their families.
    {"ProgressBarSetBarImageW", 18, 1},
    {"ProgressBarSetBkgdImageW", 19, 1},
    {"StatusTextSetTextW", 61, 1},
    {"GetBitmapInfoW", 102, 4},
    {"BBDisplaySetFileW", 149, 1},
    // Newer entries, beside their families.
    {"ProgressBarShowOnTaskbar", 20, 1},
    {"ProgressBarSetState", 21, 1},
    {"ProgressBarSetMarquee", 22, 2},
    {"ProgressBarSetStateColors", 23, 2},
    {"ProgressBarSetAnchor", 24, 1},
    {"StatusTextSetAnchor", 62, 1},
    {"BBDisplayStandBehind", 148, 1},
};

BOOL CALLBACK count_own_window(HWND window, LPARAM counter)
{
    DWORD process;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
        ++*(int *)counter;
    return TRUE;
}

int windows_of_this_process()
{
    int count = 0;
    EnumWindows(count_own_window, (LPARAM)&count);
    return count;
}

FARPROC by_ordinal(HMODULE dll, int ordinal)
{
    return GetProcAddress(dll, MAKEINTRESOURCEA(ordinal));
}

// Calls the function with exactly these arguments.  A result narrower than
// a pointer is its low 32 bits: the platform's callers read no more.
DWORD call(FARPROC function, std::initializer_list<UINT_PTR> args)
{
#ifdef _WIN64
    // The caller owns its stack here: a function is called with six
    // arguments, those it does not take zero and never read.
    typedef UINT_PTR (*Six)(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR);
    UINT_PTR a[6] = {};
    std::copy(args.begin(), args.end(), a);
    return (DWORD)((Six)(void (*)())function)(a[0], a[1], a[2], a[3], a[4], a[5]);
#else
    std::vector<UINT_PTR> values(args);
    int stackError = 12345;
    DWORD result = call_with_args(function, values.data(), (int)values.size(), &stackError);
    EXPECT_EQ(stackError, 0);
    return result;
#endif
}

// First, before anything else has loaded the library in this process.
TEST(Loading, LoadAndUnloadStartNoThreadAndMakeNoWindow)
{
    int windows = windows_of_this_process();
    HMODULE dll = LoadLibraryA("Pelwick.dll");
    ASSERT_TRUE(dll);
    pump_for(50);
    EXPECT_EQ(library_thread_count(), 0);
    EXPECT_EQ(windows_of_this_process(), windows);
    EXPECT_TRUE(FreeLibrary(dll));
    pump_for(50);
    EXPECT_EQ(windows_of_this_process(), windows);
}

#ifndef _WIN64
// Loading puts the loading thread's x87 unit to double precision, as a
// run-time start-up would.  (The 64-bit DLL's doubles live in SSE
// registers, always at 53 bits, and it leaves the unit alone; its bar
// lengths are checked where they are painted.)
TEST(Loading, SetsDoublePrecisionOnTheLoadingThread)
{
    unsigned int previous = _controlfp(0, 0);
    _controlfp(_PC_64, _MCW_PC);
    HMODULE dll = LoadLibraryA("Pelwick.dll");
    ASSERT_TRUE(dll);
    EXPECT_EQ(_controlfp(0, 0) & _MCW_PC, (unsigned)_PC_53);
    FreeLibrary(dll);
    _controlfp(previous, _MCW_PC);
}
#endif

class Exports : public testing::Test {
  protected:
    void SetUp() override
    {
        dll = LoadLibraryA("Pelwick.dll");
        ASSERT_TRUE(dll);
    }
    void TearDown() override { FreeLibrary(dll); }
    HMODULE dll = nullptr;
};

TEST_F(Exports, EveryFunctionByNameAndByOrdinal)
{
    for (const Export &entry : exports) {
        FARPROC named = GetProcAddress(dll, entry.name);
        EXPECT_TRUE(named) << entry.name;
        EXPECT_EQ(named, by_ordinal(dll, entry.ordinal)) << entry.name << " at ordinal " << entry.ordinal;
    }
}

TEST_F(Exports, EmptyOrdinalsFindNothing)
{
    for (int ordinal = 1; ordinal <= 160; ordinal++) {
        bool used = false;
        for (const Export &entry : exports)
            used |= entry.ordinal == ordinal;
        if (!used) {
            EXPECT_FALSE(by_ordinal(dll, ordinal)) << "ordinal " << ordinal;
        }
    }
}

#ifndef _WIN64
// With zero arguments every function meets "no window" or a refused NULL,
// so each can be called safely; each must remove exactly its arguments.
TEST_F(Exports, EachRemovesExactlyItsArgumentBytes)
{
    for (const Export &entry : exports) {
        std::vector<UINT_PTR> zeros(entry.argc, 0);
        int stackError = 12345;
        call_with_args(GetProcAddress(dll, entry.name), zeros.data(), entry.argc, &stackError);
        EXPECT_EQ(stackError, 0) << entry.name << " left the stack " << stackError << " bytes off";
    }
}
#endif

TEST_F(Exports, TruthResultsSetTheWholeRegister)
{
    HWND owner = test_owner();
    FARPROC init = GetProcAddress(dll, "ProgressBarInit");
    EXPECT_EQ(call(init, {0, 10, 10, 100, 20}), 0u);
    EXPECT_EQ(call(init, {(UINT_PTR)owner, 10, 10, 100, 20}), 1u);
    FARPROC percent = GetProcAddress(dll, "ProgressBarShowPercentText");
    EXPECT_EQ(call(percent, {0x100}) & 0xFF, 0u);
    EXPECT_EQ(call(percent, {0x101}) & 0xFF, 1u);
    EXPECT_NE(call(GetProcAddress(dll, "ProgressBarUnInit"), {}), 0u);
    FARPROC statusInit = GetProcAddress(dll, "StatusTextInit");
    EXPECT_EQ(call(statusInit, {0, 0, 0, 10, 10}), 0u);
    FARPROC info = GetProcAddress(dll, "GetBitmapInfo");
    int width = 0, height = 0, depth = 0;
    EXPECT_EQ(call(info, {(UINT_PTR) "no-such.bmp", (UINT_PTR)&width, (UINT_PTR)&height, (UINT_PTR)&depth}),
              0u);
}

bool any_element_window()
{
    return FindWindowA(nullptr, PELWICK_PROGRESSBAR_TITLE) ||
           FindWindowA(nullptr, PELWICK_STATUSTEXT_TITLE) || FindWindowA(nullptr, PELWICK_BILLBOARD_TITLE);
}

// Every entry that acts on its element's window, without one: in a library
// as loaded, after Inits that made none, and after UnInit.  Each returns its
// "no window" result (those without a result return nothing to compare) and
// no window appears; the plain setters store and answer all the same.  The
// picture exists, so a refusal is the missing window's doing.
TEST_F(Exports, EveryEntryWithoutAWindow)
{
    std::string picture = temp_path("without-a-window.bmp");
    write_bitmap(picture, 8, 8, 24, [](int, int) { return RGB(10, 20, 30); });
    const UINT_PTR path = (UINT_PTR)picture.c_str();
    const std::wstring widePicture = widen(picture);
    const UINT_PTR widePath = (UINT_PTR)widePicture.c_str();
    const DWORD none = 0xDEADBEEF; // no result to compare
    struct Case {
        const char *name;
        std::initializer_list<UINT_PTR> args;
        DWORD expected;
    } cases[] = {
        {"ProgressBarShow", {1}, 0},
        {"ProgressBarRepaint", {}, 0},
        {"ProgressBarSetPosition", {50}, 0},
        {"ProgressBarStart", {}, (DWORD)-9999},
        {"ProgressBarNextStep", {}, (DWORD)-9999},
        {"ProgressBarSetBarImage", {path}, 0},
        {"ProgressBarSetBkgdImage", {path}, 0},
        {"ProgressBarSetBarImageW", {widePath}, 0},
        {"ProgressBarMove", {5, 5}, none},
        {"ProgressBarResize", {50, 10}, none},
        {"ProgressBarSetBarColor", {0x123456}, 0x123456},
        {"ProgressBarSetInterval", {77}, 77},
        {"ProgressBarSetAnchor", {(UINT_PTR)test_owner()}, 0},
        {"ProgressBarSetAnchor", {0}, 0},
        {"ProgressBarUnInit", {}, 0},
        {"StatusTextShow", {1}, 0},
        {"StatusTextRepaint", {}, 0},
        {"StatusTextSetText", {(UINT_PTR) "x"}, 0},
        {"StatusTextSetTextW", {(UINT_PTR)L"x"}, 0},
        {"StatusTextSetBkgdColor", {0x123456}, 0},
        {"StatusTextFontColor", {0x123456}, 0},
        {"StatusTextSetFontHeight", {(UINT_PTR)-12}, 0},
        {"StatusTextSetStyle", {STS_BOLD}, 0},
        {"StatusTextMove", {5, 5}, none},
        {"StatusTextResize", {50, 10}, none},
        {"StatusTextSetAnchor", {(UINT_PTR)test_owner()}, 0},
        {"StatusTextSetAnchor", {0}, 0},
        {"StatusTextUnInit", {}, 0},
        {"BBDisplayShow", {1}, 0},
        {"BBDisplayRepaint", {}, 0},
        {"BBDisplaySetFile", {path}, 0},
        {"BBDisplaySetFileW", {widePath}, 0},
        {"BBDisplaySetBkgdColor", {0}, 0},
        {"BBDisplayGetCtrlHandle", {}, 0},
        {"BBDisplayStandBehind", {(UINT_PTR)test_owner()}, 0},
        {"BBDisplayUnInit", {}, 0},
    };
    const char *const inits[] = {"ProgressBarInit", "StatusTextInit", "BBDisplayInit"};
    const char *const uninits[] = {"ProgressBarUnInit", "StatusTextUnInit", "BBDisplayUnInit"};
    struct Situation {
        const char *name;
        std::function<void()> make;
    } situations[] = {
        {"as loaded", [] {}},
        {"after Inits without an owner",
         [&] {
             for (const char *init : inits)
                 EXPECT_EQ(call(GetProcAddress(dll, init), {0, 0, 0, 10, 10}) & 0xFF, 0u) << init;
         }},
        {"after UnInit",
         [&] {
             for (const char *init : inits)
                 ASSERT_EQ(call(GetProcAddress(dll, init), {(UINT_PTR)test_owner(), 0, 0, 10, 10}) & 0xFF, 1u)
                     << init;
             for (const char *uninit : uninits)
                 EXPECT_NE(call(GetProcAddress(dll, uninit), {}), 0u) << uninit;
         }},
    };
    for (const Situation &situation : situations) {
        SCOPED_TRACE(situation.name);
        situation.make();
        ASSERT_FALSE(any_element_window());
        for (const Case &c : cases) {
            DWORD result = call(GetProcAddress(dll, c.name), c.args);
            if (c.expected != none) {
                EXPECT_EQ(result, c.expected) << c.name;
            }
            EXPECT_FALSE(any_element_window()) << c.name;
        }
    }
    DeleteFileA(picture.c_str());
}

} // namespace
