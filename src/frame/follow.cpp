#include "follow.h"
#include "../listeners/listeners.h"
#include "../util/subclass.h"

// The bar and the text.
enum { FOLLOWERS = 2 };

// A window stands in a short chain of parents; the walk ends even if not.
enum { CHAIN_LIMIT = 12 };

// An element that follows: the window it stands on, or 0, and then its
// offset from its owner's top-left corner, or its top-right one when the
// owner is mirrored; and whether the caller showed it, whatever its
// owner's window does.
struct Follower {
    ElementWindow *element; // 0: a free place
    HWND anchor;
    POINT offset;
    bool shown;
};

static Follower followers[FOLLOWERS];
static HWND heardWindows[SUBCLASS_LIMIT];
static int heardCount;

static Follower *follower_of(const ElementWindow *element)
{
    for (int i = 0; i < FOLLOWERS; i++)
        if (followers[i].element == element)
            return &followers[i];
    return 0;
}

static HWND target_of(const Follower *follower)
{
    return follower->anchor ? follower->anchor : follower->element->parent;
}

static bool of_this_thread(HWND window)
{
    return IsWindow(window) && GetWindowThreadProcessId(window, 0) == GetCurrentThreadId();
}

static void take_offset(Follower *follower)
{
    const ElementWindow *element = follower->element;
    RECT owner = {0, 0, 0, 0};
    GetWindowRect(element->parent, &owner);
    follower->offset.x =
        owner_mirrored(element) ? owner.right - (element->x + element->width) : element->x - owner.left;
    follower->offset.y = element->y - owner.top;
}

// Where the element stands now: on its anchor, or at its offset from its
// owner; it moves only when that is somewhere else.
static void place(Follower *follower)
{
    ElementWindow *element = follower->element;
    RECT target;
    if (!element->hwnd || !GetWindowRect(target_of(follower), &target))
        return;
    int x, y, width = element->width, height = element->height;
    if (follower->anchor) {
        x = target.left;
        y = target.top;
        width = target.right - target.left;
        height = target.bottom - target.top;
    } else {
        x = owner_mirrored(element) ? target.right - follower->offset.x - width
                                    : target.left + follower->offset.x;
        y = target.top + follower->offset.y;
    }
    if (x == element->x && y == element->y && width == element->width && height == element->height)
        return;
    bool resized = width != element->width || height != element->height;
    element->x = x;
    element->y = y;
    element->width = width;
    element->height = height;
    SetWindowPos(element->hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // What an element draws follows its size (the bar's fill, a text at
    // the right or centred), and a window that shrinks keeps its old
    // pixels.
    if (resized)
        element_repaint(element);
}

// The owner's window shown or hidden: the element with it, if the caller
// showed it.  An owner of another thread is not heard, and lets it show.
static bool owner_shows(const ElementWindow *element)
{
    return !of_this_thread(element->parent) || IsWindowVisible(element->parent);
}

static void show_as_owner(const Follower *follower)
{
    const ElementWindow *element = follower->element;
    bool visible = IsWindowVisible(element->hwnd) != 0;
    if (visible && !owner_shows(element)) {
        ShowWindow(element->hwnd, SW_HIDE);
    } else if (!visible && follower->shown && owner_shows(element)) {
        ShowWindow(element->hwnd, SW_SHOWNA);
        element_repaint(element);
    }
}

// The followers that stand on the window, or on a window inside it.
static bool stands_on(const Follower *follower, HWND window)
{
    if (!follower->element || !follower->element->hwnd)
        return false;
    HWND target = target_of(follower);
    return window == target || IsChild(window, target);
}

static void changed(HWND window, UINT flags)
{
    for (int i = 0; i < FOLLOWERS; i++) {
        Follower *follower = &followers[i];
        if (!stands_on(follower, window))
            continue;
        if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
            show_as_owner(follower);
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
            place(follower);
    }
}

// The owner's DPI changed: what the elements draw is drawn anew for it.
static void dpi_changed(HWND window)
{
    for (int i = 0; i < FOLLOWERS; i++)
        if (stands_on(&followers[i], window))
            element_repaint(followers[i].element);
}

static void listen_again();

// An anchor that goes leaves its element standing where it is.
static void destroyed(HWND window)
{
    for (int i = 0; i < FOLLOWERS; i++) {
        Follower *follower = &followers[i];
        if (follower->element && follower->anchor == window) {
            follower->anchor = 0;
            take_offset(follower);
        }
    }
    listen_again();
}

static void hear(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_WINDOWPOSCHANGED:
        changed(window, ((const WINDOWPOS *)lParam)->flags);
        break;
    case WM_DPICHANGED:
        dpi_changed(window);
        break;
    case WM_NCDESTROY:
        destroyed(window);
        break;
    }
}

