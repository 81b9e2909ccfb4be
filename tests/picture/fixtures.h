// The picture fixtures that make_pictures.py makes with ImageMagick at build
// time, as its list describes them, and the blend the library must show
// them with.
#ifndef PELWICK_PICTURE_FIXTURES_H
#define PELWICK_PICTURE_FIXTURES_H

#include <windows.h>

#include <string>
#include <vector>

struct CheckedPixel {
    int x, y;
    BYTE red, green, blue, alpha;
};

struct PictureFixture {
    std::string name;
    int width, height, depth;
    std::vector<CheckedPixel> checked;
    std::string path() const; // in this program's folder, as an ANSI path
    bool lossy() const;       // a JPEG: its colours come back near, not exact
};

const std::vector<PictureFixture> &picture_fixtures();
// The folder of the fixtures, with a trailing backslash: the larger
// pictures (photo-256x128, photo-800x600 and tile-16x16, each as .bmp,
// .png and, but the tile, .jpg) stand there too.
std::string picture_folder();
const PictureFixture &picture_fixture(const std::string &name);

// The pixel over the colour underneath, as AlphaBlend gives it.
COLORREF blended(const CheckedPixel &pixel, COLORREF under);

// Whether the colour is within tolerance of the expected one, channel by
// channel.
bool near_colour(COLORREF shown, COLORREF expected, int tolerance);

std::string read_whole_file(const std::string &path);

#endif
