/*
 * Pelwick: self-drawn installer UI elements (progress bar, status text,
 * billboard) for Windows: a 32-bit DLL for the 9x and NT families
 * (bin/Pelwick.dll) and a 64-bit one (bin/x64/Pelwick.dll), from one source.
 *
 * Every function is WINAPI (stdcall in the 32-bit DLL) with an undecorated
 * export name and a fixed ordinal (in brackets), the same in both DLLs.
 * Link against the import library of your program's width,
 * libpelwick.dll.a (MinGW) or Pelwick.lib (MSVC), in lib/ or lib/x64/, or
 * look the functions up with GetProcAddress.  pelwick.hpp has C++ owners
 * over these.
 *
 * Call everything from the thread that owns the owner window, and remove
 * every element with its UnInit function before unloading the library.
 */
#ifndef PELWICK_H
#define PELWICK_H

#include <windows.h>
#include <commctrl.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * One-byte results.  A one-byte truth value is 1 for success and 0 for
 * failure; callers test the low byte only.  (The library itself sets the
 * whole register, so a failure is a full 0 and a success a full 1.)
 */
#ifdef PELWICK_BUILDING
typedef UINT PELWICK_BYTE;
#else
typedef unsigned char PELWICK_BYTE;
#endif

/* Truth arguments (the Show functions, ProgressBarShowPercentText) read
 * their low byte only: 0x100 is false, 0x101 is true. */

/* Strings (texts and paths, by call or by message) are 8-bit ANSI in the
 * system code page, or UTF-16 through the W twins of the five entries and
 * two messages that take one.  On the NT family a wide string is drawn and
 * loaded as its own characters, whatever the code page; on the 9x family it
 * is turned into the code page (what that cannot hold may become '?') and
 * goes the ANSI way.  Whichever was set last is shown.
 *
 * Bounds: a text holds 255 bytes, or 255 UTF-16 units, and is cut there,
 * never inside a character (a double-byte or UTF-8 character of the code
 * page, or a surrogate pair).  A path holds 519 bytes or units; a wide path
 * or a GetBitmapInfo path longer than that is refused, not cut.
 *
 * A string that cannot be read as far as the library would copy it (NULL,
 * a stray address, or one that runs into memory the process may not read
 * before its terminator or the field's bound) is refused whole: the setting
 * stays as it was and the call returns 0.  Only what fits the field is ever
 * read. */
#define PELWICK_TEXT_MAX 255 /* bytes or UTF-16 units a text holds */
#define PELWICK_PATH_MAX 519 /* bytes or UTF-16 units a path holds */

/* Pictures (the billboard, the bar's and the background's tiles,
 * GetBitmapInfo): BMP, PNG (every colour type and bit depth, interlaced,
 * palette with transparency), JPEG (baseline, progressive, greyscale) and
 * GIF (its first frame, with its transparent colour), told by the file's
 * first bytes, not its name.  BMP goes to the platform's loader, on
 * every system; the others need the Windows Imaging Component (Vista on, and
 * XP with it installed): where it or COM is missing (the 9x family, 2000,
 * XP without it) they fail as a missing file does.  A thread without COM
 * gets it for the decode and loses it again after; a thread in either
 * apartment keeps it as it was.
 *
 * Transparent and half-transparent pixels show the element's own colour
 * underneath, blended as AlphaBlend blends: the billboard's background
 * colour (BBDisplaySetBkgdColor, black until set), the bar colour under the
 * bar's tile and the background colour under the background's.
 *
 * Each element keeps the picture it shows, decoded once, while the file's
 * size and last-write time stay the same; a file replaced on disk shows at
 * the next painting, and no file is held open.  UnInit frees them.  A
 * picture over 16384 pixels on a side or over 64 megapixels (67,108,864
 * pixels) is refused from its header; so is a damaged file (cut short,
 * with a wrong CRC, a broken Huffman table, no image).
 *
 * GetBitmapInfo's depth is that of the file's own pixel format:
 *   BMP                        the bitmap the platform's loader makes of it
 *                              (the display's depth)
 *   PNG greyscale              1, 2, 4, 8 or 16, its bit depth
 *   PNG palette                1, 2, 4 or 8, its bit depth
 *   PNG RGB                    24, or 48 at 16 bits a sample
 *   PNG greyscale with alpha   32, or 64 at 16 bits a sample
 *   PNG RGB with alpha         32, or 64 at 16 bits a sample
 *   JPEG                       24, or 8 for greyscale
 *   GIF                        8 */

