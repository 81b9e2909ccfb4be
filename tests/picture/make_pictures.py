#!/usr/bin/env python3
"""Makes the picture fixtures with ImageMagick: every PNG colour type and
bit depth, interlaced PNG, baseline, progressive and greyscale JPEG, and GIF
with a transparent index and with two frames.  Each is made from a 16 x 16
picture of four flat 8 x 8 quadrants, some with a half-transparent pixel at
(3, 3), a transparent one at (4, 3) and a mostly opaque one at (5, 3).  Writes pictures.txt beside them: a
line a fixture with its size, the depth its pixel format has and the colour
and alpha meant at chosen pixels, which the tests read back from the screen.

    make_pictures.py OUTPUT_DIR
"""
import os
import struct
import subprocess
import sys
import zlib

CONVERT = "/usr/bin/convert"  # ImageMagick's, whatever else stands on PATH
SIZE = 16

COLOURS = [(200, 40, 40), (40, 180, 60), (30, 60, 200), (240, 240, 240)]
GREYS = [(170,) * 3, (85,) * 3, (0,) * 3, (255,) * 3]  # every bit depth holds them
TWO_GREYS = [(255,) * 3, (0,) * 3, (0,) * 3, (255,) * 3]
TWO_COLOURS = [COLOURS[0], COLOURS[2], COLOURS[2], COLOURS[0]]
# Half transparent, transparent, and mostly opaque, whose blend rounds up
# where its parts have fractions of a half and more.
HALF, CLEAR, MOSTLY = (3, 3), (4, 3), (5, 3)
CHECKED = [(2, 2), (12, 2), (2, 12), (12, 12), HALF, CLEAR, MOSTLY]


def picture(quadrants, alphas):
    """alphas: {(x, y): alpha} over the opaque quadrants."""
    def pixel(x, y):
        colour = quadrants[(x >= 8) + 2 * (y >= 8)]
        return colour + (alphas.get((x, y), 255),)
    return pixel


BASES = {
    "colour": picture(COLOURS, {}),
    "colour-alpha": picture(COLOURS, {HALF: 128, CLEAR: 0, MOSTLY: 191}),
    "colour-clear": picture(COLOURS, {CLEAR: 0}),
    "grey": picture(GREYS, {}),
    "grey-alpha": picture(GREYS, {HALF: 128, CLEAR: 0, MOSTLY: 191}),
    "two-greys": picture(TWO_GREYS, {}),
    "two-colours": picture(TWO_COLOURS, {}),
}

PNG = "-define png:color-type={} -define png:bit-depth={}"
# name, base, ImageMagick options, depth of the pixel format, (PNG colour
# type, bit depth, interlace) to check the file by.
FIXTURES = [
    ("png-grey1.png", "two-greys", PNG.format(0, 1), 1, (0, 1, 0)),
    ("png-grey2.png", "grey", PNG.format(0, 2), 2, (0, 2, 0)),
    ("png-grey4.png", "grey", PNG.format(0, 4), 4, (0, 4, 0)),
    ("png-grey8.png", "grey", PNG.format(0, 8), 8, (0, 8, 0)),
    ("png-grey16.png", "grey", PNG.format(0, 16), 16, (0, 16, 0)),
    ("png-rgb8.png", "colour", "-alpha off " + PNG.format(2, 8), 24, (2, 8, 0)),
    ("png-rgb16.png", "colour", "-alpha off " + PNG.format(2, 16), 48, (2, 16, 0)),
    ("png-palette1.png", "two-colours", "-type Palette -define png:bit-depth=1", 1, (3, 1, 0)),
    ("png-palette2.png", "colour", "-type Palette -define png:bit-depth=2", 2, (3, 2, 0)),
    ("png-palette4.png", "colour-alpha", "-type PaletteAlpha -define png:bit-depth=4", 4, (3, 4, 0)),
    ("png-palette8.png", "colour-alpha", "-type PaletteAlpha -define png:bit-depth=8", 8, (3, 8, 0)),
    ("png-grey-alpha8.png", "grey-alpha", PNG.format(4, 8), 32, (4, 8, 0)),
    ("png-grey-alpha16.png", "grey-alpha", PNG.format(4, 16), 64, (4, 16, 0)),
    ("png-rgba8.png", "colour-alpha", PNG.format(6, 8), 32, (6, 8, 0)),
    ("png-rgba16.png", "colour-alpha", PNG.format(6, 16), 64, (6, 16, 0)),
    ("png-interlaced.png", "colour-alpha", "-interlace PNG " + PNG.format(6, 8), 32, (6, 8, 1)),
    ("jpeg-baseline.jpg", "colour", "-alpha off -quality 100 -sampling-factor 1x1", 24, None),
    ("jpeg-progressive.jpg", "colour", "-alpha off -quality 100 -sampling-factor 1x1 -interlace JPEG", 24, None),
    ("jpeg-grey.jpg", "grey", "-alpha off -colorspace Gray -quality 100", 8, None),
    ("gif-transparent.gif", "colour-clear", "", 8, None),
]


