#include "lifetime.h"
#include "follow.h"
#include "front.h"
#include "../listeners/listeners.h"

// Tool windows: an element owned by the desktop has no owner of its own,
// and the taskbar would give it a button bearing its identity title.
static bool create(ElementWindow *element, const ElementKind &kind)
{
    if (!element->parent)
        return false;
    element->hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, elementClass, kind.title, kind.style, element->x,
                                    element->y, element->width, element->height, element->parent, 0, 0, 0);
    return element->hwnd != 0;
}

static bool subclass(ElementWindow *element, WNDPROC procedure)
{
    element->oldWndProc = (WNDPROC)SetWindowLongPtrA(element->hwnd, GWLP_WNDPROC, (LONG_PTR)procedure);
    if (element->oldWndProc)
        return true;
    DestroyWindow(element->hwnd);
    element->hwnd = 0;
    return false;
}

bool element_open(ElementWindow *element, const ElementKind &kind)
{
    if (!create(element, kind) || !subclass(element, kind.procedure))
        return false;
    if (kind.frontPlace != NO_FRONT_PLACE) {
        front_take((FrontPlace)kind.frontPlace, element);
        follow_start(element);
    }
    return true;
}

BOOL element_close(ElementWindow *element)
{
    HWND window = element->hwnd;
    if (!window)
        return 0;
    follow_stop(element);
    tell_gone(window);
    ShowWindow(window, SW_HIDE);
    BOOL destroyed = DestroyWindow(window);
    element->hwnd = 0;
    return destroyed;
}
