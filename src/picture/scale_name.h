// The names of the pictures made for a scale: beside name.ext, the file
// name.scale-NNN.ext is the same picture made for NNN percent, the file
// itself counting as 100 (the platform's own naming for scaled
// resources).  This reads such a name and nothing else, over UTF-16 units,
// so that it builds for the DLL and natively alike, for fuzzing.
#ifndef PELWICK_SCALE_NAME_H
#define PELWICK_SCALE_NAME_H

// The least and the largest scale a name may give.
enum { SCALE_LEAST = 1, SCALE_LARGEST = 1000 };

// Whether name is stem.scale-NNN.extension, and then NNN in *scale.  The
// stem and the extension (the base file's, without its dot) are compared
// without regard to the case of ASCII letters; the caller lowers the
// others first where the system can.  NNN is one to four decimal digits,
// its value within the bounds above.
bool scale_of_name(const unsigned short *name, unsigned nameLength, const unsigned short *stem,
                   unsigned stemLength, const unsigned short *extension, unsigned extensionLength,
                   unsigned *scale);

// Whether a picture made for scale serves one wanted at wanted better than
// the best so far, made for best: the smallest at or above the wanted
// scale, or else the largest.  An equal scale does not serve better.
bool scale_serves_better(unsigned scale, unsigned best, unsigned wanted);

#endif
