// A seeded random walk over every export and the three private messages
// with hostile arguments.  It must neither crash nor hang, and once the
// elements are removed no drawing object, window or thread may be left.
// PELWICK_SEED picks another walk; the seed is printed first, so a crash
// still names it.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>

namespace {

// One generator feeds every choice, so a seed fixes the sequence of draws. The standard leaves the
// distributions' algorithms open, so the same seed may give another walk with another standard
// library.
struct Walk {
    explicit Walk(unsigned seed) : random(seed) {}

    template <typename T> const T &pick(const std::vector<T> &values)
    {
        // The list must not be empty, as size() - 1 would wrap. The result refers into the list;
        // with a temporary list it is valid until the end of the full expression, which is long
        // enough for the call it is passed to.
        return values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)];
    }
    int coordinate() { return pick(coordinates); }
    int size() { return pick(sizes); }
    const char *text() { return pick(texts); }
    DWORD style()
    {
        // In 19 of 20 calls the draw below is nonzero and both slow bits are cleared; in the rest
        // they stay as drawn.
        DWORD style = std::uniform_int_distribution<DWORD>(0, 0xFFFF)(random);
        // The see-through change pauses 50 ms on a visible window, and so
        // does a live one on a window too large to draw live: keep them
        // rare.
        if (std::uniform_int_distribution<int>(0, 19)(random))
            style &= ~(STS_TRANSPARENT | STS_LIVE);
        return style;
    }
    // Draws 0 to 9, so chance(9) holds for 0 to 8, nine times in ten.
    bool chance(int inTen) { return std::uniform_int_distribution<int>(0, 9)(random) < inTen; }

    std::mt19937 random;
    // The extremes also matter in pairs: INT_MAX as a position with a size of 300 gives a right
    // edge beyond int.
    std::vector<int> coordinates = {0, 1, -1, 10, 100, 300, 700, -30000, 30000, INT_MIN, INT_MAX};
    std::vector<int> sizes = {0, 1, -1, 2, 20, 102, 300, -300, 32767, INT_MIN, INT_MAX};
    // Borrowed pointers, filled in by the test before the first text(); the strings behind them
    // must outlive the walk.
    std::vector<const char *> texts;
};

std::string repeated(size_t length)
{
    return std::string(length, 'a');
}

