// GetBitmapInfo and DelayEx.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Loaded {
    int width, height, depth;
};

// What the platform's loader makes of the file, read the same way.
Loaded loader_view(const std::string &path)
{
    // Sizes of 0 without LR_DEFAULTSIZE keep the file's own dimensions. Without
    // LR_CREATEDIBSECTION the bitmap is made to suit the display, so its depth may differ from the
    // file's; that is why the test takes the expected depth from here and not from its table.
    HBITMAP bitmap = (HBITMAP)LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    BITMAP header = {};
    GetObjectA(bitmap, sizeof header, &header);
    DeleteObject(bitmap);
    return {header.bmWidth, header.bmHeight, header.bmBitsPixel};
}

TEST(GetBitmapInfo, ReportsTheLoadedBitmap)
{
    struct Case {
        int width, height, bits;
    } cases[] = {{640, 480, 24}, {17, 9, 1}, {33, 20, 8}, {5, 3, 24}, {8, 8, 4}};
    for (const Case &c : cases) {
        std::string path = temp_path("info.bmp");
        // The remainder keeps the red value within a byte: x = 7, y = 0 gives 280 % 256 = 24.
        write_bitmap(path, c.width, c.height, c.bits,
                     [](int x, int y) { return RGB((x * 40 + y) % 256, 0, 0); });
        // No bitmap has these values, so an integer left unwritten fails the checks below.
        int width = -1, height = -1, depth = -1;
        EXPECT_EQ(GetBitmapInfo(path.c_str(), &width, &height, &depth), 1) << c.bits << " bits";
        Loaded expected = loader_view(path);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(depth, expected.depth) << c.bits << "-bit file";
        DeleteFileA(path.c_str());
    }
}

TEST(GetBitmapInfo, UnloadableFilesLeaveTheIntegersAlone)
{
    std::string good = temp_path("good.bmp");
    write_bitmap(good, 20, 20, 24, [](int, int) { return RGB(1, 2, 3); });
    std::string whole;
    {
        FILE *file = fopen(good.c_str(), "rb");
        // The pixels take 20 rows of 20 * 3 = 60 bytes, 1200 in all, so the buffer has ample room
        // for them and the headers.
        char buffer[4096];
        size_t read = fread(buffer, 1, sizeof buffer, file);
        fclose(file);
        whole.assign(buffer, read);
    }
    // Cut inside its file header.  (Wine's loader takes a file cut inside
    // its info header as a 1 x 1 bitmap, so that is no case to test here.)
    std::string truncated = temp_path("truncated.bmp"), text = temp_path("text.bmp");
    // A bitmap's file header is 14 bytes long, so 10 bytes end within it.
    write_file(truncated, whole.substr(0, 10));
    write_file(text, "this is not a bitmap at all\n");
    for (const std::string &path : {temp_path("missing.bmp"), truncated, text, std::string("")}) {
        int width = 7, height = 8, depth = 9;
        EXPECT_EQ(GetBitmapInfo(path.c_str(), &width, &height, &depth), 0) << path;
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 8);
        EXPECT_EQ(depth, 9);
    }
    // The file loads in the three calls that use it, so only the null pointer can make them fail.
    // The integers are checked after all four calls, which shows that none wrote to the pointers
    // that were valid.
    int width = 7, height = 8, depth = 9;
    EXPECT_EQ(GetBitmapInfo(nullptr, &width, &height, &depth), 0);
    EXPECT_EQ(GetBitmapInfo(good.c_str(), nullptr, &height, &depth), 0);
    EXPECT_EQ(GetBitmapInfo(good.c_str(), &width, nullptr, &depth), 0);
    EXPECT_EQ(GetBitmapInfo(good.c_str(), &width, &height, nullptr), 0);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(depth, 9);
    for (const std::string &path : {good, truncated, text})
        DeleteFileA(path.c_str());
}

TEST(GetBitmapInfo, HoldsNoBitmap)
{
    std::string path = temp_path("held.bmp");
    write_bitmap(path, 64, 64, 24, [](int x, int) { return RGB(x, x, x); });
    ImportRecorder recorder(GetModuleHandleA("Pelwick.dll"));
    std::vector<HGDIOBJ> loaded;
    recorder.after("LoadImageA",
                   [&](const UINT_PTR *, UINT_PTR result) { loaded.push_back((HGDIOBJ)result); });
    int width, height, depth;
    for (int i = 0; i < 300; i++)
        ASSERT_EQ(GetBitmapInfo(path.c_str(), &width, &height, &depth), 1);
    // Proves that the recorder saw one load for each call; with an empty list the loop below would
    // pass without checking anything.
    ASSERT_EQ(loaded.size(), 300u);
    // GetObjectType gives 0 for a handle that is no longer valid, so a bitmap still held would
    // show up here as OBJ_BITMAP.
    for (HGDIOBJ bitmap : loaded)
        EXPECT_NE(GetObjectType(bitmap), (DWORD)OBJ_BITMAP);
    DeleteFileA(path.c_str());
}

TEST(DelayEx, PausesAtLeastTheCount)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    for (DWORD count : {0u, 1u, 30u, 120u}) {
        QueryPerformanceCounter(&start);
        DelayEx(count);
        QueryPerformanceCounter(&end);
        // Ticks to milliseconds: at 10,000,000 ticks a second, 300,000 ticks are 30 ms.
        double elapsed = (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
        // Half a millisecond is allowed for, so a count of 30 passes from 29.5 ms. For 0 the bound
        // is -0.5, which any pause meets, hence the upper limit below.
        EXPECT_GE(elapsed, count - 0.5) << count << " ms";
        // No pause of its own, however loaded the machine: a second is far
        // above a busy scheduler's delay and far below any pause.
        if (count == 0) {
            EXPECT_LT(elapsed, 1000.0) << "a count of 0 returns at once";
        }
    }
}

} // namespace
