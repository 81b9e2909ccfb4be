// The bar and the text on the installer's window as it moves, resizes and
// hides: each keeps its offset from its owner (from the top-right corner of
// a mirrored one), or stands on an anchor inside it, at once, by the time
// the call that moved the window returns, with no message handled between;
// and it hides while its owner is hidden.  Owners of both character sets,
// since the installers' windows are Unicode ones.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

struct Element {
    const char *name;
    PELWICK_BYTE(WINAPI *init)(HWND, int, int, int, int);
    BOOL(WINAPI *uninit)();
    void(WINAPI *move)(int, int);
    void(WINAPI *resize)(int, int);
    int(WINAPI *anchor)(HWND);
    LRESULT(WINAPI *show)(BOOL);
    HWND (*window)();
};

LRESULT WINAPI show_text(BOOL show)
{
    return StatusTextShow(show);
}

const Element elements[] = {
    {"progress bar", ProgressBarInit, ProgressBarUnInit, ProgressBarMove, ProgressBarResize,
     ProgressBarSetAnchor, ProgressBarShow, find_progress_bar},
    {"status text", StatusTextInit, StatusTextUnInit, StatusTextMove, StatusTextResize, StatusTextSetAnchor,
     show_text, find_status_text},
};

std::string text_of(const RECT &rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

std::string at(int x, int y, int width, int height)
{
    return text_of(RECT{x, y, x + width, y + height});
}

// What an owner's procedure does besides the default, for a test that
// answers a message itself.
std::function<void(HWND, UINT)> ownerHears;

LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ownerHears)
        ownerHears(window, message);
    return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                   : DefWindowProcA(window, message, wParam, lParam);
}

