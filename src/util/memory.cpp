#include <stddef.h>

// The compiler may emit calls to these for record clears, copies and
// comparisons; there is no C run-time to supply them.  Built with
// loop-pattern detection off, so these loops do not turn into calls to
// themselves.
extern "C" void *memset(void *destination, int value, size_t count)
{
    unsigned char *out = (unsigned char *)destination;
    while (count--)
        *out++ = (unsigned char)value;
    return destination;
}

extern "C" void *memcpy(void *destination, const void *source, size_t count)
{
    unsigned char *out = (unsigned char *)destination;
    const unsigned char *in = (const unsigned char *)source;
    while (count--)
        *out++ = *in++;
    return destination;
}

extern "C" int memcmp(const void *left, const void *right, size_t count)
{
    const unsigned char *a = (const unsigned char *)left, *b = (const unsigned char *)right;
    for (; count--; a++, b++)
        if (*a != *b)
            return *a - *b;
    return 0;
}
