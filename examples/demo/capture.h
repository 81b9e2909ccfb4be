// Reading the screen, for the demo's screenshots, the gallery's tiles and
// the installer watcher.
#ifndef PELWICK_DEMO_CAPTURE_H
#define PELWICK_DEMO_CAPTURE_H

#include <windows.h>

#include <string>
#include <vector>

// The pixels of an area of the screen, top-down BGRX, whichever process's
// windows stand there.
std::vector<BYTE> capture_screen(const RECT &area);

// Writes an area of the screen as a PNG file.
bool save_screen(const std::string &path, const RECT &area);

// The whole screen's rectangle.
RECT screen_rect();

// Handles this thread's messages for a while: the creep worker paints
// through them.
void run_for(DWORD milliseconds);

#endif