// A popup shown without taking the activation (hiding an active window
// makes Wine wait for the display), or with WS_CHILD a child of parent.
HWND make_window(bool wide, DWORD style, DWORD extended, int x, int y, int width, int height,
                 HWND parent = nullptr)
{
    static bool registered;
    if (!registered) {
        WNDCLASSA ansi = {};
        ansi.lpfnWndProc = owner_procedure;
        ansi.lpszClassName = "PelwickFollowOwnerA";
        RegisterClassA(&ansi);
        WNDCLASSW unicode = {};
        unicode.lpfnWndProc = owner_procedure;
        unicode.lpszClassName = L"PelwickFollowOwnerW";
        RegisterClassW(&unicode);
        registered = true;
    }
    HWND window = wide ? CreateWindowExW(extended, L"PelwickFollowOwnerW", L"owner", style, x, y, width,
                                         height, parent, nullptr, nullptr, nullptr)
                       : CreateWindowExA(extended, "PelwickFollowOwnerA", "owner", style, x, y, width, height,
                                         parent, nullptr, nullptr, nullptr);
    if (!(style & WS_CHILD))
        ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

HWND make_owner(bool wide, DWORD extended = 0)
{
    return make_window(wide, WS_POPUP, extended, 100, 100, 400, 300);
}

void move_window(HWND window, int x, int y)
{
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void size_window(HWND window, int width, int height)
{
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class Follow : public testing::Test {
  protected:
    void TearDown() override
    {
        for (const Element &element : elements)
            element.uninit();
        ownerHears = nullptr;
        for (HWND window : made)
            DestroyWindow(window);
    }
    HWND keep(HWND window)
    {
        made.push_back(window);
        return window;
    }
    // Both elements over the owner, the bar at (50, 100) of it, the text
    // 30 below.
    void init_both(HWND owner)
    {
        RECT rect = rect_of(owner);
        ASSERT_EQ(ProgressBarInit(owner, rect.left + 50, rect.top + 100, 200, 24), 1);
        ASSERT_EQ(StatusTextInit(owner, rect.left + 50, rect.top + 130, 200, 20), 1);
        ProgressBarShow(TRUE);
        StatusTextShow(TRUE);
    }
    std::vector<HWND> made;
};

// Each case moves or resizes the owner, and the elements stand where they
// should before anything else runs.
TEST_F(Follow, TheOwnerMovedOrResizedCarriesItsElementsAtOnce)
{
    struct Case {
        const char *name;
        bool wide;
        DWORD extended;
        std::function<void(HWND)> change;
        int barX, barY; // where the bar stands after, the text 30 below
    } cases[] = {
        {"moved, ANSI", false, 0, [](HWND owner) { move_window(owner, 300, 250); }, 350, 350},
        {"moved, Unicode", true, 0, [](HWND owner) { move_window(owner, 300, 250); }, 350, 350},
        {"moved by MoveWindow", true, 0, [](HWND owner) { MoveWindow(owner, 20, 30, 400, 300, TRUE); }, 70,
         130},
        {"moved off the screen's left", true, 0, [](HWND owner) { move_window(owner, -200, 40); }, -150, 140},
        {"resized", true, 0, [](HWND owner) { size_window(owner, 480, 360); }, 150, 200},
        {"mirrored, resized", true, WS_EX_LAYOUTRTL, [](HWND owner) { size_window(owner, 480, 360); }, 230,
         200},
        {"mirrored, moved", true, WS_EX_LAYOUTRTL, [](HWND owner) { move_window(owner, 300, 250); }, 350,
         350},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = keep(make_owner(c.wide, c.extended));
        init_both(owner);
        c.change(owner);
        EXPECT_EQ(text_of(rect_of(find_progress_bar())), at(c.barX, c.barY, 200, 24));
        EXPECT_EQ(text_of(rect_of(find_status_text())), at(c.barX, c.barY + 30, 200, 20));
        for (const Element &element : elements)
            element.uninit();
    }
}

// An owner that is a child window moves with the windows it stands in, and
// its elements with it; moved inside its parent, they follow too.
TEST_F(Follow, AnOwnerInsideAnotherWindowFollowsIt)
{
    HWND top = keep(make_window(true, WS_POPUP, 0, 100, 100, 500, 400));
    HWND panel = make_window(true, WS_CHILD | WS_VISIBLE, 0, 10, 10, 400, 300, top);
    HWND owner = make_window(true, WS_CHILD | WS_VISIBLE, 0, 20, 20, 300, 200, panel);
    init_both(owner); // the owner stands at (130, 130): the bar at (180, 230)
    move_window(top, 200, 150);
    EXPECT_EQ(text_of(rect_of(find_progress_bar())), at(280, 280, 200, 24));
    move_window(panel, 0, 0);
    EXPECT_EQ(text_of(rect_of(find_progress_bar())), at(270, 270, 200, 24));
    move_window(owner, 40, 0);
    EXPECT_EQ(text_of(rect_of(find_status_text())), at(290, 280, 200, 20));
}

// A caller that moves its element itself at each move of its window keeps
// working: the element is moved once, by the caller.
TEST_F(Follow, ACallerMovingItsElementAtEachMoveMovesItOnce)
{
    HWND owner = keep(make_owner(true));
    init_both(owner);
    ownerHears = [](HWND window, UINT message) {
        if (message != WM_MOVE)
            return;
        RECT rect = rect_of(window);
        ProgressBarMove(rect.left + 50, rect.top + 100);
    };
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    int moves = 0;
    HWND bar = find_progress_bar();
    for (const char *name : {"MoveWindow", "SetWindowPos"})
        recorder.before(name, [&](const UINT_PTR *args) { moves += (HWND)args[0] == bar; });
    move_window(owner, 300, 250);
    EXPECT_EQ(text_of(rect_of(bar)), at(350, 350, 200, 24));
    EXPECT_EQ(moves, 1);
}

TEST_F(Follow, AnOwnerHiddenHidesItsShownElements)
{
    struct Case {
        const char *name;
        std::function<void(HWND, bool)> show;
    } ways[] = {
        {"ShowWindow", [](HWND owner, bool show) { ShowWindow(owner, show ? SW_SHOWNOACTIVATE : SW_HIDE); }},
        {"SetWindowPos",
         [](HWND owner, bool show) {
             SetWindowPos(owner, nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                              (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
         }},
    };
    for (const Case &way : ways) {
        SCOPED_TRACE(way.name);
        HWND owner = keep(make_owner(true));
        init_both(owner);
        StatusTextShow(FALSE); // the caller's own: it stays hidden
        way.show(owner, false);
        EXPECT_FALSE(IsWindowVisible(find_progress_bar()));
        ProgressBarShow(FALSE);
        ProgressBarShow(TRUE); // shown meanwhile: it shows with the owner
        EXPECT_FALSE(IsWindowVisible(find_progress_bar()));
        way.show(owner, true);
        EXPECT_TRUE(IsWindowVisible(find_progress_bar()));
        EXPECT_FALSE(IsWindowVisible(find_status_text()));
        way.show(owner, false);
        StatusTextShow(TRUE);
        EXPECT_FALSE(IsWindowVisible(find_status_text()));
        way.show(owner, true);
        EXPECT_TRUE(IsWindowVisible(find_status_text()));
        for (const Element &element : elements)
            element.uninit();
    }
}

// Elements on two owners follow each its own; one removed leaves the other
// following.
TEST_F(Follow, EachOnItsOwnAndTheOtherAfterOneIsRemoved)
{
    HWND first = keep(make_owner(true));
    HWND second = keep(make_window(false, WS_POPUP, 0, 500, 100, 300, 300));
    ASSERT_EQ(ProgressBarInit(first, 150, 200, 200, 24), 1);
    ASSERT_EQ(StatusTextInit(second, 550, 200, 200, 20), 1);
    move_window(first, 120, 100);
    EXPECT_EQ(text_of(rect_of(find_progress_bar())), at(170, 200, 200, 24));
    EXPECT_EQ(text_of(rect_of(find_status_text())), at(550, 200, 200, 20));
    move_window(second, 500, 140);
    EXPECT_EQ(text_of(rect_of(find_status_text())), at(550, 240, 200, 20));
    ProgressBarUnInit();
    move_window(second, 520, 140);
    EXPECT_EQ(text_of(rect_of(find_status_text())), at(570, 240, 200, 20));
    ProgressBarInit(second, 550, 300, 200, 24);
    StatusTextUnInit();
    move_window(second, 500, 140);
    EXPECT_EQ(text_of(rect_of(find_progress_bar())), at(530, 300, 200, 24));
}

// Anchors: the owner or a window inside it, of the caller's thread, and
// nothing else.
TEST_F(Follow, AnAnchorMustBeTheOwnerOrInsideItOfThisThread)
{
    HWND owner = keep(make_owner(true));
    HWND other = keep(make_window(true, WS_POPUP, 0, 600, 100, 200, 200));
    HWND child = make_window(true, WS_CHILD | WS_VISIBLE, 0, 10, 10, 100, 20, owner);
    HWND grandchild = make_window(true, WS_CHILD, 0, 5, 5, 50, 10, child); // hidden
    HWND popup = keep(make_window(true, WS_POPUP, 0, 120, 120, 50, 50, owner));
    HWND otherChild = make_window(true, WS_CHILD | WS_VISIBLE, 0, 10, 10, 100, 20, other);
    HWND gone = make_window(true, WS_CHILD, 0, 10, 10, 100, 20, owner);
    DestroyWindow(gone);
    // A child of the owner's that another thread made, which lives until
    // the thread is told to go.
    HWND foreign = nullptr;
    std::atomic<bool> finished{false};
    HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr),
           done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread thread([&] {
        foreign = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 10, owner, nullptr,
                                  nullptr, nullptr);
        SetEvent(made);
        while (MsgWaitForMultipleObjects(1, &done, FALSE, must_come_within, QS_ALLINPUT) ==
               WAIT_OBJECT_0 + 1) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        DestroyWindow(foreign);
        finished = true;
    });
    ASSERT_TRUE(pump_until([&] { return WaitForSingleObject(made, 0) == WAIT_OBJECT_0; }, must_come_within));
    struct Case {
        const char *name;
        HWND anchor;
        int result;
    } cases[] = {
        {"not a window", (HWND)(UINT_PTR)0x1234560, 0},
        {"a destroyed window", gone, 0},
        {"the desktop", GetDesktopWindow(), 0},
        {"another top-level window", other, 0},
        {"a popup the owner owns", popup, 0},
        {"a child of another top-level window", otherChild, 0},
        {"a child of the owner's, of another thread", foreign, 0},
        {"the owner", owner, 1},
        {"a child", child, 1},
        {"a hidden grandchild", grandchild, 1},
    };
    for (const Element &element : elements) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(element.name) + ", " + c.name);
            RECT rect = rect_of(owner);
            ASSERT_EQ(element.init(owner, rect.left + 50, rect.top + 100, 200, 24), 1);
            EXPECT_EQ(element.anchor(c.anchor), c.result);
            std::string where =
                c.result ? text_of(rect_of(c.anchor)) : at(rect.left + 50, rect.top + 100, 200, 24);
            EXPECT_EQ(text_of(rect_of(element.window())), where);
            move_window(owner, rect.left + 10, rect.top);
            EXPECT_EQ(text_of(rect_of(element.window())),
                      c.result ? text_of(rect_of(c.anchor)) : at(rect.left + 60, rect.top + 100, 200, 24))
                << "after the owner moved";
            element.uninit();
        }
    }
    // Its window's end tells the owner, whose thread must be there to hear.
    SetEvent(done);
    EXPECT_TRUE(pump_until([&] { return finished.load(); }, must_come_within));
    thread.join();
    CloseHandle(made);
    CloseHandle(done);
}

