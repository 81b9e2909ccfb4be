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
