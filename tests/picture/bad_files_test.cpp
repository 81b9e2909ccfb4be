// Damaged and hostile picture files, made here from the good fixtures,
// through every entry that takes a picture, ANSI and wide, round after
// round: each is refused as a missing file is, the billboard shows no
// picture, no tile is drawn, the picture before it is released, and
// nothing is left behind in drawing objects, open files or memory.
#include "fixtures.h"
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// A PNG chunk's CRC is the CRC-32 of zlib and the system's own, so a
// damaged file is made with a CRC that nobody here wrote out.
DWORD crc32(const std::string &bytes, size_t from, size_t count)
{
    typedef DWORD(WINAPI * Crc32)(DWORD, const BYTE *, INT);
    static Crc32 compute =
        (Crc32)(void (*)())GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlComputeCrc32");
    return compute(0, (const BYTE *)bytes.data() + from, (INT)count);
}

void put_big_endian(std::string &bytes, size_t at, DWORD value)
{
    for (int i = 0; i < 4; i++)
        bytes[at + i] = (char)(value >> (24 - 8 * i));
}

// The offset of the first PNG chunk of the type.
size_t png_chunk(const std::string &png, const char *type)
{
    for (size_t at = 8; at + 8 <= png.size();) {
        size_t length =
            (BYTE)png[at] << 24 | (BYTE)png[at + 1] << 16 | (BYTE)png[at + 2] << 8 | (BYTE)png[at + 3];
        if (!png.compare(at + 4, 4, type))
            return at;
        at += 12 + length;
    }
    return std::string::npos;
}

// The offset of the first JPEG segment with the marker.
size_t jpeg_segment(const std::string &jpeg, BYTE marker)
{
    for (size_t at = 2; at + 4 <= jpeg.size();) {
        if ((BYTE)jpeg[at + 1] == marker)
            return at;
        at += 2 + ((BYTE)jpeg[at + 2] << 8 | (BYTE)jpeg[at + 3]);
    }
    return std::string::npos;
}

struct BadFile {
    std::string name;
    std::string bytes;
};

// An image descriptor of one pixel at the corner, then its data: code size
// 2, one block of the clear code, index 0 and the end code, and the block
// that ends the image.
const std::string secondFrame("\x2c\0\0\0\0\x01\0\x01\0\0\x02\x02\x4c\x01\0", 15);

// A GIF of two frames: the fixture's, then secondFrame, then the trailer.
std::string two_frame_gif()
{
    std::string gif = read_whole_file(picture_fixture("gif-transparent.gif").path());
    gif.pop_back();
    return gif + secondFrame + "\x3b";
}

std::vector<BadFile> bad_files()
{
    const std::string png = read_whole_file(picture_fixture("png-rgba8.png").path());
    const std::string jpeg = read_whole_file(picture_fixture("jpeg-baseline.jpg").path());
    // Larger ones, cut in the middle of their image data.
    const std::string longPng = read_whole_file(picture_folder() + "photo-256x128.png");
    const std::string longJpeg = read_whole_file(picture_folder() + "photo-256x128.jpg");
    std::vector<BadFile> files;
    files.push_back({"PNG, its header only", png.substr(0, png_chunk(png, "IHDR") + 25)});
    files.push_back({"PNG, half of it", longPng.substr(0, longPng.size() / 2)});
    std::string crc = png;
    size_t data = png_chunk(crc, "IDAT");
    size_t dataLength = (BYTE)crc[data + 2] << 8 | (BYTE)crc[data + 3];
    crc[data + 8 + dataLength] ^= 0x55;
    files.push_back({"PNG with a wrong CRC", crc});
    std::string huge = png;
    size_t header = png_chunk(huge, "IHDR");
    put_big_endian(huge, header + 8, 100000);
    put_big_endian(huge, header + 12, 100000);
    put_big_endian(huge, header + 21, crc32(huge, header + 4, 17));
    files.push_back({"PNG claiming 100,000 x 100,000 pixels", huge});
    // An ancillary chunk after the header whose length runs past the end of
    // the file: a reader that took such a count as signed would go back.
    for (DWORD length : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFF0u}) {
        std::string reaching = png;
        std::string chunk(8, 0);
        put_big_endian(chunk, 0, length);
        chunk.replace(4, 4, "tEXt");
        reaching.insert(png_chunk(reaching, "IHDR") + 25, chunk + "Comment");
        char name[64];
        snprintf(name, sizeof name, "PNG with a chunk claiming 0x%lX bytes", (unsigned long)length);
        files.push_back({name, reaching});
    }
    size_t scan = jpeg_segment(jpeg, 0xDA);
    files.push_back({"JPEG, its header only",
                     jpeg.substr(0, scan + 2 + ((BYTE)jpeg[scan + 2] << 8 | (BYTE)jpeg[scan + 3]))});
    files.push_back({"JPEG, half of it", longJpeg.substr(0, longJpeg.size() / 2)});
    // Two codes of one bit take the whole code space, the symbols kept in
    // number by taking them from the longest codes.
    std::string huffman = jpeg;
    size_t counts = jpeg_segment(huffman, 0xC4) + 5;
    for (int need = 2 - huffman[counts]; need > 0; need--)
        for (int bits = 15; bits > 0; bits--)
            if (huffman[counts + bits]) {
                huffman[counts + bits]--;
                break;
            }
    huffman[counts] = 2;
    files.push_back({"JPEG with a broken Huffman table", huffman});
    files.push_back({"an empty file", ""});
    files.push_back({"a text file named .png", "This is not a picture, only a name.\r\n"});
    files.push_back(
        {"GIF with no image", std::string("GIF89a\x10\0\x10\0\x80\0\0\0\0\0\xff\xff\xff\x3b", 19)});
    // A second frame claiming 65,535 x 65,535 pixels, which a decoder that
    // takes in every frame would allocate: the first one, then that one in
    // place of the trailer.
    std::string frames = read_whole_file(picture_fixture("gif-transparent.gif").path());
    frames.pop_back();
    frames += std::string("\x2c\0\0\0\0\xff\xff\xff\xff\0\x02\x02\x4c\x01\0\x3b", 16);
    files.push_back({"GIF whose second frame claims 65,535 x 65,535 pixels", frames});
    // A second frame of one pixel, cut in its descriptor, after its code
    // size, and in its data: the first frame is whole, yet the file is
    // refused.
    std::string twoFrames = two_frame_gif();
    size_t second = twoFrames.size() - secondFrame.size() - 1;
    for (size_t cut : {(size_t)4, (size_t)11, (size_t)13})
        files.push_back({"GIF cut " + std::to_string(cut) + " bytes into its second frame",
                         twoFrames.substr(0, second + cut)});
    return files;
}

