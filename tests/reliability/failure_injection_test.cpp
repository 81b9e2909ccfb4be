// Each creating platform call made to fail, alone (always, then every other
// call) and all at once, while every element goes through its painting
// modes: nothing crashes, nothing is left behind, and once the failures stop
// everything paints as it should.
#include "fixtures.h"
#include "support.h"

#include <pelwick.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// These names are matched against what Pelwick.dll imports. Not each of them makes an object:
// ReadFile and SetWindowLongPtrA stand here because a picture or an element is not usable when
// they fail. SetWindowLongPtrA goes through IMPORT_NAME because the Windows headers make it a
// macro for SetWindowLongA in 32-bit builds.
const char *const creators[] = {
    "CreateSolidBrush",
    "CreatePatternBrush",
    "CreatePen",
    "CreateFontIndirectA",
    "CreateRectRgn",
    "GetWindowDC",
    "LoadImageA",
    "CreateEventA",
    "CreateThread",
    "CreateWindowExA",
    IMPORT_NAME(SetWindowLongPtrA),
    "CreateFileA",
    "ReadFile",
    "CreateDIBSection",
    "CreateCompatibleBitmap",
    "CreateCompatibleDC",
    "GetDC",
};

// The four colours differ from one another and from the black of the frames and the white of the
// text, so a sampled pixel tells which part was painted there.
const COLORREF barColor = RGB(0, 0, 200);
const COLORREF backgroundColor = RGB(200, 200, 0);
const COLORREF textBackground = RGB(0, 90, 0);
const COLORREF pictureColor = RGB(40, 80, 120);

// Whether the window runs a procedure of Pelwick.dll: an element whose Init
// succeeded must be able to paint.
bool runs_library_procedure(HWND window)
{
    return in_library((const void *)GetWindowLongPtrA(window, GWLP_WNDPROC));
}

class FailureInjection : public testing::Test {
  protected:
    void SetUp() override
    {
        // The files are made before the recorder exists, and the PNG is a copy, so TearDown
        // deletes the copy and leaves the fixture alone.
        picture = temp_path("failing.bmp");
        write_bitmap(picture, 40, 30, 24, [](int, int) { return pictureColor; });
        pngPicture = temp_path("failing.png");
        write_file(pngPicture, read_whole_file(picture_fixture("png-rgb8.png").path()));
        recorder.reset(new ImportRecorder(GetModuleHandleA("Pelwick.dll")));
        recorder->keep_log(false);
        ledger.reset(new ObjectLedger(*recorder));
    }
    void TearDown() override
    {
        // The ledger is built on the recorder, so it goes first.
        ledger.reset();
        recorder.reset();
        DeleteFileA(picture.c_str());
        DeleteFileA(pngPicture.c_str());
    }

    // Every call of name fails while failing is set: all of them, or every
    // other one.
    void make_fail(const char *name, bool everyOther)
    {
        // The count is shared through a pointer, so copies of the callback keep one count. It
        // starts at 0 with each make_fail: with everyOther the first call fails (0 % 2), the
        // second goes through (1 % 2), the third fails. Calls made while failing is off do not
        // move it.
        auto calls = std::make_shared<int>(0);
        recorder->replace(name, [this, calls, everyOther](const UINT_PTR *, UINT_PTR &result) {
            if (!failing || (everyOther && (*calls)++ % 2))
                return false;
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            result = 0;
            return true;
        });
    }

    // Only the Init results are checked: success must leave a window that can paint, failure must
    // leave none. The other calls may fail in any mixture, so their results are ignored, and they
    // are made even after a failed Init, which runs them without a window too.
    void every_element_in_every_mode()
    {
        HWND owner = test_owner();
        if (ProgressBarInit(owner, 20, 300, 302, 24))
            EXPECT_TRUE(runs_library_procedure(find_progress_bar()));
        else
            EXPECT_FALSE(find_progress_bar());
        ProgressBarShow(TRUE);
        ProgressBarSetInterval(1);
        ProgressBarSetNumOfSteps(3);
        ProgressBarStart();
        ProgressBarSetPosition(40);
        ProgressBarShowPercentText(FALSE);
        ProgressBarRepaint();
        ProgressBarShowPercentText(TRUE);
        ProgressBarSetBarImage(picture.c_str());
        ProgressBarSetBkgdImage(picture.c_str());
        ProgressBarNextStep();
        ProgressBarSetBarImage(pngPicture.c_str());
        ProgressBarRepaint();
        // Gives posted messages and the creep, at an interval of 1, time to run while the calls
        // still fail.
        pump_for(20);

        if (StatusTextInit(owner, 20, 340, 300, 40))
            EXPECT_TRUE(runs_library_procedure(find_status_text()));
        else
            EXPECT_FALSE(find_status_text());
        StatusTextShow(TRUE);
        StatusTextSetText("Copying files");
        for (DWORD style :
             {0, STS_BLACKFRAME, STS_WHITEFRAME, STS_SUNKEN, STS_RAISED, STS_SHADOW | STS_BOLD | STS_ITALIC,
              STS_MULTILINE | STS_CENTER | STS_VCENTER, STS_TRANSPARENT | STS_SHADOW})
            StatusTextSetStyle(style);

        if (BBDisplayInit(owner, 0, 0, 10, 10))
            EXPECT_TRUE(runs_library_procedure(find_billboard()));
        else
            EXPECT_FALSE(find_billboard());
        BBDisplaySetFile(picture.c_str());
        BBDisplayShow(TRUE);
        pump_for(20);
        // The message is a second way in, beside BBDisplaySetFile, and needs a window to be sent
        // to.
        if (HWND billboard = find_billboard())
            SendMessageA(billboard, WM_BBDISPLAY_SETFILE, 0, (LPARAM)picture.c_str());
        BBDisplaySetFile(pngPicture.c_str());
        int width, height, depth;
        GetBitmapInfo(picture.c_str(), &width, &height, &depth);
        GetBitmapInfo(pngPicture.c_str(), &width, &height, &depth);

        // The elements are removed with the failures still on, so the clean-up has to work under
        // them as well.
        ProgressBarUnInit();
        StatusTextUnInit();
        BBDisplayUnInit();
        pump_for(20);
    }