static const UINT heardMessages[] = {WM_WINDOWPOSCHANGED, WM_DPICHANGED, WM_NCDESTROY};
static const Hearing hearing = {heardMessages, sizeof heardMessages / sizeof heardMessages[0], WM_NCDESTROY,
                                hear};

static bool in(const HWND *windows, int count, HWND window)
{
    for (int i = 0; i < count; i++)
        if (windows[i] == window)
            return true;
    return false;
}

// The target and every window it stands in, this thread's alone.
static int add_chain(HWND window, HWND *windows, int count)
{
    for (int link = 0; link < CHAIN_LIMIT && of_this_thread(window) && count < SUBCLASS_LIMIT; link++) {
        if (!in(windows, count, window))
            windows[count++] = window;
        if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
            break;
        window = GetParent(window);
    }
    return count;
}

// The windows heard become those that the followers stand in now.
static void listen_again()
{
    HWND wanted[SUBCLASS_LIMIT];
    int count = 0;
    for (int i = 0; i < FOLLOWERS; i++)
        if (followers[i].element && followers[i].element->hwnd)
            count = add_chain(target_of(&followers[i]), wanted, count);
    for (int i = 0; i < heardCount; i++)
        if (!in(wanted, count, heardWindows[i]))
            subclass_stop(heardWindows[i]);
    heardCount = 0;
    for (int i = 0; i < count; i++)
        if (subclass_listen(wanted[i], &hearing))
            heardWindows[heardCount++] = wanted[i];
}

void follow_start(ElementWindow *element)
{
    Follower *follower = follower_of(element);
    if (!follower)
        follower = follower_of(0);
    if (!follower)
        return;
    follower->element = element;
    follower->anchor = 0;
    follower->shown = false;
    take_offset(follower);
    listen_again();
}

void follow_stop(ElementWindow *element)
{
    Follower *follower = follower_of(element);
    if (!follower)
        return;
    follower->element = 0;
    listen_again();
}

LRESULT follow_show(ElementWindow *element, BOOL show)
{
    Follower *follower = follower_of(element);
    if (!element->hwnd || !follower)
        return 0;
    follower->shown = low_byte_true(show);
    LRESULT result;
    if (!follower->shown) {
        result = ShowWindow(element->hwnd, SW_HIDE);
    } else {
        if (owner_shows(element))
            ShowWindow(element->hwnd, SW_SHOWNA);
        result = element_repaint(element);
    }
    tell_shown(element->hwnd, follower->shown);
    return result;
}

static void detach_and_place(Follower *follower)
{
    bool anchored = follower->anchor != 0;
    follower->anchor = 0;
    take_offset(follower);
    element_place(follower->element);
    if (anchored)
        listen_again();
}

void follow_move(ElementWindow *element, int x, int y)
{
    Follower *follower = follower_of(element);
    if (!element->hwnd || !follower)
        return;
    element->x = x;
    element->y = y;
    detach_and_place(follower);
}

void follow_resize(ElementWindow *element, int width, int height)
{
    Follower *follower = follower_of(element);
    if (!element->hwnd || !follower)
        return;
    element->width = width;
    element->height = height;
    detach_and_place(follower);
}

bool follow_anchor(ElementWindow *element, HWND anchor)
{
    Follower *follower = follower_of(element);
    if (!element->hwnd || !follower)
        return false;
    if (anchor &&
        (!of_this_thread(anchor) || (anchor != element->parent && !IsChild(element->parent, anchor))))
        return false;
    follower->anchor = anchor;
    if (!anchor)
        take_offset(follower);
    listen_again();
    place(follower);
    return true;
}
