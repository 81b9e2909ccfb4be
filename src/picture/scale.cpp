// A picture made larger or smaller for the DPI it is shown at.
#include "decode.h"
#include "../util/draw.h"

// Where pixel `at` of a line of `to` falls in a line of `from`, in 1/256
// of a pixel: (at + 1/2) * from / to - 1/2, pixel centre on pixel centre,
// so that a picture shown at its own size comes out as it was and a
// doubled one shows no blocks.
static int source_position(UINT at, UINT from, UINT to)
{
    int position = MulDiv((int)(2 * at + 1), (int)(from * 128), (int)to) - 128;
    return position < 0 ? 0 : position;
}

static void split(int position, UINT from, UINT *first, UINT *second, UINT *fraction)
{
    *first = (UINT)position >> 8;
    *fraction = (UINT)position & 255;
    if (*first >= from - 1) {
        *first = from - 1;
        *fraction = 0;
    }
    *second = *first + 1 < from ? *first + 1 : *first;
}

// Bilinear, on pixels that are blended over the element's colour already,
// so on premultiplied colour in effect: a soft edge gets no dark fringe,
// and where the picture is fully transparent the colour alone shows.
static void resample(const BYTE *from, UINT width, UINT height, BYTE *to, UINT toWidth, UINT toHeight)
{
    for (UINT y = 0; y < toHeight; y++) {
        UINT top, bottom, fy;
        split(source_position(y, height, toHeight), height, &top, &bottom, &fy);
        const BYTE *upper = from + top * width * 4, *lower = from + bottom * width * 4;
        for (UINT x = 0; x < toWidth; x++, to += 4) {
            UINT left, right, fx;
            split(source_position(x, width, toWidth), width, &left, &right, &fx);
            for (int channel = 0; channel < 3; channel++) {
                UINT above = upper[left * 4 + channel] * (256 - fx) + upper[right * 4 + channel] * fx;
                UINT below = lower[left * 4 + channel] * (256 - fx) + lower[right * 4 + channel] * fx;
                to[channel] = (BYTE)((above * (256 - fy) + below * fy + 32768) >> 16);
            }
            to[3] = 0;
        }
    }
}

HBITMAP scaled_section(const BYTE *pixels, UINT width, UINT height, UINT toWidth, UINT toHeight,
                       BYTE **scaled)
{
    HBITMAP section = make_section(toWidth, toHeight, scaled);
    if (section)
        resample(pixels, width, height, *scaled, toWidth, toHeight);
    return section;
}

UINT scaled_side(UINT side, int dpi, unsigned scale)
{
    int scaled = MulDiv((int)side, dpi * 100, 96 * (int)scale);
    return scaled > 0 ? (UINT)scaled : 1;
}
