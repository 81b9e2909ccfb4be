// The accessible objects' lifetime, with the library loaded and unloaded
// here by hand: a screen reader in another process holds all three objects
// while the installer removes the elements and unloads the library; where
// accessibility or COM is missing, the static control answers as it does
// without the library.
#define CINTERFACE
#include "library.h"
#include "support.h"

#include <pelwick.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

LONG role_of(HWND window)
{
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, (void **)&object)))
        return -1;
    VARIANT self, role;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VariantInit(&role);
    object->lpVtbl->get_accRole(object, self, &role);
    object->lpVtbl->Release(object);
    return role.vt == VT_I4 ? role.lVal : -1;
}

// What a plain STATIC answers for the client object.
LRESULT plain_static_answer()
{
    HWND plain =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, test_owner(), nullptr, nullptr, nullptr);
    LRESULT answer = SendMessageA(plain, WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
    DestroyWindow(plain);
    return answer;
}

TEST(Lifetime, UnInitAndFreeLibraryWhileAnotherProcessHolds)
{
    CoInitialize(nullptr);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, "PelwickReaderReady");
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, "PelwickReaderGo");
    std::string picture = temp_path("lifetime.bmp");
    write_bitmap(picture, 20, 10, 24, [](int, int) { return RGB(10, 20, 30); });
    {
        Library pelwick;
        ASSERT_TRUE(pelwick.module);
        ASSERT_EQ(pelwick.init("ProgressBarInit", test_owner(), 100, 300, 202, 24), 1);
        ASSERT_EQ(pelwick.init("StatusTextInit", test_owner(), 100, 340, 300, 20), 1);
        ASSERT_EQ(pelwick.init("BBDisplayInit", test_owner(), 0, 0, 10, 10), 1);
        pelwick.get<BOOL(WINAPI *)(const char *)>("BBDisplaySetFile")(picture.c_str());

        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION reader = {};
        char command[] = "screen_reader.exe hold PelwickReaderReady PelwickReaderGo";
        ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &reader));
        ASSERT_TRUE(
            pump_until([&] { return WaitForSingleObject(ready, 0) == WAIT_OBJECT_0; }, must_come_within))
            << "the reader never held the objects";

        pelwick.call("ProgressBarUnInit");
        pelwick.call("StatusTextUnInit");
        pelwick.call("BBDisplayUnInit");
        // A call that reached the object would read its method table there.
        FaultsWhereItStood faults(pelwick.module);
        EXPECT_TRUE(pelwick.unload()) << "the library is still loaded";

        SetEvent(go);
        bool ended = pump_until([&] { return WaitForSingleObject(reader.hProcess, 0) == WAIT_OBJECT_0; },
                                must_come_within);
        DWORD exitCode = 99;
        GetExitCodeProcess(reader.hProcess, &exitCode);
        if (!ended)
            TerminateProcess(reader.hProcess, 98);
        pump_for(100);
        CloseHandle(reader.hThread);
        CloseHandle(reader.hProcess);
        ASSERT_TRUE(ended) << "the reader did not end";
        EXPECT_EQ(exitCode, 0u) << "a call answered without an error after UnInit, or the reader failed";
        EXPECT_EQ(faults.count(), 0) << "calls reached where the library stood";
    }
    CloseHandle(ready);
    CloseHandle(go);
    DeleteFileA(picture.c_str());
    CoUninitialize();
}

// Where oleacc cannot be loaded the element has no object of its own: the
// static control answers, and a reader gets the system's standard one.
TEST(Lifetime, WithoutAccessibilityTheStaticControlAnswers)
{
    CoInitialize(nullptr);
    Library pelwick;
    ASSERT_TRUE(pelwick.module);
    {
        ImportRecorder recorder(pelwick.module);
        recorder.replace("LoadLibraryA", [](const UINT_PTR *args, UINT_PTR &result) {
            if (!strstr((const char *)args[0], "oleacc"))
                return false;
            result = 0;
            return true;
        });
        ASSERT_EQ(pelwick.init("ProgressBarInit", test_owner(), 100, 300, 202, 24), 1);
        HWND bar = find_progress_bar();
        EXPECT_EQ(SendMessageA(bar, WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT), plain_static_answer());
        EXPECT_EQ(role_of(bar), ROLE_SYSTEM_CLIENT);
        EXPECT_EQ(recorder.count("LoadLibraryA"), 3) << "oleacc, oleaut32 and ole32 were looked for";
        pelwick.call("ProgressBarUnInit");
    }
    CoUninitialize();
}

// Makes a bar and a status text on a thread of its own with COM not set up,
// and keeps them until told.  context: the library, the made and done
// events, and where to put CoGetApartmentType's result and answers.
DWORD WINAPI elements_without_com(LPVOID parameter)
{
    void **context = (void **)parameter;
    Library &library = *(Library *)context[0];
    ImmDisableIME(0);
    *(HRESULT *)context[3] = CoGetApartmentType((APTTYPE *)context[4], (APTTYPEQUALIFIER *)context[5]);
    library.init("ProgressBarInit", test_owner(), 100, 300, 202, 24);
    library.init("StatusTextInit", test_owner(), 100, 340, 300, 20);
    SetEvent((HANDLE)context[1]);
    pump_until([&] { return WaitForSingleObject((HANDLE)context[2], 0) == WAIT_OBJECT_0; }, must_come_within);
    library.call("ProgressBarUnInit");
    library.call("StatusTextUnInit");
    return 0;
}

// On a thread without COM nothing can be handed out: the static control
// answers.  (Wine's input method would set COM up on the thread that makes
// a window; it is turned off there first.)
TEST(Lifetime, ElementsOnAThreadWithoutCom)
{
    CoInitialize(nullptr);
    Library pelwick;
    ASSERT_TRUE(pelwick.module);
    HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr),
           done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    APTTYPE apartment;
    APTTYPEQUALIFIER qualifier;
    HRESULT apartmentResult = S_OK;
    void *context[] = {&pelwick, made, done, &apartmentResult, &apartment, &qualifier};
    HANDLE thread = CreateThread(nullptr, 0, elements_without_com, context, 0, nullptr);
    ASSERT_TRUE(thread);
    // Both threads handle messages while they wait: the elements' owner is
    // this thread's window.
    ASSERT_TRUE(pump_until([&] { return WaitForSingleObject(made, 0) == WAIT_OBJECT_0; }, must_come_within));
    EXPECT_EQ(apartmentResult, CO_E_NOTINITIALIZED) << "COM was set up on the element's thread after all";
    LRESULT plain = plain_static_answer();
    for (HWND window : {find_progress_bar(), find_status_text()}) {
        EXPECT_EQ(SendMessageA(window, WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT), plain);
        EXPECT_EQ(role_of(window), ROLE_SYSTEM_CLIENT);
    }
    SetEvent(done);
    EXPECT_TRUE(
        pump_until([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, must_come_within));
    CloseHandle(thread);
    CloseHandle(made);
    CloseHandle(done);
    CoUninitialize();
}

} // namespace