enum Target { BILLBOARD, BAR, BACKGROUND, INFO };

struct Entry {
    const char *name;
    Target target;
    LRESULT (*set)(const std::string &path);
};

LRESULT set_file(const std::string &path)
{
    return BBDisplaySetFile(path.c_str());
}
LRESULT set_file_wide(const std::string &path)
{
    return BBDisplaySetFileW(widen(path).c_str());
}
LRESULT send_file(const std::string &path)
{
    SendMessageA(BBDisplayGetCtrlHandle(), WM_BBDISPLAY_SETFILE, 0, (LPARAM)path.c_str());
    return BBDisplayRepaint();
}
LRESULT send_file_wide(const std::string &path)
{
    SendMessageA(BBDisplayGetCtrlHandle(), WM_BBDISPLAY_SETFILEW, 0, (LPARAM)widen(path).c_str());
    return BBDisplayRepaint();
}
LRESULT set_bar(const std::string &path)
{
    return ProgressBarSetBarImage(path.c_str());
}
LRESULT set_bar_wide(const std::string &path)
{
    return ProgressBarSetBarImageW(widen(path).c_str());
}
LRESULT set_background(const std::string &path)
{
    return ProgressBarSetBkgdImage(path.c_str());
}
LRESULT set_background_wide(const std::string &path)
{
    return ProgressBarSetBkgdImageW(widen(path).c_str());
}
LRESULT info(const std::string &path)
{
    int width = -1, height = -1, depth = -1;
    BYTE known = GetBitmapInfo(path.c_str(), &width, &height, &depth);
    return known || width != -1 || height != -1 || depth != -1;
}
LRESULT info_wide(const std::string &path)
{
    int width = -1, height = -1, depth = -1;
    BYTE known = GetBitmapInfoW(widen(path).c_str(), &width, &height, &depth);
    return known || width != -1 || height != -1 || depth != -1;
}

const Entry entries[] = {
    {"BBDisplaySetFile", BILLBOARD, set_file},
    {"BBDisplaySetFileW", BILLBOARD, set_file_wide},
    {"WM_BBDISPLAY_SETFILE", BILLBOARD, send_file},
    {"WM_BBDISPLAY_SETFILEW", BILLBOARD, send_file_wide},
    {"ProgressBarSetBarImage", BAR, set_bar},
    {"ProgressBarSetBarImageW", BAR, set_bar_wide},
    {"ProgressBarSetBkgdImage", BACKGROUND, set_background},
    {"ProgressBarSetBkgdImageW", BACKGROUND, set_background_wide},
    {"GetBitmapInfo", INFO, info},
    {"GetBitmapInfoW", INFO, info_wide},
};

const COLORREF under = RGB(255, 0, 255);

