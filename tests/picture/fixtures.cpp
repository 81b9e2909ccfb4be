#include "fixtures.h"
#include "support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string picture_folder()
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string path = program;
    return path.substr(0, path.find_last_of('\\') + 1) + "pictures\\";
}

namespace {

// One picture a line: name, width, height, depth, then checks written as x,y=rrggbbaa in hex.
std::vector<PictureFixture> load()
{
    std::vector<PictureFixture> fixtures;
    std::ifstream list(picture_folder() + "pictures.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        PictureFixture fixture;
        words >> fixture.name >> fixture.width >> fixture.height >> fixture.depth;
        std::string check;
        while (words >> check) {
            CheckedPixel pixel;
            unsigned rgba;
            if (sscanf(check.c_str(), "%d,%d=%x", &pixel.x, &pixel.y, &rgba) != 3)
                continue;
            // Storing in a BYTE keeps the low eight bits: for 11223380, the shift by 16 leaves
            // 1122 and green is 22.
            pixel.red = rgba >> 24;
            pixel.green = rgba >> 16;
            pixel.blue = rgba >> 8;
            pixel.alpha = rgba;
            fixture.checked.push_back(pixel);
        }
        fixtures.push_back(fixture);
    }
    return fixtures;
}

// A one-pixel section of 32-bit pixels, selected into a context of its own.
struct OnePixel {
    OnePixel()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = 1;
        info.bmiHeader.biHeight = 1;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        context = CreateCompatibleDC(nullptr);
        section = CreateDIBSection(context, &info, DIB_RGB_COLORS, (void **)&bytes, nullptr, 0);
        previous = SelectObject(context, section);
    }
    ~OnePixel()
    {
        SelectObject(context, previous);
        DeleteObject(section);
        DeleteDC(context);
    }
    HDC context;
    HBITMAP section;
    HGDIOBJ previous;
    BYTE *bytes = nullptr; // blue, green, red, alpha
};

} // namespace

std::string PictureFixture::path() const
{
    return picture_folder() + name;
}

bool PictureFixture::lossy() const
{
    return name.find(".jpg") != std::string::npos;
}

const std::vector<PictureFixture> &picture_fixtures()
{
    // Built once and never changed, so references into it stay valid between calls.
    static const std::vector<PictureFixture> fixtures = load();
    return fixtures;
}

const PictureFixture &picture_fixture(const std::string &name)
{
    for (const PictureFixture &fixture : picture_fixtures())
        if (fixture.name == name)
            return fixture;
    // A reference must name a real fixture, so an unknown name ends the program.
    fprintf(stderr, "no picture fixture %s\n", name.c_str());
    abort();
}

// The platform blends: the pixel, its colour premultiplied by its alpha, is
// laid over the colour with AlphaBlend.
COLORREF blended(const CheckedPixel &pixel, COLORREF under)
{
    OnePixel source, target;
    auto premultiplied = [&](BYTE colour) { return (BYTE)((colour * pixel.alpha + 127) / 255); };
    source.bytes[0] = premultiplied(pixel.blue);
    source.bytes[1] = premultiplied(pixel.green);
    source.bytes[2] = premultiplied(pixel.red);
    source.bytes[3] = pixel.alpha;
    target.bytes[0] = GetBValue(under);
    target.bytes[1] = GetGValue(under);
    target.bytes[2] = GetRValue(under);
    target.bytes[3] = 0;
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiFlush();
    AlphaBlend(target.context, 0, 0, 1, 1, source.context, 0, 0, 1, 1, blend);
    GdiFlush();
    return RGB(target.bytes[2], target.bytes[1], target.bytes[0]);
}

bool near_colour(COLORREF shown, COLORREF expected, int tolerance)
{
    return abs(GetRValue(shown) - GetRValue(expected)) <= tolerance &&
           abs(GetGValue(shown) - GetGValue(expected)) <= tolerance &&
           abs(GetBValue(shown) - GetBValue(expected)) <= tolerance;
}

std::string read_whole_file(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives an empty string, as an empty file does.
    bytes << file.rdbuf();
    return bytes.str();
}
