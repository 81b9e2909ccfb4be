/*
 * Writes a truecolour PNG in four parts: the signature, an IHDR chunk, one IDAT chunk with the
 * whole image, and IEND. write_png builds the data of each chunk in memory, and chunk frames it
 * with its length, type and checksum. The table behind crc is filled on first use and kept for
 * later calls.
 */
#include "png.h"

#include <cstdio>
#include <vector>

// A PNG whose image data is a zlib stream of stored (uncompressed) blocks:
// no compression library needed, and every viewer reads it.

static unsigned long crc_table[256];

static unsigned long crc(const BYTE *data, size_t length, unsigned long value = 0xFFFFFFFFul)
{
    // Entry 0 is zero even in a filled table, so entry 1 tells whether the table has been built.
    if (!crc_table[1])
        for (unsigned long n = 0; n < 256; n++) {
            unsigned long c = n;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xEDB88320ul ^ (c >> 1) : c >> 1;
            crc_table[n] = c;
        }
    for (size_t i = 0; i < length; i++)
        value = crc_table[(value ^ data[i]) & 0xFF] ^ (value >> 8);
    return value;
}

static void put32(std::vector<BYTE> &out, unsigned long value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((BYTE)(value >> shift));
}

static void chunk(FILE *file, const char *type, const std::vector<BYTE> &data)
{
    std::vector<BYTE> out;
    put32(out, (unsigned long)data.size());
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the four length bytes. crc leaves the
    // final inversion to its caller.
    put32(out, crc(out.data() + 4, out.size() - 4) ^ 0xFFFFFFFFul);
    fwrite(out.data(), 1, out.size(), file);
}

bool write_png(const char *path, const BYTE *pixels, int width, int height)
{
    FILE *file = fopen(path, "wb");
    if (!file)
        return false;
    static const BYTE signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    fwrite(signature, 1, sizeof signature, file);

    std::vector<BYTE> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    chunk(file, "IHDR", header);

    std::vector<BYTE> raw;
    raw.reserve((size_t)(width * 3 + 1) * height);
    for (int y = 0; y < height; y++) {
        raw.push_back(0); // no filter
        const BYTE *row = pixels + (size_t)y * width * 4;
        for (int x = 0; x < width; x++) {
            // Turns BGRX into RGB and drops the fourth byte.
            raw.push_back(row[x * 4 + 2]);
            raw.push_back(row[x * 4 + 1]);
            raw.push_back(row[x * 4]);
        }
    }
    std::vector<BYTE> zlib = {0x78, 0x01};
    unsigned long a = 1, b = 0;
    // Adler-32 over the unpacked bytes, which ends a zlib stream. A first byte of 1 makes both
    // sums 2.
    for (BYTE value : raw) {
        a = (a + value) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes: a 600 by 420 image has 756420 raw bytes, so 11
    // full blocks and a last one of 35535.
    for (size_t offset = 0; offset < raw.size() || offset == 0; offset += 65535) {
        size_t length = raw.size() - offset < 65535 ? raw.size() - offset : 65535;
        zlib.push_back(offset + length >= raw.size() ? 1 : 0);
        zlib.push_back((BYTE)(length & 0xFF));
        zlib.push_back((BYTE)(length >> 8));
        // The length is repeated inverted, as the format demands.
        zlib.push_back((BYTE)(~length & 0xFF));
        zlib.push_back((BYTE)((~length >> 8) & 0xFF));
        zlib.insert(zlib.end(), raw.begin() + offset, raw.begin() + offset + length);
        if (raw.empty())
            break;
    }
    put32(zlib, (b << 16) | a);
    chunk(file, "IDAT", zlib);
    chunk(file, "IEND", {});
    return fclose(file) == 0;
}
