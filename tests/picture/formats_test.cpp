// Every format the library decodes, read back off the screen: the billboard
// over two background colours, the bar and background tiles over their own
// colours, and GetBitmapInfo's size and depth; and the format told by the
// file's content, not its name.
#include "fixtures.h"
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const COLORREF unders[] = {RGB(255, 0, 255), RGB(0, 128, 255)};

std::string hex(COLORREF color)
{
    char text[16];
    snprintf(text, sizeof text, "%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// The fixture's checked pixels, where picture pixel (x, y) stands at
// (x + left, y) in the window.
void expect_pixels(HWND window, const PictureFixture &fixture, COLORREF under, int left)
{
    for (const CheckedPixel &pixel : fixture.checked) {
        COLORREF shown = window_pixel(window, pixel.x + left, pixel.y);
        COLORREF expected = blended(pixel, under);
        EXPECT_TRUE(near_colour(shown, expected, fixture.lossy() ? 6 : 0))
            << fixture.name << " at " << pixel.x + left << "," << pixel.y << " over " << hex(under)
            << ": shown " << hex(shown) << ", expected " << hex(expected);
    }
}

TEST(Formats, BitmapInfoGivesTheSizeAndTheFilesOwnDepth)
{
    ASSERT_FALSE(picture_fixtures().empty());
    for (const PictureFixture &fixture : picture_fixtures()) {
        SCOPED_TRACE(fixture.name);
        int width = -1, height = -1, depth = -1;
        EXPECT_EQ(GetBitmapInfo(fixture.path().c_str(), &width, &height, &depth), 1);
        EXPECT_EQ(width, fixture.width);
        EXPECT_EQ(height, fixture.height);
        EXPECT_EQ(depth, fixture.depth);
    }
}

TEST(Formats, BillboardShowsEachOverItsBackgroundColour)
{
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    HWND window = BBDisplayGetCtrlHandle();
    BBDisplayShow(TRUE);
    for (const PictureFixture &fixture : picture_fixtures()) {
        for (COLORREF under : unders) {
            BBDisplaySetBkgdColor(under);
            EXPECT_NE(BBDisplaySetFile(fixture.path().c_str()), 0) << fixture.name;
            pump_for(20);
            RECT rect;
            GetWindowRect(window, &rect);
            EXPECT_EQ(rect.right - rect.left, fixture.width) << fixture.name;
            expect_pixels(window, fixture, under, 0);
        }
    }
    BBDisplayUnInit();
}

// A bar 16 pixels high takes each tile at its own height, tiled from the
// window's left edge: picture pixel (x, y) shows at (x, y) and (x + 16, y).
// The bar's tile over the bar colour, at the end; the background's over
// the background colour, at the start.
TEST(Formats, TilesShowOverTheBarAndTheBackgroundColours)
{
    struct Area {
        const char *name;
        COLORREF(WINAPI *setColor)(COLORREF);
        LRESULT(WINAPI *setImage)(const char *);
        int position;
    } areas[] = {{" as the bar", ProgressBarSetBarColor, ProgressBarSetBarImage, 100},
                 {" as the background", ProgressBarSetBkgdColor, ProgressBarSetBkgdImage, 0}};
    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 34, 16), 1);
    ProgressBarShowPercentText(FALSE);
    ProgressBarShow(TRUE);
    HWND bar = find_progress_bar();
    for (const Area &area : areas) {
        for (const PictureFixture &fixture : picture_fixtures()) {
            for (COLORREF under : unders) {
                SCOPED_TRACE(fixture.name + area.name);
                area.setColor(under);
                area.setImage(fixture.path().c_str());
                ProgressBarSetPosition(area.position);
                pump_for(10);
                expect_pixels(bar, fixture, under, 0);
                expect_pixels(bar, fixture, under, 16);
            }
        }
    }
    ProgressBarUnInit();
}

// A PNG named .bmp loads as a PNG, and a BMP named .png as a BMP.
TEST(Formats, ToldByContentNotByName)
{
    std::string pngAsBmp = temp_path("content-png.bmp"), bmpAsPng = temp_path("content-bmp.png"),
                bmp = temp_path("content-bmp.bmp");
    const PictureFixture &png = picture_fixture("png-rgba8.png");
    write_file(pngAsBmp, read_whole_file(png.path()));
    write_bitmap(bmpAsPng, 5, 3, 24, [](int, int) { return RGB(9, 8, 7); });
    write_bitmap(bmp, 5, 3, 24, [](int, int) { return RGB(9, 8, 7); });
    int width, height, depth, bmpDepth;
    ASSERT_EQ(GetBitmapInfo(pngAsBmp.c_str(), &width, &height, &depth), 1);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(depth, 32);
    ASSERT_EQ(GetBitmapInfo(bmp.c_str(), &width, &height, &bmpDepth), 1);
    ASSERT_EQ(GetBitmapInfo(bmpAsPng.c_str(), &width, &height, &depth), 1);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(depth, bmpDepth) << "the depth of the bitmap the loader makes, as for any BMP";

    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    HWND window = BBDisplayGetCtrlHandle();
    BBDisplayShow(TRUE);
    BBDisplaySetBkgdColor(unders[0]);
    EXPECT_NE(BBDisplaySetFile(pngAsBmp.c_str()), 0);
    pump_for(20);
    expect_pixels(window, png, unders[0], 0);
    EXPECT_NE(BBDisplaySetFile(bmpAsPng.c_str()), 0);
    pump_for(20);
    EXPECT_EQ(window_pixel(window, 2, 1), RGB(9, 8, 7));
    BBDisplayUnInit();
    for (const std::string &path : {pngAsBmp, bmpAsPng, bmp})
        DeleteFileA(path.c_str());
}

} // namespace
