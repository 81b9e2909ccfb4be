// The window pattern the three elements share: every message, the private
// ones included, reaches the static control, and the element answers with
// the static control's own result; each stays drawn while its host
// disables it; showing takes no activation and reads the low byte of its
// argument.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct Element {
    const char *name;
    PELWICK_BYTE(WINAPI *init)(HWND, int, int, int, int);
    BOOL(WINAPI *uninit)();
    HWND (*window)();
    LRESULT (*show)(BOOL);
    std::vector<UINT> messages;
    const char *title;
};

LRESULT show_bar(BOOL show)
{
    return ProgressBarShow(show);
}
LRESULT show_text(BOOL show)
{
    return StatusTextShow(show);
}
LRESULT show_billboard(BOOL show)
{
    return BBDisplayShow(show);
}

const Element elements[] = {
    {"progress bar",
     ProgressBarInit,
     ProgressBarUnInit,
     find_progress_bar,
     show_bar,
     {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_SYNCPAINT, WM_PROGRESSBAR_NEXTSTEP, WM_GETOBJECT, WM_USER + 1},
     PELWICK_PROGRESSBAR_TITLE},
    {"status text",
     StatusTextInit,
     StatusTextUnInit,
     find_status_text,
     show_text,
     {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_SYNCPAINT, WM_STATUSTEXT_SETTEXT, WM_STATUSTEXT_SETTEXTW,
      WM_GETOBJECT, WM_USER + 1},
     PELWICK_STATUSTEXT_TITLE},
    {"billboard",
     BBDisplayInit,
     BBDisplayUnInit,
     find_billboard,
     show_billboard,
     {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_SYNCPAINT, WM_BBDISPLAY_SETFILE, WM_BBDISPLAY_SETFILEW,
      WM_GETOBJECT, WM_USER + 1},
     PELWICK_BILLBOARD_TITLE},
};

class WindowPattern : public testing::Test {
  protected:
    void SetUp() override
    {
        picture = temp_path("pattern.bmp");
        write_bitmap(picture, 30, 20, 24, [](int, int) { return RGB(9, 99, 199); });
        ASSERT_EQ(ProgressBarInit(test_owner(), 20, 300, 200, 24), 1);
        ASSERT_EQ(StatusTextInit(test_owner(), 20, 340, 200, 24), 1);
        ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
        BBDisplaySetFile(picture.c_str());
        ProgressBarSetNumOfSteps(100);
    }
    void TearDown() override
    {
        ProgressBarUnInit();
        StatusTextUnInit();
        BBDisplayUnInit();
        DeleteFileA(picture.c_str());
    }
    std::string picture;
};

TEST_F(WindowPattern, EveryMessageReachesTheStaticControlWhoseResultIsTheAnswer)
{
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    recorder.record("GetWindowDC");
    HWND target = nullptr;
    UINT tested = 0;
    const LRESULT marker = 0x5EED;
    // The static control's answer to the message under test is a marker the
    // element could not make up itself.
    recorder.replace("CallWindowProcA", [&](const UINT_PTR *args, UINT_PTR &result) {
        if ((HWND)args[1] != target || args[2] != tested)
            return false;
        result = marker;
        return true;
    });
    for (const Element &element : elements) {
        for (UINT message : element.messages) {
            SCOPED_TRACE(std::string(element.name) + ", message 0x" + [&] {
                char hex[16];
                snprintf(hex, sizeof hex, "%x", message);
                return std::string(hex);
            }());
            target = element.window();
            tested = message;
            recorder.clear();
            // WM_GETOBJECT asks for another object than the client one,
            // which only the element answers for itself (see the accessible
            // tests).
            std::wstring widePicture(picture.begin(), picture.end());
            LPARAM lParam = message == WM_STATUSTEXT_SETTEXT    ? (LPARAM) "by message"
                            : message == WM_STATUSTEXT_SETTEXTW ? (LPARAM)L"by wide message"
                            : message == WM_BBDISPLAY_SETFILE   ? (LPARAM)picture.c_str()
                            : message == WM_BBDISPLAY_SETFILEW  ? (LPARAM)widePicture.c_str()
                            : message == WM_GETOBJECT           ? (LPARAM)OBJID_WINDOW
                                                                : 0;
            LRESULT result = SendMessageA(target, message, message == WM_NCPAINT ? 1 : 0, lParam);
            bool passedOn = false;
            for (const RecordedCall &call : recorder.calls())
                passedOn |=
                    call.name == "CallWindowProcA" && (HWND)call.args[1] == target && call.args[2] == message;
            EXPECT_TRUE(passedOn);
            EXPECT_EQ(result, marker) << "the element's answer is not the static control's";
            if (element.window == find_progress_bar && message == WM_NCPAINT) {
                EXPECT_EQ(recorder.count("GetWindowDC"), 1) << "one pass for WM_NCPAINT";
            }
        }
    }
    target = nullptr;
}

