// Ten thousand painting passes of each element in each mode: every drawing
// object and device context taken is given back.
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

const int passes = 10000;

// Every test removes its element itself, since TearDown expects everything to be released by then.
// The picture is deleted last, so it exists for all the passes.
class Soak : public testing::Test {
  protected:
    void SetUp() override
    {
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        recorder->keep_log(false); // the ledger keeps what the checks need
        ledger.reset(new ObjectLedger(*recorder));
        picture = temp_path("soak.bmp");
        write_bitmap(picture, 16, 16, 24, [](int x, int y) { return RGB(x * 16, y * 16, 128); });
    }
    void TearDown() override
    {
        ledger->expect_all_released();
        // Printed on success too, so the totals of a passing run can be read.
        printf("%s\n", ledger->report().c_str());
        recorder.reset();
        DeleteFileA(picture.c_str());
    }

    std::unique_ptr<ImportRecorder> recorder;
    std::unique_ptr<ObjectLedger> ledger;
    std::string picture;
};

TEST_F(Soak, ProgressBarInEveryMode)
{
    // Plain, text only, text over both images, and bar image only. Each mode has its own Init and
    // UnInit, so creation and removal are counted as well.
    struct Mode {
        bool text, barImage, backgroundImage;
    } modes[] = {{false, false, false}, {true, false, false}, {true, true, true}, {false, true, false}};
    for (const Mode &mode : modes) {
        ASSERT_EQ(ProgressBarInit(test_owner(), 100, 100, 202, 24), 1);
        ProgressBarShow(TRUE);
        ProgressBarShowPercentText(mode.text);
        if (mode.barImage)
            ProgressBarSetBarImage(picture.c_str());
        if (mode.backgroundImage)
            ProgressBarSetBkgdImage(picture.c_str());
        // Positions run from -15 to 114 and start over every 130 passes, so both ends of 0 to 100
        // are overrun. Neighbouring passes never ask for the same position.
        for (int pass = 0; pass < passes; pass++)
            ProgressBarSetPosition(pass % 130 - 15);
        ProgressBarUnInit();
    }
}

TEST_F(Soak, StatusTextInEveryStyle)
{
    const DWORD styles[] = {0,
                            STS_BLACKFRAME,
                            STS_WHITEFRAME,
                            STS_SUNKEN,
                            STS_RAISED,
                            STS_SHADOW | STS_BOLD,
                            STS_MULTILINE | STS_ITALIC | STS_CENTER,
                            STS_TRANSPARENT | STS_SHADOW};
    HWND parent = test_owner();
    ASSERT_EQ(StatusTextInit(parent, 100, 100, 200, 40), 1);
    StatusTextShow(TRUE);
    StatusTextSetText("Copying a file with a longish name.dll");
    // The style is set once and then repainted 10000 times, 80000 repaints in all on a single
    // element.
    for (DWORD style : styles) {
        StatusTextSetStyle(style);
        for (int pass = 0; pass < passes; pass++)
            StatusTextRepaint();
    }
    StatusTextUnInit();
}

TEST_F(Soak, BillboardRepaints)
{
    ASSERT_EQ(BBDisplayInit(test_owner(), 0, 0, 10, 10), 1);
    BBDisplaySetFile(picture.c_str());
    BBDisplayShow(TRUE);
    // A repaint is expected to fail once its file is gone (see malformed_test.cpp), so these
    // passes exercise loading the picture as well as drawing it.
    for (int pass = 0; pass < passes; pass++)
        BBDisplayRepaint();
    BBDisplayUnInit();
}

} // namespace