/* What the person at the machine chose.  While the system reports high
 * contrast on, the bar and the status text paint in the system's colours
 * (COLOR_HIGHLIGHT, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHTTEXT; the
 * text's edges in COLOR_BTNSHADOW and COLOR_BTNHIGHLIGHT), with no tiles,
 * no shadow and see-through text drawn opaque; the caller's settings stay
 * and show again when it goes off, and shown elements repaint at once when
 * the system announces it.  The billboard shows its picture as it is.
 *
 * The status text of an owner that reads right to left (WS_EX_RTLREADING
 * or WS_EX_LAYOUTRTL) stands at the right, or centred with STS_CENTER, in
 * right-to-left order; the bar of a mirrored owner (WS_EX_LAYOUTRTL) fills
 * from the right; a left-to-right owner's text stands at the left, and its
 * bar fills from the left. */

/* Identity titles: every element window is a popup of class "STATIC" with
 * one of these titles, so FindWindowA finds it from anywhere. */
#define PELWICK_BILLBOARD_TITLE "{8BEE8F8D-A2E9-4ACB-A4BE-8B53A6F01218}"
#define PELWICK_PROGRESSBAR_TITLE "{ED04B2A7-98ED-42B1-9C96-5343C98208A5}"
#define PELWICK_STATUSTEXT_TITLE "{6938B0FB-3F8D-448B-8D3A-C5A54BADDD62}"

/* Private messages, handled as the matching export would.  The billboard
 * and status text messages carry a string address in lParam, so they work
 * only from a thread of the library's own process: an address sent from
 * another process is refused when nothing readable stands there in ours,
 * and otherwise read as whatever does.  The next-step message carries
 * nothing and works from anywhere.  Each returns the static control's own
 * result. */
#define WM_BBDISPLAY_SETFILE (WM_USER + 10)     /* 0x040A, lParam: path */
#define WM_BBDISPLAY_SETFILEW (WM_USER + 11)    /* 0x040B, lParam: wide path */
#define WM_PROGRESSBAR_NEXTSTEP (WM_USER + 104) /* 0x0468 */
/* The bar's state and marquee from another thread (an NSIS section, say):
 * each returns what its entry returns, not the static control's result. */
#define WM_PROGRESSBAR_SETSTATE (WM_USER + 105)   /* 0x0469, wParam: the state */
#define WM_PROGRESSBAR_SETMARQUEE (WM_USER + 106) /* 0x046A, wParam: on, lParam: the interval */
#define WM_STATUSTEXT_SETTEXT (WM_USER + 204)     /* 0x04CC, lParam: text */
#define WM_STATUSTEXT_SETTEXTW (WM_USER + 205)    /* 0x04CD, lParam: wide text */

/* Status text style bits (StatusTextSetStyle).  Of the four border bits the
 * first one set, in this order, decides. */
#define STS_BLACKFRAME 0x0001
#define STS_WHITEFRAME 0x0002
#define STS_SUNKEN 0x0004
#define STS_RAISED 0x0008
#define STS_SHADOW 0x0010
#define STS_BOLD 0x0020
#define STS_ITALIC 0x0040
#define STS_VCENTER 0x0100 /* single-line text only */
#define STS_CENTER 0x0200
#define STS_MULTILINE 0x0400
#define STS_TRANSPARENT 0x0800 /* see-through: no fill, no border */
/* See-through, drawn live: the text alone, its antialiased edges blended
 * with whatever lies beneath as it stands at every moment (the owner's new
 * pixels, the billboard), and no pause at a change.  Where the system has
 * no layered windows (the 9x family, NT 4) it is STS_TRANSPARENT. */
#define STS_LIVE 0x1000

/* The bar's states, as commctrl.h names them for the platform's own bar;
 * where an SDK names them only for Windows Vista on, they are named here. */
#ifndef PBST_NORMAL
#define PBST_NORMAL 1
#define PBST_ERROR 2
#define PBST_PAUSED 3
#endif

/* Progress bar: ordinals 1 to 17, 18 and 19 for the wide twins, and 20 to
 * 24.
 *
 * The steps are laid out over the range: stepSize = (max - min) / steps,
 * truncated.  Step k shows stepSize * k; the last step shows max - 1; the
 * creep worker raises the bar one point per interval up to one short of
 * the next step.  A step count of 0 divides as 1 (stepSize is the span),
 * and the one overflowing quotient, a span of -2147483648 over -1 steps,
 * gives -2147483648.  Paths longer than 519 bytes are cut to 519; a NULL
 * path is refused like an empty one.
 *
 * While the bar is shown, the taskbar button of the installer's window
 * shows its percentage too (Windows 7 on; elsewhere nothing shows): the
 * button of the first window up the owner's chain of owners that has
 * WS_EX_APPWINDOW, or else of the root owner.  ProgressBarShowOnTaskbar
 * (FALSE) turns that off, for a host that shows its own progress there,
 * and TRUE on again (the default); the setting holds across
 * ProgressBarInit.  COM is never set up for it: on a thread without COM
 * nothing shows.
 */
