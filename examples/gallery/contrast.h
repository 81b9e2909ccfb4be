// High contrast for the gallery's tiles of it.  Wine cannot switch high
// contrast on, so the gallery answers the DLL's own question for it, in
// the entry of the DLL's import table that calls SystemParametersInfoA,
// and sets a high-contrast scheme's colours for real.
#ifndef PELWICK_GALLERY_CONTRAST_H
#define PELWICK_GALLERY_CONTRAST_H

// Turns it on for the DLL and sets the scheme; returns false where the DLL
// asks another way.
bool high_contrast_on();
// Gives the system its own colours back, and the DLL its own answer.
void high_contrast_off();

#endif