TEST(BadFiles, EachIsRefusedAsAMissingFileIsThroughEveryEntry)
{
    const std::string good = picture_fixture("png-rgba8.png").path();
    std::vector<BadFile> files = bad_files();
    std::vector<std::string> paths;
    for (size_t i = 0; i < files.size(); i++) {
        paths.push_back(temp_path("bad-" + std::to_string(i) + (i == 8 ? ".png" : ".picture")));
        write_file(paths.back(), files[i].bytes);
    }
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    HWND billboard = BBDisplayGetCtrlHandle();
    BBDisplaySetBkgdColor(under);
    BBDisplayShow(TRUE);
    pump_for(20);
    const COLORREF noPicture = window_pixel(billboard, 2, 2); // what it shows before any picture
    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 34, 16), 1);
    HWND bar = find_progress_bar();
    ProgressBarShowPercentText(FALSE);
    ProgressBarSetBarColor(under);
    ProgressBarSetBkgdColor(under);
    ProgressBarShow(TRUE);

    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    recorder.keep_log(false);
    ObjectLedger ledger(recorder);
    SIZE_T before = 0;
    for (int round = 0; round < 20; round++) {
        if (round == 2)
            before = private_bytes();
        for (size_t i = 0; i < files.size(); i++) {
            for (const Entry &entry : entries) {
                SCOPED_TRACE(files[i].name + " through " + entry.name + ", round " + std::to_string(round));
                ProgressBarSetPosition(entry.target == BAR ? 100 : 0);
                entry.set(good);
                HBITMAP shown = (HBITMAP)SendMessageA(billboard, STM_GETIMAGE, IMAGE_BITMAP, 0);
                size_t liveBefore = ledger.live.size();
                EXPECT_EQ(entry.set(paths[i]), 0);
                if (entry.target == BILLBOARD) {
                    EXPECT_FALSE(SendMessageA(billboard, STM_GETIMAGE, IMAGE_BITMAP, 0));
                    EXPECT_FALSE(is_gdi_object(shown)) << "the picture before it is released";
                } else if (entry.target != INFO) {
                    ProgressBarRepaint();
                    EXPECT_EQ(window_pixel(bar, 12, 2), RGB(0, 0, 0)) << "no tile is drawn";
                    EXPECT_EQ(ledger.live.size(), liveBefore - 1) << "the tile before it is released";
                }
                if (round == 0 && entry.target == BILLBOARD) {
                    pump_for(10);
                    EXPECT_EQ(window_pixel(billboard, 2, 2), noPicture);
                }
            }
        }
    }
    SIZE_T growth = private_bytes() - before;
    ProgressBarUnInit();
    BBDisplayUnInit();
    ledger.expect_all_released();
    EXPECT_GT(ledger.filesOpened, 1000);
    EXPECT_LT(growth, (SIZE_T)2 * 1024 * 1024) << "private bytes grew by " << growth;
    for (const std::string &path : paths)
        EXPECT_TRUE(DeleteFileA(path.c_str()));
}

// Whole, the two frames load, and so does the file cut where its first
// frame ends.
TEST(BadFiles, AGifOfTwoFramesAndOneCutAfterItsFirstLoad)
{
    std::string twoFrames = two_frame_gif();
    const std::string cases[][2] = {
        {"two frames", twoFrames},
        {"cut after its first frame", twoFrames.substr(0, twoFrames.size() - secondFrame.size() - 1)},
    };
    for (const auto &file : cases) {
        std::string path = temp_path("gif-frames.gif");
        write_file(path, file[1]);
        int width = -1, height = -1, depth = -1;
        EXPECT_EQ(GetBitmapInfo(path.c_str(), &width, &height, &depth), 1) << file[0];
        EXPECT_EQ(depth, 8) << file[0];
        DeleteFileA(path.c_str());
    }
}

} // namespace

namespace {

// At the limits: a side of 16,384 pixels and 64 megapixels in all are taken,
// and a pixel more on a side or in all is refused, as a damaged file is.
TEST(Limits, ASideAndAPixelCountAtTheirLimitAreTakenAndNoMore)
{
    const struct {
        int width, height;
        bool taken;
    } cases[] = {{16384, 1, true},  {16385, 1, false},   {1, 16384, true},
                 {1, 16385, false}, {16384, 4096, true}, {16384, 4097, false}};
    for (const auto &c : cases) {
        std::string path =
            picture_folder() + "limits\\" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        int width = -1, height = -1, depth = -1;
        EXPECT_EQ(GetBitmapInfo(path.c_str(), &width, &height, &depth), c.taken ? 1 : 0) << path;
        if (c.taken) {
            EXPECT_EQ(width, c.width) << path;
            EXPECT_EQ(height, c.height) << path;
        }
    }
}

} // namespace
