// What the tests share: pumping messages with a deadline, owner windows,
// reading a shown window's pixels, counting threads and drawing objects,
// the import-table call recorder and bitmap fixtures.
#ifndef PELWICK_TEST_SUPPORT_H
#define PELWICK_TEST_SUPPORT_H

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Handles the calling thread's messages for the given time.
void pump_for(DWORD milliseconds);

// Handles messages until done() holds or the time is up; returns done().
bool pump_until(const std::function<bool()> &done, DWORD milliseconds);

// How long a test waits for what must come: long enough for a machine with
// many programs to a processor, well short of the run's limit.
const DWORD must_come_within = 20000;

// The program's one shown owner window at (0, 0), 640 x 480, standing for
// the installer's window.  Made once: under Wine, hiding or destroying the
// active window waits two seconds for the display, so tests keep it.
HWND test_owner();

// Another shown top-level window, filled with color and, where patch is not
// empty, with patchColor over the patch (client coordinates, which in a
// mirrored window count from its right edge), with the extended style.
HWND make_owner(int x = 0, int y = 0, int width = 640, int height = 480, COLORREF color = RGB(0, 128, 0),
                RECT patch = RECT{0, 0, 0, 0}, COLORREF patchColor = 0, DWORD extendedStyle = 0);

// The window's rectangle on the screen; all 0 for no window.
RECT rect_of(HWND window);

// A pixel of the screen, as a person sees it.
COLORREF screen_pixel(int x, int y);

// The bounding box of the pixels of a window that differ from background.
RECT ink_box(HWND window, COLORREF background);
// How many pixels of the window have the colour.
int count_colour(HWND window, COLORREF color);

// Pixels read from a window's own context (its whole area, frame included).
COLORREF window_pixel(HWND window, int x, int y);

// One row of a window's pixels, as colours.
std::vector<COLORREF> window_row(HWND window, int y, int fromX, int toX);

// How many pixels of the row, from its left end, have the colour.
int run_length(const std::vector<COLORREF> &row, COLORREF color);

// The length of the run of barColor on a row of the progress bar window,
// starting inside the frame.
int shown_bar_length(HWND bar, COLORREF barColor, int row = 2);

// The progress bar's window, found by its identity title.
HWND find_progress_bar();
HWND find_status_text();
HWND find_billboard();

// Moves the element with move(30, 40), then resizes it with resize(120,
// 30), and expects each to keep the other half of the window's rectangle.
void expect_move_keeps_size_and_resize_keeps_place(HWND window, void(WINAPI *move)(int, int),
                                                   void(WINAPI *resize)(int, int));

// A copy of the Pelwick.dll beside the program, under a name of its own
// (name.dll in the temporary folder), loaded: its records are as loaded,
// whatever this process has done with the one it links.  0 if it cannot be.
HMODULE load_fresh_copy(const std::string &name);

// Whether the address lies in the loaded Pelwick.dll's image.
bool in_library(const void *address);
// Threads of this process that started in Pelwick.dll's code (the creep
// workers): Wine may start threads of its own at any time.
int library_thread_count();

// Whether the handle still names a GDI object.
bool is_gdi_object(HGDIOBJ object);

// The process's private memory in bytes.
SIZE_T private_bytes();

// Writes a bitmap file of the given depth (1, 4, 8 or 24 bits); pixel(x, y)
// gives each pixel's colour (for 1, 4 and 8 bits the palette is a grey ramp
// and the colour's red part chooses the index).
void write_bitmap(const std::string &path, int width, int height, int bits,
                  const std::function<COLORREF(int, int)> &pixel);

// Writes the bytes to a file as they are.
void write_file(const std::string &path, const std::string &bytes);

// Moves the file's last-write time a second on, as a file written anew
// with the same bytes would have it.
void touch_file(const std::wstring &path);

std::string temp_path(const std::string &name);

// An ASCII text, such as a path the tests made, as a wide one.
std::wstring widen(const std::string &ascii);

// A copy of the bytes above 4 GB in a 64-bit process, where an address cut
// to 32 bits names another place or none (its heap and stack lie below, as
// do window handles, so they would hide such a cut); in a 32-bit process,
// wherever the system puts it.  Kept for the process's life.
void *above_4gb(const void *bytes, size_t size);
const char *above_4gb(const std::string &text);
const WCHAR *above_4gb(const std::wstring &text);

