// The accessible object: one implementation of IAccessible that speaks for
// each element, a leaf with no children, in the element's role, saying what
// the element told it.  The objects are static and never freed; their count
// of references only tells when a slot may serve another window.  Every
// call but those of IUnknown first checks that the element is still there,
// so an object a client holds on to after UnInit answers with an error
// instead of reading what is gone.
#define CINTERFACE
#include <windows.h>
#include <oleacc.h>
#include <commctrl.h>

#include "accessible.h"
#include "../util/com.h"
#include "../util/platform.h"

typedef LRESULT(WINAPI *LresultFromObjectProcedure)(REFIID, WPARAM, LPUNKNOWN);
typedef HRESULT(WINAPI *AccessibleObjectFromWindowProcedure)(HWND, DWORD, REFIID, void **);
typedef BSTR(WINAPI *SysAllocStringProcedure)(const OLECHAR *);
typedef void(WINAPI *NotifyWinEventProcedure)(DWORD, HWND, LONG, LONG);

// Looked up once, at the first request or event: none of them is in
// Windows 95 as it ships.
static struct {
    bool lookedUp;
    LresultFromObjectProcedure lresultFromObject;
    AccessibleObjectFromWindowProcedure accessibleObjectFromWindow;
    SysAllocStringProcedure sysAllocString;
} platform;

static bool notifyLookedUp;
static NotifyWinEventProcedure notifyWinEvent;

// What an element told of what it shows, kept from the telling until it
// goes, whether or not a reader has asked for its object yet.  A progress
// stands at 0 percent, normal, not busy, until told otherwise, and a text
// is empty.
struct Told {
    HWND window; // 0: a free slot
    int percentage;
    int state;
    bool busy;
    WCHAR name[TEXT_FIELD];
};

// The bar, the text and the picture, and one more.
enum { TOLD_LIMIT = 4 };
static Told told[TOLD_LIMIT];

struct AccessibleObject {
    IAccessible face; // first, so that the interface pointer is the object's
    volatile LONG references;
    HWND window; // the element it speaks for; 0 once the element is gone
    LONG role;
    bool handedOut;
};

enum { OBJECTS = 8 };
static AccessibleObject objects[OBJECTS];

static FARPROC function_of(HMODULE module, const char *name)
{
    return module ? GetProcAddress(module, name) : 0;
}

static bool look_up()
{
    if (!platform.lookedUp) {
        platform.lookedUp = true;
        HMODULE oleacc = system_library("oleacc.dll");
        HMODULE oleaut = system_library("oleaut32.dll");
        platform.lresultFromObject =
            (LresultFromObjectProcedure)(void (*)())function_of(oleacc, "LresultFromObject");
        platform.accessibleObjectFromWindow = (AccessibleObjectFromWindowProcedure)(void (*)())function_of(
            oleacc, "AccessibleObjectFromWindow");
        platform.sysAllocString = (SysAllocStringProcedure)(void (*)())function_of(oleaut, "SysAllocString");
    }
    bool disconnects = com_functions()->disconnectObject != 0;
    return platform.lresultFromObject && platform.accessibleObjectFromWindow && platform.sysAllocString &&
           disconnects;
}

static bool same_interface(const GUID &a, const GUID &b)
{
    return !memcmp(&a, &b, sizeof(GUID));
}

static AccessibleObject *object_of(IAccessible *self)
{
    return (AccessibleObject *)self;
}

// What the window was told, made afresh where it was told nothing yet (0
// should every slot be taken); or, without make, the empty telling.
static Told *told_of(HWND window, bool make)
{
    static Told nothing;
    Told *unused = 0;
    for (int i = 0; i < TOLD_LIMIT; i++) {
        if (told[i].window == window)
            return &told[i];
        if (!unused && !told[i].window)
            unused = &told[i];
    }
    if (!make) {
        nothing.state = PBST_NORMAL;
        return &nothing;
    }
    if (unused) {
        memset(unused, 0, sizeof *unused);
        unused->window = window;
        unused->state = PBST_NORMAL;
    }
    return unused;
}

static const Told *told_to(IAccessible *self)
{
    return told_of(object_of(self)->window, false);
}

static bool alive(IAccessible *self)
{
    HWND window = object_of(self)->window;
    return window && IsWindow(window);
}