PELWICK_BYTE WINAPI ProgressBarInit(HWND parent, int x, int y, int width, int height); /* 1 */
BOOL WINAPI ProgressBarUnInit(void);                        /* 2: DestroyWindow's result */
LRESULT WINAPI ProgressBarShow(BOOL show);                  /* 3 */
LRESULT WINAPI ProgressBarRepaint(void);                    /* 4 */
LRESULT WINAPI ProgressBarSetPosition(int position);        /* 5 */
int WINAPI ProgressBarSetNumOfSteps(int steps);             /* 6: new stepSize */
int WINAPI ProgressBarSetRange(int min, int max);           /* 7: new stepSize */
int WINAPI ProgressBarStart(void);                          /* 8: steps to come, -9999 without window */
int WINAPI ProgressBarNextStep(void);                       /* 9: steps to come, -9999 without window */
COLORREF WINAPI ProgressBarSetBkgdColor(COLORREF color);    /* 10 */
COLORREF WINAPI ProgressBarSetBarColor(COLORREF color);     /* 11 */
PELWICK_BYTE WINAPI ProgressBarShowPercentText(BOOL show);  /* 12 */
void WINAPI ProgressBarResize(int width, int height);       /* 13 */
void WINAPI ProgressBarMove(int x, int y);                  /* 14 */
LRESULT WINAPI ProgressBarSetBarImage(const char *path);    /* 15: 0 for an empty path */
LRESULT WINAPI ProgressBarSetBkgdImage(const char *path);   /* 16: 0 for an empty path */
DWORD WINAPI ProgressBarSetInterval(DWORD milliseconds);    /* 17 */
LRESULT WINAPI ProgressBarSetBarImageW(const WCHAR *path);  /* 18 */
LRESULT WINAPI ProgressBarSetBkgdImageW(const WCHAR *path); /* 19 */
BOOL WINAPI ProgressBarShowOnTaskbar(BOOL show);            /* 20: the previous setting */

/* The bar says when something is wrong or waits on work of unknown length,
 * as the platform's own bar does.  In the error or paused state the filled
 * part is painted in the state's colour (ProgressBarSetStateColors; by
 * default RGB(196, 43, 28) and RGB(157, 93, 0)), with no tile, and the
 * creep stands still; steps and positions still move the bar, and the
 * normal state lets the creep go on.  The marquee, on without the bar
 * being started, sends a block a fifth of the bar wide across it, a
 * fiftieth of its width every interval (0: 30 ms), with no percentage; the
 * creep waits, and steps and positions made meanwhile show when it goes
 * off.  A change of either repaints the bar at once.  Like the colours,
 * these are kept without a window; ProgressBarInit puts the bar back to the
 * normal state with no marquee, and the state colours hold.
 *
 * The taskbar button says the same (TBPF_ERROR and TBPF_PAUSED with the
 * value, TBPF_INDETERMINATE for the marquee, error and paused winning), and
 * so do screen readers: the state in the object's description, and while
 * the marquee runs no value and STATE_SYSTEM_BUSY.  In high contrast the
 * system's colours stay in every state; a mirrored owner's marquee enters
 * from the right. */
int WINAPI ProgressBarSetState(int state); /* 21: the previous state; 0, changing nothing, for another */
PELWICK_BYTE WINAPI ProgressBarSetMarquee(BOOL on, DWORD milliseconds);         /* 22: the previous on/off */
PELWICK_BYTE WINAPI ProgressBarSetStateColors(COLORREF error, COLORREF paused); /* 23: 1 */