// The window's text, asked of its procedure, is its identity title, whole,
// as the static control answers: the title a caller finds it by, which the
// system keeps apart from the procedure.
TEST_F(WindowPattern, AnswersWithItsIdentityTitle)
{
    for (const Element &element : elements) {
        char title[64] = "";
        LRESULT copied = SendMessageA(element.window(), WM_GETTEXT, sizeof title, (LPARAM)title);
        EXPECT_STREQ(title, element.title) << element.name;
        EXPECT_EQ(copied, (LRESULT)strlen(element.title)) << element.name;
        EXPECT_EQ(SendMessageA(element.window(), WM_GETTEXTLENGTH, 0, 0), (LRESULT)strlen(element.title))
            << element.name;
    }
}

// A host disables its thread's windows while it waits, the elements among
// them (Inno Setup while its Exec runs a program, any modal message box),
// and enables them again after: the static control underneath would paint
// its white rectangle over the bar and the text at once, each time.
TEST_F(WindowPattern, EachStaysDrawnWhileItsHostDisablesAndEnablesIt)
{
    // The text on white, as the static control paints it: its ink is what tells.
    const COLORREF barColor = RGB(200, 30, 30), textBackground = RGB(255, 255, 255);
    ProgressBarSetBarColor(barColor);
    ProgressBarShowPercentText(FALSE);
    ProgressBarSetPosition(50);
    ProgressBarShow(TRUE);
    StatusTextSetFontHeight(-16);
    StatusTextSetBkgdColor(textBackground);
    StatusTextSetText("Waiting for the runtime");
    StatusTextShow(TRUE);
    BBDisplayShow(TRUE);
    pump_for(50);
    auto drawn = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(window_pixel(find_progress_bar(), 10, 12), barColor);
        RECT ink = ink_box(find_status_text(), textBackground);
        EXPECT_GT(ink.right - ink.left, 40) << "the text's ink";
        EXPECT_EQ(window_pixel(find_billboard(), 5, 5), RGB(9, 99, 199));
    };
    drawn("before");
    for (BOOL enable : {FALSE, TRUE}) {
        for (const Element &element : elements)
            EnableWindow(element.window(), enable);
        pump_for(50);
        drawn(enable ? "enabled again" : "disabled");
    }
}

// Shown without taking the activation from the installer; a truth argument
// counts by its low byte only.  Each element alone: a billboard shown with
// the others brings them to the foreground, as it must.
TEST(ShowingAnElement, TakesNoActivationAndReadsTheLowByte)
{
    HWND owner = test_owner();
    for (const Element &element : elements) {
        SCOPED_TRACE(element.name);
        ASSERT_EQ(element.init(owner, 20, 300, 200, 24), 1);
        HWND window = element.window();
        SetForegroundWindow(owner);
        SetActiveWindow(owner);
        pump_for(20);
        element.show(0x101);
        pump_for(30);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(GetForegroundWindow(), owner);
        EXPECT_EQ(GetActiveWindow(), owner);
        element.show(0x100);
        EXPECT_FALSE(IsWindowVisible(window));
        element.show(1);
        EXPECT_TRUE(IsWindowVisible(window));
        element.show(FALSE);
        EXPECT_FALSE(IsWindowVisible(window));
        element.uninit();
    }
}

// An element owned by the desktop, as an installer's billboard is to stand
// behind its wizard, has no owner of its own: by the taskbar's rule a
// shown window without an owner gets a button, which would bear the
// element's identity title.  The elements are tool windows, which get none.
TEST(ShowingAnElement, GetsNoTaskbarButtonOwnedByTheDesktop)
{
    for (const Element &element : elements) {
        SCOPED_TRACE(element.name);
        ASSERT_EQ(element.init(GetDesktopWindow(), 20, 300, 200, 24), 1);
        HWND window = element.window();
        element.show(TRUE);
        LONG extended = GetWindowLongA(window, GWL_EXSTYLE);
        EXPECT_FALSE(GetWindow(window, GW_OWNER));
        EXPECT_TRUE(extended & WS_EX_TOOLWINDOW);
        EXPECT_FALSE(extended & WS_EX_APPWINDOW);
        element.uninit();
    }
}

} // namespace
