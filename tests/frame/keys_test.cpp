// The person at the machine keeps the installer's keys: whatever the
// elements do, and after each is removed, the installer's window stays the
// active and the foreground one, its edit field keeps the focus, and a key
// typed reaches the field.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The field belongs to this process, so GetWindowTextA asks it by message and gets what was typed
// into it. The buffer starts empty, so a failed call reads as no text; anything past 255
// characters is cut.
std::string text_of(HWND window)
{
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Types the letter as a person would, through the system's input.
void type(char letter)
{
    INPUT keys[2] = {};
    for (INPUT &key : keys) {
        key.type = INPUT_KEYBOARD;
        // The virtual key of a letter is its capital's code: 'a' is sent as 0x41 and, with no
        // Shift down, arrives as a small letter.
        key.ki.wVk = (WORD)toupper(letter);
    }
    // The second entry lets the key go; without it the key would stay down for the letters that
    // follow.
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

TEST(Keys, TheInstallerKeepsItsKeysWhateverTheElementsDo)
{
    HWND host = CreateWindowExA(0, "STATIC", "installer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500,
                                400, nullptr, nullptr, nullptr, nullptr);
    HWND field = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 20, 20, 300, 24, host,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(host && field);
    SetForegroundWindow(host);
    SetFocus(field);
    // The starting state must hold before the first case, or a later failure could not be laid to
    // an element.
    ASSERT_TRUE(
        pump_until([&] { return GetForegroundWindow() == host && GetFocus() == field; }, must_come_within));

    // The sizes differ, so each change of picture also resizes the billboard.
    std::string first = temp_path("keys-first.bmp"), second = temp_path("keys-second.bmp");
    write_bitmap(first, 120, 80, 24, [](int, int) { return RGB(0, 0, 200); });
    write_bitmap(second, 140, 90, 24, [](int, int) { return RGB(0, 200, 0); });
    ASSERT_EQ(BBDisplayInit(host, 0, 0, 0, 0), 1);
    BBDisplaySetFile(first.c_str());
    BBDisplayShow(TRUE);
    ASSERT_EQ(ProgressBarInit(host, 120, 300, 300, 20), 1);
    ProgressBarSetNumOfSteps(4);
    ProgressBarShow(TRUE);
    ASSERT_EQ(StatusTextInit(host, 120, 330, 300, 20), 1);
    StatusTextShow(TRUE);
    HWND billboard = BBDisplayGetCtrlHandle();

    // The cases run in this order on the same elements, each on what the last one left: the
    // removals come last because the others need their windows, and billboard is a handle taken
    // only once.
    const struct {
        const char *name;
        std::function<void()> make;
    } cases[] = {
        {"BBDisplaySetFile", [&] { BBDisplaySetFile(second.c_str()); }},
        {"WM_BBDISPLAY_SETFILE",
         [&] { SendMessageA(billboard, WM_BBDISPLAY_SETFILE, 0, (LPARAM)first.c_str()); }},
        {"a painting of the billboard's frame",
         [&] { RedrawWindow(billboard, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); }},
        {"BBDisplayRepaint", [] { BBDisplayRepaint(); }},
        {"a step", [] { ProgressBarNextStep(); }},
        {"a text change", [] { StatusTextSetText("Copying files..."); }},
        {"ProgressBarUnInit", [] { ProgressBarUnInit(); }},
        {"StatusTextUnInit", [] { StatusTextUnInit(); }},
        {"BBDisplayUnInit", [] { BBDisplayUnInit(); }},
    };
    std::string typed;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        pump_for(0);
        EXPECT_EQ(GetForegroundWindow(), host) << "the foreground went elsewhere";
        EXPECT_EQ(GetActiveWindow(), host) << "the installer is no longer active";
        EXPECT_EQ(GetFocus(), field) << "the field lost the focus";
        // Leaving the loop, not the test, still deletes the two files below.
        if (GetFocus() != field)
            break; // no key could reach it
        // Each case adds the next letter, 'a' for the first and "abcdefghi" after the ninth, so a
        // key lost or doubled shows in the comparison of the whole text.
        typed += (char)('a' + typed.size());
        type(typed.back());
        EXPECT_TRUE(pump_until([&] { return text_of(field) == typed; }, must_come_within))
            << "the field holds \"" << text_of(field) << "\", not \"" << typed << "\"";
    }
    DeleteFileA(first.c_str());
    DeleteFileA(second.c_str());
}

} // namespace
