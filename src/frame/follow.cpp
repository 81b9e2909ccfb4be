#include "follow.h"
#include "../util/subclass.h"

// The bar and the text.
enum { FOLLOWERS = 2 };

// A window stands in a short chain of parents; the walk ends even if not.
enum { CHAIN_LIMIT = 12 };

static ElementWindow *followers[FOLLOWERS];
static HWND heardWindows[SUBCLASS_LIMIT];
static int heardCount;

static HWND target_of(const ElementWindow *element)
{
    return element->anchor ? element->anchor : element->parent;
}

static bool of_this_thread(HWND window)
{
    return IsWindow(window) && GetWindowThreadProcessId(window, 0) == GetCurrentThreadId();
}

static void take_offset(ElementWindow *element)
{
    RECT owner = {0, 0, 0, 0};
    GetWindowRect(element->parent, &owner);
    element->offset.x =
        owner_mirrored(element) ? owner.right - (element->x + element->width) : element->x - owner.left;
    element->offset.y = element->y - owner.top;
}

// Where the element stands now: on its anchor, or at its offset from its
// owner; it moves only when that is somewhere else.
static void place(ElementWindow *element)
{
    RECT target;
    if (!element->hwnd || !GetWindowRect(target_of(element), &target))
        return;
    int x, y, width = element->width, height = element->height;
    if (element->anchor) {
        x = target.left;
        y = target.top;
        width = target.right - target.left;
        height = target.bottom - target.top;
    } else {
        x = owner_mirrored(element) ? target.right - element->offset.x - width
                                    : target.left + element->offset.x;
        y = target.top + element->offset.y;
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

static void show_as_owner(const ElementWindow *element)
{
    bool visible = IsWindowVisible(element->hwnd) != 0;
    if (visible && !owner_shows(element)) {
        ShowWindow(element->hwnd, SW_HIDE);
    } else if (!visible && element->shown && owner_shows(element)) {
        ShowWindow(element->hwnd, SW_SHOWNA);
        element_repaint(element);
    }
}

static void changed(HWND window, UINT flags)
{
    for (int i = 0; i < FOLLOWERS; i++) {
        ElementWindow *element = followers[i];
        if (!element || !element->hwnd)
            continue;
        HWND target = target_of(element);
        if (window != target && !IsChild(window, target))
            continue;
        if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
            show_as_owner(element);
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
            place(element);
    }
}

static void listen_again();

// An anchor that goes leaves its element standing where it is.
static void destroyed(HWND window)
{
    for (int i = 0; i < FOLLOWERS; i++) {
        ElementWindow *element = followers[i];
        if (element && element->anchor == window) {
            element->anchor = 0;
            take_offset(element);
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
    case WM_NCDESTROY:
        destroyed(window);
        break;
    }
}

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
        if (followers[i] && followers[i]->hwnd)
            count = add_chain(target_of(followers[i]), wanted, count);
    for (int i = 0; i < heardCount; i++)
        if (!in(wanted, count, heardWindows[i]))
            subclass_stop(heardWindows[i]);
    heardCount = 0;
    for (int i = 0; i < count; i++)
        if (subclass_listen(wanted[i], hear))
            heardWindows[heardCount++] = wanted[i];
}

void follow_start(ElementWindow *element)
{
    int free = -1;
    for (int i = 0; i < FOLLOWERS; i++) {
        if (followers[i] == element)
            free = i;
        else if (!followers[i] && free < 0)
            free = i;
    }
    if (free < 0)
        return;
    followers[free] = element;
    element->anchor = 0;
    take_offset(element);
    listen_again();
}

void follow_stop(ElementWindow *element)
{
    for (int i = 0; i < FOLLOWERS; i++)
        if (followers[i] == element)
            followers[i] = 0;
    element->anchor = 0;
    listen_again();
}

LRESULT follow_show(ElementWindow *element, BOOL show)
{
    if (!element->hwnd)
        return 0;
    element->shown = low_byte_true(show);
    if (!element->shown)
        return ShowWindow(element->hwnd, SW_HIDE);
    if (owner_shows(element))
        ShowWindow(element->hwnd, SW_SHOWNA);
    return element_repaint(element);
}

static void detach_and_place(ElementWindow *element)
{
    bool anchored = element->anchor != 0;
    element->anchor = 0;
    take_offset(element);
    element_place(element);
    if (anchored)
        listen_again();
}

void follow_move(ElementWindow *element, int x, int y)
{
    if (!element->hwnd)
        return;
    element->x = x;
    element->y = y;
    detach_and_place(element);
}

void follow_resize(ElementWindow *element, int width, int height)
{
    if (!element->hwnd)
        return;
    element->width = width;
    element->height = height;
    detach_and_place(element);
}

bool follow_anchor(ElementWindow *element, HWND anchor)
{
    if (!element->hwnd)
        return false;
    if (anchor &&
        (!of_this_thread(anchor) || (anchor != element->parent && !IsChild(element->parent, anchor))))
        return false;
    element->anchor = anchor;
    if (!anchor)
        take_offset(element);
    listen_again();
    place(element);
    return true;
}
