// What every element's Init and UnInit do in their middle, whatever the
// element: the window made and subclassed, taken in front and followed,
// and closed again.
#ifndef PELWICK_LIFETIME_H
#define PELWICK_LIFETIME_H

#include "element.h"

// The middle of every Init, between the record made afresh and what the
// element does with its new window: the hidden popup owned by
// element->parent, made and subclassed, and, for an element that stands
// in front, its place taken there and its owner followed.  False when there
// is no owner, or the window cannot be made or cannot take the procedure
// (it would never paint as the element): then there is no window.
bool element_open(ElementWindow *element, const ElementKind &kind);

// The middle of every UnInit: the owner followed no more, the listeners
// told that the window goes, and the window hidden and destroyed; the
// record forgets it, so no later call acts on a handle that may by then
// name another window.  DestroyWindow's result, 0 without a window.
BOOL element_close(ElementWindow *element);

#endif
