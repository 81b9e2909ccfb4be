/*
 * Reads the scale out of a file name and ranks scales against each other. The two steps share no
 * state: a caller parses each name, then sets its scale against the best so far.
 */
#include "scale_name.h"

static unsigned short folded(unsigned short unit)
{
    return unit >= 'A' && unit <= 'Z' ? (unsigned short)(unit + ('a' - 'A')) : unit;
}

static bool same(const unsigned short *a, const unsigned short *b, unsigned length)
{
    for (unsigned i = 0; i < length; i++)
        if (folded(a[i]) != folded(b[i]))
            return false;
    return true;
}

static const char infix[] = ".scale-";

bool scale_of_name(const unsigned short *name, unsigned nameLength, const unsigned short *stem,
                   unsigned stemLength, const unsigned short *extension, unsigned extensionLength,
                   unsigned *scale)
{
    const unsigned infixLength = sizeof infix - 1;
    // The shortest such name has one digit.
    if (nameLength < stemLength + infixLength + 1 + 1 + extensionLength)
        return false;
    // The length check above keeps the stem and infix reads inside name.
    if (!same(name, stem, stemLength))
        return false;
    const unsigned short *at = name + stemLength;
    for (unsigned i = 0; i < infixLength; i++)
        if (folded(at[i]) != (unsigned char)infix[i])
            return false;
    at += infixLength;
    const unsigned short *end = name + nameLength;
    unsigned value = 0, digits = 0;
    // A fifth digit is taken only so that 12345 is refused below; value cannot overflow.
    while (at < end && *at >= '0' && *at <= '9' && digits < 5) {
        value = value * 10 + (unsigned)(*at - '0');
        at++;
        digits++;
    }
    if (digits < 1 || digits > 4 || value < SCALE_LEAST || value > SCALE_LARGEST)
        return false;
    // The rest must be exactly as long as the extension, which also bounds the comparison after
    // it.
    if (at >= end || *at != '.' || (unsigned)(end - (at + 1)) != extensionLength)
        return false;
    if (!same(at + 1, extension, extensionLength))
        return false;
    *scale = value;
    return true;
}

bool scale_serves_better(unsigned scale, unsigned best, unsigned wanted)
{
    // For 150 wanted, starting from 100: 125 wins, then 200, then 175, after which 125 loses.
    if (scale >= wanted)
        return best < wanted || scale < best;
    return best < wanted && scale > best;
}
