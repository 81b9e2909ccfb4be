// The C++ owners of pelwick.hpp as a C++ caller meets them: each makes its
// element and removes it as it goes out of scope, one owner of a kind at a
// time, moved and never copied; texts and paths handed on as the wide
// entries take them, so that the entries cut or refuse what is too long; and
// a billboard behind a window, false where this process has none.
#include "support.h"

#include <pelwick.hpp>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

static_assert(!std::is_copy_constructible_v<pelwick::ProgressBar> &&
                  !std::is_copy_assignable_v<pelwick::StatusText> &&
                  !std::is_copy_constructible_v<pelwick::Billboard>,
              "an owner is never copied");
static_assert(std::is_nothrow_move_constructible_v<pelwick::ProgressBar> &&
                  std::is_nothrow_move_assignable_v<pelwick::Billboard>,
              "an owner moves");

bool stands(const char *title)
{
    return FindWindowA("STATIC", title) != nullptr;
}

TEST(CppOwners, EachMakesItsElementAndRemovesItAsItGoes)
{
    HWND owner = test_owner();
    {
        pelwick::ProgressBar bar(owner, 10, 10, 200, 20);
        pelwick::StatusText text(owner, 10, 40, 200, 20);
        pelwick::Billboard billboard(owner);
        EXPECT_TRUE(bar && text && billboard);
        EXPECT_TRUE(stands(PELWICK_PROGRESSBAR_TITLE) && stands(PELWICK_STATUSTEXT_TITLE) &&
                    stands(PELWICK_BILLBOARD_TITLE));
        EXPECT_EQ(billboard.GetCtrlHandle(), find_billboard());
    }
    EXPECT_FALSE(stands(PELWICK_PROGRESSBAR_TITLE) || stands(PELWICK_STATUSTEXT_TITLE) ||
                 stands(PELWICK_BILLBOARD_TITLE));
    pelwick::ProgressBar none;
    EXPECT_FALSE(none) << "an owner made with nothing owns nothing";
    pelwick::ProgressBar ownerless(nullptr, 0, 0, 10, 10);
    EXPECT_FALSE(ownerless) << "Init failed";
}

// While one owner of a kind lives, another of that kind is false and
// leaves the element alone; once the first is gone, another makes it anew.
TEST(CppOwners, OneOwnerOfAKindAtATime)
{
    HWND owner = test_owner();
    {
        pelwick::StatusText first(owner, 10, 40, 200, 20);
        HWND window = find_status_text();
        {
            pelwick::StatusText second(owner, 0, 0, 50, 20);
            EXPECT_FALSE(second);
        }
        EXPECT_EQ(find_status_text(), window) << "the second owner touched the first's element";
        EXPECT_TRUE(first);
        pelwick::ProgressBar bar(owner, 10, 10, 200, 20);
        EXPECT_TRUE(bar) << "one of each kind";
    }
    pelwick::StatusText again(owner, 10, 40, 200, 20);
    EXPECT_TRUE(again);
}

// A move hands the element on and leaves the source owning nothing; an
// assignment removes the element the target held.
TEST(CppOwners, AMoveHandsTheElementOnAndAnAssignmentRemovesTheOneHeld)
{
    HWND owner = test_owner();
    pelwick::ProgressBar first(owner, 10, 10, 200, 20);
    HWND window = find_progress_bar();
    pelwick::ProgressBar moved(std::move(first));
    EXPECT_TRUE(moved && !first);
    EXPECT_EQ(find_progress_bar(), window);
    pelwick::ProgressBar assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(assigned && !moved);
    EXPECT_EQ(assigned.SetNumOfSteps(4), 25) << "the owner moved to drives the element";
    assigned = std::move(assigned);
    EXPECT_TRUE(assigned) << "a move to itself";
    assigned = pelwick::ProgressBar();
    EXPECT_FALSE(assigned);
    EXPECT_FALSE(find_progress_bar()) << "the element held was not removed";
    pelwick::ProgressBar made(owner, 10, 10, 200, 20);
    EXPECT_TRUE(made) << "no owner holds one any more";
}

// Texts and paths go to the wide entries with one unit more than the entry
// keeps, so that the entry itself cuts a text (never through a surrogate
// pair) and refuses a path too long; a string stops at an embedded zero.
TEST(CppOwners, StringsGoAsTheEntriesTakeThem)
{
    HWND owner = test_owner();
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::wstring drawn, opened;
    recorder.before("DrawTextW", [&](const UINT_PTR *args) { drawn = (const WCHAR *)args[1]; });
    recorder.before("CreateFileW", [&](const UINT_PTR *args) { opened = (const WCHAR *)args[0]; });
    pelwick::StatusText text(owner, 10, 40, 200, 20);
    text.Show();
    const std::wstring pair = L"\xD83D\xDE00";
    const struct {
        std::wstring given, drawn;
    } texts[] = {
        {std::wstring(300, L'a'), std::wstring(255, L'a')},
        {std::wstring(254, L'a') + pair + L"bb", std::wstring(254, L'a')},
        {std::wstring(253, L'a') + pair + L"bb", std::wstring(253, L'a') + pair},
        {std::wstring(L"ab\0cd", 5), L"ab"},
    };
    for (const auto &c : texts) {
        drawn.clear();
        text.SetText(c.given);
        EXPECT_EQ(drawn, c.drawn) << c.given.size() << " units given";
    }
    pelwick::ProgressBar bar(owner, 10, 10, 200, 20);
    std::wstring longest = L"C:\\" + std::wstring(PELWICK_PATH_MAX - 3, L'x');
    opened.clear();
    bar.SetBarImage(longest);
    EXPECT_EQ(opened, longest) << "the longest path whole";
    opened.clear();
    EXPECT_EQ(bar.SetBarImage(longest + L"y"), 0);
    EXPECT_EQ(opened, L"") << "a path too long is refused, not cut";
}

// Behind stands the billboard behind the window, owned by none; where this
// process has no billboard window, as when another stands on the desktop,
// it is false and owns nothing.
TEST(CppOwners, ABillboardBehindIsFalseWithoutABillboardOfItsOwn)
{
    HWND owner = test_owner();
    HWND another = CreateWindowExA(0, "STATIC", PELWICK_BILLBOARD_TITLE, WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, nullptr, nullptr);
    {
        pelwick::Billboard behind = pelwick::Billboard::Behind(owner, L"");
        EXPECT_FALSE(behind);
        EXPECT_FALSE(BBDisplayGetCtrlHandle());
    }
    EXPECT_TRUE(IsWindow(another)) << "the other billboard was removed";
    DestroyWindow(another);
    pelwick::Billboard behind = pelwick::Billboard::Behind(owner, L"");
    ASSERT_TRUE(behind);
    HWND window = behind.GetCtrlHandle();
    EXPECT_FALSE(GetWindow(window, GW_OWNER));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(behind.StandBehind(owner));
}

// The settings that hold without a bar and across its Init.
TEST(CppOwners, TheLibrarysSettingsAreStatic)
{
    EXPECT_TRUE(pelwick::ProgressBar::ShowOnTaskbar(false)) << "on by default";
    EXPECT_FALSE(pelwick::ProgressBar::ShowOnTaskbar(true));
    EXPECT_TRUE(pelwick::ProgressBar::ShowOnTaskbar(true));
}

} // namespace
