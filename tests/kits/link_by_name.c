/* A small C caller linked against an import library by name, as an
 * installer author's program would be.  Exits 0 when the calls answer as
 * they should. */
#include <pelwick.h>

#include <stdio.h>

/* Doubles as the exit code: main returns the count itself, so zero means every expectation held. */
static int failures;

static void expect(int holds, const char *what)
{
    if (!holds) {
        printf("FAILED: %s\n", what);
        failures++;
    }
}

int main(void)
{
    int width = 1, height = 2, depth = 3;
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    /* The refused call comes first, while no bar exists, so the valid one after it starts from
       nothing. */
    expect(ProgressBarInit(NULL, 0, 0, 10, 10) == 0, "ProgressBarInit without an owner");
    expect(ProgressBarInit(owner, 0, 0, 102, 20) == 1, "ProgressBarInit");
    /* The answer is the percentage each step covers, 100 / 4 = 25. Start then answers 4 steps left
       and the first NextStep 3, so these calls depend on their order. */
    expect(ProgressBarSetNumOfSteps(4) == 25, "ProgressBarSetNumOfSteps");
    expect(ProgressBarSetInterval(INFINITE) == INFINITE, "ProgressBarSetInterval");
    expect(ProgressBarStart() == 4, "ProgressBarStart");
    expect(ProgressBarNextStep() == 3, "ProgressBarNextStep");
    expect(ProgressBarUnInit() != 0, "ProgressBarUnInit");
    expect(StatusTextInit(owner, 0, 30, 100, 20) == 1, "StatusTextInit");
    StatusTextSetStyle(STS_SUNKEN);
    expect(StatusTextUnInit() != 0, "StatusTextUnInit");
    expect(BBDisplayGetCtrlHandle() == NULL, "BBDisplayGetCtrlHandle");
    /* The starting width of 1 is a marker: a failed read must answer 0 and leave it untouched. */
    expect(GetBitmapInfo("missing.bmp", &width, &height, &depth) == 0 && width == 1, "GetBitmapInfo");
    DelayEx(0);
    DestroyWindow(owner);
    printf("%s\n", failures ? "some calls failed" : "every call answered");
    return failures;
}
