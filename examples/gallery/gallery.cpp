// Draws every look Pelwick's elements can take with the real DLL, one tile
// each, and labels each tile with the call that makes it.
//
//   gallery.exe OUTPUT_FOLDER EXAMPLES_FOLDER [--at-this-dpi]
//
// Writes tile-01.png ... into the folder and tiles.txt, one line a tile:
// group, file and label, separated by tabs.  scripts/run-demo.sh puts them
// together into gallery.png.  With --at-this-dpi it adds, after the tiles
// there, a row of the pictures at the DPI it runs at (scripts/run-demo.sh
// runs it so at 144).  Exits 1 if a tile came out blank.
#include <pelwick.h>

#include "../demo/capture.h"
#include "../demo/png.h"
#include "contrast.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Where the tiles go, and where the sample pictures are read from. main sets both, and opens
// listing, before the first tile.
std::string folder, examples;
FILE *listing;
// tiles numbers the files from 1. blank counts blank tiles, and also a high-contrast group that
// could not be drawn; above zero it makes main return 1.
int tiles, blank;

// A length at 96 DPI, at the DPI this program runs at.
int scaled(int length)
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return MulDiv(length, dpi, 96);
}

// Paints the backdrop that the elements stand on. The window's user data holds the striped flag,
// so one class serves both kinds of owner.
LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        bool striped = GetWindowLongPtrA(window, GWLP_USERDATA) != 0;
        HBRUSH plain = CreateSolidBrush(RGB(236, 233, 216));
        FillRect((HDC)wParam, &client, plain);
        DeleteObject(plain);
        if (striped) {
            // Diagonal stripes, so that what shows through is plainly the
            // owner's.
            HBRUSH stripe = CreateSolidBrush(RGB(120, 170, 220));
            // Each band is a parallelogram 8 pixels wide, 16 from the next, leaning right by the
            // client's height. Starting at minus that height fills the top left corner: at a
            // height of 600 the first band runs from (-600, 600) up to (0, 0).
            for (int x = -client.bottom; x < client.right; x += 16) {
                POINT band[4] = {{x, client.bottom},
                                 {x + 8, client.bottom},
                                 {x + 8 + client.bottom, 0},
                                 {x + client.bottom, 0}};
                HRGN region = CreatePolygonRgn(band, 4, WINDING);
                FillRgn((HDC)wParam, region, stripe);
                DeleteObject(region);
            }
            DeleteObject(stripe);
        }
        // Nonzero tells Windows that the background has been erased.
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Makes a borderless owner that covers the whole primary screen, so nothing else on it shows in a
// tile's margin. The caller destroys it when a later tile needs the owner underneath.
HWND make_owner(bool striped, DWORD extendedStyle = 0)
{
    static bool registered;
    // The class may be registered once per process, while owners are made several times.
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = owner_procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "PelwickGalleryOwner";
        RegisterClassA(&windowClass);
        registered = true;
    }
    RECT screen = screen_rect();
    HWND owner =
        CreateWindowExA(extendedStyle, "PelwickGalleryOwner", "Pelwick gallery", WS_POPUP, 0, 0, screen.right,
                        screen.bottom, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The window is created hidden, so the flag is in place before ShowWindow brings the first
    // erase.
    SetWindowLongPtrA(owner, GWLP_USERDATA, striped);
    ShowWindow(owner, SW_SHOW);
    run_for(100);
    return owner;
}

