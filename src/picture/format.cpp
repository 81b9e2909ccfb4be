// For the formats the imaging component decodes, the file is read whole
// once before it is handed over: decoders differ in the damage they notice
// (Wine's PNG decoder passes over wrong CRCs; some JPEG decoders fill out a
// picture cut short with grey), and some allocate a picture's pixels as
// soon as they have read its header.  A file is refused unless its
// structure is sound to its end and its header asks for no more than the
// limits.
#include "format.h"

#include <string.h>

typedef unsigned char BYTE;
typedef unsigned int UINT;
typedef unsigned int DWORD;

enum { READ_CHUNK = 2048 };

// Reads the source front to back through a small buffer.
struct Reader {
    const ByteSource *source;
    BYTE buffer[READ_CHUNK];
    DWORD filled;
    DWORD next;
};

bool within_limits(UINT width, UINT height)
{
    return width > 0 && height > 0 && width <= PICTURE_SIDE_LIMIT && height <= PICTURE_SIDE_LIMIT &&
           width * height <= PICTURE_PIXEL_LIMIT;
}

static bool refill(Reader *reader)
{
    reader->next = 0;
    reader->filled = reader->source->read(reader->source->context, reader->buffer, READ_CHUNK);
    if (reader->filled > READ_CHUNK)
        reader->filled = 0;
    return reader->filled > 0;
}

// The next byte, or -1 at the end of the file.
static int next_byte(Reader *reader)
{
    if (reader->next == reader->filled && !refill(reader))
        return -1;
    return reader->buffer[reader->next++];
}

static DWORD crcTable[256];

