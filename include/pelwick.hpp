// Pelwick for C++ (C++17, header-only, no exceptions needed): one owning
// type for each element, which makes its element and removes it when it
// goes out of scope.
//
//   pelwick::ProgressBar bar(dialog, 100, 300, 400, 24);
//   if (bar) {
//       bar.SetNumOfSteps(5);
//       bar.Show();
//       bar.Start();
//   }
//   // ... bar.NextStep() as each phase ends; UnInit when bar goes.
//
// Each type is movable and not copyable, and false when its Init failed.
// Its members are named for the entries they call (SetNumOfSteps calls
// ProgressBarSetNumOfSteps); texts and paths are std::wstring_view and go
// to the wide twins, cut or refused where the entries cut or refuse them
// (255 units for a text, 519 for a path; a string stops at an embedded
// zero).  The types hold nothing but their ownership.
//
// The library's rules hold here too, and the types keep what they can:
//   - An element is made, used and removed on the thread that owns its
//     owner window, and that thread keeps its message loop running, so
//     that the bar creeps and the elements paint.
//   - The library has one element of each kind: while one owner of a kind
//     lives, another of that kind is false and makes nothing, so that no
//     owner removes another's element.
//   - Every element is removed before the library is unloaded: linked by
//     its import library, it stays loaded while the program runs, and an
//     owner that outlives main removes its element before that.
#ifndef PELWICK_HPP
#define PELWICK_HPP

#include <pelwick.h>

#include <string_view>
#include <utility>

namespace pelwick {

namespace detail {

// A truth the entries answer: only its low byte counts.
template <typename Result> constexpr bool truth(Result result) noexcept
{
    return (result & 0xFF) != 0;
}

// A view as the wide twins take it: zero-terminated, with one unit more
// than the entry keeps, so that the entry itself cuts or refuses what is
// longer.
template <size_t Units> struct WideString {
    explicit WideString(std::wstring_view view) noexcept
    {
        size_t length = view.size() < Units ? view.size() : Units;
        for (size_t i = 0; i < length; i++)
            units[i] = view[i];
        units[length] = 0;
    }
    const WCHAR *get() const noexcept { return units; }
    WCHAR units[Units + 1];
};

using Text = WideString<PELWICK_TEXT_MAX + 1>;
using Path = WideString<PELWICK_PATH_MAX + 1>;

// The ownership of one kind of element: at most one owner at a time.
template <typename Kind> class Element {
  public:
    Element(Element &&other) noexcept : owned(std::exchange(other.owned, false)) {}
    Element &operator=(Element &&other) noexcept
    {
        if (this != &other) {
            release();
            owned = std::exchange(other.owned, false);
        }
        return *this;
    }
    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;
    explicit operator bool() const noexcept { return owned; }

  protected:
    Element() noexcept = default;
    ~Element() { release(); }
    // Makes the element with make() unless another owner has one.
    template <typename Make> void take(Make make) noexcept
    {
        if (taken)
            return;
        owned = taken = truth(make());
    }
    void release() noexcept
    {
        if (!owned)
            return;
        Kind::remove();
        owned = taken = false;
    }

  private:
    bool owned = false;
    static inline bool taken = false;
};

} // namespace detail

class ProgressBar : public detail::Element<ProgressBar> {
  public:
    ProgressBar() noexcept = default;
    ProgressBar(HWND owner, int x, int y, int width, int height) noexcept
    {
        take([&] { return ProgressBarInit(owner, x, y, width, height); });
    }

    LRESULT Show(bool show = true) const noexcept { return ProgressBarShow(show); }
    LRESULT Repaint() const noexcept { return ProgressBarRepaint(); }
    LRESULT SetPosition(int position) const noexcept { return ProgressBarSetPosition(position); }
    int SetNumOfSteps(int steps) const noexcept { return ProgressBarSetNumOfSteps(steps); }
    int SetRange(int min, int max) const noexcept { return ProgressBarSetRange(min, max); }
    int Start() const noexcept { return ProgressBarStart(); }
    int NextStep() const noexcept { return ProgressBarNextStep(); }
    COLORREF SetBkgdColor(COLORREF color) const noexcept { return ProgressBarSetBkgdColor(color); }
    COLORREF SetBarColor(COLORREF color) const noexcept { return ProgressBarSetBarColor(color); }
    bool ShowPercentText(bool show) const noexcept { return detail::truth(ProgressBarShowPercentText(show)); }
    void Resize(int width, int height) const noexcept { ProgressBarResize(width, height); }
    void Move(int x, int y) const noexcept { ProgressBarMove(x, y); }
    LRESULT SetBarImage(std::wstring_view path) const noexcept
    {
        return ProgressBarSetBarImageW(detail::Path(path).get());
    }
    LRESULT SetBkgdImage(std::wstring_view path) const noexcept
    {
        return ProgressBarSetBkgdImageW(detail::Path(path).get());
    }
    DWORD SetInterval(DWORD milliseconds) const noexcept { return ProgressBarSetInterval(milliseconds); }
    int SetState(int state) const noexcept { return ProgressBarSetState(state); }
    bool SetMarquee(bool on, DWORD milliseconds = 0) const noexcept
    {
        return detail::truth(ProgressBarSetMarquee(on, milliseconds));
    }
    // Stands on a window inside the owner from now on; nullptr detaches.
    bool SetAnchor(HWND anchor) const noexcept { return ProgressBarSetAnchor(anchor) != 0; }
    // The library's settings, which hold without a bar and across its
    // Init: static.
    static bool ShowOnTaskbar(bool show) noexcept { return ProgressBarShowOnTaskbar(show) != 0; }
    static void SetStateColors(COLORREF error, COLORREF paused) noexcept
    {
        ProgressBarSetStateColors(error, paused);
    }