// Halves the image as often as it takes to be at most maxWidth wide.
std::vector<BYTE> shrink(std::vector<BYTE> pixels, int &width, int &height, int maxWidth)
{
    // width and height are the caller's own variables and end up as the size of the returned
    // image.
    while (width > maxWidth) {
        // An odd last column or row is dropped: 301 by 45 becomes 150 by 22. The highest column
        // read is then 149 * 2 + 1 = 300 - 1, still inside the source.
        int half = width / 2, halfHeight = height / 2;
        std::vector<BYTE> smaller((size_t)half * halfHeight * 4);
        for (int y = 0; y < halfHeight; y++)
            for (int x = 0; x < half; x++)
                for (int c = 0; c < 4; c++) {
                    // Four bytes can add up to 1020, hence the int. Values 10, 20, 30 and 41
                    // average to 25, with the remainder cut off.
                    int sum = 0;
                    for (int dy = 0; dy < 2; dy++)
                        for (int dx = 0; dx < 2; dx++)
                            sum += pixels[((size_t)(y * 2 + dy) * width + x * 2 + dx) * 4 + c];
                    smaller[((size_t)y * half + x) * 4 + c] = (BYTE)(sum / 4);
                }
        pixels.swap(smaller);
        width = half;
        height = halfHeight;
    }
    return pixels;
}

// The window and a margin of what stands around it, as the next tile.
void tile(const char *group, HWND window, const std::string &label, int margin = 10, int maxWidth = 4096)
{
    // Handles messages for a while, so that the settings made just before the call are painted
    // when the screen is read.
    run_for(150);
    RECT area;
    // Gives screen coordinates, which is what capture_screen takes; the margin is added on all
    // four sides.
    GetWindowRect(window, &area);
    InflateRect(&area, margin, margin);
    int width = area.right - area.left, height = area.bottom - area.top;
    // From here on width and height are those of the shrunk image, as write_png needs them.
    std::vector<BYTE> pixels = shrink(capture_screen(area), width, height, maxWidth);
    std::set<DWORD> colours;
    // Counts distinct colours without the fourth byte, which carries no colour.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        colours.insert(RGB(pixels[i + 2], pixels[i + 1], pixels[i]));
    char name[32];
    snprintf(name, sizeof name, "tile-%02d.png", ++tiles);
    write_png((folder + "\\" + name).c_str(), pixels.data(), width, height);
    fprintf(listing, "%s\t%s\t%s\n", group, name, label.c_str());
    // Blank: nothing but the owner's background, or one colour alone.
    if (colours.size() < 3) {
        printf("gallery: %s (%s) came out blank\n", name, label.c_str());
        blank++;
    }
}

// The bar the tiles start from: blue on light grey.
HWND show_bar(HWND owner)
{
    ProgressBarInit(owner, 40, 40, 302, 24);
    ProgressBarSetBarColor(RGB(40, 110, 200));
    ProgressBarSetBkgdColor(RGB(245, 245, 245));
    ProgressBarShow(TRUE);
    return FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
}

// Walks one bar through positions, steps, text and images, with a capture after each change, so a
// tile also carries the settings made for the tiles before it. A second bar is then made for the
// pictures with alpha.
void progress_bar_tiles(HWND owner)
{
    const char *group = "Progress bar";
    HWND bar = show_bar(owner);
    ProgressBarSetPosition(0);
    tile(group, bar, "ProgressBarSetPosition(0)");
    ProgressBarSetPosition(48); // the text stands across the bar's end
    tile(group, bar, "ProgressBarSetPosition(48)");
    ProgressBarSetNumOfSteps(4);
    ProgressBarSetInterval(INFINITE);
    ProgressBarStart();
    // As many calls as there are steps, so that none is left when the tile is taken.
    for (int step = 0; step < 4; step++)
        ProgressBarNextStep();
    tile(group, bar, "ProgressBarNextStep() at the last step");
    ProgressBarShowPercentText(FALSE);
    ProgressBarSetPosition(60);
    tile(group, bar, "ProgressBarShowPercentText(FALSE)");
    // The percent text comes back for the image tiles that follow.
    ProgressBarShowPercentText(TRUE);
    ProgressBarSetBarImage((examples + "\\gallery\\bar-tile.bmp").c_str());
    tile(group, bar, "ProgressBarSetBarImage(\"bar-tile.bmp\")");
    ProgressBarSetBkgdImage((examples + "\\gallery\\background-tile.bmp").c_str());
    tile(group, bar, "ProgressBarSetBkgdImage(\"background-tile.bmp\")");
    ProgressBarUnInit();

    // Tiles with alpha, over the colours underneath them.
    ProgressBarInit(owner, 40, 40, 302, 24);
    // The earlier handle belonged to the bar just removed, so the new one has to be looked up.
    bar = FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
    ProgressBarSetBkgdColor(RGB(245, 245, 245));
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(60);
    ProgressBarSetBarImage((examples + "\\gallery\\sheen.png").c_str());
    // (A label's \n breaks its line on the sheet.)
    const struct {
        COLORREF color;
        // The backslash is doubled in the source, so a backslash and an n reach tiles.txt as two
        // characters and the entry stays on one line.
        const char *label;
    } barColors[] = {{RGB(40, 110, 200), "ProgressBarSetBarImage(\"sheen.png\")\\nover RGB(40, 110, 200)"},
                     {RGB(200, 70, 40), "ProgressBarSetBarImage(\"sheen.png\")\\nover RGB(200, 70, 40)"}};
    for (const auto &barColor : barColors) {
        ProgressBarSetBarColor(barColor.color);
        // The colour changes on a bar that is already showing, so a repaint is asked for before
        // the capture.
        ProgressBarRepaint();
        tile(group, bar, barColor.label);
    }
    ProgressBarSetBkgdImage((examples + "\\gallery\\stripes.png").c_str());
    tile(group, bar, "ProgressBarSetBkgdImage(\"stripes.png\")\\nover RGB(245, 245, 245)");
    ProgressBarUnInit();
}

