// Malformed bitmap files for every reader: the billboard, both progress bar
// images and GetBitmapInfo.  No crash, the loader's verdict as the result,
// and nothing held afterwards.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Builds 54 bytes of headers, 14 for the file and 40 for the info, then pixelBytes zero bytes.
// Fields not written here stay zero, so the compression reads as BI_RGB. The pixel size is the
// caller's word and is not derived from the dimensions, which lets a case promise more pixels than
// it holds.
std::string header(int width, int height, int bits, size_t pixelBytes)
{
    std::string file(54 + pixelBytes, '\0');
    file[0] = 'B';
    file[1] = 'M';
    unsigned size = (unsigned)file.size(), offset = 54, infoSize = 40;
    memcpy(&file[2], &size, 4);
    memcpy(&file[10], &offset, 4);
    memcpy(&file[14], &infoSize, 4);
    memcpy(&file[18], &width, 4);
    memcpy(&file[22], &height, 4);
    // Planes and depth are 16-bit fields at offsets 26 and 28, so they are copied as shorts; a
    // 4-byte copy of planes would run into the depth.
    short planes = 1, depth = (short)bits;
    memcpy(&file[26], &planes, 2);
    memcpy(&file[28], &depth, 2);
    return file;
}

struct Malformed {
    const char *name;
    std::string bytes; // empty: the case is not a file (see path())
};

std::vector<Malformed> malformed_files()
{
    // A row of 8 pixels takes 24 bytes, already a multiple of 4, so no padding is needed and the
    // file is 54 + 192 = 246 bytes. The cuts below keep 10 bytes (before the pixel offset), 30
    // (just past the depth) and 60 (two pixels).
    std::string good = header(8, 8, 24, 8 * 8 * 3);
    return {
        {"empty", ""},
        {"cut in the file header", good.substr(0, 10)},
        {"cut in the info header", good.substr(0, 30)},
        {"cut in the pixels", good.substr(0, 60)},
        {"zero size", header(0, 0, 24, 0)},
        {"giant size", header(100000, 100000, 24, 16)},
        {"negative width", header(-5, 5, 24, 64)},
        {"depth 13", header(4, 4, 13, 64)},
        {"depth 0", header(4, 4, 0, 64)},
        {"not a bitmap", "GIF89a and then some bytes that are not a bitmap"},
    };
}

class Malformed_ : public testing::Test {
  protected:
    void SetUp() override
    {
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        ledger.reset(new ObjectLedger(*recorder));
        for (const Malformed &file : malformed_files()) {
            // The number is the count of paths so far, giving malformed-0.bmp to malformed-9.bmp.
            // Paths and names are pushed in pairs, because the tests use one index for both.
            std::string path = temp_path(std::string("malformed-") + std::to_string(paths.size()) + ".bmp");
            write_file(path, file.bytes);
            paths.push_back(path);
            names.push_back(file.name);
        }
        // A directory and a file that vanishes between calls.
        CreateDirectoryA(temp_path("a-directory.bmp").c_str(), nullptr);
        paths.push_back(temp_path("a-directory.bmp"));
        names.push_back("a directory");
    }
    void TearDown() override
    {
        // A test that creates an element must remove it before it ends, since whatever the element
        // still holds counts as live here.
        EXPECT_TRUE(ledger->live.empty()) << ledger->report();
        EXPECT_EQ(ledger->deletedWhileSelected, 0) << ledger->report();
        recorder.reset();
        for (const std::string &path : paths) {
            // Nothing records which path is the directory. DeleteFileA fails on a directory and
            // RemoveDirectoryA on a file, so calling both removes either kind.
            DeleteFileA(path.c_str());
            RemoveDirectoryA(path.c_str());
        }
    }

    std::unique_ptr<ImportRecorder> recorder;
    std::unique_ptr<ObjectLedger> ledger;
    std::vector<std::string> paths, names;
};

