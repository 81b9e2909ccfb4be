// Each element as a screen reader meets it, in this process and from a
// second one: its own accessible object with a role, a name (the status
// text's is its text, no element's is its title), the bar's percentage as
// its value, the hidden state, the events that tell of changes, and errors
// once the element is gone.
#define CINTERFACE
#include "support.h"

#include <pelwick.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives Pelwick's exported calls and reads the outcome back through IAccessible. The fixture sets
// COM up and makes the picture, the bar and the status text on the test's thread; the in-process
// tests then wrap a window's client object in an Object and compare its answers. The event tests
// share one global list, which fills only while this thread handles messages, so they clear it,
// make their calls and wait for a mark event before they compare. The last test starts
// screen_reader.exe and checks what it printed, handling messages here while that process asks its
// questions.
VARIANT self()
{
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// Names a child by number. The elements have none, so the tests use it only for calls that must be
// refused.
VARIANT child(LONG id)
{
    VARIANT variant = self();
    variant.lVal = id;
    return variant;
}

// Owns one reference to a window's client object, or null when none could be had. The readers use
// the pointer unchecked, so a test asserts on it first. A copy would share the one reference, so
// pass it by pointer or reference.
struct Object {
    explicit Object(HWND window)
    {
        if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, (void **)&object)))
            object = nullptr;
    }
    ~Object()
    {
        if (object)
            object->lpVtbl->Release(object);
    }
    LONG role() const
    {
        // A failed call and an answer of another type both come out as -1, which no expected role
        // equals.
        VARIANT answer;
        VariantInit(&answer);
        return SUCCEEDED(object->lpVtbl->get_accRole(object, self(), &answer)) && answer.vt == VT_I4
                   ? answer.lVal
                   : -1;
    }
    LONG state() const
    {
        VARIANT answer;
        // The call's result is not looked at: the variant starts as VT_EMPTY, so a call that fills
        // in nothing gives -1.
        VariantInit(&answer);
        object->lpVtbl->get_accState(object, self(), &answer);
        return answer.vt == VT_I4 ? answer.lVal : -1;
    }
    // The text and the call's result.
    std::pair<HRESULT, std::wstring> text(HRESULT(STDMETHODCALLTYPE *get)(IAccessible *, VARIANT, BSTR *),
                                          VARIANT which = self()) const
    {
        // Starts null so that an answer without a string reads as "(none)", which keeps it apart
        // from an empty string.
        BSTR answer = nullptr;
        HRESULT result = get(object, which, &answer);
        std::wstring value = answer ? answer : L"(none)";
        SysFreeString(answer);
        return {result, value};
    }
    std::pair<HRESULT, std::wstring> name(VARIANT which = self()) const
    {
        // With CINTERFACE the methods are plain function pointers in a table, so text() can take
        // any getter of this shape.
        return text(object->lpVtbl->get_accName, which);
    }
    std::pair<HRESULT, std::wstring> value() const { return text(object->lpVtbl->get_accValue); }
    IAccessible *object = nullptr;
};

// Turns wide text into UTF-8 so that a failed comparison prints readably. The buffer must hold the
// terminator too, which leaves 1023 bytes for the text.
std::string narrow(const std::wstring &text)
{
    char buffer[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

// Gives each test three new, visible elements. An ASSERT that fails in SetUp skips the test's
// body, but TearDown still runs.
class Accessible : public testing::Test {
  protected:
    void SetUp() override
    {
        // Comes before the elements are made, as their thread needs COM to hand their objects out.
        CoInitialize(nullptr);
        std::string picture = temp_path("accessible.bmp");
        write_bitmap(picture, 20, 10, 24, [](int, int) { return RGB(10, 20, 30); });
        ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
        BBDisplaySetFile(picture.c_str());
        BBDisplayShow(TRUE);
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 300, 202, 24), 1);
        ProgressBarShow(TRUE);
        ASSERT_EQ(StatusTextInit(test_owner(), 100, 340, 300, 20), 1);
        StatusTextShow(TRUE);
        // Lets the messages left by making and showing the windows be handled before a test reads
        // anything.
        pump_for(50);
    }
    void TearDown() override
    {
        // May follow a test that has already removed an element itself, as
        // GoneElementAnswersWithAnError does with the status text.
        ProgressBarUnInit();
        StatusTextUnInit();
        BBDisplayUnInit();
        // Last, after the elements are gone. The Objects a test keeps as locals are released when
        // its body ends, so before this.
        CoUninitialize();
    }
};

