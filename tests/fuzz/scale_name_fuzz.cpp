// libFuzzer target for the names of the pictures made for a scale, built
// natively with clang under AddressSanitizer and UndefinedBehaviorSanitizer:
// any bytes, as a name found in a folder, a stem and an extension of UTF-16
// units (the first two bytes tell where the three parts end).  A name taken
// gives a scale within the bounds, and the choice between two scales never
// goes both ways.
#include "../../src/picture/scale_name.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    std::vector<unsigned short> units((size - 2) / 2);
    memcpy(units.data(), data + 2, units.size() * 2);
    size_t stemAt = units.empty() ? 0 : data[0] % (units.size() + 1);
    size_t extensionAt = stemAt + (units.size() - stemAt ? data[1] % (units.size() - stemAt + 1) : 0);
    const unsigned short *name = units.data(), *stem = name + stemAt, *extension = name + extensionAt;
    unsigned nameLength = (unsigned)stemAt, stemLength = (unsigned)(extensionAt - stemAt),
             extensionLength = (unsigned)(units.size() - extensionAt);
    unsigned scale = 0;
    if (scale_of_name(name, nameLength, stem, stemLength, extension, extensionLength, &scale)) {
        if (scale < SCALE_LEAST || scale > SCALE_LARGEST)
            abort();
        if (nameLength < stemLength + extensionLength + 9)
            abort();
    }
    unsigned a = data[0] * 7u, b = data[1] * 5u, wanted = (unsigned)(size % 1100);
    if (a != b && scale_serves_better(a, b, wanted) && scale_serves_better(b, a, wanted))
        abort();
    if (scale_serves_better(a, a, wanted))
        abort();
    return 0;
}
