/*
 * Stands in for the shell's taskbar list object and records what is asked of it. taskbar_factory
 * gives a class factory whose CreateInstance makes Taskbar objects, and all of them point to the
 * one TaskbarRecording passed in, which must outlive them. Each taskbar method beyond IUnknown's
 * hands its call to TaskbarRecording::add, which updates a model of that window's button and then
 * keeps the call in memory or appends it to a log file. Tests read the calls back with taken() and
 * the modelled button with shows().
 */
#include "taskbar_recorder.h"

#include <cstdio>

namespace {

std::string module_of(void *address)
{
    // The flags look the module up by an address inside it and leave its reference count alone, so
    // recording does not keep a library loaded. For an address in no module the name stays "?".
    HMODULE module = nullptr;
    char path[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           (LPCSTR)address, &module))
        GetModuleFileNameA(module, path, sizeof path);
    std::string name = path;
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    return name.substr(name.find_last_of("\\/") + 1);
}

// Has to be a macro: the return address must be taken in the interface method itself, where it
// lies in the calling module. Inside a helper function it would lie in this one.
#define RECORD(method, window, value, total)                                                                 \
    recording->add({module_of(__builtin_return_address(0)), method, window, value, total})

class Taskbar final : public ITaskbarList3 {
  public:
    // The count goes up here and down in the destructor, so it tells how many objects still have
    // references.
    explicit Taskbar(TaskbarRecording *recording) : recording(recording) { recording->objects++; }
    ~Taskbar() { recording->objects--; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // The SDK's identifiers, as the shell answers to them.
        bool known = IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_ITaskbarList) ||
                     IsEqualIID(id, IID_ITaskbarList2) ||
                     (IsEqualIID(id, IID_ITaskbarList3) && !recording->withoutProgress);
        // With withoutProgress set, only ITaskbarList3 is refused; the older interfaces are still
        // answered, so a caller can get an object that has no progress methods.
        if (!known)
            return E_NOINTERFACE;
        *out = static_cast<ITaskbarList3 *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the object, and its member with it, may be gone by
        // the return.
        LONG left = InterlockedDecrement(&references);
        if (!left)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE HrInit() override
    {
        // Recorded before the result is chosen, so an initialization made to fail shows up in the
        // calls too.
        RECORD("HrInit", nullptr, 0, 0);
        return recording->failingInit ? E_FAIL : S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddTab(HWND window) override
    {
        RECORD("AddTab", window, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND window) override
    {
        RECORD("DeleteTab", window, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND window) override
    {
        RECORD("ActivateTab", window, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND window) override
    {
        RECORD("SetActiveAlt", window, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND window, BOOL full) override
    {
        RECORD("MarkFullscreenWindow", window, (ULONGLONG)full, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND window, ULONGLONG completed, ULONGLONG total) override
    {
        RECORD("SetProgressValue", window, completed, total);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND window, TBPFLAG state) override
    {
        // The state travels in the value field, where add() casts it back to a TBPFLAG.
        RECORD("SetProgressState", window, state, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND tab, HWND window) override
    {
        // The call is filed under the main window, with the tab's handle as its value.
        // UnregisterTab and SetTabOrder are given no main window to file under and use the tab
        // instead.
        RECORD("RegisterTab", window, (ULONGLONG)(UINT_PTR)tab, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND tab) override
    {
        RECORD("UnregisterTab", tab, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND tab, HWND) override
    {
        RECORD("SetTabOrder", tab, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND tab, HWND window, DWORD) override
    {
        RECORD("SetTabActive", window, (ULONGLONG)(UINT_PTR)tab, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND window, UINT count, LPTHUMBBUTTON) override
    {
        // Only the number of buttons is kept, not the array.
        RECORD("ThumbBarAddButtons", window, count, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND window, UINT count, LPTHUMBBUTTON) override
    {
        RECORD("ThumbBarUpdateButtons", window, count, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND window, HIMAGELIST) override
    {
        RECORD("ThumbBarSetImageList", window, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND window, HICON, LPCWSTR) override
    {
        RECORD("SetOverlayIcon", window, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND window, LPCWSTR) override
    {
        RECORD("SetThumbnailTooltip", window, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND window, RECT *) override
    {
        RECORD("SetThumbnailClip", window, 0, 0);
        return S_OK;
    }

  private:
    TaskbarRecording *recording;
    // Starts with the creator's reference, which CreateInstance gives up once QueryInterface has
    // taken one for the caller.
    LONG references = 1;
};

class Factory : public IClassFactory {
  public:
    explicit Factory(TaskbarRecording *recording) : recording(recording) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(id, IID_IUnknown) && !IsEqualIID(id, IID_IClassFactory))
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory *>(this);
        AddRef();
        return S_OK;
    }
    // Lives as long as the program: held by COM's table or a server DLL.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // Fixed answers that never reach 0: nothing is counted and no Release deletes the factory.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID id, void **out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Taskbar *taskbar = new Taskbar(recording);
        // If the interface is known the count goes 1, 2, 1 and the caller holds the last
        // reference. If it is refused, the Release below takes it from 1 to 0 and deletes the
        // object, while out stays null.
        HRESULT result = taskbar->QueryInterface(id, out);
        taskbar->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

  private:
    TaskbarRecording *recording;
};

} // namespace

std::string taskbar_line(const TaskbarCall &call)
{
    char line[256];
    // Module, method, window, value and total, separated by spaces; a line longer than 255
    // characters is cut.
    snprintf(line, sizeof line, "%s %s %p %llu %llu", call.module.c_str(), call.method.c_str(),
             (void *)call.window, call.value, call.total);
    return line;
}

void TaskbarRecording::add(const TaskbarCall &call)
{
    // Guards the buttons, the calls and the writing of the log, so calls arriving on several
    // threads are taken one at a time.
    std::lock_guard<std::mutex> guard(lock);
    TaskbarButton &button = buttons[call.window];
    if (call.method == "SetProgressState") {
        button.state = (TBPFLAG)call.value;
    } else if (call.method == "SetProgressValue") {
        // A value turns an empty or marquee button into a normal one but leaves error and paused
        // as they are: 40 of 100 after TBPF_INDETERMINATE shows "normal 40", after TBPF_ERROR
        // "error 40".
        if (button.state == TBPF_NOPROGRESS || button.state == TBPF_INDETERMINATE)
            button.state = TBPF_NORMAL;
        button.value = call.value;
        button.total = call.total;
    }
    // Calls go to one place or the other: with a log file set, taken() has nothing to return,
    // while shows() still works.
    if (logFile.empty()) {
        calls.push_back(call);
        return;
    }
    // Opened for appending and closed again on each call, so a line can be read from the file as
    // soon as its call is recorded.
    FILE *log = fopen(logFile.c_str(), "a");
    if (log) {
        fprintf(log, "%s\n", taskbar_line(call).c_str());
        fclose(log);
    }
}

std::vector<TaskbarCall> TaskbarRecording::taken()
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<TaskbarCall> recorded;
    // The swap leaves the list empty, so each call is handed out once. The buttons are not reset.
    recorded.swap(calls);
    return recorded;
}

std::string TaskbarRecording::shows(HWND window)
{
    std::lock_guard<std::mutex> guard(lock);
    // A window not heard of before gets a fresh entry here, which is why even this reading needs
    // the lock.
    const TaskbarButton &button = buttons[window];
    // Whole percent, rounded down: 1 of 3 gives 33. A total of 0 gives 0 instead of a division by
    // zero.
    std::string percent = std::to_string(button.total ? button.value * 100 / button.total : 0);
    switch (button.state) {
    case TBPF_NOPROGRESS:
        return "nothing";
    case TBPF_INDETERMINATE:
        return "marquee";
    case TBPF_ERROR:
        return "error " + percent;
    case TBPF_PAUSED:
        return "paused " + percent;
    // Takes TBPF_NORMAL and any value that is not exactly one of the flags above.
    default:
        return "normal " + percent;
    }
}

IClassFactory *taskbar_factory(TaskbarRecording *recording)
{
    return new Factory(recording);
}
