// libFuzzer target for the picture checks, built natively with clang under
// AddressSanitizer and UndefinedBehaviorSanitizer: any bytes at all, as a
// file.  The verdict must not depend on how the reads come back, so the
// bytes are read twice: in whole reads, and in pieces of a size the input's
// length chooses, as a read may come back short.
#include "../../src/picture/format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Bytes {
    const uint8_t *data;
    size_t size, at;
    unsigned piece; // the most one read gives
};

unsigned read_bytes(void *context, unsigned char *buffer, unsigned size)
{
    Bytes *bytes = (Bytes *)context;
    size_t left = bytes->size - bytes->at;
    size_t given = size < left ? size : left;
    if (given > bytes->piece)
        given = bytes->piece;
    memcpy(buffer, bytes->data + bytes->at, given);
    bytes->at += given;
    return (unsigned)given;
}

PictureFormat format_of(const uint8_t *data, size_t size, unsigned piece)
{
    Bytes bytes = {data, size, 0, piece};
    ByteSource source = {read_bytes, &bytes};
    return picture_format(&source);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (format_of(data, size, ~0u) != format_of(data, size, 1u + (unsigned)(size * 7919u % 4096u)))
        abort();
    return 0;
}
