// A change of high contrast and of the scheme's colours, announced as
// Windows announces it: to every top-level window, here those of this
// process.  Wine sends neither message when colours change.  For the
// high-contrast tests and the gallery's high-contrast tiles.
#ifndef PELWICK_TEST_ANNOUNCE_H
#define PELWICK_TEST_ANNOUNCE_H

#include <windows.h>

enum Announcement {
    ANNOUNCE_SETTING = 1, // WM_SETTINGCHANGE for SPI_SETHIGHCONTRAST
    ANNOUNCE_COLOURS = 2, // WM_SYSCOLORCHANGE
    ANNOUNCE_BOTH = 3,
};

void announce_contrast_change(Announcement announcement = ANNOUNCE_BOTH);

#endif