// The error and paused states, their colours set, and the marquee at two
// points as it crosses.
void progress_bar_state_tiles(HWND owner)
{
    const char *group = "Progress bar states";
    HWND bar = show_bar(owner);
    ProgressBarSetBarImage((examples + "\\gallery\\sheen.png").c_str());
    ProgressBarSetPosition(48);
    ProgressBarSetState(PBST_ERROR);
    tile(group, bar, "ProgressBarSetState(PBST_ERROR)");
    ProgressBarSetState(PBST_PAUSED);
    tile(group, bar, "ProgressBarSetState(PBST_PAUSED)");
    // The first colour is for the error state and the second for the paused one, so both states
    // are entered again to show each of them.
    ProgressBarSetStateColors(RGB(150, 30, 150), RGB(30, 130, 140));
    ProgressBarSetState(PBST_ERROR);
    tile(group, bar, "ProgressBarSetStateColors(RGB(150, 30, 150), ...),\\nPBST_ERROR");
    ProgressBarSetState(PBST_PAUSED);
    tile(group, bar, "ProgressBarSetStateColors(..., RGB(30, 130, 140)),\\nPBST_PAUSED");
    ProgressBarSetStateColors(RGB(196, 43, 28), RGB(157, 93, 0));
    ProgressBarSetState(PBST_NORMAL);
    ProgressBarSetMarquee(TRUE, 40);
    tile(group, bar, "ProgressBarSetMarquee(TRUE, 40)");
    // With the 150 ms that tile itself waits, at least 650 ms lie between the two captures, and
    // the messages handled meanwhile let the marquee move.
    run_for(500);
    tile(group, bar, "ProgressBarSetMarquee(TRUE, 40),\\nhalf a second on");
    ProgressBarUnInit();
}

// A status text's look: its style, its tile's label and what it shows.
struct Look {
    DWORD style;
    const char *label;
    const char *text;
};

// A tile of the text in each look.
template <size_t Count> void look_tiles(const char *group, HWND text, const Look (&looks)[Count])
{
    for (const Look &look : looks) {
        StatusTextSetStyle(look.style);
        StatusTextSetText(look.text);
        tile(group, text, look.label);
    }
}

