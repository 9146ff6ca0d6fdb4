#!/usr/bin/python3
"""Draws the program's icon and the archive page's button bitmaps.

Usage: draw_resource_images.py OUTPUT_DIR

Writes arrow_left.bmp, arrow_right.bmp, folder_open.bmp (24-bit, RGB(192,192,192)
is the colour the buttons leave transparent) and KT47Config.ico (32 and 16 pixels).
The output depends on nothing but this file, so every build gets the same bytes.
"""
import os
import struct
import sys

TRANSPARENT = (192, 192, 192)


def bmp_bytes(pixels):
    """24-bit bottom-up BMP of a list of rows of (r, g, b), top row first."""
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return header + info + body


def ico_bytes(images):
    """Icon file of (size, rows of (r, g, b, a)) images, 32 bits per pixel with an AND mask."""
    entries, blobs = bytearray(), bytearray()
    offset = 6 + 16 * len(images)
    for size, pixels in images:
        xor = bytearray()
        for row in reversed(pixels):
            for r, g, b, a in row:
                xor += bytes((b, g, r, a))
        mask_stride = ((size + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(pixels):
            bits = bytearray(mask_stride)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        blob = info + xor + mask
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + entries + blobs


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def arrow_left(size=16):
    """Head on the left, shaft to the right; light on the buttons' dark face."""
    fill = (255, 214, 64)
    pixels = canvas(size, size, TRANSPARENT)
    middle = (size - 1) / 2
    head_end = size // 2
    for y in range(size):
        for x in range(1, size - 1):
            if x < head_end:
                inside = abs(y - middle) <= (x - 1) + 0.5
            else:
                inside = abs(y - middle) <= 2
            if inside:
                pixels[y][x] = fill
    return pixels


def arrow_right(size=16):
    return [list(reversed(row)) for row in arrow_left(size)]


def folder_open(size=16):
    """A folder with its front flap tipped open."""
    outline, back, front = (102, 70, 0), (214, 168, 48), (255, 222, 104)
    pixels = canvas(size, size, TRANSPARENT)
    # Tab and back wall.
    for y in range(2, 13):
        for x in range(1, 13):
            if y == 2 and not 1 <= x <= 5:
                continue
            edge = y in (2, 12) or x in (1, 12) or (y == 3 and x > 5)
            pixels[y][x] = outline if edge else back
    # Front flap, slanted to look open.
    for y in range(7, 14):
        left = 1 + (13 - y) // 2
        for x in range(left, left + 12):
            edge = y in (7, 13) or x in (left, left + 11)
            pixels[y][x] = outline if edge else front
    return pixels


def device_icon(size):
    """The program's icon: a concentrator with a display and two status lamps."""
    clear = (0, 0, 0, 0)
    body, rim = (72, 86, 89, 255), (102, 54, 61, 255)
    display = (209, 230, 160, 255)
    pixels = [[clear] * size for _ in range(size)]
    unit = size / 32
    def box(x0, y0, x1, y1, colour):
        for y in range(round(y0 * unit), round(y1 * unit)):
            for x in range(round(x0 * unit), round(x1 * unit)):
                pixels[y][x] = colour
    box(2, 5, 30, 27, rim)
    box(4, 7, 28, 25, body)
    box(7, 10, 25, 17, display)
    box(8, 20, 12, 23, (64, 200, 64, 255))
    box(14, 20, 18, 23, (230, 60, 40, 255))
    box(20, 21, 25, 22, (244, 244, 244, 255))
    return pixels


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        "arrow_left.bmp": bmp_bytes(arrow_left()),
        "arrow_right.bmp": bmp_bytes(arrow_right()),
        "folder_open.bmp": bmp_bytes(folder_open()),
        "KT47Config.ico": ico_bytes([(32, device_icon(32)), (16, device_icon(16))]),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
