// What the following leaves behind: nothing of the library in the
// installer's windows once every element is removed, so that the installer
// can unload it and go on moving, resizing, hiding and showing its window.
// Where the installer put a procedure of its own in front of the library's
// meanwhile, the library's has to stay, and the library stays loaded: the
// installer's window never runs code where the library stood.
#include "library.h"
#include "support.h"

#include <gtest/gtest.h>

namespace {

LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND make_owner()
{
    static bool registered;
    if (!registered) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = owner_procedure;
        windowClass.lpszClassName = L"PelwickUnloadOwner";
        RegisterClassW(&windowClass);
        registered = true;
    }
    HWND owner = CreateWindowExW(0, L"PelwickUnloadOwner", L"owner", WS_POPUP, 100, 100, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOWNOACTIVATE);
    return owner;
}

// The installer goes on with its window.
void move_resize_hide_show(HWND owner)
{
    SetWindowPos(owner, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(owner, nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(owner, SW_HIDE);
    ShowWindow(owner, SW_SHOWNOACTIVATE);
    pump_for(50);
}

WNDPROC procedure_of(HWND window)
{
    return (WNDPROC)GetWindowLongPtrW(window, GWLP_WNDPROC);
}

// Both elements on the owner, the text anchored inside it, removed; then
// the library unloaded.
TEST(Unloading, LeavesNothingInTheInstallersWindows)
{
    HWND owner = make_owner();
    HWND line = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 200, 300, 16, owner, nullptr,
                                nullptr, nullptr);
    WNDPROC ownersOwn = procedure_of(owner), linesOwn = procedure_of(line);
    Library pelwick;
    ASSERT_TRUE(pelwick.module);
    ASSERT_EQ(pelwick.init("ProgressBarInit", owner, 150, 200, 200, 24), 1);
    ASSERT_EQ(pelwick.init("StatusTextInit", owner, 150, 230, 200, 20), 1);
    ASSERT_EQ(pelwick.get<int(WINAPI *)(HWND)>("StatusTextSetAnchor")(line), 1);
    EXPECT_NE(procedure_of(owner), ownersOwn) << "the owner is not heard";
    pelwick.call("StatusTextUnInit");
    EXPECT_EQ(procedure_of(line), linesOwn) << "the anchor is still heard";
    EXPECT_NE(procedure_of(owner), ownersOwn) << "the bar's owner is no longer heard";
    pelwick.call("ProgressBarUnInit");
    EXPECT_EQ(procedure_of(owner), ownersOwn);
    FaultsWhereItStood faults(pelwick.module);
    EXPECT_TRUE(pelwick.unload()) << "the library stayed loaded";
    move_resize_hide_show(owner);
    EXPECT_EQ(faults.count(), 0) << "the installer's window ran code where the library stood";
    DestroyWindow(owner);
}

// Two Inits of each and one UnInit leave no element standing: the library
// unloaded, the installer's messages reach none of its windows, and
// nothing faults.
TEST(Unloading, TwoInitsAndOneUnInitLeaveNoWindow)
{
    HWND owner = make_owner();
    Library pelwick;
    ASSERT_TRUE(pelwick.module);
    for (const char *family : {"ProgressBarInit", "StatusTextInit"})
        for (int twice = 0; twice < 2; twice++)
            ASSERT_EQ(pelwick.init(family, owner, 150, 200 + 30 * twice, 200, 24), 1) << family;
    pelwick.call("ProgressBarUnInit");
    pelwick.call("StatusTextUnInit");
    EXPECT_FALSE(FindWindowA(nullptr, PELWICK_PROGRESSBAR_TITLE)) << "a bar was left standing";
    EXPECT_FALSE(FindWindowA(nullptr, PELWICK_STATUSTEXT_TITLE)) << "a text was left standing";
    FaultsWhereItStood faults(pelwick.module);
    EXPECT_TRUE(pelwick.unload());
    SendNotifyMessageA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, 0);
    SendNotifyMessageA(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    move_resize_hide_show(owner);
    EXPECT_EQ(faults.count(), 0) << "a message reached code where the library stood";
    DestroyWindow(owner);
}

// The installer's own procedure in front of the library's: the library's
// stays and hands every message on, and the library stays loaded.
WNDPROC behindTheInstallers;
int installersMessages;

LRESULT CALLBACK installers_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    installersMessages++;
    return CallWindowProcW(behindTheInstallers, window, message, wParam, lParam);
}

TEST(Unloading, StaysLoadedWhenTheInstallersProcedureStandsInFront)
{
    HWND owner = make_owner();
    Library pelwick;
    ASSERT_TRUE(pelwick.module);
    HMODULE module = pelwick.module;
    ASSERT_EQ(pelwick.init("ProgressBarInit", owner, 150, 200, 200, 24), 1);
    behindTheInstallers = (WNDPROC)SetWindowLongPtrW(owner, GWLP_WNDPROC, (LONG_PTR)installers_procedure);
    pelwick.call("ProgressBarUnInit");
    FaultsWhereItStood faults(module);
    EXPECT_FALSE(pelwick.unload()) << "the library was unloaded while its procedure stands in the chain";
    EXPECT_EQ(GetModuleHandleA("Pelwick.dll"), module);
    installersMessages = 0;
    move_resize_hide_show(owner);
    EXPECT_GT(installersMessages, 0);
    RECT rect;
    GetWindowRect(owner, &rect);
    EXPECT_EQ(rect.left, 200) << "a message was lost on its way";
    EXPECT_EQ(rect.right - rect.left, 500);
    EXPECT_EQ(faults.count(), 0);
    DestroyWindow(owner);
}

} // namespace