void status_text_tiles(HWND owner)
{
    const char *group = "Status text";
    const Look looks[] = {
        {0, "StatusTextSetStyle(0)", "Copying files..."},
        {STS_BLACKFRAME, "StatusTextSetStyle(STS_BLACKFRAME)", "Copying files..."},
        {STS_WHITEFRAME, "StatusTextSetStyle(STS_WHITEFRAME)", "Copying files..."},
        {STS_SUNKEN, "StatusTextSetStyle(STS_SUNKEN)", "Copying files..."},
        {STS_RAISED, "StatusTextSetStyle(STS_RAISED)", "Copying files..."},
        {STS_SHADOW, "StatusTextSetStyle(STS_SHADOW)", "Copying files..."},
        {STS_BOLD, "StatusTextSetStyle(STS_BOLD)", "Copying files..."},
        {STS_ITALIC, "StatusTextSetStyle(STS_ITALIC)", "Copying files..."},
        {STS_CENTER, "StatusTextSetStyle(STS_CENTER)", "Copying files..."},
        {STS_VCENTER, "StatusTextSetStyle(STS_VCENTER)", "Copying files..."},
        {STS_MULTILINE, "StatusTextSetStyle(STS_MULTILINE)", "Copying files...\r\nsetup.exe"},
    };
    StatusTextInit(owner, 40, 40, 300, 40);
    HWND text = FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE);
    StatusTextSetFontHeight(-16);
    StatusTextSetBkgdColor(RGB(200, 218, 238)); // so that white and grey edges show
    StatusTextFontColor(RGB(30, 30, 30));
    StatusTextShow(TRUE);
    look_tiles(group, text, looks);
    StatusTextUnInit();

    // See-through, over the owner's stripes.
    HWND stripedOwner = make_owner(true);
    StatusTextInit(stripedOwner, 40, 40, 300, 40);
    text = FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE);
    StatusTextSetFontHeight(-16);
    StatusTextFontColor(RGB(30, 30, 30));
    StatusTextShow(TRUE);
    const Look seeThrough[] = {
        {STS_LIVE, "StatusTextSetStyle(STS_LIVE)", "Copying files..."},
        {STS_LIVE | STS_SHADOW | STS_BOLD, "StatusTextSetStyle(STS_LIVE | STS_SHADOW\\n| STS_BOLD)",
         "Copying files..."},
    };
    look_tiles(group, text, seeThrough);
    StatusTextUnInit();
    DestroyWindow(stripedOwner);
}

// Declared ahead because billboard_tiles calls it before its definition.
void billboard_in_front(HWND owner, const char *group, const char *label);

void billboard_tiles(HWND owner)
{
    // A picture with soft, partly transparent edges over two colours.
    BBDisplayInit(owner, 0, 0, 0, 0);
    BBDisplayShow(TRUE);
    const struct {
        COLORREF color;
        const char *label;
    } backgrounds[] = {
        {RGB(16, 32, 64), "BBDisplaySetFile(\"badge.png\")\\nover BBDisplaySetBkgdColor(RGB(16, 32, 64))"},
        {RGB(230, 160, 40),
         "BBDisplaySetFile(\"badge.png\")\\nover BBDisplaySetBkgdColor(RGB(230, 160, 40))"}};
    for (const auto &background : backgrounds) {
        BBDisplaySetBkgdColor(background.color);
        BBDisplaySetFile((examples + "\\gallery\\badge.png").c_str());
        tile("Billboard", BBDisplayGetCtrlHandle(), background.label);
    }
    BBDisplayUnInit();

    billboard_in_front(owner, "Billboard",
                       "BBDisplaySetFile(\"welcome.png\") with the bar in front\\nand a live text over it");
}