// Anchored, the element stands exactly on its anchor through every move and
// resize of the anchor and of the windows it stands in, hidden or not.
TEST_F(Follow, AnAnchoredElementStandsOnItsAnchorThroughEveryLayout)
{
    HWND owner = keep(make_owner(true));
    HWND panel = make_window(true, WS_CHILD | WS_VISIBLE, 0, 20, 40, 300, 200, owner);
    HWND gauge = make_window(true, WS_CHILD | WS_VISIBLE, 0, 10, 150, 250, 18, panel);
    HWND line = make_window(false, WS_CHILD | WS_VISIBLE, 0, 10, 120, 250, 16, panel);
    init_both(owner);
    ASSERT_EQ(ProgressBarSetAnchor(gauge), 1);
    ASSERT_EQ(StatusTextSetAnchor(line), 1);
    struct Case {
        const char *name;
        std::function<void()> change;
    } changes[] = {
        {"as anchored", [] {}},
        {"the gauge hidden", [&] { ShowWindow(gauge, SW_HIDE); }},
        {"the gauge resized", [&] { size_window(gauge, 200, 22); }},
        {"the gauge moved", [&] { move_window(gauge, 30, 160); }},
        {"the line moved and resized", [&] { SetWindowPos(line, nullptr, 5, 100, 280, 20, SWP_NOZORDER); }},
        {"the panel moved", [&] { move_window(panel, 0, 10); }},
        {"the owner moved", [&] { move_window(owner, 250, 180); }},
        {"the owner resized, the panel with it",
         [&] {
             size_window(owner, 500, 400);
             size_window(panel, 420, 260);
         }},
    };
    for (const Case &change : changes) {
        SCOPED_TRACE(change.name);
        change.change();
        EXPECT_EQ(text_of(rect_of(find_progress_bar())), text_of(rect_of(gauge)));
        EXPECT_EQ(text_of(rect_of(find_status_text())), text_of(rect_of(line)));
        EXPECT_TRUE(IsWindowVisible(find_progress_bar()));
    }
}

