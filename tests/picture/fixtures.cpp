/*
 * Reads the list of test pictures beside the running program and works out the colours their
 * checked pixels should show. The list is parsed on first use and kept, and lookups by name search
 * that copy. A test blends a checked pixel over its background, then compares the result with the
 * screen, within a tolerance where needed.
 */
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

// Each product is rounded to nearest before the sum: 200 at alpha 128 over 255 gives 100 + 127 =
// 227.
BYTE blend(int colour, int alpha, int under)
{
    return (BYTE)((colour * alpha + 127) / 255 + (under * (255 - alpha) + 127) / 255);
}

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

COLORREF blended(const CheckedPixel &pixel, COLORREF under)
{
    return RGB(blend(pixel.red, pixel.alpha, GetRValue(under)),
               blend(pixel.green, pixel.alpha, GetGValue(under)),
               blend(pixel.blue, pixel.alpha, GetBValue(under)));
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
