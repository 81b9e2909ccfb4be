// What screen readers meet: each element's own accessible object, handed
// out for WM_GETOBJECT, and the events that tell them it changed.  Active
// Accessibility and COM are looked up at run time; where they are missing,
// or COM is not set up on the element's thread, the static control answers
// as it would without us.
#ifndef PELWICK_ACCESSIBLE_H
#define PELWICK_ACCESSIBLE_H

#include <windows.h>

enum AccessibleKind { ACCESSIBLE_BAR, ACCESSIBLE_TEXT, ACCESSIBLE_PICTURE };

// The answer to WM_GETOBJECT, given the static control's own answer: for
// the client object, the element's object when it can be handed out.
LRESULT accessible_answer(HWND window, AccessibleKind kind, WPARAM wParam, LPARAM lParam, LRESULT passedOn);

// At UnInit, before the window goes: the element's object is cut from its
// clients in other processes and answers every call with an error from
// then on.
void accessible_forget(HWND window);

// EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_NAMECHANGE and the rest, for the
// window's client object.
void accessible_event(DWORD event, HWND window);

#endif
