// Every string the library takes, by call and by message, at addresses it
// cannot read: refused whole, the setting kept, nothing read past the
// field's bound, and the process alive.  The messages also come from a
// second process, whose addresses mean nothing here.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

const DWORD page = 4096;

// Two read-write pages with a no-access page after them; strings are laid
// against the no-access page so that reading on faults.
struct Pages {
    Pages()
    {
        base = (char *)VirtualAlloc(nullptr, 3 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        DWORD old;
        VirtualProtect(base + 2 * page, page, PAGE_NOACCESS, &old);
    }
    ~Pages() { VirtualFree(base, 0, MEM_RELEASE); }
    char *no_access() const { return base + 2 * page; }
    // The same in UTF-16 units of 'a'; terminated, the last unit before
    // the no-access page is the terminator.
    const WCHAR *wide_running_into_no_access(int units, bool terminated = false) const
    {
        WCHAR *start = (WCHAR *)no_access() - units;
        for (int i = 0; i < units; i++)
            start[i] = L'a';
        if (terminated)
            start[units - 1] = 0;
        return start;
    }
    // length bytes of 'a' ending where the no-access page starts, with no
    // terminator.
    const char *running_into_no_access(int length) const
    {
        char *start = no_access() - length;
        memset(start, 'a', length);
        return start;
    }
    char *base;
};

struct Entry {
    const char *name;
    LRESULT (*set)(const char *);
    bool exported;          // a call, whose result is 0 when refused; a message returns the static control's
    int field;              // bytes of the field the string goes to
    const char *kept;       // what the setting holds before the unreadable string
    std::string (*shown)(); // what the element now uses
};

std::unique_ptr<ImportRecorder> recorder;
std::vector<std::string> loaded; // the paths opened or loaded, in order
std::string opened;              // the path just opened
std::vector<std::string> drawn;  // the texts DrawTextA was given

std::string shown_text()
{
    drawn.clear();
    StatusTextRepaint();
    return drawn.empty() ? "(nothing drawn)" : drawn.back();
}

std::string loaded_by(LRESULT (*repaint)(), size_t which)
{
    loaded.clear();
    repaint();
    return which < loaded.size() ? loaded[which] : "(nothing loaded)";
}

LRESULT progress_repaint()
{
    return ProgressBarRepaint();
}
LRESULT billboard_repaint()
{
    return BBDisplayRepaint();
}

LRESULT send_text(const char *text)
{
    return SendMessageA(find_status_text(), WM_STATUSTEXT_SETTEXT, 0, (LPARAM)text);
}
LRESULT send_file(const char *path)
{
    return SendMessageA(find_billboard(), WM_BBDISPLAY_SETFILE, 0, (LPARAM)path);
}
LRESULT set_bar_image(const char *path)
{
    return ProgressBarSetBarImage(path);
}
LRESULT set_bkgd_image(const char *path)
{
    return ProgressBarSetBkgdImage(path);
}
LRESULT set_file(const char *path)
{
    return BBDisplaySetFile(path);
}
LRESULT set_text(const char *text)
{
    return StatusTextSetText(text);
}

// The progress bar loads its bar image first, then its background image.
const Entry entries[] = {
    {"StatusTextSetText", set_text, true, 256, "kept text", shown_text},
    {"WM_STATUSTEXT_SETTEXT", send_text, false, 256, "kept text", shown_text},
    {"ProgressBarSetBarImage", set_bar_image, true, 520, "C:\\kept-bar.bmp",
     [] { return loaded_by(progress_repaint, 0); }},
    {"ProgressBarSetBkgdImage", set_bkgd_image, true, 520, "C:\\kept-bkgd.bmp",
     [] { return loaded_by(progress_repaint, 1); }},
    {"BBDisplaySetFile", set_file, true, 520, "C:\\kept-picture.bmp",
     [] { return loaded_by(billboard_repaint, 0); }},
    {"WM_BBDISPLAY_SETFILE", send_file, false, 520, "C:\\kept-picture.bmp",
     [] { return loaded_by(billboard_repaint, 0); }},
};

// The wide twins, shown through the wide drawing and loading functions.
struct WideEntry {
    const char *name;
    LRESULT (*set)(const WCHAR *);
    bool exported;
    int field; // units
    const WCHAR *kept;
    std::wstring (*shown)();
};

std::vector<std::wstring> wideLoaded, wideDrawn;
std::wstring wideOpened;

// The first or the last string the repaint handed on.
std::wstring handed_by(std::vector<std::wstring> &handed, LRESULT (*repaint)(), bool last)
{
    handed.clear();
    repaint();
    return handed.empty() ? L"(nothing)" : last ? handed.back() : handed.front();
}

LRESULT status_repaint()
{
    return StatusTextRepaint();
}

const WideEntry wideEntries[] = {
    {"StatusTextSetTextW", [](const WCHAR *text) { return StatusTextSetTextW(text); }, true, 256,
     L"kept text", [] { return handed_by(wideDrawn, status_repaint, true); }},
    {"WM_STATUSTEXT_SETTEXTW",
     [](const WCHAR *text) {
         return SendMessageA(find_status_text(), WM_STATUSTEXT_SETTEXTW, 0, (LPARAM)text);
     },
     false, 256, L"kept text", [] { return handed_by(wideDrawn, status_repaint, true); }},
    {"ProgressBarSetBarImageW", [](const WCHAR *path) { return ProgressBarSetBarImageW(path); }, true, 520,
     L"C:\\kept-bar.bmp", [] { return handed_by(wideLoaded, progress_repaint, false); }},
    {"ProgressBarSetBkgdImageW", [](const WCHAR *path) { return ProgressBarSetBkgdImageW(path); }, true, 520,
     L"C:\\kept-bkgd.bmp", [] { return handed_by(wideLoaded, progress_repaint, true); }},
    {"BBDisplaySetFileW", [](const WCHAR *path) { return (LRESULT)BBDisplaySetFileW(path); }, true, 520,
     L"C:\\kept-picture.bmp", [] { return handed_by(wideLoaded, billboard_repaint, true); }},
    {"WM_BBDISPLAY_SETFILEW",
     [](const WCHAR *path) { return SendMessageA(find_billboard(), WM_BBDISPLAY_SETFILEW, 0, (LPARAM)path); },
     false, 520, L"C:\\kept-picture.bmp", [] { return handed_by(wideLoaded, billboard_repaint, true); }},
};

class UnreadableStrings : public testing::Test {
  protected:
    void SetUp() override
    {
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        // A picture's file is opened to be checked, then loaded: the load
        // of the file just opened counts with the opening.
        recorder->before("CreateFileA",
                         [](const UINT_PTR *args) { loaded.push_back(opened = (const char *)args[0]); });
        recorder->before("LoadImageA", [](const UINT_PTR *args) {
            if ((const char *)args[1] != opened)
                loaded.push_back((const char *)args[1]);
            opened.clear();
        });
        recorder->before("DrawTextA", [](const UINT_PTR *args) { drawn.push_back((const char *)args[1]); });
        recorder->before("CreateFileW", [](const UINT_PTR *args) {
            wideLoaded.push_back(wideOpened = (const WCHAR *)args[0]);
        });
        recorder->before("LoadImageW", [](const UINT_PTR *args) {
            if ((const WCHAR *)args[1] != wideOpened)
                wideLoaded.push_back((const WCHAR *)args[1]);
            wideOpened.clear();
        });
        recorder->before("DrawTextW",
                         [](const UINT_PTR *args) { wideDrawn.push_back((const WCHAR *)args[1]); });
        ASSERT_EQ(ProgressBarInit(test_owner(), 20, 300, 300, 24), 1);
        ASSERT_EQ(StatusTextInit(test_owner(), 20, 340, 300, 24), 1);
        ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
        ProgressBarSetBarImage("C:\\kept-bar.bmp");
        ProgressBarSetBkgdImage("C:\\kept-bkgd.bmp");
        StatusTextSetText("kept text");
        BBDisplaySetFile("C:\\kept-picture.bmp");
    }
    void TearDown() override
    {
        BBDisplayUnInit();
        StatusTextUnInit();
        ProgressBarUnInit();
        recorder.reset();
    }
    Pages pages;
};

TEST_F(UnreadableStrings, AreRefusedAndTheSettingKept)
{
    for (const Entry &entry : entries) {
        SCOPED_TRACE(entry.name);
        struct {
            const char *label;
            const char *string;
        } cases[] = {
            {"small address", (const char *)0x10},
            {"no-access page", pages.no_access()},
            {"runs into a no-access page", pages.running_into_no_access(entry.field - 1)},
        };
        for (const auto &unreadable : cases) {
            SCOPED_TRACE(unreadable.label);
            entry.set(entry.kept);
            LRESULT result = entry.set(unreadable.string);
            if (entry.exported) {
                EXPECT_EQ(result, 0);
            }
            EXPECT_EQ(entry.shown(), entry.kept);
        }
    }
}

// A string readable for the whole field is taken, cut to the field, even
// though the byte after the field's bound could not be read.
TEST_F(UnreadableStrings, OnlyTheFieldsBytesAreRead)
{
    for (const Entry &entry : entries) {
        SCOPED_TRACE(entry.name);
        entry.set(entry.kept);
        entry.set(pages.running_into_no_access(entry.field));
        EXPECT_EQ(entry.shown(), std::string(entry.field - 1, 'a'));
    }
}

TEST_F(UnreadableStrings, WideTwinsRefuseThemAndKeepTheSetting)
{
    for (const WideEntry &entry : wideEntries) {
        SCOPED_TRACE(entry.name);
        const WCHAR *cases[] = {nullptr, (const WCHAR *)0x10, (const WCHAR *)pages.no_access(),
                                pages.wide_running_into_no_access(entry.field - 1)};
        for (const WCHAR *unreadable : cases) {
            entry.set(entry.kept);
            LRESULT result = entry.set(unreadable);
            if (entry.exported) {
                EXPECT_EQ(result, 0);
            }
            EXPECT_TRUE(entry.shown() == entry.kept);
        }
        // Readable for the whole field: a text is cut to it; a path that
        // fills it is taken, and one that runs past it refused, not cut.
        bool text = entry.field == 256;
        entry.set(entry.kept);
        entry.set(pages.wide_running_into_no_access(entry.field, !text));
        EXPECT_TRUE(entry.shown() == std::wstring(entry.field - 1, L'a'));
        if (!text) {
            entry.set(entry.kept);
            entry.set(pages.wide_running_into_no_access(entry.field));
            EXPECT_TRUE(entry.shown() == entry.kept);
        }
    }
}

// GetBitmapInfo keeps no setting: a refused path writes nothing.  A path
// too long for the field is refused too, rather than cut to another name.
TEST_F(UnreadableStrings, GetBitmapInfoRefusesThemAndWritesNothing)
{
    std::string picture = temp_path("unreadable.bmp");
    write_bitmap(picture, 7, 5, 24, [](int, int) { return RGB(1, 2, 3); });
    int width = -1, height = -1, depth = -1;
    EXPECT_EQ(GetBitmapInfo(picture.c_str(), &width, &height, &depth), 1);
    EXPECT_EQ(width, 7);
    const char *cases[] = {(const char *)0x10, pages.no_access(), pages.running_into_no_access(519),
                           pages.running_into_no_access(520)};
    for (const char *path : cases) {
        width = height = depth = -1;
        EXPECT_EQ(GetBitmapInfo(path, &width, &height, &depth), 0);
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -1);
        EXPECT_EQ(depth, -1);
    }
    DeleteFileA(picture.c_str());
}