TEST_F(Accessible, EachSaysWhatItIs)
{
    ProgressBarSetPosition(48);
    StatusTextSetTextW(L"Копирование файлов...");
    // One row per element. A missing name is S_FALSE with no string, while a value the element
    // does not support at all is DISP_E_MEMBERNOTFOUND.
    struct Case {
        const char *element;
        HWND window;
        LONG role;
        HRESULT nameResult;
        std::wstring name;
        HRESULT valueResult;
        std::wstring value;
    } cases[] = {
        {"bar", find_progress_bar(), ROLE_SYSTEM_PROGRESSBAR, S_FALSE, L"(none)", S_OK, L"48%"},
        {"text", find_status_text(), ROLE_SYSTEM_STATICTEXT, S_OK, L"Копирование файлов...",
         DISP_E_MEMBERNOTFOUND, L"(none)"},
        {"picture", find_billboard(), ROLE_SYSTEM_GRAPHIC, S_FALSE, L"(none)", DISP_E_MEMBERNOTFOUND,
         L"(none)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        Object element(c.window);
        ASSERT_TRUE(element.object);
        IAccessible *object = element.object;
        EXPECT_EQ(element.role(), c.role);
        EXPECT_EQ(element.name().first, c.nameResult);
        EXPECT_EQ(narrow(element.name().second), narrow(c.name));
        EXPECT_EQ(element.value().first, c.valueResult);
        EXPECT_EQ(narrow(element.value().second), narrow(c.value));
        // Compared whole, so any further state bit, such as the invisible one, fails the test.
        EXPECT_EQ(element.state(), STATE_SYSTEM_READONLY);

        RECT rect;
        GetWindowRect(c.window, &rect);
        LONG left = 0, top = 0, width = 0, height = 0;
        EXPECT_EQ(object->lpVtbl->accLocation(object, &left, &top, &width, &height, self()), S_OK);
        EXPECT_EQ(left, rect.left);
        EXPECT_EQ(top, rect.top);
        // accLocation answers with a width and a height, not with the right and bottom edges a
        // RECT holds.
        EXPECT_EQ(width, rect.right - rect.left);
        EXPECT_EQ(height, rect.bottom - rect.top);

        // The parent is the window's own standard object.  (Wine's answers
        // little of its own, so it is known by the window it stands for.)
        IDispatch *parent = nullptr;
        ASSERT_EQ(object->lpVtbl->get_accParent(object, &parent), S_OK);
        ASSERT_TRUE(parent);
        // get_accParent hands out an IDispatch, so the IAccessible has to be asked for. Each of
        // the two pointers is a reference to release below.
        IAccessible *window = nullptr;
        ASSERT_EQ(parent->lpVtbl->QueryInterface(parent, IID_IAccessible, (void **)&window), S_OK);
        HWND parentWindow = nullptr;
        EXPECT_EQ(WindowFromAccessibleObject(window, &parentWindow), S_OK);
        EXPECT_EQ(parentWindow, c.window);
        window->lpVtbl->Release(window);
        parent->lpVtbl->Release(parent);

        // A leaf: no children, and nothing asked of a child.
        LONG count = -1;
        EXPECT_EQ(object->lpVtbl->get_accChildCount(object, &count), S_OK);
        EXPECT_EQ(count, 0);
        // Starts as a pointer that is not null, so the check after the call shows that the
        // refusing method cleared it.
        IDispatch *none = (IDispatch *)1;
        EXPECT_EQ(object->lpVtbl->get_accChild(object, child(1), &none), E_INVALIDARG);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(element.name(child(1)).first, E_INVALIDARG);
        VARIANT hit;
        VariantInit(&hit);
        // One pixel in from the corner is on the element. The second point, five pixels past the
        // right edge, must give S_FALSE, a miss rather than an error.
        EXPECT_EQ(object->lpVtbl->accHitTest(object, rect.left + 1, rect.top + 1, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(object->lpVtbl->accHitTest(object, rect.right + 5, rect.top, &hit), S_FALSE);
        // Starts at 7 so that a 0 afterwards can only have been written by the call.
        UINT typeInfos = 7;
        EXPECT_EQ(object->lpVtbl->GetTypeInfoCount(object, &typeInfos), S_OK);
        EXPECT_EQ(typeInfos, 0u);
        BSTR description = nullptr;
        EXPECT_EQ(object->lpVtbl->get_accDescription(object, self(), &description), DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(object->lpVtbl->get_accName(object, self(), nullptr), E_POINTER);
    }
}

// The status text's name is whatever it shows, ANSI or wide.
TEST_F(Accessible, TextNameFollowsTheText)
{
    // Taken once, before the text changes, so the same object has to give the current text each
    // time and not one kept from when it was made.
    Object text(find_status_text());
    ASSERT_TRUE(text.object);
    StatusTextSetText("Copying files");
    EXPECT_EQ(narrow(text.name().second), "Copying files");
    StatusTextSetTextW(L"Αντιγραφή");
    EXPECT_EQ(narrow(text.name().second), narrow(L"Αντιγραφή"));
    // The third way in: the window message itself, with an ANSI string, in place of an exported
    // call.
    SendMessageA(find_status_text(), WM_STATUSTEXT_SETTEXT, 0, (LPARAM) "by message");
    EXPECT_EQ(narrow(text.name().second), "by message");
}

// Four steps are 25 points each. The start shows 1 and the creep adds one, giving 2; the next step
// begins at 25 and creeps to 26; the one after begins at 50 and creeps to 74, one short of 75.
TEST_F(Accessible, BarValueFollowsPositionsStepsAndTheCreep)
{
    Object bar(find_progress_bar());
    ASSERT_TRUE(bar.object);
    ProgressBarShowPercentText(FALSE);
    ProgressBarSetPosition(48);
    EXPECT_EQ(narrow(bar.value().second), "48%") << "also with the percentage hidden";
    ProgressBarSetNumOfSteps(4);
    // With an endless interval the creep makes its first point and then stands still, so the
    // values below do not depend on timing.
    ProgressBarSetInterval(INFINITE);
    ProgressBarStart();
    pump_for(50);
    EXPECT_EQ(narrow(bar.value().second), "2%") << "the start's 1, then the creep's first point";
    ProgressBarNextStep();
    pump_for(50);
    EXPECT_EQ(narrow(bar.value().second), "26%");
    // A short interval lets the creep run on through the step.
    ProgressBarSetInterval(5);
    ProgressBarNextStep();
    std::vector<int> seen;
    pump_until(
        [&] {
            // _wtoi stops at the percent sign, so "74%" gives 74. Only a value that differs from
            // the last one is kept.
            int value = _wtoi(bar.value().second.c_str());
            if (seen.empty() || seen.back() != value)
                seen.push_back(value);
            return value == 74;
        },
        must_come_within);
    // Guards back() below. If the wait ran out, the next check shows how far the bar got.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 74) << "the creep stops one short of the next step";
    // Only a lower bound, because the polling may miss points between two looks.
    EXPECT_GE(seen.size(), 3u) << "the value rose point by point";
}

TEST_F(Accessible, HiddenElementsAreInvisible)
{
    Object bar(find_progress_bar()), text(find_status_text()), picture(find_billboard());
    ProgressBarShow(FALSE);
    StatusTextShow(FALSE);
    BBDisplayShow(FALSE);
    for (const Object *element : {&bar, &text, &picture})
        EXPECT_EQ(element->state(), STATE_SYSTEM_READONLY | STATE_SYSTEM_INVISIBLE);
    // Showing the bar again proves that the bit follows the window and is not set for good.
    ProgressBarShow(TRUE);
    EXPECT_EQ(bar.state(), STATE_SYSTEM_READONLY);
}

struct Event {
    DWORD event;
    HWND window;
    LONG object;
};
// Global because a WinEvent callback gets no pointer of the caller's. It needs no lock: an
// out-of-context hook calls back on the thread that set it, while that thread handles messages.
std::vector<Event> events;

void CALLBACK on_event(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD)
{
    // The hooks listen to every process and thread, so events of unrelated windows land here too.
    // The functions below pick by window and object.
    events.push_back({event, window, object});
}

int count_events(DWORD event, HWND window)
{
    int count = 0;
    // Only OBJID_CLIENT counts, which leaves out events raised for the window object itself.
    for (const Event &seen : events)
        count += seen.event == event && seen.window == window && seen.object == OBJID_CLIENT;
    return count;
}

// The events of the window's client object, in the order heard: "state",
// "value" and "name".
std::string heard_from(HWND window)
{
    std::string heard;
    for (const Event &seen : events) {
        if (seen.window != window || seen.object != OBJID_CLIENT)
            continue;
        // The range hooked from state to value change also takes in location and description
        // changes. They show as "other", so an unexpected one fails the comparison.
        const char *name = seen.event == EVENT_OBJECT_STATECHANGE   ? "state"
                           : seen.event == EVENT_OBJECT_VALUECHANGE ? "value"
                           : seen.event == EVENT_OBJECT_NAMECHANGE  ? "name"
                                                                    : "other";
        heard += (heard.empty() ? "" : " ") + std::string(name);
    }
    return heard;
}

// Every event raised so far has been heard once a mark raised after them
// is: a reader hears the events of a thread in the order they were raised.
void hear_all_raised()
{
    // Made on the first call and kept for later ones. It is never shown, and serves only to tell
    // the mark's event from the elements'.
    static HWND mark =
        CreateWindowExA(0, "STATIC", "mark", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // The caller's hook must cover EVENT_OBJECT_VALUECHANGE, or the mark is never heard and the
    // wait runs to its limit.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, mark, OBJID_CLIENT, CHILDID_SELF);
    pump_until(
        [] {
            // Any mark in the list ends the wait, so the list must be cleared before each new
            // round; an old mark would end it at once.
            return std::any_of(events.begin(), events.end(),
                               [](const Event &seen) { return seen.window == mark; });
        },
        must_come_within);
}

TEST_F(Accessible, ChangesRaiseEvents)
{
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, on_event,
                                         0, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    HWND bar = find_progress_bar(), text = find_status_text();
    events.clear();
    ProgressBarSetPosition(10);
    ProgressBarSetPosition(20);
    ProgressBarSetPosition(20);
    ProgressBarRepaint();
    StatusTextSetTextW(L"один");
    StatusTextSetText("two");
    hear_all_raised();
    // Setting 10 and then 20 gives two events. The second 20 changes nothing and must be silent.
    EXPECT_EQ(count_events(EVENT_OBJECT_VALUECHANGE, bar), 2)
        << "one for each new percentage, none for a repaint";
    EXPECT_EQ(count_events(EVENT_OBJECT_NAMECHANGE, text), 2);
    EXPECT_EQ(count_events(EVENT_OBJECT_VALUECHANGE, text), 0);

    events.clear();
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    PaintedPosition painted(recorder);
    ProgressBarSetNumOfSteps(10);
    ProgressBarSetInterval(5);
    ProgressBarStart();
    // However slowly the worker runs, it stops at the step's last point.
    EXPECT_TRUE(painted.settles_at(9));
    hear_all_raised();
    // Ten steps are 10 points each, so the creep stops at 9. That is one event for the start's 1
    // and eight for 2 to 9.
    EXPECT_EQ(count_events(EVENT_OBJECT_VALUECHANGE, bar), 9) << "the start's 1 and the creep's points to 9";
    UnhookWinEvent(hook);
}

// The value stays the percentage in the error and paused states, whose
// description names them; while the marquee runs there is no value and the
// bar is busy.  Each change is announced, and the value's change with it
// where the marquee starts or ends.
TEST_F(Accessible, StatesAndTheMarqueeAsAReaderHearsThem)
{
    Object bar(find_progress_bar());
    ASSERT_TRUE(bar.object);
    HWND window = find_progress_bar();
    // The rows below are one continuous story from here, each starting from the state the row
    // before left, so their order matters.
    ProgressBarSetPosition(48);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         on_event, 0, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    // A reader hears the state first, then the value, as it would read them.
    struct Case {
        const char *call;
        std::function<void()> make;
        std::wstring value, description;
        LONG state;
        std::string heard;
    } cases[] = {
        {"error", [] { ProgressBarSetState(PBST_ERROR); }, L"48%", L"Error", STATE_SYSTEM_READONLY, "state"},
        {"paused", [] { ProgressBarSetState(PBST_PAUSED); }, L"48%", L"Paused", STATE_SYSTEM_READONLY,
         "state"},
        {"the marquee, paused", [] { ProgressBarSetMarquee(TRUE, INFINITE); }, L"(none)", L"Paused",
         STATE_SYSTEM_READONLY | STATE_SYSTEM_BUSY, "state value"},
        {"normal, the marquee running", [] { ProgressBarSetState(PBST_NORMAL); }, L"(none)", L"(none)",
         STATE_SYSTEM_READONLY | STATE_SYSTEM_BUSY, "state"},
        {"a position meanwhile", [] { ProgressBarSetPosition(60); }, L"(none)", L"(none)",
         STATE_SYSTEM_READONLY | STATE_SYSTEM_BUSY, ""},
        {"the marquee off", [] { ProgressBarSetMarquee(FALSE, 0); }, L"60%", L"(none)", STATE_SYSTEM_READONLY,
         "state value"},
        {"normal again", [] { ProgressBarSetState(PBST_NORMAL); }, L"60%", L"(none)", STATE_SYSTEM_READONLY,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        // Drops the events and the mark of the row before, so that only this row's call is
        // compared.
        events.clear();
        c.make();
        hear_all_raised();
        std::pair<HRESULT, std::wstring> value = bar.value();
        EXPECT_EQ(narrow(value.second), narrow(c.value));
        // While the marquee runs the value is missing but still supported, hence S_FALSE. The
        // position set to 60 meanwhile makes no event and shows only when the marquee ends.
        EXPECT_EQ(value.first, c.value == L"(none)" ? S_FALSE : S_OK);
        std::pair<HRESULT, std::wstring> description = bar.text(bar.object->lpVtbl->get_accDescription);
        EXPECT_EQ(narrow(description.second), narrow(c.description));
        EXPECT_EQ(bar.state(), c.state);
        // Both the order and the number of events must match; an empty string means the call was
        // silent.
        EXPECT_EQ(heard_from(window), c.heard);
    }
    UnhookWinEvent(hook);
}

// An object held in this process after UnInit answers with an error.
TEST_F(Accessible, GoneElementAnswersWithAnError)
{
    Object bar(find_progress_bar()), text(find_status_text());
    ASSERT_TRUE(bar.object && text.object);
    // Shows that the object answered before the removal, so the -1 below comes from the removal.
    EXPECT_EQ(bar.role(), ROLE_SYSTEM_PROGRESSBAR);
    ProgressBarUnInit();
    StatusTextUnInit();
    EXPECT_EQ(bar.role(), -1);
    EXPECT_EQ(bar.value().first, RPC_E_DISCONNECTED);
    EXPECT_EQ(text.name().first, RPC_E_DISCONNECTED);
    LONG count = 0;
    EXPECT_EQ(bar.object->lpVtbl->get_accChildCount(bar.object, &count), RPC_E_DISCONNECTED);
    // A new element gets an object of its own.
    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 300, 202, 24), 1);
    Object fresh(find_progress_bar());
    ASSERT_TRUE(fresh.object);
    // The old object is still held, so its address cannot have been used again and differing
    // pointers mean differing objects.
    EXPECT_NE(fresh.object, bar.object);
    EXPECT_EQ(fresh.role(), ROLE_SYSTEM_PROGRESSBAR);
    // A new bar does not bring the old object back to life.
    EXPECT_EQ(bar.role(), -1);
}

// A second process reads them as a screen reader does.
TEST_F(Accessible, AnotherProcessReadsThem)
{
    ProgressBarSetPosition(48);
    StatusTextSetTextW(L"Установка README.md...");
    char command[] = "screen_reader.exe read";
    // Makes both pipe ends inheritable, so that the reader can write to its end as standard
    // output.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    // The end read here stays out of the reader process.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(
        CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
    // The reader has its own copy by now. While this one stayed open, the ReadFile loop would
    // never see the pipe's end.
    CloseHandle(writeEnd);
    // The reader's questions are answered by this thread as it handles messages, so a plain
    // blocking wait would leave both processes waiting. The pipe is read only afterwards, so the
    // reader's output must fit in its buffer.
    bool ended = pump_until([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
                            must_come_within);
    std::string output;
    char buffer[512];
    DWORD got;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got)
        output.append(buffer, got);
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(readEnd);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(ended);
    printf("%s", output.c_str());
    // The reader prints roles as decimal numbers: 48 is ROLE_SYSTEM_PROGRESSBAR, 41 is
    // ROLE_SYSTEM_STATICTEXT and 40 is ROLE_SYSTEM_GRAPHIC.
    EXPECT_NE(output.find("bar: role 48 "), std::string::npos);
    EXPECT_NE(output.find("name (none), value 48%"), std::string::npos);
    EXPECT_NE(output.find("text: role 41 "), std::string::npos);
    // The reader writes names as UTF-8, so the expected name goes through narrow to give the same
    // bytes.
    EXPECT_NE(output.find("name " + narrow(L"Установка README.md...") + ", value (none)"), std::string::npos);
    EXPECT_NE(output.find("picture: role 40 "), std::string::npos);
}

} // namespace
