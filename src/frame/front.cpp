#include "front.h"

static const ElementWindow *places[FRONT_PLACES];

void front_take(FrontPlace place, const ElementWindow *element)
{
    places[place] = element;
}

void front_bring_forward()
{
    for (int place = 0; place < FRONT_PLACES; place++) {
        const ElementWindow *element = places[place];
        if (!element || !element->hwnd)
            continue;
        SetWindowPos(element->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        element_repaint(element);
    }
}

// A window system may put a window on top of the screen only once it is
// the topmost shown window (Wine with no window manager does, and never
// lowers one), and the elements owned by the window stand above it: they
// step aside while it comes to the top, and show over it again.
void front_raise(HWND window)
{
    bool aside[FRONT_PLACES] = {};
    for (int place = 0; place < FRONT_PLACES; place++) {
        const ElementWindow *element = places[place];
        if (element && element->hwnd && GetWindow(element->hwnd, GW_OWNER) == window &&
            IsWindowVisible(element->hwnd))
            aside[place] = ShowWindow(element->hwnd, SW_HIDE) != 0;
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (int place = 0; place < FRONT_PLACES; place++)
        if (aside[place])
            ShowWindow(places[place]->hwnd, SW_SHOWNA);
}