// An anchor that grows and shrinks again, as a wizard's controls do when a
// person resizes it and back: each element is drawn anew for its size, so
// that a text at the right end of a wizard that reads right to left, and
// the bar's fill, stand where its new size puts them.  A window that
// shrinks keeps its old pixels from its left.
TEST_F(Follow, AnAnchorResizedRedrawsTheElementForItsSize)
{
    HWND owner = keep(make_owner(true, WS_EX_RTLREADING));
    HWND gauge = make_window(true, WS_CHILD | WS_VISIBLE, 0, 10, 150, 300, 18, owner);
    HWND line = make_window(true, WS_CHILD | WS_VISIBLE, 0, 10, 120, 300, 16, owner);
    init_both(owner);
    const COLORREF barColor = RGB(200, 30, 30), background = RGB(255, 255, 255);
    ProgressBarSetBarColor(barColor);
    ProgressBarSetBkgdColor(background);
    ProgressBarShowPercentText(FALSE);
    ProgressBarSetPosition(50);
    StatusTextSetBkgdColor(background);
    StatusTextSetFontHeight(-14);
    StatusTextSetText("Copying");
    ASSERT_EQ(ProgressBarSetAnchor(gauge), 1);
    ASSERT_EQ(StatusTextSetAnchor(line), 1);
    for (int width : {400, 240}) {
        SCOPED_TRACE("anchors " + std::to_string(width) + " wide");
        size_window(gauge, width, 18);
        size_window(line, width, 16);
        pump_for(30);
        RECT ink = ink_box(find_status_text(), background);
        EXPECT_GE(ink.right, width - 4) << "the text's ink ends at " << ink.right;
        // Half of the inner width, between the one-pixel frame's sides.
        int filled = run_length(window_row(find_progress_bar(), 9, 1, width - 1), barColor);
        EXPECT_NEAR(filled, (width - 2) / 2, 1);
    }
}

