// The see-through text drawn live (STS_LIVE), read off the screen as a
// person sees it: what lies beneath shows where no glyph stands, the owner's
// new pixels and the billboard's too, the glyphs' cores stand in the text's
// colour and, with a compositing manager drawing the display
// (PELWICK_COMPOSITED), their edges blend with what lies beneath; the
// bitmap handed to the window premultiplied, its glyphs where the opaque
// text's stand; no pause and no hiding at a change, and a new bitmap after
// every change that can change what shows.  Where the system has no layered
// windows (without UpdateLayeredWindow, and on the 9x family as the
// wrapper's win98 run reports it, PELWICK_EXPECT_9X) the style is the
// see-through one.
#include "capture.h"
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace {

const COLORREF yellow = RGB(255, 255, 0), green = RGB(0, 128, 0), blue = RGB(30, 60, 200);
const int left = 100, top = 100, width = 240, height = 60;

bool composited()
{
    return getenv("PELWICK_COMPOSITED") != nullptr;
}

bool as_9x()
{
    return getenv("PELWICK_EXPECT_9X") != nullptr;
}

// A pixel of the bitmap handed to the window: its premultiplied colour and
// its alpha.
struct Handed {
    BYTE blue, green, red, alpha;
};

// What the library hands UpdateLayeredWindow, kept as each call hands it.
class Handing {
  public:
    explicit Handing(ImportRecorder &recorder)
    {
        recorder.before("UpdateLayeredWindow", [this](const UINT_PTR *args) {
            const SIZE *size = (const SIZE *)args[3];
            HBITMAP bitmap = (HBITMAP)GetCurrentObject((HDC)args[4], OBJ_BITMAP);
            DIBSECTION section = {};
            std::lock_guard<std::mutex> guard(lock);
            calls++;
            pixels.clear();
            if (!size || !GetObjectA(bitmap, sizeof section, &section) || !section.dsBm.bmBits)
                return;
            handedSize = *size;
            const Handed *bits = (const Handed *)section.dsBm.bmBits;
            pixels.assign(bits, bits + size->cx * size->cy);
        });
    }
    std::vector<Handed> last()
    {
        std::lock_guard<std::mutex> guard(lock);
        return pixels;
    }
    int count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return calls;
    }
    SIZE size()
    {
        std::lock_guard<std::mutex> guard(lock);
        return handedSize;
    }

  private:
    std::mutex lock;
    std::vector<Handed> pixels;
    SIZE handedSize = {0, 0};
    int calls = 0;
};

