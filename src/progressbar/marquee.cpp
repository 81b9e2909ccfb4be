#include "progressbar.h"

int marquee_block(int innerWidth)
{
    return innerWidth / 5 > 1 ? innerWidth / 5 : 1;
}

// A fiftieth of the inner width, at least a pixel.
static int marquee_step(int innerWidth)
{
    return innerWidth / 50 > 1 ? innerWidth / 50 : 1;
}

int marquee_entry(int innerWidth)
{
    return marquee_step(innerWidth);
}

int marquee_moved(int lead, int innerWidth)
{
    int moved = lead + marquee_step(innerWidth);
    return moved - marquee_block(innerWidth) >= innerWidth ? marquee_entry(innerWidth) : moved;
}
