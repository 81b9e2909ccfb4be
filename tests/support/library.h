// The DLL loaded by hand, for the tests of what is left once it is
// unloaded: its functions by name, and the faults where it stood.
#ifndef PELWICK_TEST_LIBRARY_H
#define PELWICK_TEST_LIBRARY_H

#include <windows.h>

#include <pelwick.h>

struct Library {
    Library() : module(LoadLibraryA("Pelwick.dll")) {}
    ~Library()
    {
        if (module)
            FreeLibrary(module);
    }
    template <typename Function> Function get(const char *name)
    {
        return (Function)(void (*)())GetProcAddress(module, name);
    }
    PELWICK_BYTE init(const char *family, HWND owner, int x, int y, int width, int height)
    {
        return get<PELWICK_BYTE(WINAPI *)(HWND, int, int, int, int)>(family)(owner, x, y, width, height);
    }
    void call(const char *name) { get<LRESULT(WINAPI *)()>(name)(); }
    // Unloads it; false if the process still holds it.
    bool unload();
    HMODULE module;
};

// Counts, from its making on, the faults in code or on data where the
// library stood: a call into it once it is gone.  Wine swallows such a
// fault inside a window procedure or a hook, and hands an error to a caller
// in another process, so only a handler of this process's own tells.
class FaultsWhereItStood {
  public:
    explicit FaultsWhereItStood(HMODULE module);
    ~FaultsWhereItStood();
    long count() const;

  private:
    void *handler;
};

#endif
