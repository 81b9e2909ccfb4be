// The bar against the platform's own taskbar list, with no recording
// taskbar registered: the object the DLL asks COM for must be made, and
// every call the bar makes on it must succeed.  The DLL's CoCreateInstance
// is watched through the import-table recorder; the object's own methods
// are watched by putting, in front of the platform's, ones that hand each
// call on and keep its result.  The platform answers every call.
#define CINTERFACE
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>
#include <objbase.h>
#include <shobjidl.h>

#include <sstream>

namespace {

// Taken from each new object before its table is swapped; the watched functions hand their calls
// on through this copy. Were it copied from an already watched object, they would call themselves
// without end.
ITaskbarList3Vtbl platformMethods;
// The lpVtbl of each watched object points here, so this table must outlast them.
ITaskbarList3Vtbl watchedMethods;
std::vector<std::string> heard;

// Success reads as "-> 0x0", so a failing call shows its code in the text the test compares.
void hear(const std::string &call, HRESULT result)
{
    std::ostringstream line;
    line << call << " -> 0x" << std::hex << (unsigned long)result;
    heard.push_back(line.str());
}

HRESULT STDMETHODCALLTYPE watched_init(ITaskbarList3 *self)
{
    HRESULT result = platformMethods.HrInit(self);
    hear("HrInit", result);
    return result;
}

HRESULT STDMETHODCALLTYPE watched_state(ITaskbarList3 *self, HWND window, TBPFLAG state)
{
    HRESULT result = platformMethods.SetProgressState(self, window, state);
    // A state not among these is heard by its number, so it still shows up in the comparison.
    hear(state == TBPF_NORMAL          ? "normal"
         : state == TBPF_NOPROGRESS    ? "no progress"
         : state == TBPF_ERROR         ? "error"
         : state == TBPF_PAUSED        ? "paused"
         : state == TBPF_INDETERMINATE ? "indeterminate"
                                       : "state " + std::to_string(state),
         result);
    return result;
}

HRESULT STDMETHODCALLTYPE watched_value(ITaskbarList3 *self, HWND window, ULONGLONG done, ULONGLONG total)
{
    HRESULT result = platformMethods.SetProgressValue(self, window, done, total);
    // The total is named only when it is not 100: 50 of 100 is heard as "value 50".
    hear("value " + std::to_string(done) + (total == 100 ? "" : " of another total"), result);
    return result;
}

// The recorder hands over a class or interface identifier as a pointer in a slot; null matches
// nothing.
bool same(const void *identifier, const GUID &expected)
{
    return identifier && IsEqualGUID(*(const GUID *)identifier, expected);
}

std::string all_heard()
{
    std::string text;
    for (const std::string &line : heard)
        text += line + "\n";
    return text;
}

TEST(PlatformTaskbar, TheObjectIsMadeAndEveryCallSucceeds)
{
    // S_OK, not S_FALSE, is required: COM must not already be running on this thread.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    HMODULE library = GetModuleHandleA("Pelwick.dll");
    ImportRecorder recorder(library);
    int made = 0, refused = 0;
    // Observing after the real function means args[4], the out pointer, already holds the object,
    // so its methods can be swapped before the bar makes its first call on it.
    recorder.after("CoCreateInstance", [&](const UINT_PTR *args, UINT_PTR result) {
        if (!same((const void *)args[0], CLSID_TaskbarList))
            return;
        EXPECT_TRUE(same((const void *)args[3], IID_ITaskbarList3)) << "the SDK's interface is asked for";
        if (FAILED((HRESULT)result)) {
            refused++;
            ADD_FAILURE() << "CoCreateInstance of the taskbar list returned 0x" << std::hex << result;
            return;
        }
        made++;
        ITaskbarList3 *list = *(ITaskbarList3 **)args[4];
        // The table is shared by the platform's objects of this class, so it is copied and only
        // this object's pointer is changed; methods not replaced go straight to the platform.
        platformMethods = *list->lpVtbl;
        watchedMethods = platformMethods;
        watchedMethods.HrInit = watched_init;
        watchedMethods.SetProgressState = watched_state;
        watchedMethods.SetProgressValue = watched_value;
        list->lpVtbl = &watchedMethods;
    });

    HWND owner = test_owner();
    ASSERT_EQ(ProgressBarInit(owner, 100, 300, 202, 20), 1);
    ProgressBarSetNumOfSteps(2);
    ProgressBarSetInterval(INFINITE); // one point of creep after the start
    ProgressBarShow(TRUE);
    ProgressBarStart();
    // The five lines are HrInit, normal and values 0 to 2; the wait for seven adds values 50 and
    // 51. Waiting for each count before acting keeps the order of the lines fixed.
    ASSERT_TRUE(pump_until([] { return heard.size() >= 5; }, must_come_within)) << all_heard();
    ProgressBarNextStep();
    ASSERT_TRUE(pump_until([] { return heard.size() >= 7; }, must_come_within)) << all_heard();
    ProgressBarShow(FALSE);
    ProgressBarShow(TRUE);
    ProgressBarSetState(PBST_ERROR);
    ProgressBarSetState(PBST_PAUSED);
    ProgressBarSetMarquee(TRUE, INFINITE);
    ProgressBarSetState(PBST_NORMAL);
    ProgressBarSetMarquee(FALSE, 0); // and the creep goes on by a point
    // The nineteenth line is value 52; the twentieth, no progress, is expected from
    // ProgressBarUnInit().
    ASSERT_TRUE(pump_until([] { return heard.size() >= 19; }, must_come_within)) << all_heard();
    ProgressBarUnInit();

    EXPECT_EQ(made, 2) << "one object for each showing";
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(all_heard(), "HrInit -> 0x0\n"
                           "normal -> 0x0\n"
                           "value 0 -> 0x0\n"
                           "value 1 -> 0x0\n"
                           "value 2 -> 0x0\n"
                           "value 50 -> 0x0\n"
                           "value 51 -> 0x0\n"
                           "no progress -> 0x0\n"
                           "HrInit -> 0x0\n"
                           "normal -> 0x0\n"
                           "value 51 -> 0x0\n"
                           "error -> 0x0\n"
                           "value 51 -> 0x0\n"
                           "paused -> 0x0\n"
                           "value 51 -> 0x0\n"
                           "indeterminate -> 0x0\n"
                           "normal -> 0x0\n"
                           "value 51 -> 0x0\n"
                           "value 52 -> 0x0\n"
                           "no progress -> 0x0\n");
    // Comes after ProgressBarUnInit(), so the bar's last call on the object is made while COM
    // still runs.
    CoUninitialize();
}

} // namespace