TEST(RandomWalk, SurvivesAndLeavesNothing)
{
    // Base 0 lets the variable be decimal, 0x hexadecimal or octal with a leading 0. Text that is
    // no number gives seed 0.
    unsigned seed =
        getenv("PELWICK_SEED") ? (unsigned)strtoul(getenv("PELWICK_SEED"), nullptr, 0) : 20261222u;
    printf("random walk seed %u (set PELWICK_SEED to repeat another)\n", seed);
    // Buffered output would be lost if the process died during the walk.
    fflush(stdout);
    SCOPED_TRACE("seed " + std::to_string(seed));

    HWND owner = test_owner();
    std::string picture = temp_path("walk.bmp"), tiny = temp_path("tiny.bmp"),
                broken = temp_path("broken.bmp");
    write_bitmap(picture, 60, 40, 24, [](int x, int y) { return RGB(x * 4, y * 6, 90); });
    write_bitmap(tiny, 1, 1, 1, [](int, int) { return RGB(255, 255, 255); });
    write_file(broken, "BM not really");
    // The lengths sit on both sides of fields of 256 and 520 bytes: 255 characters and a
    // terminator just fit in 256, while 256 characters do not. The vector must not grow once the
    // c_str() pointers are taken, because moving short strings would leave them dangling.
    std::vector<std::string> strings = {"",
                                        repeated(255),
                                        repeated(256),
                                        repeated(519),
                                        repeated(520),
                                        repeated(4096),
                                        picture,
                                        tiny,
                                        broken,
                                        "C:\\no\\such.bmp",
                                        "\x82\xa0\x82\xa2 double-byte"};

    Walk walk(seed);
    walk.texts.push_back(nullptr);
    // Windows keeps the lowest addresses unmapped, so reading this pointer faults.
    walk.texts.push_back((const char *)0x10);
    for (const std::string &s : strings)
        walk.texts.push_back(s.c_str());

    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    ObjectLedger ledger(recorder);

    int width = 0, height = 0, depth = 0;
    // Each entry is equally likely, so listing ProgressBarNextStep twice (8 and 9) doubles its
    // share. The failure messages name operations by their index here, and adding or moving an
    // entry changes the walk of every seed.
    const std::vector<std::function<void()>> operations = {
        [&] {
            // C++ does not fix the order in which these arguments draw from the generator, so a
            // seed's walk can also differ between compilers.
            ProgressBarInit(walk.chance(9) ? owner : nullptr, walk.coordinate(), walk.coordinate(),
                            walk.size(), walk.size());
        },
        [&] { ProgressBarUnInit(); },
        [&] {
            // 0x100 is nonzero as an int but has a zero low byte, and 0x101 has a low byte of 1,
            // so reading only the byte gives a different answer for 0x100.
            ProgressBarShow(walk.pick(std::vector<int>{0, 1, 0x100, 0x101, -1}));
        },
        [&] { ProgressBarRepaint(); },
        [&] {
            ProgressBarSetPosition(walk.pick(std::vector<int>{0, 1, 50, 99, 100, 101, -1, INT_MIN, INT_MAX}));
        },
        [&] {
            ProgressBarSetNumOfSteps(walk.pick(std::vector<int>{0, -1, 1, 3, 5, 200, INT_MIN, INT_MAX}));
        },
        [&] { ProgressBarSetRange(walk.coordinate(), walk.coordinate()); },
        [&] { ProgressBarStart(); },
        [&] { ProgressBarNextStep(); },
        [&] { ProgressBarNextStep(); },
        [&] { ProgressBarSetBkgdColor(walk.random()); },
        [&] { ProgressBarSetBarColor(walk.random()); },
        [&] {
            ProgressBarShowPercentText(walk.pick(std::vector<int>{0, 1, 0x100, 0x101}));
        },
        [&] { ProgressBarResize(walk.size(), walk.size()); },
        [&] { ProgressBarMove(walk.coordinate(), walk.coordinate()); },
        [&] { ProgressBarSetBarImage(walk.text()); },
        [&] { ProgressBarSetBkgdImage(walk.text()); },
        [&] {
            ProgressBarSetInterval(walk.pick(std::vector<DWORD>{0, 1, 2, 50, INFINITE}));
        },
        [&] {
            StatusTextInit(walk.chance(9) ? owner : nullptr, walk.coordinate(), walk.coordinate(),
                           walk.size(), walk.size());
        },
        [&] { StatusTextUnInit(); },
        [&] {
            StatusTextShow(walk.pick(std::vector<int>{0, 1, 0x100, 0x101}));
        },
        [&] { StatusTextRepaint(); },
        [&] { StatusTextSetText(walk.text()); },
        [&] { StatusTextSetBkgdColor(walk.random()); },
        [&] { StatusTextFontColor(walk.random()); },
        [&] {
            StatusTextSetFontHeight(walk.pick(std::vector<int>{-1, 0, 1, -16, 40, -200, INT_MIN, INT_MAX}));
        },
        [&] { StatusTextSetStyle(walk.style()); },
        [&] { StatusTextResize(walk.size(), walk.size()); },
        [&] { StatusTextMove(walk.coordinate(), walk.coordinate()); },
        [&] {
            GetBitmapInfo(walk.text(), walk.chance(9) ? &width : nullptr, walk.chance(9) ? &height : nullptr,
                          walk.chance(9) ? &depth : nullptr);
        },
        [&] {
            // Kept to a few milliseconds so that waiting does not use up the time limit of the
            // walk.
            DelayEx(walk.pick(std::vector<DWORD>{0, 1, 2}));
        },
        [&] {
            BBDisplayInit(walk.chance(9) ? owner : nullptr, walk.coordinate(), walk.coordinate(), walk.size(),
                          walk.size());
        },
        [&] { BBDisplayUnInit(); },
        [&] {
            BBDisplayShow(walk.pick(std::vector<int>{0, 1, 0x100, 0x101}));
        },
        [&] { BBDisplayRepaint(); },
        [&] { BBDisplaySetFile(walk.text()); },
        [&] { BBDisplaySetBkgdColor(walk.random()); },
        [&] { BBDisplayGetCtrlHandle(); },
        [&] {
            // The window is looked up each time because the walk may have removed it. A sent
            // message is handled before the call returns; a posted one waits for a later pump,
            // with other operations in between.
            if (HWND bar = find_progress_bar())
                walk.chance(5) ? (void)SendMessageA(bar, WM_PROGRESSBAR_NEXTSTEP, 0, 0)
                               : (void)PostMessageA(bar, WM_PROGRESSBAR_NEXTSTEP, 0, 0);
        },
        [&] {
            if (HWND text = find_status_text())
                SendMessageA(text, WM_STATUSTEXT_SETTEXT, 0, (LPARAM)walk.text());
        },
        [&] {
            if (HWND billboard = find_billboard())
                SendMessageA(billboard, WM_BBDISPLAY_SETFILE, 0, (LPARAM)walk.text());
        },
        [&] {
            pump_for(walk.pick(std::vector<DWORD>{0, 1, 3}));
        },
    };

    // The last 20 operation indexes, oldest first, for the failure messages.
    std::deque<size_t> recent;
    DWORD start = GetTickCount();
    int calls = 0;
    // Ends at 20000 calls or after 90 seconds, whichever comes first. The unsigned subtraction
    // stays right when the tick count wraps.
    for (; calls < 20000 && GetTickCount() - start < 90000; calls++) {
        size_t operation = std::uniform_int_distribution<size_t>(0, operations.size() - 1)(walk.random);
        recent.push_back(operation);
        if (recent.size() > 20)
            recent.pop_front();
        operations[operation]();
    }
    printf("%d calls in %lu ms\n", calls, GetTickCount() - start);

    // Remove the elements; windows orphaned by a second Init are the caller's
    // and go with a sweep of the titles.  A successful Init and UnInit also
    // ends a worker left from an Init that failed.
    ProgressBarInit(owner, 0, 0, 10, 10);
    ProgressBarUnInit();
    StatusTextUnInit();
    BBDisplayUnInit();
    // The status text is looked for only when no progress bar is left, and the loop ends when
    // neither title is found. The billboard is not swept but checked below.
    for (HWND window; (window = find_progress_bar()) || (window = find_status_text());)
        DestroyWindow(window);
    pump_for(50);

    std::string last;
    for (size_t operation : recent)
        last += std::to_string(operation) + " ";
    EXPECT_FALSE(find_billboard()) << "last operations: " << last;
    // Workers end in their own time, so the count is polled up to a limit. The ledger is checked
    // after this, as a running worker could still hold objects.
    EXPECT_TRUE(pump_until([&] { return library_thread_count() == 0; }, must_come_within))
        << library_thread_count() << " workers left; last operations: " << last;
    ledger.expect_all_released();
    for (const std::string &path : {picture, tiny, broken})
        DeleteFileA(path.c_str());
}

} // namespace