// The box of the pixels the glyphs touch: in the handed bitmap, those with
// alpha; in a window's own pixels, those not of the background.
RECT box_of(const std::vector<Handed> &pixels, int w)
{
    RECT box = {w, (LONG)(pixels.size() / w), -1, -1};
    for (size_t i = 0; i < pixels.size(); i++) {
        if (!pixels[i].alpha)
            continue;
        int x = (int)(i % w), y = (int)(i / w);
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
    return box;
}

int distance(COLORREF a, COLORREF b)
{
    return std::max({abs(GetRValue(a) - GetRValue(b)), abs(GetGValue(a) - GetGValue(b)),
                     abs(GetBValue(a) - GetBValue(b))});
}

class Live : public testing::Test {
  protected:
    void SetUp() override
    {
        owner = test_owner(); // green, at the screen's corner

        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        handing.reset(new Handing(*recorder));
        ASSERT_EQ(StatusTextInit(owner, left, top, width, height), 1);
        text = find_status_text();
        StatusTextFontColor(yellow);
        StatusTextSetFontHeight(-28);
        StatusTextSetStyle(STS_LIVE);
        StatusTextShow(TRUE);
        StatusTextSetText("Wonderful");
        pump_for(50);
    }
    void TearDown() override
    {
        StatusTextUnInit();
        handing.reset();
        recorder.reset();
        InvalidateRect(owner, nullptr, TRUE); // its own pixels again
        UpdateWindow(owner);
    }
    // The text's pixels as a person sees them: the layered window's blended
    // with what lies beneath.
    std::vector<COLORREF> under_the_text()
    {
        std::vector<BYTE> bytes = capture_screen(rect_of(text));
        std::vector<COLORREF> pixels;
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            pixels.push_back(RGB(bytes[i + 2], bytes[i + 1], bytes[i]));
        return pixels;
    }
    bool layered() { return (GetWindowLongA(text, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }
    // The text's glyphs drawn opaque on the background, then live: the
    // pixels they touch in the one and the other agree within a pixel.
    void expect_glyphs_as_opaque(DWORD style, COLORREF background)
    {
        StatusTextSetBkgdColor(background);
        StatusTextSetStyle(style);
        pump_for(30);
        RECT opaque = ink_box(text, background);
        StatusTextSetStyle(style | STS_LIVE);
        RECT live = box_of(handing->last(), width);
        for (LONG side : {opaque.left - live.left, opaque.top - live.top, opaque.right - live.right,
                          opaque.bottom - live.bottom})
            EXPECT_LE(abs(side), 1) << "opaque " << opaque.left << "," << opaque.top << "-" << opaque.right
                                    << "," << opaque.bottom << ", live " << live.left << "," << live.top
                                    << "-" << live.right << "," << live.bottom;
    }
    // Where the owner, now of this colour, shows beside the glyphs.
    void expect_beneath(COLORREF color, const char *what)
    {
        std::vector<Handed> pixels = handing->last();
        std::vector<COLORREF> shown = under_the_text();
        ASSERT_EQ(shown.size(), pixels.size());
        int clear = 0, wrong = 0;
        for (size_t i = 0; i < pixels.size(); i++) {
            if (pixels[i].alpha)
                continue;
            clear++;
            wrong += shown[i] != color;
        }
        EXPECT_GT(clear, width * height / 2);
        EXPECT_EQ(wrong, 0) << "pixels beside the glyphs that are not " << what;
    }

    HWND owner = nullptr, text = nullptr;
    std::unique_ptr<ImportRecorder> recorder;
    std::unique_ptr<Handing> handing;
};

TEST_F(Live, ItStandsOverWhateverLiesBeneath)
{
    if (as_9x()) {
        EXPECT_FALSE(layered()) << "the 9x family has no layered windows";
        return;
    }
    ASSERT_TRUE(layered());
    std::vector<Handed> pixels = handing->last();
    ASSERT_EQ(pixels.size(), (size_t)(width * height));
    int partial = 0, cores = 0;
    for (const Handed &pixel : pixels) {
        EXPECT_TRUE(pixel.red <= pixel.alpha && pixel.green <= pixel.alpha && pixel.blue <= pixel.alpha)
            << "a colour over its alpha: not premultiplied";
        partial += pixel.alpha > 0 && pixel.alpha < 255;
        cores += pixel.alpha == 255;
    }
    EXPECT_GT(partial, 20) << "no soft edges";
    EXPECT_GT(cores, 20) << "no glyph cores";

    // On the screen: the owner beside the glyphs, the text's colour in their
    // cores, and at their edges the blend of the two, where a compositor
    // draws the display (a bare one shows them as if over black).
    std::vector<COLORREF> shown = under_the_text();
    int beside = 0, core = 0, edge = 0;
    for (size_t i = 0; i < pixels.size(); i++) {
        const Handed &pixel = pixels[i];
        int rest = 255 - pixel.alpha;
        COLORREF blend = RGB(pixel.red + (GetRValue(green) * rest + 127) / 255,
                             pixel.green + (GetGValue(green) * rest + 127) / 255,
                             pixel.blue + (GetBValue(green) * rest + 127) / 255);
        if (pixel.alpha == 0)
            beside += shown[i] != green;
        else if (pixel.alpha == 255)
            core += shown[i] != yellow;
        else if (composited())
            edge += distance(shown[i], blend) > 3;
    }
    EXPECT_EQ(beside, 0) << "pixels beside the glyphs not the owner's";
    EXPECT_EQ(core, 0) << "glyph cores not the text's colour";
    EXPECT_EQ(edge, 0) << "edges not the blend of the text over the owner";
}

// The owner paints anew, with no call to the library: its new pixels show.
TEST_F(Live, TheOwnersNewPixelsShowThrough)
{
    if (as_9x())
        return;
    int handed = handing->count();
    RECT behind = rect_of(text);
    MapWindowPoints(nullptr, owner, (POINT *)&behind, 2);
    HDC dc = GetDC(owner);
    HBRUSH brush = CreateSolidBrush(blue);
    FillRect(dc, &behind, brush);
    DeleteObject(brush);
    ReleaseDC(owner, dc);
    pump_for(50);
    EXPECT_EQ(handing->count(), handed) << "the library was asked to draw";
    expect_beneath(blue, "the owner's new ones");
}

// In high contrast it is drawn opaque, in the system's colours, with no
// border, and never goes away.
TEST_F(Live, InHighContrastItIsOpaque)
{
    if (as_9x())
        return;
    auto answer = [](const UINT_PTR *args, UINT_PTR &result) {
        return answer_high_contrast(true, args, result);
    };
    recorder->replace("SystemParametersInfoA", answer);
    recorder->replace("SystemParametersInfoW", answer);
    StatusTextSetStyle(STS_LIVE | STS_SHADOW | STS_BLACKFRAME);
    SendMessageA(text, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    pump_for(30);
    std::vector<Handed> pixels = handing->last();
    ASSERT_FALSE(pixels.empty());
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    int seeThrough = 0, background = 0;
    for (const Handed &pixel : pixels) {
        seeThrough += pixel.alpha != 255;
        background += RGB(pixel.red, pixel.green, pixel.blue) == window;
    }
    EXPECT_EQ(seeThrough, 0) << "pixels not opaque";
    EXPECT_GT(background, width * height / 2) << "not on the system's window colour";
    EXPECT_EQ(RGB(pixels[0].red, pixels[0].green, pixels[0].blue), window) << "a border";
    EXPECT_TRUE(IsWindowVisible(text));
    recorder->replace("SystemParametersInfoA", nullptr);
    recorder->replace("SystemParametersInfoW", nullptr);
}

// Over the billboard, the billboard's pixels show through.
TEST_F(Live, TheBillboardShowsThrough)
{
    if (as_9x())
        return;
    std::string path = temp_path("live-billboard.bmp");
    const COLORREF picture = RGB(200, 40, 40);
    write_bitmap(path, 600, 400, 24, [&](int, int) { return picture; });
    ASSERT_EQ(BBDisplayInit(owner, 0, 0, 0, 0), 1);
    BBDisplaySetFile(path.c_str());
    BBDisplayShow(TRUE);
    pump_for(50);
    RECT board = rect_of(BBDisplayGetCtrlHandle());
    StatusTextMove(board.left + 40, board.top + 40);
    BBDisplayRepaint(); // the text comes forward over it
    pump_for(50);
    expect_beneath(picture, "the billboard's");
    BBDisplayUnInit();
    DeleteFileA(path.c_str());
}

// The same text, in the same style, drawn opaque and live, has its glyphs
// in the same places, within a pixel.
TEST_F(Live, TheGlyphsStandWhereTheOpaqueTextsDo)
{
    if (as_9x())
        return;
    const COLORREF background = RGB(255, 255, 255);
    const struct {
        const char *name;
        DWORD style;
        const char *text;
    } cases[] = {
        {"at the top left", 0, "Copying files..."},
        {"centred both ways", STS_CENTER | STS_VCENTER, "Copying"},
        {"bold and italic", STS_BOLD | STS_ITALIC, "Wonderful"},
        {"on two lines", STS_MULTILINE, "First line\nsecond"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StatusTextSetText(c.text);
        expect_glyphs_as_opaque(c.style, background);
    }
}

// An owner that reads right to left has its text at the right, in that
// order, live as opaque; a mirrored one too.
TEST_F(Live, TheGlyphsStandWhereTheOpaqueTextsDoForAnOwnerThatReadsRightToLeft)
{
    if (as_9x())
        return;
    const COLORREF background = RGB(255, 255, 255);
    const struct {
        const char *name;
        DWORD extendedStyle;
    } owners[] = {{"reading right to left", WS_EX_RTLREADING | WS_EX_RIGHT}, {"mirrored", WS_EX_LAYOUTRTL}};
    for (const auto &kind : owners) {
        SCOPED_TRACE(kind.name);
        StatusTextUnInit();
        // Below the fixture's owner, and left there: under Wine with no
        // window manager, moving or destroying an owner waits two seconds
        // for one.
        HWND reading = make_owner(0, 480, 640, 288, green, RECT{0, 0, 0, 0}, 0, kind.extendedStyle);
        ASSERT_EQ(StatusTextInit(reading, left, 480 + 40, width, height), 1);
        text = find_status_text();
        StatusTextSetFontHeight(-28);
        StatusTextFontColor(yellow);
        StatusTextShow(TRUE);
        StatusTextSetTextW(L"\u05E7\u05D1\u05E6\u05D9\u05DD.");
        for (DWORD style : {0ul, (DWORD)STS_CENTER}) {
            SCOPED_TRACE(style);
            expect_glyphs_as_opaque(style, background);
            RECT live = box_of(handing->last(), width);
            if (!style) {
                EXPECT_GT(live.left, width / 2) << "the text at the right";
            }
        }
        StatusTextUnInit();
    }
}

// The shadow, grey, one pixel right of and below the text, under it: its
// box is the text's moved by one, and where it alone covers a pixel the
// pixel is its grey, in the bitmap as on the screen.
TEST_F(Live, TheShadowStandsUnderTheText)
{
    if (as_9x())
        return;
    const COLORREF grey = RGB(128, 128, 128);
    StatusTextSetStyle(STS_LIVE | STS_BOLD);
    RECT plain = box_of(handing->last(), width);
    StatusTextSetStyle(STS_LIVE | STS_BOLD | STS_SHADOW);
    std::vector<Handed> pixels = handing->last();
    RECT shadowed = box_of(pixels, width);
    EXPECT_EQ(shadowed.left, plain.left);
    EXPECT_EQ(shadowed.top, plain.top);
    EXPECT_EQ(shadowed.right, plain.right + 1);
    EXPECT_EQ(shadowed.bottom, plain.bottom + 1);
    int greyHanded = 0;
    for (const Handed &pixel : pixels)
        greyHanded += pixel.alpha == 255 && RGB(pixel.red, pixel.green, pixel.blue) == grey;
    EXPECT_GT(greyHanded, 20) << "shadow pixels, whole";
    pump_for(30);
    std::vector<COLORREF> shown = under_the_text();
    EXPECT_GT(std::count(shown.begin(), shown.end(), grey), 20) << "the shadow on the screen";
    EXPECT_GT(std::count(shown.begin(), shown.end(), yellow), 20) << "the text over it";
}

// A change neither hides the window nor holds the caller's thread, and each
// change that can change what shows hands the window a new bitmap.
TEST_F(Live, EveryChangeIsDrawnAnewAtOnce)
{
    if (as_9x())
        return;
    std::atomic<int> pauses{0};
    recorder->before("Sleep", [&](const UINT_PTR *) { pauses++; });
    VisibilityWatch watch(text);
    const struct {
        const char *name;
        std::function<void()> make;
    } cases[] = {
        {"a text", [] { StatusTextSetText("Another file"); }},
        {"a style", [] { StatusTextSetStyle(STS_LIVE | STS_SHADOW); }},
        {"a colour", [] { StatusTextFontColor(RGB(250, 250, 250)); }},
        {"a font height", [] { StatusTextSetFontHeight(-20); }},
        {"a resize", [] { StatusTextResize(width, height + 10); }},
        {"a new DPI",
         [&] {
             RECT suggested = rect_of(owner);
             SendMessageA(owner, WM_DPICHANGED, MAKEWPARAM(96, 96), (LPARAM)&suggested);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int before = handing->count();
        c.make();
        EXPECT_GT(handing->count(), before) << "not drawn anew";
        EXPECT_EQ(handing->size().cx, rect_of(text).right - rect_of(text).left) << "a bitmap of another size";
    }
    // A move needs no new bitmap: the window takes its own along, and what
    // lies beneath at the new place shows through.
    StatusTextMove(left + 30, top + 40);
    pump_for(50);
    expect_beneath(green, "the owner's at the new place");
    watch.stop();
    EXPECT_FALSE(watch.sawHidden) << "the text went away at a change";
    EXPECT_EQ(pauses, 0) << "the caller's thread was held";
}

// Where there are no layered windows to draw it live, it is the
// see-through style: it copies what lies behind it, and steps aside at a
// change.
TEST_F(Live, WithoutLayeredWindowsItIsTheSeeThroughStyle)
{
    StatusTextUnInit();
    if (!as_9x()) {
        recorder->replace("GetProcAddress", [](const UINT_PTR *args, UINT_PTR &result) {
            if (IS_INTRESOURCE(args[1]) || strcmp((const char *)args[1], "UpdateLayeredWindow"))
                return false;
            result = 0;
            return true;
        });
    }
    ASSERT_EQ(StatusTextInit(owner, left, top, width, height), 1);
    text = find_status_text();
    StatusTextFontColor(yellow);
    StatusTextSetFontHeight(-28);
    StatusTextSetStyle(STS_LIVE | STS_SUNKEN);
    StatusTextShow(TRUE);
    pump_for(30);
    EXPECT_FALSE(layered());
    VisibilityWatch watch(text);
    DWORD start = GetTickCount();
    StatusTextSetText("Copying");
    DWORD elapsed = GetTickCount() - start;
    watch.stop();
    EXPECT_TRUE(watch.sawHidden) << "a see-through change steps aside";
    EXPECT_GE(elapsed, 45u);
    EXPECT_GT(count_colour(text, yellow), 0) << "the text";
    EXPECT_EQ(window_pixel(text, width - 1, height - 1), green) << "the owner's pixels, with no border";
}

// A text larger than a 4K screen would need a bitmap of hundreds of
// megabytes at each change: it is the see-through style while it is that
// large, and live again once it is smaller.
TEST_F(Live, TooLargeToDrawLiveItIsTheSeeThroughStyle)
{
    if (as_9x())
        return;
    ASSERT_TRUE(layered());
    StatusTextResize(3840, 2161);
    EXPECT_FALSE(layered()) << "3840x2161";
    int handed = handing->count();
    StatusTextSetText("Too large");
    EXPECT_EQ(handing->count(), handed) << "no bitmap handed";
    StatusTextResize(3840, 2160);
    EXPECT_TRUE(layered()) << "3840x2160";
    StatusTextResize(width, height);
    EXPECT_TRUE(layered());
    StatusTextSetText("Live again");
    EXPECT_GT(handing->count(), handed);
    pump_for(30);
    expect_beneath(green, "the owner's");
}

// What a caller may hand it: every border and the lines, an empty text and
// a long one, no size at all, a thousand changes; nothing fails and every
// drawing object goes.
TEST_F(Live, AnythingAtAllLeavesNothingBehind)
{
    ObjectLedger ledger(*recorder);
    for (DWORD style : {STS_BLACKFRAME, STS_WHITEFRAME, STS_SUNKEN, STS_RAISED, STS_MULTILINE,
                        STS_TRANSPARENT | STS_SHADOW})
        StatusTextSetStyle(STS_LIVE | style);
    StatusTextSetStyle(STS_LIVE | STS_SHADOW | STS_CENTER);
    StatusTextSetText("");
    StatusTextSetText(std::string(10000, 'x').c_str());
    StatusTextResize(0, 0);
    StatusTextSetText("nothing to show it in");
    StatusTextResize(width, height);
    // Where it is the see-through style, hidden, so that no change pauses.
    if (as_9x())
        StatusTextShow(FALSE);
    for (int change = 0; change < 1000; change++)
        StatusTextSetText(("File " + std::to_string(change)).c_str());
    StatusTextShow(TRUE);
    pump_for(20);
    EXPECT_TRUE(IsWindowVisible(text));
    StatusTextUnInit();
    ledger.expect_all_released();
}

} // namespace
