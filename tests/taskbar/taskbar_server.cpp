// The recording taskbar as an in-process COM server, for a real installer
// to reach through CoCreateInstance(CLSID_TaskbarList).  It writes what it
// hears to the file PELWICK_TASKBAR_LOG names; without it set it records
// nothing and answers as the platform's stub would.
#include "taskbar_recorder.h"

namespace {

TaskbarRecording recording;

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        char log[MAX_PATH];
        if (GetEnvironmentVariableA("PELWICK_TASKBAR_LOG", log, sizeof log))
            recording.logFile = log;
    }
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetClassObject(REFCLSID id, REFIID interfaceId, void **out)
{
    if (!IsEqualCLSID(id, CLSID_TaskbarList))
        return CLASS_E_CLASSNOTAVAILABLE;
    static IClassFactory *factory = taskbar_factory(&recording);
    return factory->QueryInterface(interfaceId, out);
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllCanUnloadNow()
{
    return S_FALSE;
}
