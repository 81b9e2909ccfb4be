/* A library of the tests' own, copied under the name of every system
 * library the DLL loads at run time: loaded, it leaves a mark, a file in
 * the folder PELWICK_PLANTED_MARKS names that holds the path it was loaded
 * from.  It has no entry of its own beside its start. */
#include <windows.h>

BOOL WINAPI PlantedEntry(HINSTANCE self, DWORD reason, LPVOID reserved)
{
    char folder[MAX_PATH], path[MAX_PATH], mark[2 * MAX_PATH + 32];
    DWORD length, written;
    HANDLE file;
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH || !GetEnvironmentVariableA("PELWICK_PLANTED_MARKS", folder, MAX_PATH))
        return TRUE;
    length = GetModuleFileNameA(self, path, MAX_PATH);
    wsprintfA(mark, "%s\\%lu-%lx.mark", folder, GetCurrentProcessId(), (DWORD)(DWORD_PTR)self);
    file = CreateFileA(mark, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, path, length, &written, NULL);
        CloseHandle(file);
    }
    return TRUE;
}