static bool is_self(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// What every property asks first: the element still there, somewhere to
// write the answer, and the object itself as the child asked about.
static HRESULT property_check(IAccessible *self, const VARIANT &child, const void *out)
{
    if (!alive(self))
        return RPC_E_DISCONNECTED;
    if (!out)
        return E_POINTER;
    return is_self(child) ? S_OK : E_INVALIDARG;
}

// The same for a text property, whose answer is cleared first, as COM
// wants of every failure.
static HRESULT text_property_check(IAccessible *self, const VARIANT &child, BSTR *out)
{
    if (out)
        *out = 0;
    return property_check(self, child, out);
}

static HRESULT wide_answer(const char *ascii, BSTR *out)
{
    WCHAR text[16];
    int i = 0;
    for (; ascii[i] && i < 15; i++)
        text[i] = (BYTE)ascii[i];
    text[i] = 0;
    *out = platform.sysAllocString(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

static HRESULT STDMETHODCALLTYPE query_interface(IAccessible *self, REFIID interfaceId, void **out)
{
    if (!out)
        return E_POINTER;
    *out = 0;
    if (!same_interface(interfaceId, IID_IUnknown) && !same_interface(interfaceId, IID_IDispatch) &&
        !same_interface(interfaceId, IID_IAccessible))
        return E_NOINTERFACE;
    *out = self;
    InterlockedIncrement(&object_of(self)->references);
    return S_OK;
}

static ULONG STDMETHODCALLTYPE add_ref(IAccessible *self)
{
    return InterlockedIncrement(&object_of(self)->references);
}

static ULONG STDMETHODCALLTYPE release(IAccessible *self)
{
    return InterlockedDecrement(&object_of(self)->references);
}

// A leaf object has no type information and takes no calls by name.
static HRESULT STDMETHODCALLTYPE get_type_info_count(IAccessible *self, UINT *count)
{
    if (!alive(self))
        return RPC_E_DISCONNECTED;
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

static HRESULT STDMETHODCALLTYPE get_type_info(IAccessible *self, UINT, LCID, ITypeInfo **out)
{
    if (out)
        *out = 0;
    return alive(self) ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

static HRESULT STDMETHODCALLTYPE get_ids_of_names(IAccessible *self, REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return alive(self) ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

static HRESULT STDMETHODCALLTYPE invoke(IAccessible *self, DISPID, REFIID, LCID, WORD, DISPPARAMS *,
                                        VARIANT *, EXCEPINFO *, UINT *)
{
    return alive(self) ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

// The window's own standard object, which the system makes.
static HRESULT STDMETHODCALLTYPE get_parent(IAccessible *self, IDispatch **parent)
{
    if (parent)
        *parent = 0;
    if (!alive(self))
        return RPC_E_DISCONNECTED;
    if (!parent)
        return E_POINTER;
    return platform.accessibleObjectFromWindow(object_of(self)->window, (DWORD)OBJID_WINDOW, IID_IDispatch,
                                               (void **)parent);
}

static HRESULT STDMETHODCALLTYPE get_child_count(IAccessible *self, LONG *count)
{
    if (!alive(self))
        return RPC_E_DISCONNECTED;
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

static HRESULT STDMETHODCALLTYPE get_child(IAccessible *self, VARIANT, IDispatch **child)
{
    if (child)
        *child = 0;
    if (!alive(self))
        return RPC_E_DISCONNECTED;
    return child ? E_INVALIDARG : E_POINTER;
}

// The status text is named by the text it shows; the bar and the picture
// have no name of their own (their titles are for finding them, not for
// reading out).
static HRESULT STDMETHODCALLTYPE get_name(IAccessible *self, VARIANT child, BSTR *name)
{
    HRESULT checked = text_property_check(self, child, name);
    if (checked != S_OK)
        return checked;
    if (object_of(self)->role != ROLE_SYSTEM_STATICTEXT)
        return S_FALSE;
    *name = platform.sysAllocString(told_to(self)->name);
    return *name ? S_OK : E_OUTOFMEMORY;
}

// The bar's value is the percentage it shows, whether or not the text is,
// and in any state; while its marquee runs it shows none.
static HRESULT STDMETHODCALLTYPE get_value(IAccessible *self, VARIANT child, BSTR *value)
{
    HRESULT checked = text_property_check(self, child, value);
    if (checked != S_OK)
        return checked;
    if (object_of(self)->role != ROLE_SYSTEM_PROGRESSBAR)
        return DISP_E_MEMBERNOTFOUND;
    if (told_to(self)->busy)
        return S_FALSE;
    char percent[16];
    wsprintfA(percent, "%d%c", told_to(self)->percentage, '%');
    return wide_answer(percent, value);
}

// The bar in the error or paused state says so; nothing else has a
// description.
static HRESULT STDMETHODCALLTYPE get_description(IAccessible *self, VARIANT child, BSTR *description)
{
    HRESULT checked = text_property_check(self, child, description);
    if (checked != S_OK)
        return checked;
    int state = told_to(self)->state;
    if (object_of(self)->role != ROLE_SYSTEM_PROGRESSBAR || (state != PBST_ERROR && state != PBST_PAUSED))
        return DISP_E_MEMBERNOTFOUND;
    return wide_answer(state == PBST_ERROR ? "Error" : "Paused", description);
}

// Help, keyboard shortcut and default action: none.
static HRESULT STDMETHODCALLTYPE no_text(IAccessible *self, VARIANT child, BSTR *text)
{
    HRESULT checked = text_property_check(self, child, text);
    return checked != S_OK ? checked : DISP_E_MEMBERNOTFOUND;
}

static HRESULT number_answer(VARIANT *out, LONG value)
{
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

static HRESULT STDMETHODCALLTYPE get_role(IAccessible *self, VARIANT child, VARIANT *role)
{
    HRESULT checked = property_check(self, child, role);
    if (checked != S_OK)
        return checked;
    return number_answer(role, object_of(self)->role);
}

static HRESULT STDMETHODCALLTYPE get_state(IAccessible *self, VARIANT child, VARIANT *state)
{
    HRESULT checked = property_check(self, child, state);
    if (checked != S_OK)
        return checked;
    LONG flags = STATE_SYSTEM_READONLY;
    if (!IsWindowVisible(object_of(self)->window))
        flags |= STATE_SYSTEM_INVISIBLE;
    if (object_of(self)->role == ROLE_SYSTEM_PROGRESSBAR && told_to(self)->busy)
        flags |= STATE_SYSTEM_BUSY;
    return number_answer(state, flags);
}

static HRESULT STDMETHODCALLTYPE get_help_topic(IAccessible *self, BSTR *file, VARIANT child, LONG *topic)
{
    HRESULT checked = text_property_check(self, child, file);
    if (checked != S_OK)
        return checked;
    if (!topic)
        return E_POINTER;
    *topic = -1;
    return DISP_E_MEMBERNOTFOUND;
}

// Focus and selection: a leaf that takes neither.
static HRESULT STDMETHODCALLTYPE no_child_variant(IAccessible *self, VARIANT *out)
{
    if (!alive(self))
        return RPC_E_DISCONNECTED;
    if (!out)
        return E_POINTER;
    out->vt = VT_EMPTY;
    return S_FALSE;
}

static HRESULT STDMETHODCALLTYPE select_child(IAccessible *self, LONG, VARIANT child)
{
    if (!alive(self))
        return RPC_E_DISCONNECTED;
    return is_self(child) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
}

static HRESULT STDMETHODCALLTYPE location(IAccessible *self, LONG *left, LONG *top, LONG *width, LONG *height,
                                          VARIANT child)
{
    HRESULT checked = property_check(self, child, left);
    if (checked != S_OK)
        return checked;
    if (!top || !width || !height)
        return E_POINTER;
    RECT rect;
    if (!GetWindowRect(object_of(self)->window, &rect))
        return RPC_E_DISCONNECTED;
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

// No children to go to; the siblings are the parent's to tell.
static HRESULT STDMETHODCALLTYPE navigate(IAccessible *self, LONG direction, VARIANT start, VARIANT *end)
{
    HRESULT checked = property_check(self, start, end);
    if (checked != S_OK)
        return checked;
    end->vt = VT_EMPTY;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
        return S_FALSE;
    return DISP_E_MEMBERNOTFOUND;
}

static HRESULT STDMETHODCALLTYPE hit_test(IAccessible *self, LONG x, LONG y, VARIANT *hit)
{
    if (!alive(self))
        return RPC_E_DISCONNECTED;
    if (!hit)
        return E_POINTER;
    RECT rect;
    POINT point = {x, y};
    if (GetWindowRect(object_of(self)->window, &rect) && PtInRect(&rect, point))
        return number_answer(hit, CHILDID_SELF);
    hit->vt = VT_EMPTY;
    return S_FALSE;
}

static HRESULT STDMETHODCALLTYPE do_default_action(IAccessible *self, VARIANT child)
{
    return select_child(self, 0, child);
}

// Setting a name or a value is long retired from the interface.
static HRESULT STDMETHODCALLTYPE put_text(IAccessible *self, VARIANT, BSTR)
{
    return alive(self) ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

static const IAccessibleVtbl methods = {
    query_interface, add_ref,           release,          get_type_info_count,
    get_type_info,   get_ids_of_names,  invoke,           get_parent,
    get_child_count, get_child,         get_name,         get_value,
    get_description, get_role,          get_state,        no_text,
    get_help_topic,  no_text,           no_child_variant, no_child_variant,
    no_text,         select_child,      location,         navigate,
    hit_test,        do_default_action, put_text,         put_text,
};

// The window's object, or a slot that no element and no client holds.
static AccessibleObject *object_for(HWND window)
{
    AccessibleObject *unused = 0;
    for (int i = 0; i < OBJECTS; i++) {
        if (objects[i].window == window)
            return &objects[i];
        if (!unused && !objects[i].window && objects[i].references == 0)
            unused = &objects[i];
    }
    return unused;
}

LRESULT accessible_answer(HWND window, LONG role, WPARAM wParam, LPARAM lParam, LRESULT passedOn)
{
    if ((LONG)lParam != OBJID_CLIENT || !look_up())
        return passedOn;
    AccessibleObject *object = object_for(window);
    if (!object)
        return passedOn;
    object->face.lpVtbl = (IAccessibleVtbl *)&methods; // never written through
    object->window = window;
    object->role = role;
    LRESULT result = platform.lresultFromObject(IID_IAccessible, wParam, (IUnknown *)&object->face);
    // Without COM on this thread nothing can be handed out: the static
    // control's answer stands, and the slot stays free.
    if (FAILED(result)) {
        if (!object->handedOut)
            object->window = 0;
        return passedOn;
    }
    object->handedOut = true;
    return result;
}

void accessible_forget(HWND window)
{
    if (!window)
        return;
    Told *gone = told_of(window, false);
    if (gone->window)
        gone->window = 0;
    for (int i = 0; i < OBJECTS; i++) {
        AccessibleObject *object = &objects[i];
        if (object->window != window)
            continue;
        object->window = 0;
        // The stubs that serve other processes go, and with them their
        // references: a client's next call fails in its own process.
        if (object->handedOut)
            com_functions()->disconnectObject((IUnknown *)&object->face, 0);
        object->handedOut = false;
    }
}

static void raise_event(DWORD event, HWND window)
{
    if (!notifyLookedUp) {
        notifyLookedUp = true;
        notifyWinEvent = (NotifyWinEventProcedure)(void (*)())system_function("user32.dll", "NotifyWinEvent");
    }
    if (notifyWinEvent && window)
        notifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF);
}

// A state that changes is heard first, and then the value, which a marquee
// that starts takes away and one that ends gives back: the percentage it
// shows then, while the one it showed last stands meanwhile.
void accessible_progress(HWND window, int percentage, int state, bool busy)
{
    Told *progress = told_of(window, true);
    if (!progress)
        return;
    bool stateChanges = state != progress->state || busy != progress->busy;
    bool valueChanges = busy != progress->busy || (!busy && percentage != progress->percentage);
    if (!busy)
        progress->percentage = percentage;
    progress->state = state;
    progress->busy = busy;
    if (stateChanges)
        raise_event(EVENT_OBJECT_STATECHANGE, window);
    if (valueChanges)
        raise_event(EVENT_OBJECT_VALUECHANGE, window);
}

void accessible_name(HWND window, const StringField *name)
{
    Told *named = told_of(window, true);
    if (named)
        field_as_wide(name, named->name, TEXT_FIELD);
    raise_event(EVENT_OBJECT_NAMECHANGE, window);
}
