#include "element.h"
#include "../listeners/listeners.h"
#include "../util/platform.h"

const char elementClass[] = "STATIC";

void element_reset(ElementWindow *element, HWND parent, int x, int y, int width, int height)
{
    element->parent = parent;
    element->hwnd = 0;
    element->x = x;
    element->y = y;
    element->width = width;
    element->height = height;
    element->oldWndProc = 0;
}

LRESULT element_repaint(const ElementWindow *element)
{
    if (!element->hwnd)
        return 0;
    return SendMessageA(element->hwnd, WM_PAINT, 0, 0);
}

void element_place(const ElementWindow *element)
{
    if (element->hwnd)
        MoveWindow(element->hwnd, element->x, element->y, element->width, element->height, TRUE);
}

typedef UINT(WINAPI *GetDpiForWindowProcedure)(HWND);

int element_dpi(const ElementWindow *element)
{
    GetDpiForWindowProcedure dpiForWindow =
        (GetDpiForWindowProcedure)(void (*)())system_function("user32.dll", "GetDpiForWindow");
    if (dpiForWindow) {
        DWORD process = 0;
        GetWindowThreadProcessId(element->parent, &process);
        UINT dpi = dpiForWindow(process == GetCurrentProcessId() ? element->parent : element->hwnd);
        if (dpi)
            return (int)dpi;
    }
    HDC screen = GetDC(0);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(0, screen);
    return dpi > 0 ? dpi : 96;
}

static LONG owner_style(const ElementWindow *element)
{
    // With no owner the style counts as 0, so both questions below are answered no.
    return element->parent ? GetWindowLongA(element->parent, GWL_EXSTYLE) : 0;
}

bool owner_reads_right_to_left(const ElementWindow *element)
{
    return (owner_style(element) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) != 0;
}

bool owner_mirrored(const ElementWindow *element)
{
    return (owner_style(element) & WS_EX_LAYOUTRTL) != 0;
}

// Painted at once, all of it: a see-through text's copy of what lies
// behind goes through BeginPaint, which draws only where the window is
// invalid.
static void paint_at_once(const ElementKind &kind, HWND window)
{
    InvalidateRect(window, 0, FALSE);
    kind.paint(window);
}

LRESULT element_procedure(const ElementWindow *element, const ElementKind &kind, HWND window, UINT message,
                          WPARAM wParam, LPARAM lParam)
{
    hear_shell(window, message);
    switch (message) {
    case WM_PAINT:
        if (kind.paint)
            kind.paint(window);
        break;
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
        UpdateWindow(window);
        break;
    case WM_SYSCOLORCHANGE:
    case WM_ENABLE:
        // The static control would paint the element blank at once.  A host
        // disables its windows while it waits (Inno Setup's Exec, a modal
        // message box), the elements among them.
        if (!kind.paint)
            break;
        paint_at_once(kind, window);
        return 0;
    case WM_SETTINGCHANGE:
        if (kind.paint && wParam == SPI_SETHIGHCONTRAST)
            paint_at_once(kind, window);
        break;
    case WM_GETOBJECT:
        return answer_object_request(window, kind.role, wParam, lParam,
                                     element_pass_on(element, window, message, wParam, lParam));
    }
    return element_pass_on(element, window, message, wParam, lParam);
}

LRESULT element_pass_on(const ElementWindow *element, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = element->oldWndProc;
    // A window can outlive its record: one that its UnInit could not
    // destroy (made by another thread) before the next Init cleared the
    // record.  Its class procedure is the one we replaced.
    if (!procedure)
        procedure = (WNDPROC)GetClassLongPtrA(window, GCLP_WNDPROC);
    return CallWindowProcA(procedure, window, message, wParam, lParam);
}
