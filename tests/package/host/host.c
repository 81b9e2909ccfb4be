/* A C host built with what pkg-config says of Pelwick: it shows the three
 * elements, steps the bar and removes them.  Exits 0 when each was made and
 * none is left. */
#include <pelwick.h>

#include <stdio.h>

static int stands(const char *title)
{
    return FindWindowA("STATIC", title) != NULL;
}

int main(void)
{
    HWND owner =
        CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, NULL, NULL, NULL, NULL);
    int made = BBDisplayInit(owner, 0, 0, 0, 0) == 1 && ProgressBarInit(owner, 100, 300, 400, 24) == 1 &&
               StatusTextInit(owner, 100, 330, 400, 20) == 1;
    ProgressBarSetNumOfSteps(2);
    ProgressBarShow(TRUE);
    ProgressBarStart();
    StatusTextSetFontHeight(-16);
    StatusTextShow(TRUE);
    StatusTextSetText("Copying files...");
    int stepped = ProgressBarNextStep() == 1;
    ProgressBarUnInit();
    StatusTextUnInit();
    BBDisplayUnInit();
    int gone = !stands(PELWICK_BILLBOARD_TITLE) && !stands(PELWICK_PROGRESSBAR_TITLE) &&
               !stands(PELWICK_STATUSTEXT_TITLE);
    printf("made %d, stepped %d, gone %d\n", made, stepped, gone);
    return made && stepped && gone ? 0 : 1;
}