// The import-table recorder.  Patches the named imports of a loaded module
// so every call goes through a stub that records it, optionally lets a test
// replace it, and calls the real function.  While one stands, a library
// the module loads by anything but its full path in the system folder
// fails the test.  Arguments and results are pointer-sized slots, as the
// platform passes them: a 32-bit argument of a 64-bit call holds it in the
// slot's low half, and the high half is not the callee's to read.
struct RecordedCall {
    std::string name;
    std::vector<UINT_PTR> args;
    UINT_PTR result;
    DWORD thread;
};

// The name a platform function is imported by, for the recorder: the
// SDK's headers give some functions another name in one width
// (SetWindowLongPtrA is SetWindowLongA in a 32-bit program).
#define IMPORT_NAME(function) IMPORT_NAME_OF(function)
#define IMPORT_NAME_OF(function) #function

struct ImportRecorder {
    // Optional replacement: returns true and sets result to answer the call
    // itself instead of the platform.
    using Replacement = std::function<bool(const UINT_PTR *args, UINT_PTR &result)>;
    // Optional observers, called before and after the real function.
    using Before = std::function<void(const UINT_PTR *args)>;
    using After = std::function<void(const UINT_PTR *args, UINT_PTR result)>;

    explicit ImportRecorder(HMODULE module);
    ~ImportRecorder();
    void record(const char *name);
    void record_all(); // every function in the recorder's table that the module imports
    void replace(const char *name, Replacement replacement);
    // Each observer is added to those of the function, and called in the
    // order added; the number returned forgets it again.
    int before(const char *name, Before observer);
    int after(const char *name, After observer);
    void forget(int observer);

    // Whether calls are kept for calls(), names() and count(); observers
    // and replacements work either way.  Long runs keep none.
    void keep_log(bool keep);

    std::vector<RecordedCall> calls() const;
    std::vector<std::string> names() const; // names of the recorded calls, in order
    int count(const char *name) const;
    void clear();

    HMODULE module;
};

std::string join(const std::vector<std::string> &names);

// Watches from a thread of its own whether the window is ever hidden or
// ever shown while it watches.
class VisibilityWatch {
  public:
    explicit VisibilityWatch(HWND window);
    ~VisibilityWatch() { stop(); }
    void stop();
    std::atomic<bool> done{false}, sawShown{false}, sawHidden{false};
    std::thread watcher;
};

// A replacement of SystemParametersInfoA and W that answers
// SPI_GETHIGHCONTRAST, in a HIGHCONTRASTA or HIGHCONTRASTW (whose first
// two members are the same), with high contrast on or off, and leaves
// every other question to the system.  Wine cannot switch it on.
bool answer_high_contrast(bool on, const UINT_PTR *args, UINT_PTR &result);

// What the bar last painted as its percentage, as the recorder sees its
// DrawTextA calls, on whichever thread.
class PaintedPosition {
  public:
    explicit PaintedPosition(ImportRecorder &recorder);
    int position() const; // 0 before any text
    std::string text() const;
    void clear();
    // Pumps until the position stands at the value with the worker asleep
    // for good (in a wait with no end): it will not move by itself.
    bool settles_at(int position) const;
    // Whether the worker is asleep for good now; and whether it has woken
    // since the mark and gone to sleep for good again, as it does once it
    // finds nothing to do.
    bool worker_asleep() const;
    void mark();
    bool woken_and_asleep() const;

  private:
    struct Seen;
    std::shared_ptr<Seen> seen;
};

// Tracks the drawing objects a module makes and releases, through a recorder:
// every object made must be deleted, and not while still selected into the
// context it was selected into.
// A context must be given back holding the pen, brush and font it held when
// it was taken.  Every file the module opens must be closed.
struct ObjectLedger {
    explicit ObjectLedger(ImportRecorder &recorder);
    ~ObjectLedger();
    ObjectLedger(const ObjectLedger &) = delete;
    ObjectLedger &operator=(const ObjectLedger &) = delete;
    int made = 0;
    int deleted = 0;
    int deletedWhileSelected = 0;
    int contextsTaken = 0;
    int contextsGiven = 0;
    int contextsNotRestored = 0;
    int filesOpened = 0;
    std::vector<UINT_PTR> live;      // made and not yet deleted
    std::vector<UINT_PTR> openFiles; // opened and not yet closed
    std::string report() const;
    // Expects, as test assertions, that nothing made is alive, nothing was
    // deleted while selected, and every context went back as it came.
    void expect_all_released() const;

  private:
    struct Context {
        HDC dc;
        HGDIOBJ pen, brush, font;
    };
    std::vector<Context> contexts;
    ImportRecorder &recorder;
    std::vector<int> observers;
    void take(HDC dc);
    void give(HDC dc);
};

#endif