def write_pam(path, pixel, width=SIZE, height=SIZE):
    with open(path, "wb") as out:
        out.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height))
        for y in range(height):
            for x in range(width):
                out.write(bytes(pixel(x, y)))


def convert(arguments):
    subprocess.run([CONVERT] + arguments, check=True)


def png_header(path):
    with open(path, "rb") as file:
        data = file.read(33)
    return data[25], data[24], data[28]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    sources = {}
    for name, pixel in BASES.items():
        sources[name] = os.path.join(out, name + ".pam")
        write_pam(sources[name], pixel)
    lines = []
    for name, base, options, depth, header in FIXTURES:
        path = os.path.join(out, name)
        convert([sources[base]] + options.split() + ["-strip", path])
        if header and png_header(path) != header:
            sys.exit(f"{name}: ImageMagick made colour type, depth, interlace {png_header(path)}, not {header}")
        pixel = BASES[base]
        checks = " ".join("%d,%d=%02x%02x%02x%02x" % ((x, y) + pixel(x, y)) for x, y in CHECKED)
        lines.append(f"{name} {SIZE} {SIZE} {depth} {checks}")
    # Two frames: the first is the one shown.
    frames = os.path.join(out, "gif-frames.gif")
    black = os.path.join(out, "black.pam")
    write_pam(black, lambda x, y: (0, 0, 0, 255))
    convert([sources["colour"], black, frames])
    pixel = BASES["colour"]
    lines.append("gif-frames.gif %d %d 8 " % (SIZE, SIZE) +
                 " ".join("%d,%d=%02x%02x%02x%02x" % ((x, y) + pixel(x, y)) for x, y in CHECKED))
    # Larger pictures, whose image data runs long: for cutting short, and for
    # the benchmarks, which compare each with the same picture as a BMP.  The
# tile is half transparent.
    for name, size in (("photo-256x128", "256x128"), ("photo-800x600", "800x600")):
        base = os.path.join(out, name)
        convert(["-size", size, "-seed", "7", "plasma:", "-blur", "0x1", "BMP3:" + base + ".bmp"])
        convert([base + ".bmp", base + ".png"])
        convert([base + ".bmp", "-quality", "90", base + ".jpg"])
        convert([base + ".bmp", base + ".gif"])
    # For the scaling's checks, in each format: a grey ramp of a level a
    # pixel, one of four levels a pixel, a hard edge between two colours,
    # and, with alpha, a transparent hole in a red square and a soft edge of
    # white fading out.
    ramps = {
        "ramp": (256, 8, lambda x, y: (x, x, x, 255)),
        "ramp4": (64, 8, lambda x, y: (4 * x, 4 * x, 4 * x, 255)),
        "edge": (100, 20, lambda x, y: (200, 40, 40, 255) if x < 50 else (30, 60, 200, 255)),
        "hole": (40, 40, lambda x, y: (200, 40, 40, 0 if 10 <= x < 30 and 10 <= y < 30 else 255)),
        "soft": (64, 8, lambda x, y: (255, 255, 255, 4 * x + 3)),
    }
    for name, (width, height, pixel) in ramps.items():
        source = os.path.join(out, name + ".pam")
        write_pam(source, pixel, width, height)
        base = os.path.join(out, "scale-" + name)
        convert([source, "-define", "png:color-type=6", "-strip", base + ".png"])
        if name == "hole":
            convert([source, "-strip", base + ".gif"])
        elif name != "soft":
            convert([source, "-alpha", "off", "-strip", "BMP3:" + base + ".bmp"])
            convert([source, "-alpha", "off", "-quality", "100", "-sampling-factor", "1x1", "-strip", base + ".jpg"])
            # Every colour of its own in the palette, none dithered.
            convert([source, "-alpha", "off", "+dither", "-colors", "256", "-strip", base + ".gif"])
        os.remove(source)
    tile = os.path.join(out, "tile-16x16")
    convert(["-size", "16x16", "-seed", "3", "plasma:", "BMP3:" + tile + ".bmp"])
    convert([tile + ".bmp", "-alpha", "set", "-channel", "A", "-evaluate", "set", "75%", "+channel", tile + ".png"])
    for name in list(sources.values()) + [black]:
        os.remove(name)
    write_limits(os.path.join(out, "limits"))
    with open(os.path.join(out, "pictures.txt"), "w") as manifest:
        manifest.write("\n".join(lines) + "\n")


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


# Black greyscale PNGs of a bit a pixel at the sides and the pixel count
# where the library's limits stand, and a pixel past each; small on disk.
LIMITS = [(16384, 1), (16385, 1), (1, 16384), (1, 16385), (16384, 4096), (16384, 4097)]


def write_limits(folder):
    os.makedirs(folder, exist_ok=True)
    for width, height in LIMITS:
        row = b"\0" * (1 + (width + 7) // 8)
        data = zlib.compress(row * height, 9)
        header = struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)
        with open(os.path.join(folder, f"{width}x{height}.png"), "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", data) +
                      png_chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
