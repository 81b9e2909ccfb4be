// What screen readers meet: each element's own accessible object, handed
// out for WM_GETOBJECT, with what the element told it it shows, and the
// events that tell readers it changed.  Active Accessibility and COM are
// looked up at run time; where they are missing, or COM is not set up on
// the element's thread, the static control answers as it would without us.
#ifndef PELWICK_ACCESSIBLE_H
#define PELWICK_ACCESSIBLE_H

#include <windows.h>

#include "../util/text.h"

// The answer to WM_GETOBJECT, given the static control's own answer and the
// element's role: for the client object, the element's object when it can
// be handed out.
LRESULT accessible_answer(HWND window, LONG role, WPARAM wParam, LPARAM lParam, LRESULT passedOn);

// The element's progress: its value is the percentage, but none while it
// is busy, and its description the state other than normal.  Readers hear
// of what changed.
void accessible_progress(HWND window, int percentage, int state, bool busy);

// The element's name, the text it shows.
void accessible_name(HWND window, const StringField *name);

// At UnInit, before the window goes: what it was told is forgotten, and the
// element's object is cut from its clients in other processes and answers
// every call with an error from then on.
void accessible_forget(HWND window);

#endif