static void make_crc_table()
{
    for (DWORD n = 0; n < 256; n++) {
        DWORD c = n;
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
}

static DWORD crc_of(DWORD crc, const BYTE *bytes, DWORD count)
{
    for (DWORD i = 0; i < count; i++)
        crc = crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// The next count bytes, copied out where out is given and passed through
// the CRC where crc is.  Passing over bytes is reading them too: however
// large the count, the reader only ever moves on, up to the end.
static bool take_bytes(Reader *reader, DWORD count, BYTE *out, DWORD *crc)
{
    while (count) {
        if (reader->next == reader->filled && !refill(reader))
            return false;
        DWORD part = reader->filled - reader->next;
        if (part > count)
            part = count;
        const BYTE *bytes = reader->buffer + reader->next;
        if (out) {
            memcpy(out, bytes, part);
            out += part;
        }
        if (crc)
            *crc = crc_of(*crc, bytes, part);
        reader->next += part;
        count -= part;
    }
    return true;
}

static bool read_bytes(Reader *reader, BYTE *out, DWORD count)
{
    return take_bytes(reader, count, out, 0);
}

static bool skip_bytes(Reader *reader, DWORD count)
{
    return take_bytes(reader, count, 0, 0);
}

static UINT big_endian(const BYTE *bytes, int count)
{
    UINT value = 0;
    for (int i = 0; i < count; i++)
        value = value << 8 | bytes[i];
    return value;
}

static UINT little_endian16(const BYTE *bytes)
{
    return bytes[0] | bytes[1] << 8;
}

// PNG: every chunk whole, the header first and within the limits, the
// critical chunks' CRCs right (as libpng requires by default; a damaged
// ancillary chunk is only passed over), image data, and the end chunk.
static bool sound_png_header(const BYTE *header)
{
    UINT depth = header[8], colorType = header[9];
    bool depthFits;
    switch (colorType) {
    case 0:
        depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        break;
    case 3:
        depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8;
        break;
    case 2:
    case 4:
    case 6:
        depthFits = depth == 8 || depth == 16;
        break;
    default:
        depthFits = false;
    }
    return depthFits && within_limits(big_endian(header, 4), big_endian(header + 4, 4)) && header[10] == 0 &&
           header[11] == 0 && header[12] <= 1;
}

static bool check_png(Reader *reader)
{
    if (!crcTable[1])
        make_crc_table();
    bool sawImageData = false;
    for (int chunk = 0;; chunk++) {
        BYTE head[8], header[13], stored[4];
        if (!read_bytes(reader, head, 8))
            return false;
        DWORD length = big_endian(head, 4);
        bool critical = !(head[4] & 0x20);
        bool isHeader = !memcmp(head + 4, "IHDR", 4), isEnd = !memcmp(head + 4, "IEND", 4);
        if (length > 0x7FFFFFFF || (chunk == 0) != isHeader || (isHeader && length != 13))
            return false;
        DWORD crc = crc_of(0xFFFFFFFF, head + 4, 4);
        if (!take_bytes(reader, length, isHeader ? header : 0, &crc) || !read_bytes(reader, stored, 4))
            return false;
        if (isHeader && !sound_png_header(header))
            return false;
        if (critical && (crc ^ 0xFFFFFFFF) != big_endian(stored, 4))
            return false;
        sawImageData |= !memcmp(head + 4, "IDAT", 4);
        if (isEnd)
            return sawImageData;
    }
}

// JPEG: the markers in order from the start of the image to its end, each
// segment whole, a frame header within the limits, sound Huffman tables,
// and the entropy-coded data of every scan running up to a marker.
static bool sound_huffman_tables(Reader *reader, DWORD length)
{
    while (length) {
        BYTE table[17];
        if (length < 17 || !read_bytes(reader, table, 17) || table[0] >> 4 > 1 || (table[0] & 0x0F) > 3)
            return false;
        // The codes of each length take their share of the code space, of
        // which the code of all ones is not to be had: a table that asks
        // for all of it or more cannot be decoded.
        DWORD symbols = 0, taken = 0;
        for (int bits = 1; bits <= 16; bits++) {
            symbols += table[bits];
            taken += (DWORD)table[bits] << (16 - bits);
        }
        if (symbols > 256 || (symbols && taken >= 1u << 16) || length - 17 < symbols ||
            !skip_bytes(reader, symbols))
            return false;
        length -= 17 + symbols;
    }
    return true;
}

static bool is_frame_marker(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

static bool is_restart_marker(int marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// The marker that the next bytes make, fill bytes passed over; -1 where
// they make none.
static int next_marker(Reader *reader)
{
    if (next_byte(reader) != 0xFF)
        return -1;
    int marker;
    do
        marker = next_byte(reader);
    while (marker == 0xFF);
    return marker;
}

// After a scan's header: its entropy-coded bytes, up to the marker that
// ends them, which it returns (-1 at the end of the file).  Stuffed zeros
// and restart markers belong to the scan.
static int skip_scan_data(Reader *reader)
{
    for (;;) {
        int byte = next_byte(reader);
        if (byte < 0)
            return -1;
        if (byte != 0xFF)
            continue;
        int marker;
        do
            marker = next_byte(reader);
        while (marker == 0xFF);
        if (marker != 0 && !is_restart_marker(marker))
            return marker;
    }
}

// A frame header: its precision, then its height and width.
static bool sound_frame(Reader *reader, DWORD length)
{
    BYTE frame[5];
    return length >= 6 && read_bytes(reader, frame, 5) &&
           within_limits(big_endian(frame + 3, 2), big_endian(frame + 1, 2)) &&
           skip_bytes(reader, length - 5);
}

static bool check_jpeg(Reader *reader)
{
    bool sawFrame = false, sawScan = false;
    int marker = next_marker(reader);
    for (;;) {
        if (marker == 0xD9)
            return sawFrame && sawScan;
        BYTE size[2];
        if (marker < 0 || marker == 0xD8 || marker == 0x01 || is_restart_marker(marker) ||
            !read_bytes(reader, size, 2))
            return false;
        DWORD length = big_endian(size, 2);
        if (length < 2)
            return false;
        length -= 2;
        bool sound = marker == 0xC4            ? sound_huffman_tables(reader, length)
                     : is_frame_marker(marker) ? sound_frame(reader, length)
                                               : skip_bytes(reader, length);
        if (!sound)
            return false;
        sawFrame |= is_frame_marker(marker);
        if (marker == 0xDA) {
            if (!sawFrame)
                return false;
            sawScan = true;
            marker = skip_scan_data(reader);
        } else {
            marker = next_marker(reader);
        }
    }
}

// GIF: the screen and every image within the limits (a decoder may take in
// every frame, though the first alone is shown), and the first image's
// data whole.  A GIF without an image is refused; after the first, one cut
// short or without its trailer is taken as it stands.
static bool skip_sub_blocks(Reader *reader)
{
    for (;;) {
        int size = next_byte(reader);
        if (size < 0)
            return false;
        if (size == 0)
            return true;
        if (!skip_bytes(reader, (DWORD)size))
            return false;
    }
}

static bool check_gif(Reader *reader)
{
    BYTE screen[7];
    if (!read_bytes(reader, screen, 7) ||
        !within_limits(little_endian16(screen), little_endian16(screen + 2)))
        return false;
    if ((screen[4] & 0x80) && !skip_bytes(reader, 3u << ((screen[4] & 7) + 1)))
        return false;
    bool sawImage = false;
    for (;;) {
        int block = next_byte(reader);
        bool whole;
        if (block == 0x21) {
            whole = next_byte(reader) >= 0 && skip_sub_blocks(reader);
        } else if (block == 0x2C) {
            BYTE image[9];
            if (!read_bytes(reader, image, 9) ||
                !within_limits(little_endian16(image + 4), little_endian16(image + 6)))
                return false;
            whole = (!(image[8] & 0x80) || skip_bytes(reader, 3u << ((image[8] & 7) + 1))) &&
                    next_byte(reader) >= 0 && skip_sub_blocks(reader);
            if (!whole && !sawImage)
                return false;
            sawImage = true;
        } else {
            return sawImage;
        }
        if (!whole)
            return sawImage;
    }
}

PictureFormat picture_format(const ByteSource *source)
{
    static const BYTE pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Reader reader;
    reader.source = source;
    reader.filled = reader.next = 0;
    BYTE start[8] = {0};
    PictureFormat format = FORMAT_NONE;
    read_bytes(&reader, start, 2);
    if (start[0] == 'B' && start[1] == 'M')
        format = FORMAT_BMP;
    else if (start[0] == 0xFF && start[1] == 0xD8)
        format = check_jpeg(&reader) ? FORMAT_JPEG : FORMAT_NONE;
    else if (read_bytes(&reader, start + 2, 4) &&
             (!memcmp(start, "GIF87a", 6) || !memcmp(start, "GIF89a", 6)))
        format = check_gif(&reader) ? FORMAT_GIF : FORMAT_NONE;
    else if (read_bytes(&reader, start + 6, 2) && !memcmp(start, pngSignature, 8))
        format = check_png(&reader) ? FORMAT_PNG : FORMAT_NONE;
    return format;
}