// The sender runs in a process of its own: the addresses it sends are its
// own, or ours that we cannot read.  The installer process stays alive and
// keeps its settings, unless a sender's address happens to be readable
// here, in which case whatever lies there is taken, cut to the field.
TEST_F(UnreadableStrings, MessagesFromAnotherProcess)
{
    std::string said = temp_path("sender-said.txt");
    DeleteFileA(said.c_str());
    char command[512];
    snprintf(command, sizeof command, "string_sender.exe %s 10 %llx %llx", said.c_str(),
             (unsigned long long)(UINT_PTR)pages.no_access(),
             (unsigned long long)(UINT_PTR)pages.running_into_no_access(255));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(
        CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    bool ended = pump_until([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
                            must_come_within);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (!ended) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(ended) << "the sender did not end";
    ASSERT_EQ(exitCode, 0u) << "the sender found no window or a send timed out";

    unsigned long long address = 0;
    FILE *file = fopen(said.c_str(), "r");
    ASSERT_TRUE(file && fscanf(file, "%llx", &address) == 1) << "the sender said nothing of its string";
    fclose(file);
    DeleteFileA(said.c_str());
    const char *senders = (const char *)(UINT_PTR)address;
    std::string text = shown_text(), picture = loaded_by(billboard_repaint, 0);
    bool readable = !IsBadStringPtrA(senders, 520);
    printf("the sender's own string is %sreadable here\n", readable ? "" : "not ");
    if (readable) {
        EXPECT_EQ(text, std::string(senders).substr(0, 255));
        EXPECT_EQ(picture, std::string(senders).substr(0, 519));
    } else {
        EXPECT_EQ(text, "kept text");
        EXPECT_EQ(picture, "C:\\kept-picture.bmp");
    }
    EXPECT_TRUE(IsWindow(find_status_text()));
    EXPECT_TRUE(IsWindow(find_billboard()));
}

} // namespace
