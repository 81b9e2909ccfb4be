/*
 * Resolves ole32's entry points on first demand into one static table, which com_create then uses
 * to make in-process objects.
 */
#include "com.h"
#include "platform.h"

static ComFunctions functions;
static bool lookedUp;

const ComFunctions *com_functions()
{
    if (!lookedUp) {
        // Set before the load, so a failed attempt is not repeated: the table then stays zero,
        // being static, and com_create returns 0.
        lookedUp = true;
        HMODULE ole = system_library("ole32.dll");
        if (ole) {
            functions.initialize =
                (HRESULT(WINAPI *)(LPVOID, DWORD))(void (*)())GetProcAddress(ole, "CoInitializeEx");
            functions.uninitialize = (void(WINAPI *)())(void (*)())GetProcAddress(ole, "CoUninitialize");
            functions.createInstance = (HRESULT(WINAPI *)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID *))(
                void (*)())GetProcAddress(ole, "CoCreateInstance");
            functions.disconnectObject =
                (HRESULT(WINAPI *)(LPUNKNOWN, DWORD))(void (*)())GetProcAddress(ole, "CoDisconnectObject");
        }
    }
    return &functions;
}

void *com_create(const GUID &classId, const GUID &interfaceId)
{
    const ComFunctions *com = com_functions();
    void *object = 0;
    // The caller owns the reference returned and must release it.
    if (!com->createInstance ||
        FAILED(com->createInstance(classId, 0, CLSCTX_INPROC_SERVER, interfaceId, &object)))
        return 0;
    return object;
}