    void expect_nothing_left()
    {
        // Workers are waited for first, since one still running could hold objects that the ledger
        // would then count as left.
        EXPECT_TRUE(pump_until([] { return library_thread_count() == 0; }, must_come_within))
            << library_thread_count() << " workers left";
        EXPECT_FALSE(find_progress_bar());
        EXPECT_FALSE(find_status_text());
        EXPECT_FALSE(find_billboard());
        ledger->expect_all_released();
    }

    void expect_paints_correctly()
    {
        HWND owner = test_owner();
        // A failed ASSERT leaves only this function, so the caller still goes on to its next
        // round.
        ASSERT_EQ(ProgressBarInit(owner, 20, 300, 302, 24), 1);
        ProgressBarSetBarColor(barColor);
        ProgressBarSetBkgdColor(backgroundColor);
        ProgressBarShowPercentText(FALSE);
        ProgressBarShow(TRUE);
        ProgressBarSetPosition(50);
        HWND bar = find_progress_bar();
        // The frame takes one pixel on each side of 302, which leaves 300, and 50% of that is 150.
        // The bar ends near x = 151, so x = 250 below is background.
        EXPECT_EQ(shown_bar_length(bar, barColor), 150);
        EXPECT_EQ(window_pixel(bar, 250, 12), backgroundColor);
        EXPECT_EQ(window_pixel(bar, 0, 0), RGB(0, 0, 0)) << "the frame";

        ASSERT_EQ(StatusTextInit(owner, 20, 340, 300, 40), 1);
        StatusTextShow(TRUE);
        StatusTextSetBkgdColor(textBackground);
        StatusTextFontColor(RGB(255, 255, 255));
        StatusTextSetFontHeight(-16);
        StatusTextSetStyle(STS_BLACKFRAME);
        StatusTextSetText("Copying files");
        HWND text = find_status_text();
        EXPECT_EQ(window_pixel(text, 0, 0), RGB(0, 0, 0)) << "the frame";
        EXPECT_EQ(window_pixel(text, 299, 39), RGB(0, 0, 0)) << "the frame";
        EXPECT_EQ(window_pixel(text, 250, 30), textBackground);
        // The exact count depends on the font, so a low bound is enough to show that text was
        // drawn.
        EXPECT_GT(count_colour(text, RGB(255, 255, 255)), 20) << "the text";

        ASSERT_EQ(BBDisplayInit(owner, 0, 0, 10, 10), 1);
        EXPECT_NE(BBDisplaySetFile(picture.c_str()), 0);
        BBDisplayShow(TRUE);
        pump_for(20);
        // The billboard was made 10 by 10, so this pixel, the middle of the 40 by 30 picture,
        // exists only if the window took the picture's size.
        EXPECT_EQ(window_pixel(find_billboard(), 20, 15), pictureColor);
        EXPECT_NE(BBDisplaySetFile(pngPicture.c_str()), 0);
        pump_for(20);
        EXPECT_EQ(window_pixel(find_billboard(), 12, 2), RGB(40, 180, 60)) << "the PNG's second quadrant";

        ProgressBarUnInit();
        StatusTextUnInit();
        BBDisplayUnInit();
        pump_for(20);
        expect_nothing_left();
    }

    // Every element through every mode while the failures are made, then
    // nothing left and everything painting once they stop.
    void fail_through_every_mode()
    {
        failing = true;
        every_element_in_every_mode();
        // The replacements stay installed and let calls through from here on, so the same library
        // state that met the failures has to recover.
        failing = false;
        expect_nothing_left();
        expect_paints_correctly();
    }

    std::string picture, pngPicture;
    std::unique_ptr<ImportRecorder> recorder;
    std::unique_ptr<ObjectLedger> ledger;
    bool failing = false;
};

TEST_F(FailureInjection, EachCreatingCallInTurn)
{
    for (const char *name : creators) {
        for (bool everyOther : {false, true}) {
            SCOPED_TRACE(std::string(name) + (everyOther ? ", every other call" : ", every call"));
            // A fresh ledger for each of the 34 rounds keeps one round's objects out of the next
            // one's account.
            ledger.reset(new ObjectLedger(*recorder));
            make_fail(name, everyOther);
            fail_through_every_mode();
            // Takes the replacement away, so that the next name fails alone.
            recorder->replace(name, nullptr);
        }
    }
}

TEST_F(FailureInjection, AllAtOnce)
{
    for (const char *name : creators)
        make_fail(name, false);
    fail_through_every_mode();
}

} // namespace
