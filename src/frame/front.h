// The elements that stand in front of the billboard.  The bar and the text
// take their places when they are made, and the billboard brings them
// forward, freshly painted, whenever it paints or takes a new picture; it
// knows them by nothing else.
#ifndef PELWICK_FRONT_H
#define PELWICK_FRONT_H

#include "element.h"

// In the order they come forward: the text stands in front of the bar.
enum FrontPlace { FRONT_BAR, FRONT_TEXT, FRONT_PLACES };

void front_take(FrontPlace place, const ElementWindow *element);

// Each element that has a window goes to the top of the stacking order,
// without taking the activation or the keys from the installer, and is
// painted, the bar first.
void front_bring_forward();

// The window to the top of the stacking order, and of the screen, without
// taking the activation, with the elements it owns over it.
void front_raise(HWND window);

#endif