// The example installers' picture behind the wizard, with the bar in front
// of it and a see-through text over it.
void billboard_in_front(HWND owner, const char *group, const char *label)
{
    BBDisplayInit(owner, 0, 0, 0, 0);
    BBDisplaySetBkgdColor(RGB(16, 32, 64));
    BBDisplaySetFile((examples + "\\pictures\\welcome.png").c_str());
    BBDisplayShow(TRUE);
    RECT picture;
    GetWindowRect(BBDisplayGetCtrlHandle(), &picture);
    int left = picture.left + scaled(150), width = picture.right - picture.left - scaled(300);
    ProgressBarInit(owner, left, picture.top + scaled(400), width, scaled(24));
    ProgressBarSetBarColor(RGB(40, 110, 200));
    ProgressBarSetBkgdColor(RGB(245, 245, 245));
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(40);
    // The text stands over the picture, see-through and live.
    StatusTextInit(owner, left, picture.top + scaled(430), width, scaled(24));
    StatusTextSetFontHeight(-scaled(16));
    StatusTextFontColor(RGB(255, 255, 255));
    StatusTextSetStyle(STS_LIVE | STS_SHADOW | STS_BOLD | STS_VCENTER);
    StatusTextShow(TRUE);
    StatusTextSetText("Copying the program files...");
    BBDisplayRepaint();
    tile(group, BBDisplayGetCtrlHandle(), label, 0, 400);
    ProgressBarUnInit();
    StatusTextUnInit();
    BBDisplayUnInit();
}

// The same calls as above, with high contrast on: the bar and the text in
// the scheme's colours, whatever the caller set, the picture as it is.
void high_contrast_tiles(HWND owner)
{
    const char *group = "High contrast on (the caller's colours, tiles, shadow and see-through set)";
    if (!high_contrast_on()) {
        printf("gallery: the DLL does not ask for high contrast as expected\n");
        blank++;
        return;
    }
    ProgressBarInit(owner, 40, 40, 302, 24);
    ProgressBarSetBarColor(RGB(200, 70, 40));
    ProgressBarSetBkgdColor(RGB(245, 245, 245));
    ProgressBarSetBarImage((examples + "\\gallery\\sheen.png").c_str());
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(48);
    tile(group, FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE), "ProgressBarSetPosition(48)");
    ProgressBarUnInit();

    StatusTextInit(owner, 40, 40, 300, 40);
    StatusTextSetFontHeight(-16);
    StatusTextSetBkgdColor(RGB(200, 218, 238));
    StatusTextFontColor(RGB(30, 30, 30));
    StatusTextSetStyle(STS_SUNKEN | STS_SHADOW);
    StatusTextShow(TRUE);
    StatusTextSetText("Copying files...");
    tile(group, FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE),
         "StatusTextSetStyle(STS_SUNKEN | STS_SHADOW)");
    StatusTextUnInit();

    HWND stripedOwner = make_owner(true);
    StatusTextInit(stripedOwner, 40, 40, 300, 40);
    StatusTextSetFontHeight(-16);
    StatusTextFontColor(RGB(30, 30, 30));
    StatusTextSetStyle(STS_LIVE);
    StatusTextShow(TRUE);
    StatusTextSetText("Copying files...");
    tile(group, FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE), "StatusTextSetStyle(STS_LIVE)");
    StatusTextUnInit();
    DestroyWindow(stripedOwner);

    billboard_in_front(owner, "High contrast on: the billboard's picture as it is",
                       "BBDisplaySetFile(\"welcome.png\") with the bar and text in front");
    high_contrast_off();
}

