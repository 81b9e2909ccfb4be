// A mock installer driving all three Pelwick elements: a billboard picture,
// a stepping, creeping progress bar under it, and a see-through status text
// over it naming each file as it is "copied".  It leaves a PNG screenshot
// of each phase, and exits 0 only when every call returned what it should.
//
//   demo.exe [output folder [name prefix]]
#include <pelwick.h>

#include "capture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Counts failed expectations across the whole run; main turns any nonzero count into exit code 1.
int failures;

// Reports a failure and carries on, so one run lists every broken call and still reaches the
// cleanup at the end of main.
void expect(bool holds, const char *what)
{
    if (!holds) {
        printf("FAILED: %s\n", what);
        failures++;
    }
}

LRESULT CALLBACK installer_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(RGB(236, 233, 216));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        SetBkMode(dc, TRANSPARENT);
        RECT title = {24, 16, client.right, 48};
        DrawTextA(dc, "Installing Pelwick Demo 1.0", -1, &title, DT_SINGLELINE);
        EndPaint(window, &paint);
        return 0;
    }
    // Swallowed because DefWindowProcA would destroy the window, which owns the three elements
    // until main removes them.
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND make_installer_window(int x, int y, int width, int height)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = installer_procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "PelwickDemoInstaller";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "Pelwick demo installer",
                           WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, width, height, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

// A billboard picture: a diagonal gradient with a few bands, as a 24-bit
// bitmap file.
bool write_picture(const std::string &path, int width, int height, COLORREF from, COLORREF to)
{
    // Bitmap rows are padded to a multiple of four bytes: 540 pixels take 1620 bytes and need no
    // padding, while 541 take 1623 and become 1624.
    int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> file(54 + (size_t)stride * height);
    BITMAPFILEHEADER *fileHeader = (BITMAPFILEHEADER *)file.data();
    BITMAPINFOHEADER *info = (BITMAPINFOHEADER *)(file.data() + 14);
    fileHeader->bfType = 0x4D42;
    fileHeader->bfSize = (DWORD)file.size();
    // The pixels follow the 14-byte file header and the 40-byte info header directly, as a 24-bit
    // bitmap needs no palette.
    fileHeader->bfOffBits = 54;
    info->biSize = 40;
    info->biWidth = width;
    // A positive height means rows are stored bottom-up, so y = 0 below is the picture's bottom
    // row and the gradient starts at the lower left.
    info->biHeight = height;
    info->biPlanes = 1;
    info->biBitCount = 24;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // The weight stays within 0 to 255, since x + y is at most width + height - 2: for 540
            // by 250 the far corner gives 788 * 256 / 790 = 255.
            int t = (x + y) * 256 / (width + height);
            // Works on 40-pixel cells: those whose column and row numbers add up to a multiple of
            // 5 are drawn at half brightness, which forms the diagonal bands.
            bool band = ((x / 40 + y / 40) % 5) == 0;
            BYTE *pixel = file.data() + 54 + (size_t)y * stride + x * 3;
            // Bytes go in blue, green, red order. With a blue of 140 in the start colour, the
            // first pixel has t = 0 and lies in a band, so it gets 140 / 2 = 70.
            pixel[0] = (BYTE)((GetBValue(from) * (256 - t) + GetBValue(to) * t) / 256 / (band ? 2 : 1));
            pixel[1] = (BYTE)((GetGValue(from) * (256 - t) + GetGValue(to) * t) / 256 / (band ? 2 : 1));
            pixel[2] = (BYTE)((GetRValue(from) * (256 - t) + GetRValue(to) * t) / 256 / (band ? 2 : 1));
        }
    FILE *out = fopen(path.c_str(), "wb");
    if (!out)
        return false;
    fwrite(file.data(), 1, file.size(), out);
    // Closing flushes what is still buffered, so a write that fails only then also returns false.
    return fclose(out) == 0;
}

// Goes before the names of the screenshots and the billboard bitmaps alike, so runs with different
// prefixes can share a folder.
std::string shotPrefix;