  private:
    friend class detail::Element<ProgressBar>;
    static void remove() noexcept { ProgressBarUnInit(); }
};

class StatusText : public detail::Element<StatusText> {
  public:
    StatusText() noexcept = default;
    StatusText(HWND owner, int x, int y, int width, int height) noexcept
    {
        take([&] { return StatusTextInit(owner, x, y, width, height); });
    }

    LRESULT Show(bool show = true) const noexcept { return StatusTextShow(show); }
    LRESULT Repaint() const noexcept { return StatusTextRepaint(); }
    LRESULT SetText(std::wstring_view text) const noexcept
    {
        return StatusTextSetTextW(detail::Text(text).get());
    }
    LRESULT SetBkgdColor(COLORREF color) const noexcept { return StatusTextSetBkgdColor(color); }
    LRESULT FontColor(COLORREF color) const noexcept { return StatusTextFontColor(color); }
    LRESULT SetFontHeight(int height) const noexcept { return StatusTextSetFontHeight(height); }
    LRESULT SetStyle(DWORD style) const noexcept { return StatusTextSetStyle(style); }
    void Resize(int width, int height) const noexcept { StatusTextResize(width, height); }
    void Move(int x, int y) const noexcept { StatusTextMove(x, y); }
    bool SetAnchor(HWND anchor) const noexcept { return StatusTextSetAnchor(anchor) != 0; }

  private:
    friend class detail::Element<StatusText>;
    static void remove() noexcept { StatusTextUnInit(); }
};

class Billboard : public detail::Element<Billboard> {
  public:
    Billboard() noexcept = default;
    Billboard(HWND owner, int x = 0, int y = 0, int width = 0, int height = 0) noexcept
    {
        take([&] { return BBDisplayInit(owner, x, y, width, height); });
    }

    // A billboard that shows the picture behind the window rather than over
    // it, with the bar and the text over the window: owned by the desktop,
    // since a window's owned windows always stand in front of it, shown and
    // stood behind the window.  False when this process has no billboard
    // window (none could be made, or another process's stands on the
    // desktop).
    static Billboard Behind(HWND window, std::wstring_view picture) noexcept
    {
        Billboard billboard(GetDesktopWindow());
        if (!billboard || !billboard.GetCtrlHandle())
            return Billboard();
        billboard.SetFile(picture);
        billboard.Show();
        billboard.StandBehind(window);
        return billboard;
    }

    BOOL Show(bool show = true) const noexcept { return BBDisplayShow(show); }
    BOOL Repaint() const noexcept { return BBDisplayRepaint(); }
    BOOL SetFile(std::wstring_view path) const noexcept
    {
        return BBDisplaySetFileW(detail::Path(path).get());
    }
    BOOL SetBkgdColor(COLORREF color) const noexcept { return BBDisplaySetBkgdColor(color); }
    HWND GetCtrlHandle() const noexcept { return BBDisplayGetCtrlHandle(); }
    bool StandBehind(HWND window) const noexcept { return BBDisplayStandBehind(window) != 0; }

  private:
    friend class detail::Element<Billboard>;
    static void remove() noexcept { BBDisplayUnInit(); }
};

// A picture's width, height and depth; false, with nothing written, when it
// cannot be loaded.
inline bool GetBitmapInfo(std::wstring_view path, int &width, int &height, int &bitsPerPixel) noexcept
{
    return detail::truth(GetBitmapInfoW(detail::Path(path).get(), &width, &height, &bitsPerPixel));
}

inline void DelayEx(DWORD milliseconds) noexcept
{
    ::DelayEx(milliseconds);
}

} // namespace pelwick

#endif