// Owners that read right to left: the text at the right in that order, and
// a mirrored owner's bar filling from the right.
void right_to_left_tiles()
{
    const char *group = "Right to left";
    // Escapes keep the source plain ASCII whatever encoding a compiler assumes. The text goes
    // through the wide call, since not every ANSI code page has these letters.
    const WCHAR hebrew[] = L"\u05DE\u05E2\u05EA\u05D9\u05E7 \u05E7\u05D1\u05E6\u05D9\u05DD...";
    // The right-to-left styles are given to the owner alone; no call on the text asks for them.
    HWND reading = make_owner(false, WS_EX_RTLREADING | WS_EX_RIGHT);
    StatusTextInit(reading, 40, 40, 300, 40);
    StatusTextSetFontHeight(-16);
    StatusTextSetBkgdColor(RGB(200, 218, 238));
    StatusTextFontColor(RGB(30, 30, 30));
    StatusTextShow(TRUE);
    const struct {
        DWORD style;
        const char *label;
    } looks[] = {{STS_VCENTER, "owner WS_EX_RTLREADING"},
                 {STS_VCENTER | STS_CENTER, "owner WS_EX_RTLREADING, STS_CENTER"}};
    // The same text twice, first placed by the owner's reading order and then centred.
    for (const auto &look : looks) {
        StatusTextSetStyle(look.style);
        StatusTextSetTextW(hebrew);
        tile(group, FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE), look.label);
    }
    StatusTextUnInit();
    DestroyWindow(reading);

    // In a mirrored window x counts from the right edge, so the 40 passed here is a distance from
    // the right.
    HWND mirrored = make_owner(false, WS_EX_LAYOUTRTL);
    ProgressBarInit(mirrored, 40, 40, 302, 24);
    ProgressBarSetBarColor(RGB(40, 110, 200));
    ProgressBarSetBkgdColor(RGB(245, 245, 245));
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(40);
    tile(group, FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE), "owner WS_EX_LAYOUTRTL, 40%");
    ProgressBarUnInit();
    DestroyWindow(mirrored);
}

// The pictures at this DPI: the bar's tiles and the billboard's picture
// scaled, the billboard's from the one made for 150% beside it.
void this_dpi_tiles(HWND owner)
{
    char group[64];
    snprintf(group, sizeof group, "At %d DPI, on a screen as much larger", scaled(96));
    ProgressBarInit(owner, scaled(40), scaled(40), scaled(302), scaled(24));
    HWND bar = FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
    ProgressBarSetBarColor(RGB(40, 110, 200));
    ProgressBarSetBkgdColor(RGB(245, 245, 245));
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(60);
    ProgressBarSetBarImage((examples + "\\gallery\\sheen.png").c_str());
    ProgressBarSetBkgdImage((examples + "\\gallery\\stripes.png").c_str());
    tile(group, bar, "ProgressBarSetBarImage(\"sheen.png\"),\\nProgressBarSetBkgdImage(\"stripes.png\")");
    ProgressBarUnInit();
    BBDisplayInit(owner, 0, 0, 0, 0);
    BBDisplaySetBkgdColor(RGB(16, 32, 64));
    BBDisplaySetFile((examples + "\\gallery\\badge.png").c_str());
    BBDisplayShow(TRUE);
    tile(group, BBDisplayGetCtrlHandle(), "BBDisplaySetFile(\"badge.png\")");
    BBDisplayUnInit();
    billboard_in_front(owner, group, "BBDisplaySetFile(\"welcome.png\"):\\nwelcome.scale-150.png shows");
}

// The lines tiles.txt holds already: the tiles made before.
int tiles_listed(const std::string &path)
{
    FILE *file = fopen(path.c_str(), "r");
    int lines = 0;
    for (int c; file && (c = fgetc(file)) != EOF;)
        lines += c == '\n';
    if (file)
        fclose(file);
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: gallery.exe OUTPUT_FOLDER EXAMPLES_FOLDER [--at-this-dpi]\n");
        return 2;
    }
    folder = argv[1];
    examples = argv[2];
    bool atThisDpi = argc > 3 && !strcmp(argv[3], "--at-this-dpi");
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string listed = folder + "\\tiles.txt";
    if (atThisDpi)
        tiles = tiles_listed(listed);
    listing = fopen(listed.c_str(), atThisDpi ? "a" : "w");
    if (!listing)
        return 2;
    HWND owner = make_owner(false);
    if (atThisDpi) {
        this_dpi_tiles(owner);
        fclose(listing);
        printf("gallery: %d tiles at this DPI in %s\n", tiles, folder.c_str());
        return blank ? 1 : 0;
    }
    progress_bar_tiles(owner);
    progress_bar_state_tiles(owner);
    status_text_tiles(owner);
    billboard_tiles(owner);
    high_contrast_tiles(owner);
    right_to_left_tiles();
    fclose(listing);
    printf("gallery: %d tiles in %s\n", tiles, folder.c_str());
    return blank ? 1 : 0;
}
