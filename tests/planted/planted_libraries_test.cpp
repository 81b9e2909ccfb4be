// Run by planted_test.sh, with a library of the tests' own planted beside
// this program and in its current folder under every name the DLL loads at
// run time, and Wine told to prefer those copies.  Every path that loads a
// library is driven: pictures in each format through each entry, a screen
// reader's request on each element, and the bar on a thread with COM (the
// taskbar).  No planted copy may run, and everything must still work.
//
// Windows keeps ole32 and oleaut32 among its known DLLs, which no folder can
// stand in for, and the system's own libraries import them.  Wine keeps no
// such list: the imports of the system's oleacc would take the planted
// copies, whoever loaded it.  So they are loaded from the system folder
// before anything else, as Windows has them; that a bare name is never used
// for them either the import-table recorder checks.
#define CINTERFACE
#include "fixtures.h"
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>
#include <oleacc.h>
#include <shobjidl.h>

#include <cstdlib>

namespace {

std::string marks_folder()
{
    const char *folder = getenv("PELWICK_PLANTED_MARKS");
    return folder ? folder : "";
}

// What the planted copies have left: the paths they were loaded from.
std::vector<std::string> marks()
{
    std::vector<std::string> found;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((marks_folder() + "\\*.mark").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        std::string mark = marks_folder() + "\\" + entry.cFileName;
        found.push_back(read_whole_file(mark));
        DeleteFileA(mark.c_str());
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return found;
}

std::string joined(const std::vector<std::string> &paths)
{
    std::string text;
    for (const std::string &path : paths)
        text += " " + path;
    return text;
}

HMODULE from_system_folder(const char *name)
{
    char path[MAX_PATH];
    GetSystemDirectoryA(path, MAX_PATH);
    return LoadLibraryA((std::string(path) + "\\" + name).c_str());
}

template <typename Function> Function function(HMODULE module, const char *name)
{
    return (Function)(void (*)())GetProcAddress(module, name);
}

bool on_9x()
{
    return getenv("PELWICK_EXPECT_9X") != nullptr;
}

struct PlantedLibraries : testing::Test {
    static void SetUpTestSuite()
    {
        ole32 = from_system_folder("ole32.dll");
        from_system_folder("oleaut32.dll");
        ASSERT_TRUE(ole32);
        ASSERT_FALSE(marks_folder().empty()) << "run by planted_test.sh";
        function<HRESULT(WINAPI *)(LPVOID, DWORD)>(ole32, "CoInitializeEx")(nullptr,
                                                                            COINIT_APARTMENTTHREADED);
    }
    static HMODULE ole32;
};
HMODULE PlantedLibraries::ole32;

// The rig itself: a bare name takes the planted copy, so the test can see
// one load.  (Run first, before the DLL has loaded the system's copy, which
// a bare name would then find by its name alone.)
TEST_F(PlantedLibraries, ABareNameTakesAPlantedCopy)
{
    for (const char *name : {"windowscodecs.dll", "oleacc.dll"}) {
        HMODULE planted = LoadLibraryA(name);
        std::vector<std::string> left = marks();
        EXPECT_EQ(left.size(), 1u) << name << " by its bare name:" << joined(left);
        if (planted)
            FreeLibrary(planted);
    }
}

// Whether the picture is to load: always on the NT family, through the
// imaging component; on the 9x family the platform's own loader decides.
bool loads(const std::string &path)
{
    if (!on_9x())
        return true;
    HANDLE bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (bitmap)
        DeleteObject(bitmap);
    return bitmap != nullptr;
}

// The pictures and the billboard's window size; where the tiles did not
// load, the bar and the background stand black.
void show_pictures()
{
    const char *names[] = {"png-rgb8.png", "jpeg-baseline.jpg", "gif-transparent.gif"};
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    BBDisplayShow(TRUE);
    HWND billboard = BBDisplayGetCtrlHandle();
    ASSERT_EQ(ProgressBarInit(test_owner(), 50, 400, 202, 20), 1);
    ProgressBarShowPercentText(FALSE);
    ProgressBarShow(TRUE);
    HWND bar = find_progress_bar();
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const PictureFixture &fixture = picture_fixture(name);
        std::string path = fixture.path();
        std::wstring widePath(path.begin(), path.end());
        bool decoded = loads(path);
        int width = 0, height = 0, depth = 0;
        EXPECT_EQ(GetBitmapInfo(path.c_str(), &width, &height, &depth), decoded ? 1 : 0);
        EXPECT_EQ(GetBitmapInfoW(widePath.c_str(), &width, &height, &depth), decoded ? 1 : 0);
        if (decoded) {
            EXPECT_EQ(width, fixture.width);
        }

        auto shown_width = [&] {
            RECT rect;
            GetWindowRect(billboard, &rect);
            return rect.right - rect.left;
        };
        struct {
            const char *entry;
            std::function<void()> show;
        } entries[] = {
            {"BBDisplaySetFile", [&] { BBDisplaySetFile(path.c_str()); }},
            {"BBDisplaySetFileW", [&] { BBDisplaySetFileW(widePath.c_str()); }},
            {"WM_BBDISPLAY_SETFILE",
             [&] { SendMessageA(billboard, WM_BBDISPLAY_SETFILE, 0, (LPARAM)path.c_str()); }},
            {"WM_BBDISPLAY_SETFILEW",
             [&] { SendMessageA(billboard, WM_BBDISPLAY_SETFILEW, 0, (LPARAM)widePath.c_str()); }},
        };
        for (auto &entry : entries) {
            BBDisplaySetFile((picture_folder() + "tile-16x16.bmp").c_str());
            entry.show();
            if (decoded) {
                EXPECT_EQ(shown_width(), fixture.width) << entry.entry;
            }
        }

        for (bool wide : {false, true}) {
            ProgressBarSetPosition(100);
            wide ? ProgressBarSetBarImageW(widePath.c_str()) : ProgressBarSetBarImage(path.c_str());
            pump_for(10);
            EXPECT_EQ(window_pixel(bar, 5, 5) != RGB(0, 0, 0), decoded) << "the bar's tile, wide " << wide;
            ProgressBarSetPosition(0);
            wide ? ProgressBarSetBkgdImageW(widePath.c_str()) : ProgressBarSetBkgdImage(path.c_str());
            pump_for(10);
            EXPECT_EQ(window_pixel(bar, 5, 5) != RGB(0, 0, 0), decoded)
                << "the background's tile, wide " << wide;
        }
    }
    ProgressBarUnInit();
    BBDisplayUnInit();
}

// Each element's object, as a screen reader asks for it and then reads it
// with the system's oleacc (loaded here only once the DLL has asked for it).
void read_elements()
{
    ASSERT_EQ(ProgressBarInit(test_owner(), 50, 400, 202, 20), 1);
    ASSERT_EQ(StatusTextInit(test_owner(), 50, 430, 202, 20), 1);
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    struct {
        HWND window;
        LONG role;
    } elements[] = {{find_progress_bar(), ROLE_SYSTEM_PROGRESSBAR},
                    {find_status_text(), ROLE_SYSTEM_STATICTEXT},
                    {BBDisplayGetCtrlHandle(), ROLE_SYSTEM_GRAPHIC}};
    for (auto &element : elements) {
        LRESULT answer = SendMessageA(element.window, WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
        ASSERT_GT(answer, 0) << "the element's own object is handed out";
        HMODULE oleacc = from_system_folder("oleacc.dll");
        auto objectFromLresult =
            function<HRESULT(WINAPI *)(LRESULT, REFIID, WPARAM, void **)>(oleacc, "ObjectFromLresult");
        IAccessible *object = nullptr;
        ASSERT_EQ(objectFromLresult(answer, IID_IAccessible, 0, (void **)&object), S_OK);
        VARIANT self, role;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        EXPECT_EQ(object->lpVtbl->get_accRole(object, self, &role), S_OK);
        EXPECT_EQ(role.lVal, element.role);
        object->lpVtbl->Release(object);
        FreeLibrary(oleacc);
    }
    BBDisplayUnInit();
    StatusTextUnInit();
    ProgressBarUnInit();
}

TEST_F(PlantedLibraries, NoneRunsAndEverythingWorks)
{
    marks();
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll")); // fails any load by a bare name
    HRESULT taskbarMade = E_FAIL;
    recorder.after("CoCreateInstance", [&](const UINT_PTR *args, UINT_PTR result) {
        if (IsEqualCLSID(*(const CLSID *)args[0], CLSID_TaskbarList))
            taskbarMade = (HRESULT)result;
    });
    show_pictures();
    EXPECT_EQ(joined(marks()), "") << "a planted copy ran for a picture";
    read_elements();
    EXPECT_EQ(joined(marks()), "") << "a planted copy ran for a screen reader";
    EXPECT_EQ(taskbarMade, S_OK) << "the bar on this thread, which has COM, showed on the taskbar";
    EXPECT_EQ(joined(marks()), "") << "a planted copy ran for the taskbar";
}

} // namespace
