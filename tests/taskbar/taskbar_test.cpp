// The bar's percentage on the taskbar button, heard by a taskbar of the
// tests' own: its states and values through start, steps, creep, hiding,
// UnInit and ProgressBarShowOnTaskbar; the window that holds the button;
// and nothing at all, and nothing failing, without the interface or
// without COM on the bar's thread.
#include "support.h"
#include "taskbar_recorder.h"

#include <pelwick.h>

#include <gtest/gtest.h>
#include <objbase.h>

#include <functional>
#include <sstream>

namespace {

// Pelwick's calls as "state 2, value 40, ...", each with the window it
// named checked.
std::string heard(const std::vector<TaskbarCall> &calls, HWND button)
{
    std::ostringstream text;
    for (const TaskbarCall &call : calls) {
        if (call.module != "Pelwick.dll")
            continue;
        text << (text.tellp() ? ", " : "");
        if (call.method == "SetProgressState")
            text << "state " << call.value;
        else if (call.method == "SetProgressValue")
            text << "value " << call.value << (call.total == 100 ? "" : " of another total");
        else
            text << call.method;
        if (call.method != "HrInit" && call.window != button)
            text << " on another window";
    }
    return text.str();
}

class Taskbar : public testing::Test {
  protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ASSERT_EQ(CoRegisterClassObject(CLSID_TaskbarList, taskbar_factory(&recording), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
    }
    void TearDown() override
    {
        ProgressBarUnInit();
        ProgressBarShowOnTaskbar(TRUE);
        CoRevokeClassObject(cookie);
        CoUninitialize();
    }
    std::string heard_now(HWND button) { return heard(recording.taken(), button); }
    // Waits for the creep's next point to reach the taskbar.
    std::string heard_after_creep(HWND button)
    {
        std::vector<TaskbarCall> calls;
        pump_until(
            [&] {
                for (const TaskbarCall &call : recording.taken())
                    calls.push_back(call);
                return !calls.empty();
            },
            must_come_within);
        return heard(calls, button);
    }
    TaskbarRecording recording;
    DWORD cookie = 0;
};

// What the button shows, and the taskbar object the bar tells it through,
// which lives while the bar is shown.
TEST_F(Taskbar, FollowsStartStepsAndCreepWhileShownAndClears)
{
    HWND owner = test_owner();
    ASSERT_EQ(ProgressBarInit(owner, 100, 300, 202, 20), 1);
    ProgressBarSetNumOfSteps(4);
    ProgressBarSetInterval(INFINITE); // one point of creep after each start or step
    auto shows_after_creep = [&](const char *expected) {
        return pump_until([&] { return recording.shows(owner) == expected; }, must_come_within);
    };
    ProgressBarSetPosition(3);
    EXPECT_EQ(recording.shows(owner), "nothing") << "while the bar is hidden";
    EXPECT_EQ(recording.objects, 0);
    ProgressBarShow(TRUE);
    EXPECT_EQ(recording.shows(owner), "normal 3");
    EXPECT_EQ(recording.objects, 1);
    ProgressBarStart();
    EXPECT_EQ(recording.shows(owner), "normal 1");
    EXPECT_TRUE(shows_after_creep("normal 2")) << recording.shows(owner);
    recording.taken();
    ProgressBarSetPosition(2);
    EXPECT_EQ(heard_now(owner), "") << "only a new percentage is told";
    ProgressBarNextStep();
    EXPECT_EQ(recording.shows(owner), "normal 25");
    EXPECT_TRUE(shows_after_creep("normal 26")) << recording.shows(owner);
    ProgressBarSetPosition(150);
    EXPECT_EQ(recording.shows(owner), "normal 100") << "beyond the ends, the button shows the ends";
    ProgressBarSetPosition(-5);
    EXPECT_EQ(recording.shows(owner), "normal 0");
    ProgressBarShow(FALSE);
    EXPECT_EQ(recording.shows(owner), "nothing");
    EXPECT_EQ(recording.objects, 0) << "the object held after the bar was hidden";
    ProgressBarSetPosition(40);
    EXPECT_EQ(recording.shows(owner), "nothing");
    ProgressBarShow(0x101);
    EXPECT_EQ(recording.shows(owner), "normal 40");
    EXPECT_EQ(recording.objects, 1);
    ProgressBarUnInit();
    EXPECT_EQ(recording.shows(owner), "nothing");
    EXPECT_EQ(recording.objects, 0) << "the object held after UnInit";
    for (const TaskbarCall &call : recording.taken())
        if (call.method != "HrInit") {
            EXPECT_EQ(call.window, owner) << call.method << " told another window's button";
        }
}

// When the shell makes the taskbar anew (Explorer started again), it tells
// every top-level window.  A shown bar tells its button its state and value
// again, through a new object, whether the news was sent or posted; a bar
// turned off there, hidden or removed tells nothing.
TEST_F(Taskbar, TheTaskbarMadeAnewHearsAgainFromAShownBar)
{
    HWND owner = test_owner();
    const UINT madeAnew = RegisterWindowMessageA("TaskbarCreated");
    ASSERT_EQ(ProgressBarInit(owner, 100, 300, 202, 20), 1);
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(30);
    recording.taken();
    SendNotifyMessageA(HWND_BROADCAST, madeAnew, 0, 0);
    EXPECT_EQ(heard_now(owner), "HrInit, state 2, value 30") << "sent to every top-level window";
    EXPECT_EQ(recording.objects, 1) << "the object of the taskbar that went was kept";
    ProgressBarSetState(PBST_PAUSED);
    recording.taken();
    PostMessageA(find_progress_bar(), madeAnew, 0, 0);
    pump_for(50);
    EXPECT_EQ(heard_now(owner), "HrInit, state 8, value 30") << "posted";
    EXPECT_EQ(recording.objects, 1);
    ProgressBarShowOnTaskbar(FALSE);
    recording.taken();
    SendMessageA(find_progress_bar(), madeAnew, 0, 0);
    EXPECT_EQ(heard_now(owner), "") << "turned off";
    ProgressBarShowOnTaskbar(TRUE);
    ProgressBarShow(FALSE);
    recording.taken();
    SendMessageA(find_progress_bar(), madeAnew, 0, 0);
    EXPECT_EQ(heard_now(owner), "") << "hidden";
    ProgressBarShow(TRUE);
    ProgressBarUnInit();
    recording.taken();
    SendNotifyMessageA(HWND_BROADCAST, madeAnew, 0, 0);
    pump_for(50);
    EXPECT_EQ(heard_now(owner), "") << "removed";
}

TEST_F(Taskbar, ShowOnTaskbarTurnsItOffAndOnAndHoldsAcrossInit)
{
    HWND owner = test_owner();
    ASSERT_EQ(ProgressBarInit(owner, 100, 300, 202, 20), 1);
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(10);
    recording.taken();
    EXPECT_EQ(ProgressBarShowOnTaskbar(FALSE), TRUE) << "on by default";
    EXPECT_EQ(heard_now(owner), "state 0");
    ProgressBarSetPosition(20);
    EXPECT_EQ(heard_now(owner), "");
    EXPECT_EQ(ProgressBarShowOnTaskbar(0x100), FALSE) << "the low byte counts";
    EXPECT_EQ(ProgressBarShowOnTaskbar(0x101), FALSE);
    EXPECT_EQ(heard_now(owner), "HrInit, state 2, value 20");
    EXPECT_EQ(ProgressBarShowOnTaskbar(TRUE), TRUE);
    EXPECT_EQ(heard_now(owner), "");

    ProgressBarShowOnTaskbar(FALSE);
    ProgressBarUnInit();
    ASSERT_EQ(ProgressBarInit(owner, 100, 300, 202, 20), 1);
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(30);
    EXPECT_EQ(heard_now(owner), "state 0") << "the setting holds across ProgressBarInit";
}

// Error and paused with the value, the marquee as no value at all, error
// and paused winning over it, and the normal state with the value again
// after each; silenced by ProgressBarShowOnTaskbar(FALSE), which told again
// says the state as it stands.
TEST_F(Taskbar, StatesAndTheMarqueeOnTheButton)
{
    HWND owner = test_owner();
    ASSERT_EQ(ProgressBarInit(owner, 100, 300, 202, 20), 1);
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(40);
    recording.taken();
    struct Case {
        const char *call;
        std::function<void()> make;
        std::string heard, shows;
    } cases[] = {
        {"error", [] { ProgressBarSetState(PBST_ERROR); }, "state 4, value 40", "error 40"},
        {"a position in error", [] { ProgressBarSetPosition(45); }, "value 45", "error 45"},
        {"paused", [] { ProgressBarSetState(PBST_PAUSED); }, "state 8, value 45", "paused 45"},
        {"the marquee while paused", [] { ProgressBarSetMarquee(TRUE, INFINITE); }, "", "paused 45"},
        {"normal, the marquee running", [] { ProgressBarSetState(PBST_NORMAL); }, "state 1", "marquee"},
        {"a position meanwhile", [] { ProgressBarSetPosition(60); }, "", "marquee"},
        {"error meanwhile", [] { ProgressBarSetState(PBST_ERROR); }, "state 4, value 45", "error 45"},
        {"normal again", [] { ProgressBarSetState(PBST_NORMAL); }, "state 1", "marquee"},
        {"the marquee off", [] { ProgressBarSetMarquee(FALSE, 0); }, "state 2, value 60", "normal 60"},
        {"the marquee again", [] { ProgressBarSetMarquee(TRUE, INFINITE); }, "state 1", "marquee"},
        {"the button silenced", [] { ProgressBarShowOnTaskbar(FALSE); }, "state 0", "nothing"},
        {"paused, silenced", [] { ProgressBarSetState(PBST_PAUSED); }, "", "nothing"},
        {"the button told again", [] { ProgressBarShowOnTaskbar(TRUE); }, "HrInit, state 8, value 60",
         "paused 60"},
        {"normal, told", [] { ProgressBarSetState(PBST_NORMAL); }, "state 1", "marquee"},
        {"UnInit", [] { ProgressBarUnInit(); }, "state 0", "nothing"},
    };
    for (const Case &c : cases) {
        c.make();
        EXPECT_EQ(heard_now(owner), c.heard) << c.call;
        EXPECT_EQ(recording.shows(owner), c.shows) << c.call;
        EXPECT_EQ(recording.objects, c.shows == "nothing" ? 0 : 1) << c.call;
    }
}

// Hidden: the chain of owners decides, and under Wine destroying a shown
// window that may be active waits for the display.
HWND make_window(HWND owner, DWORD extendedStyle)
{
    return CreateWindowExA(extendedStyle, "STATIC", "owner", WS_POPUP, 0, 0, 50, 50, owner, nullptr, nullptr,
                           nullptr);
}

// The button is the first window up the bar's owner's chain of owners that
// asks for one, or else the root owner's.
TEST_F(Taskbar, TheButtonIsTheOwnersRootOrAnOwnedAppWindow)
{
    HWND root = make_window(nullptr, 0);
    HWND owned = make_window(root, 0);
    HWND appWindow = make_window(root, WS_EX_APPWINDOW);
    HWND ownedByAppWindow = make_window(appWindow, 0);
    struct Case {
        const char *name;
        HWND owner, button;
    } cases[] = {{"an unowned owner", root, root},
                 {"an owned owner", owned, root},
                 {"an owned owner asking for a button", appWindow, appWindow},
                 {"owned by one asking for a button", ownedByAppWindow, appWindow}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ProgressBarInit(c.owner, 100, 300, 202, 20), 1);
        ProgressBarShow(TRUE);
        ProgressBarUnInit();
        EXPECT_EQ(heard_now(c.button), "HrInit, state 2, value 0, state 0");
    }
    for (HWND window : {ownedByAppWindow, appWindow, owned, root})
        DestroyWindow(window);
}

// A taskbar before Windows 7 has no ITaskbarList3, and one that is not up
// yet fails its HrInit: nothing shows there, no object is kept, and the bar
// paints and answers as it does with one.
TEST_F(Taskbar, WithoutTheInterfaceNothingShowsAndNothingFails)
{
    for (bool failingInit : {false, true}) {
        SCOPED_TRACE(failingInit ? "HrInit fails" : "no ITaskbarList3");
        recording.withoutProgress = !failingInit;
        recording.failingInit = failingInit;
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 300, 202, 20), 1);
        HWND bar = find_progress_bar();
        ProgressBarShowPercentText(FALSE);
        ProgressBarShow(TRUE);
        ProgressBarSetPosition(50);
        EXPECT_EQ(shown_bar_length(bar, GetSysColor(COLOR_HIGHLIGHT)), 100);
        EXPECT_EQ(recording.objects, 0) << "a taskbar object that cannot serve was kept";
        EXPECT_EQ(ProgressBarShowOnTaskbar(FALSE), TRUE);
        EXPECT_EQ(ProgressBarShowOnTaskbar(TRUE), FALSE);
        EXPECT_NE(ProgressBarUnInit(), 0);
        EXPECT_EQ(recording.shows(test_owner()), "nothing");
        EXPECT_EQ(recording.objects, 0);
        recording.taken();
    }
}

