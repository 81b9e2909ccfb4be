// The bar and the text stand over the installer's window and follow it.
// Each keeps its offset from its owner's window rectangle (from its
// top-right corner where the owner is mirrored), or stands on an anchor,
// the owner or a window inside it, through every move and resize of the
// owner, of the anchor and of every window they stand in.  They follow at
// once: the windows' own procedures hand each change on to the library
// (util/subclass.h), and the element moves before the call that moved the
// window returns.  While the owner is hidden, a shown element is hidden
// too.  The owner and its windows are heard only while an element follows
// them, and only those of the element's own thread.
#ifndef PELWICK_FOLLOW_H
#define PELWICK_FOLLOW_H

#include "element.h"

// After Init has made the window: the offset is taken, and the owner heard.
void follow_start(ElementWindow *element);
// Before UnInit destroys it: nothing is heard for it any more.
void follow_stop(ElementWindow *element);

// Shows (then repaints) or hides, as the element's Show does.  Shown while
// the owner is hidden, it shows when the owner does; the result is the
// repaint's, or the hiding's.  0 without a window.
LRESULT follow_show(ElementWindow *element, BOOL show);

// Move and Resize: the element goes there, leaves its anchor and keeps its
// offset from there on.  Nothing without a window.
void follow_move(ElementWindow *element, int x, int y);
void follow_resize(ElementWindow *element, int width, int height);

// Stands on the anchor from now on, or with 0 keeps its offset from where
// it stands.  False, changing nothing, without a window or for a window
// that is neither the owner nor inside it, or another thread's.
bool follow_anchor(ElementWindow *element, HWND anchor);

#endif