/* The bar and the status text follow the installer's window.  Each keeps
 * its offset from its owner's window rectangle, the owner given to its
 * Init (from the top-right corner of a mirrored owner, WS_EX_LAYOUTRTL),
 * as the owner, or a window it stands in, moves or resizes; the offset is
 * taken at Init, Move and Resize.  Anchored, it stands exactly on the
 * anchor, the owner or a window inside it (the installer's own gauge or
 * status line, shown or hidden), through every move and resize of the
 * anchor and of the windows it stands in.  Either way it moves at once,
 * before the call that moved the window returns.  While the owner is
 * hidden, a shown element is hidden too, and it shows again with the
 * owner; one shown meanwhile shows then, and one the caller hid stays
 * hidden.  The owner's windows are heard only while an element stands, and
 * only those of the thread that made it: after every UnInit the library
 * can be unloaded while the installer's window lives on.
 *
 * SetAnchor returns 1 when done and 0, changing nothing, without a window,
 * or for a window that is neither the owner nor inside it (another
 * top-level window, a popup the owner owns, the desktop), or that another
 * thread made.  SetAnchor(NULL) detaches: the element stays where it stands
 * and keeps its offset from there.  Move and Resize detach too, and so
 * does the anchor's destruction; Init starts without an anchor. */
int WINAPI ProgressBarSetAnchor(HWND anchor); /* 24 */

/* Status text: ordinals 50 to 60, 61 for the wide twin, and 62.  Texts longer
 * than 255 bytes (units) are cut to 255; a NULL text is refused. */
PELWICK_BYTE WINAPI StatusTextInit(HWND parent, int x, int y, int width, int height); /* 50 */
BOOL WINAPI StatusTextUnInit(void);                                                   /* 51 */
LRESULT WINAPI StatusTextShow(BOOL show);                                             /* 52 */
LRESULT WINAPI StatusTextRepaint(void);                                               /* 53 */
LRESULT WINAPI StatusTextSetText(const char *text);                                   /* 54 */
LRESULT WINAPI StatusTextSetBkgdColor(COLORREF color);                                /* 55 */
LRESULT WINAPI StatusTextFontColor(COLORREF color);                                   /* 56 */
LRESULT WINAPI StatusTextSetFontHeight(int height);                                   /* 57 */
LRESULT WINAPI StatusTextSetStyle(DWORD style);                                       /* 58 */
void WINAPI StatusTextResize(int width, int height);                                  /* 59 */
void WINAPI StatusTextMove(int x, int y);                                             /* 60 */
LRESULT WINAPI StatusTextSetTextW(const WCHAR *text);                                 /* 61 */
int WINAPI StatusTextSetAnchor(HWND anchor); /* 62: as ProgressBarSetAnchor */

/* Utilities: ordinals 100 and 101, and 102 for the wide twin.
 * GetBitmapInfo refuses NULL addresses and paths longer than 519 bytes
 * (units), and writes nothing when the file cannot be loaded. */
PELWICK_BYTE WINAPI GetBitmapInfo(const char *path, int *width, int *height, int *bitsPerPixel);   /* 100 */
void WINAPI DelayEx(DWORD milliseconds);                                                           /* 101 */
PELWICK_BYTE WINAPI GetBitmapInfoW(const WCHAR *path, int *width, int *height, int *bitsPerPixel); /* 102 */

/* Billboard: ordinals 150 to 156, 149 for the wide twin, and 148.  At most one
 * per desktop.  BBDisplaySetBkgdColor sets the colour that shows through
 * the picture's transparent parts (black until set); a file that does not
 * load leaves the window black, as it stands before its first picture. */
PELWICK_BYTE WINAPI BBDisplayInit(HWND parent, int x, int y, int width, int height); /* 150 */
BOOL WINAPI BBDisplayUnInit(void);                                                   /* 151 */
BOOL WINAPI BBDisplayShow(BOOL show);                                                /* 152 */
BOOL WINAPI BBDisplayRepaint(void);                                                  /* 153 */
BOOL WINAPI BBDisplaySetFile(const char *path);                                      /* 154 */
BOOL WINAPI BBDisplaySetBkgdColor(COLORREF color);                                   /* 155 */
HWND WINAPI BBDisplayGetCtrlHandle(void);                                            /* 156 */
BOOL WINAPI BBDisplaySetFileW(const WCHAR *path);                                    /* 149 */

/* The billboard behind a window rather than over it, with the bar and the
 * text over the window: the billboard goes to the bottom of the stacking
 * order, where its repaints leave it, and the window stands in front of it.
 * Make the billboard with the desktop as its owner (GetDesktopWindow()),
 * since a window's owned windows always stand in front of it.  Returns 1,
 * or 0 when this process has no billboard window (BBDisplayGetCtrlHandle is
 * 0: one that another process made stands on the desktop, say) or the
 * window is none. */
BOOL WINAPI BBDisplayStandBehind(HWND window); /* 148 */

#ifdef __cplusplus
}
#endif

#endif