struct ThreadRun {
    HRESULT comAfter = S_OK;
    int length = -1;
};

// A bar made and shown on a thread with no COM.  (Wine's input method
// would set COM up on the first window made there; it is turned off first.)
DWORD WINAPI bar_without_com(LPVOID parameter)
{
    ThreadRun &run = *(ThreadRun *)parameter;
    ImmDisableIME(0);
    if (ProgressBarInit(test_owner(), 100, 300, 202, 20)) {
        ProgressBarShowPercentText(FALSE);
        ProgressBarShow(TRUE);
        ProgressBarSetPosition(50);
        run.length = shown_bar_length(find_progress_bar(), GetSysColor(COLOR_HIGHLIGHT));
        APTTYPE type;
        APTTYPEQUALIFIER qualifier;
        run.comAfter = CoGetApartmentType(&type, &qualifier);
        ProgressBarUnInit();
    }
    return 0;
}

TEST_F(Taskbar, OnAThreadWithoutComNothingShowsAndNoComIsSetUp)
{
    ThreadRun run;
    HANDLE thread = CreateThread(nullptr, 0, bar_without_com, &run, 0, nullptr);
    ASSERT_TRUE(thread);
    EXPECT_TRUE(
        pump_until([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, must_come_within));
    CloseHandle(thread);
    EXPECT_EQ(run.length, 100);
    EXPECT_EQ(run.comAfter, CO_E_NOTINITIALIZED);
    EXPECT_EQ(heard_now(test_owner()), "");
}

} // namespace