void screenshot(const std::string &folder, const std::string &name)
{
    // Handles pending messages first, so that changes just made are painted before the screen is
    // read.
    run_for(100);
    std::string path = folder + "\\" + shotPrefix + name + ".png";
    expect(save_screen(path, screen_rect()), "writing a screenshot");
    printf("  %s%s.png\n", shotPrefix.c_str(), name.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    std::string folder = argc > 1 ? argv[1] : "demo-screenshots";
    shotPrefix = argc > 2 ? argv[2] : "";
    // The result is ignored because the call also fails when the folder already exists; a folder
    // that cannot be made shows up as failed picture writes.
    CreateDirectoryA(folder.c_str(), nullptr);
    char full[MAX_PATH];
    GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
    folder = full;

    const char *files[] = {"setup.exe", "core.dll", "readme.txt", "help.chm", "data.pak", "uninstall.exe"};
    const int steps = sizeof files / sizeof files[0];
    std::string pictures[3];
    const COLORREF gradients[3][2] = {{RGB(20, 60, 140), RGB(120, 190, 250)},
                                      {RGB(120, 30, 40), RGB(250, 180, 90)},
                                      {RGB(20, 100, 50), RGB(200, 240, 150)}};
    for (int i = 0; i < 3; i++) {
        pictures[i] = folder + "\\" + shotPrefix + "billboard-" + std::to_string(i + 1) + ".bmp";
        expect(write_picture(pictures[i], 540, 250, gradients[i][0], gradients[i][1]), "writing a picture");
    }

    RECT screen = screen_rect();
    // Centres the 600 by 420 window: a 1024 by 768 screen gives 212 and 174. The bar and the text
    // are placed in screen coordinates, hence the offsets from left and top below.
    int left = (screen.right - 600) / 2, top = (screen.bottom - 420) / 2;
    HWND installer = make_installer_window(left, top, 600, 420);
    run_for(100);

    expect(BBDisplayInit(installer, 0, 0, 10, 10) == 1, "BBDisplayInit");
    expect(BBDisplaySetFile(pictures[0].c_str()) != 0, "BBDisplaySetFile");
    BBDisplayShow(TRUE);

    expect(ProgressBarInit(installer, left + 100, top + 345, 400, 24) == 1, "ProgressBarInit");
    // The step size is the range divided by the steps, truncated: 100 / 6 = 16.
    expect(ProgressBarSetNumOfSteps(steps) == 100 / steps, "ProgressBarSetNumOfSteps");
    ProgressBarSetBarColor(RGB(40, 110, 200));
    ProgressBarSetBkgdColor(RGB(235, 235, 235));
    // At one point per 120 ms, the 800 ms waited in each step lets the bar creep about six points,
    // short of the 16 to the next step.
    ProgressBarSetInterval(120);
    ProgressBarShow(TRUE);

    // The status text stands over the picture's lower edge, see-through
    // and drawn live, so the picture shows between its letters.
    expect(StatusTextInit(installer, left + 30, top + 300, 540, 28) == 1, "StatusTextInit");
    StatusTextSetFontHeight(-16);
    StatusTextFontColor(RGB(255, 255, 255));
    StatusTextSetStyle(STS_LIVE | STS_SHADOW | STS_BOLD | STS_CENTER | STS_VCENTER);
    StatusTextShow(TRUE);
    StatusTextSetText("Preparing to install...");

    printf("Pelwick demo installer: screenshots in %s\n", folder.c_str());
    screenshot(folder, "01-preparing");
    expect(ProgressBarStart() == steps, "ProgressBarStart");

    HWND bar = FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
    HWND billboard = FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE);
    // A title search covers other processes' windows too; matching the handle shows that the
    // billboard found is this process's own.
    expect(bar != nullptr && billboard == BBDisplayGetCtrlHandle(), "finding the elements by title");

    for (int step = 0; step < steps; step++) {
        std::string text = std::string("Copying ") + files[step] + "...";
        StatusTextSetText(text.c_str());
        run_for(700); // the creep moves meanwhile
        // Changed before the screenshot, so the second picture first appears in shot 04 and the
        // third, set by message, in shot 06.
        if (step == 2)
            expect(BBDisplaySetFile(pictures[1].c_str()) != 0, "changing the picture by call");
        if (step == 4)
            SendMessageA(billboard, WM_BBDISPLAY_SETFILE, 0, (LPARAM)pictures[2].c_str());
        char name[32];
        // Numbering starts at 02, after the preparing shot, and ends at 07 for six files; the
        // completion shot's fixed 08 must change if the list of files does.
        wsprintfA(name, "%02d-copying-%s", step + 2, files[step]);
        // Leaves .png as the only extension: setup.exe gives 02-copying-setup-exe.
        for (char *c = name; *c; c++)
            if (*c == '.')
                *c = '-';
        screenshot(folder, name);
        if (step == 3) {
            // Another part of the installer steps the bar through its title;
            // the next call's count shows the step was taken.
            SendMessageA(bar, WM_PROGRESSBAR_NEXTSTEP, 0, 0);
        } else {
            // Expects the steps still to come: 5 after the first file. At step 4 it expects 1, and
            // would get 2 if the message sent at step 3 had not moved the bar.
            expect(ProgressBarNextStep() == steps - step - 1, "ProgressBarNextStep");
        }
    }
    StatusTextSetText("Installation complete.");
    screenshot(folder, "08-complete");

    // The elements go before their owner: destroying the installer window would destroy its owned
    // windows too, leaving these calls nothing to remove.
    expect(ProgressBarUnInit() != 0, "ProgressBarUnInit");
    expect(StatusTextUnInit() != 0, "StatusTextUnInit");
    expect(BBDisplayUnInit() != 0, "BBDisplayUnInit");
    expect(!FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE) &&
               !FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE) &&
               !FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE),
           "every element removed");
    DestroyWindow(installer);
    printf(failures ? "demo: %d calls did not return what they should\n"
                    : "demo: every call returned what it should\n",
           failures);
    return failures ? 1 : 0;
}
