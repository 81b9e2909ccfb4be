#include "subclass.h"
#include "platform.h"

typedef LONG_PTR(WINAPI *SetProcedure)(HWND, int, LONG_PTR);
typedef LONG_PTR(WINAPI *GetProcedure)(HWND, int);
typedef LRESULT(WINAPI *CallProcedure)(WNDPROC, HWND, UINT, WPARAM, LPARAM);
typedef BOOL(WINAPI *GetModuleHandleExProcedure)(DWORD, LPCSTR, HMODULE *);

struct Heard {
    HWND window; // 0: a free slot
    WNDPROC previous;
    const Hearing *hearing; // 0 once let go, while ours has to stay
    UINT last;
    bool wide;
};

static Heard heard[SUBCLASS_LIMIT];

// A Unicode window's procedure is put and called through the wide
// functions, so that no message is translated on its way to it; the 9x
// family has no Unicode windows.  The pointer-sized functions are named
// for the 64-bit user32 alone.
struct ProcedureFunctions {
    SetProcedure set;
    GetProcedure get;
    CallProcedure call;
};

// Filled at first use: the library runs no static initializers.
static ProcedureFunctions ansiFunctions, wideFunctions;

static const ProcedureFunctions &functions(bool wide)
{
    if (!ansiFunctions.call) {
        ansiFunctions.set = SetWindowLongPtrA;
        ansiFunctions.get = GetWindowLongPtrA;
        ansiFunctions.call = CallWindowProcA;
#ifdef _WIN64
        wideFunctions.set = (SetProcedure)(void (*)())system_function("user32.dll", "SetWindowLongPtrW");
        wideFunctions.get = (GetProcedure)(void (*)())system_function("user32.dll", "GetWindowLongPtrW");
#else
        wideFunctions.set = (SetProcedure)(void (*)())system_function("user32.dll", "SetWindowLongW");
        wideFunctions.get = (GetProcedure)(void (*)())system_function("user32.dll", "GetWindowLongW");
#endif
        wideFunctions.call = (CallProcedure)(void (*)())system_function("user32.dll", "CallWindowProcW");
    }
    return wide ? wideFunctions : ansiFunctions;
}

static Heard *find(HWND window)
{
    for (int i = 0; i < SUBCLASS_LIMIT; i++)
        if (heard[i].window == window)
            return &heard[i];
    return 0;
}

static bool asked_for(const Hearing *hearing, UINT message)
{
    for (int i = 0; i < hearing->count; i++)
        if (hearing->messages[i] == message)
            return true;
    return false;
}

// Ours stands in front of a window only while its slot holds it, and a
// window that has had its last message is sent nothing more: its slot is
// free.  Only the messages the listener asks for are told: every other
// passes at the cost of one lookup and one call.
static LRESULT hand_on(bool wide, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Heard *entry = find(window);
    if (!entry)
        return 0;
    LRESULT result = functions(wide).call(entry->previous, window, message, wParam, lParam);
    // Looked up again: the call may have stopped or started hearing.
    entry = find(window);
    if (entry && entry->hearing && asked_for(entry->hearing, message))
        entry->hearing->hear(window, message, wParam, lParam);
    if ((entry = find(window)) != 0 && message == entry->last)
        entry->window = 0;
    return result;
}

static LRESULT CALLBACK hear_ansi(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return hand_on(false, window, message, wParam, lParam);
}

static LRESULT CALLBACK hear_wide(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return hand_on(true, window, message, wParam, lParam);
}

bool subclass_listen(HWND window, const Hearing *hearing)
{
    if (!IsWindow(window) || GetWindowThreadProcessId(window, 0) != GetCurrentThreadId())
        return false;
    Heard *entry = find(window);
    if (entry) {
        entry->hearing = hearing;
        entry->last = hearing->last;
        return true;
    }
    entry = find(0);
    if (!entry)
        return false;
    bool wide = IsWindowUnicode(window) != 0;
    const ProcedureFunctions &procedure = functions(wide);
    if (!procedure.set || !procedure.get || !procedure.call)
        return false;
    WNDPROC ours = wide ? hear_wide : hear_ansi;
    WNDPROC previous = (WNDPROC)procedure.set(window, GWLP_WNDPROC, (LONG_PTR)ours);
    if (!previous)
        return false;
    entry->window = window;
    entry->previous = previous;
    entry->hearing = hearing;
    entry->last = hearing->last;
    entry->wide = wide;
    return true;
}

// GetModuleHandleEx (XP on) pins the library without loading anything;
// before it, the library loads itself again by its own full path.
static void keep_library_loaded()
{
    static bool kept;
    if (kept)
        return;
    kept = true;
    GetModuleHandleExProcedure getModuleHandleEx =
        (GetModuleHandleExProcedure)(void (*)())system_function("kernel32.dll", "GetModuleHandleExA");
    HMODULE module;
    const DWORD pin = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN;
    if (getModuleHandleEx && getModuleHandleEx(pin, (LPCSTR)(void *)hear_ansi, &module))
        return;
    char path[MAX_PATH];
    if (GetModuleFileNameA(library_module(), path, MAX_PATH))
        LoadLibraryA(path);
}

void subclass_stop(HWND window)
{
    Heard *entry = find(window);
    if (!entry || !entry->hearing)
        return;
    entry->hearing = 0;
    const ProcedureFunctions &procedure = functions(entry->wide);
    WNDPROC ours = entry->wide ? hear_wide : hear_ansi;
    if ((WNDPROC)procedure.get(window, GWLP_WNDPROC) == ours) {
        procedure.set(window, GWLP_WNDPROC, (LONG_PTR)entry->previous);
        entry->window = 0;
        return;
    }
    keep_library_loaded();
}
