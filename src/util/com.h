// ole32's functions, looked up once at their first use: COM is not in
// Windows 95 as it ships, so none of them is imported.
#ifndef PELWICK_COM_H
#define PELWICK_COM_H

#include <windows.h>

struct ComFunctions {
    HRESULT(WINAPI *initialize)(LPVOID, DWORD);
    void(WINAPI *uninitialize)();
    HRESULT(WINAPI *createInstance)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID *);
    HRESULT(WINAPI *disconnectObject)(LPUNKNOWN, DWORD);
};

// The functions found; each is 0 where ole32 lacks it.
const ComFunctions *com_functions();

// An object of the class, made in this thread's apartment, or 0 where
// there is no COM on the thread or no such class or interface.
void *com_create(const GUID &classId, const GUID &interfaceId);

#endif