// What the loader makes of the file, the same way the library asks.
bool loader_accepts(const std::string &path, BITMAP *size)
{
    // Zero width and height without LR_DEFAULTSIZE ask for the file's own size, so the dimensions
    // read below are those of the picture. On failure *size is left untouched.
    HBITMAP bitmap = (HBITMAP)LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!bitmap)
        return false;
    GetObjectA(bitmap, sizeof *size, size);
    DeleteObject(bitmap);
    return true;
}

TEST_F(Malformed_, GetBitmapInfoTakesTheLoadersVerdict)
{
    for (size_t i = 0; i < paths.size(); i++) {
        SCOPED_TRACE(names[i]);
        BITMAP size = {};
        bool accepted = loader_accepts(paths[i], &size);
        // Three different values that no accepted picture is expected to have, so any write on a
        // refused file shows up.
        int width = -7, height = -8, depth = -9;
        EXPECT_EQ(GetBitmapInfo(paths[i].c_str(), &width, &height, &depth), accepted ? 1 : 0);
        if (accepted) {
            EXPECT_EQ(width, size.bmWidth);
            EXPECT_EQ(height, size.bmHeight);
        } else {
            EXPECT_EQ(width, -7);
            EXPECT_EQ(height, -8);
            EXPECT_EQ(depth, -9);
        }
    }
}

TEST_F(Malformed_, BillboardShowsNothingAndStaysWhereItIs)
{
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    HWND window = BBDisplayGetCtrlHandle();
    BBDisplayShow(TRUE);
    for (size_t i = 0; i < paths.size(); i++) {
        SCOPED_TRACE(names[i]);
        BITMAP size = {};
        bool accepted = loader_accepts(paths[i], &size);
        RECT before, after;
        // Only a refused file must leave the window where it was; an accepted one may change its
        // rectangle.
        GetWindowRect(window, &before);
        EXPECT_EQ(BBDisplaySetFile(paths[i].c_str()) != 0, accepted);
        GetWindowRect(window, &after);
        if (!accepted) {
            EXPECT_TRUE(EqualRect(&before, &after));
        }
        pump_for(5);
    }
    // A file that vanishes between repaints.
    std::string vanishing = temp_path("vanishing.bmp");
    write_bitmap(vanishing, 30, 20, 24, [](int, int) { return RGB(9, 9, 9); });
    EXPECT_NE(BBDisplaySetFile(vanishing.c_str()), 0);
    DeleteFileA(vanishing.c_str());
    // The same path was accepted while the file existed, so the 0 comes from the repaint finding
    // it gone.
    EXPECT_EQ(BBDisplayRepaint(), 0);
    EXPECT_NE(BBDisplayUnInit(), 0);
}

TEST_F(Malformed_, ProgressBarImagesDrawWhatTheyCan)
{
    ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 102, 20), 1);
    ProgressBarShow(TRUE);
    ProgressBarSetPosition(50);
    for (size_t i = 0; i < paths.size(); i++) {
        SCOPED_TRACE(names[i]);
        ProgressBarSetBarImage(paths[i].c_str());
        // With 11 paths, an offset of 3 never pairs a file with itself: bar 0 goes with background
        // 3, and bar 8 wraps to background 0. Each path still serves once in each role.
        ProgressBarSetBkgdImage(paths[(i + 3) % paths.size()].c_str());
        ProgressBarRepaint();
        EXPECT_EQ(window_pixel(find_progress_bar(), 0, 0), RGB(0, 0, 0)) << "the frame";
    }
    std::string vanishing = temp_path("vanishing-bar.bmp");
    write_bitmap(vanishing, 4, 4, 24, [](int, int) { return RGB(0, 200, 0); });
    ProgressBarSetBarImage(vanishing.c_str());
    // No repaint is called in between, so setting the image has to draw it by itself.
    EXPECT_EQ(window_pixel(find_progress_bar(), 10, 10), RGB(0, 200, 0));
    DeleteFileA(vanishing.c_str());
    ProgressBarRepaint();
    EXPECT_EQ(window_pixel(find_progress_bar(), 10, 10), RGB(0, 0, 0)) << "no image, the black stays";
    ProgressBarUnInit();
}

} // namespace