// Detached by SetAnchor(NULL), Move, Resize, the anchor's end and Init:
// each leaves the element where it stands (or where it is moved), and it
// keeps its offset from its owner from there.
TEST_F(Follow, DetachedItKeepsItsOffsetFromWhereItStands)
{
    struct Case {
        const char *name;
        std::function<void(HWND anchor)> detach;
        int x, y, width, height; // where it stands, the owner at (100, 100)
    } cases[] = {
        {"SetAnchor(NULL)", [](HWND) { EXPECT_EQ(ProgressBarSetAnchor(nullptr), 1); }, 130, 160, 150, 18},
        {"Move", [](HWND) { ProgressBarMove(140, 170); }, 140, 170, 150, 18},
        {"Resize", [](HWND) { ProgressBarResize(120, 30); }, 130, 160, 120, 30},
        {"the anchor destroyed", [](HWND anchor) { DestroyWindow(anchor); }, 130, 160, 150, 18},
        {"UnInit and Init",
         [](HWND anchor) {
             ProgressBarUnInit();
             ProgressBarInit(GetParent(anchor), 110, 120, 90, 20);
         },
         110, 120, 90, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = keep(make_owner(true));
        HWND gauge = make_window(true, WS_CHILD | WS_VISIBLE, 0, 30, 60, 150, 18, owner);
        ASSERT_EQ(ProgressBarInit(owner, 150, 200, 200, 24), 1);
        ASSERT_EQ(ProgressBarSetAnchor(gauge), 1);
        c.detach(gauge);
        EXPECT_EQ(text_of(rect_of(find_progress_bar())), at(c.x, c.y, c.width, c.height));
        if (IsWindow(gauge))
            move_window(gauge, 0, 0);
        EXPECT_EQ(text_of(rect_of(find_progress_bar())), at(c.x, c.y, c.width, c.height))
            << "the anchor moved";
        move_window(owner, 150, 90);
        EXPECT_EQ(text_of(rect_of(find_progress_bar())), at(c.x + 50, c.y - 10, c.width, c.height))
            << "the owner moved";
        ProgressBarUnInit();
    }
}

} // namespace
