#!/usr/bin/env python3
"""Writes the LAS fixtures of the reader tests from the public ASPRS layout with struct alone.

Header 1.2: 227 bytes; 1.4: 375 bytes. Point formats used: 0 (20 bytes), 1 (28: + GPS time),
3 (34: + GPS time + RGB), 6 (30: 1.4 layout with the classification flags byte).
"""
import struct
import sys
from pathlib import Path

SCALE = (0.001, 0.001, 0.01)
OFFSET = (500000.0, 5800000.0, 0.0)


def header(fmt, record_length, count, encoding=0, minor=2, compressed=False):
    size = 375 if minor >= 4 else 227
    h = bytearray(size)
    h[0:4] = b"LASF"
    struct.pack_into("<H", h, 6, encoding)
    h[24] = 1
    h[25] = minor
    h[26:26 + 9] = b"fixture\0\0"
    struct.pack_into("<HIIBHI", h, 94, size, size, 0, fmt | (0x80 if compressed else 0),
                     record_length, count if minor < 4 else 0)
    struct.pack_into("<3d3d", h, 131, *SCALE, *OFFSET)
    if minor >= 4:
        struct.pack_into("<Q", h, 247, count)
    return bytes(h)


def raw(x, y, z):
    return (round((x - OFFSET[0]) / SCALE[0]), round((y - OFFSET[1]) / SCALE[1]),
            round((z - OFFSET[2]) / SCALE[2]))


def point0(x, y, z, intensity, classification):
    return struct.pack("<iiiHBBbBH", *raw(x, y, z), intensity, 0x11, classification, 0, 0, 1)


def point1(x, y, z, intensity, classification, t):
    return point0(x, y, z, intensity, classification) + struct.pack("<d", t)


def point3(x, y, z, intensity, classification, t, rgb):
    return point1(x, y, z, intensity, classification, t) + struct.pack("<HHH", *rgb)


def point6(x, y, z, intensity, classification, flags, t):
    return struct.pack("<iiiHBBBBhHd", *raw(x, y, z), intensity, 0x11, flags, classification, 0,
                       0, 1, t)


def write(folder, name, data):
    (folder / name).write_bytes(data)


def main(folder):
    folder = Path(folder)
    # Scan lines of 40, 40, 40, 10 and 40 points, 0.1 m apart, the lines 5 m apart.
    points = []
    t = 123456789.0
    for line, count in enumerate((40, 40, 40, 10, 40)):
        for i in range(count):
            classification = 0x82 if len(points) == 5 else 2  # one withheld point
            points.append(point1(500000.0 + 0.1 * i, 5800000.0 + 5.0 * line, -12.5, 100 + i,
                                 classification, t))
            t += 0.001
    write(folder, "format1_week.las", header(1, 28, len(points)) + b"".join(points))

    # Three groups of five points with equal times, 0.01 s apart, with colour.
    points = [point3(500000.0 + i, 5800000.0, -3.0, 7, 1, 200000000.0 + 0.01 * (i // 5),
                     (0x1234, 0xABCD, 0xFF00)) for i in range(15)]
    write(folder, "format3_adjusted.las", header(3, 34, 15, encoding=1) + b"".join(points))

    write(folder, "empty.las", header(0, 20, 0))

    # LAS 1.4 with the count in the 64-bit field only; the second point is withheld.
    points = [point6(500000.0 + i, 5800000.0, -1.0, 9, 3, 0x04 if i == 1 else 0,
                     300000000.0) for i in range(3)]
    write(folder, "format6_v14.las", header(6, 30, 3, encoding=1, minor=4) + b"".join(points))

    # LAS 1.4 point format 6 in scan lines of 4, 37, 40, 10 and 30 points, as format 1 above.
    points = []
    t = 300000000.0
    for line, count in enumerate((4, 37, 40, 10, 30)):
        for i in range(count):
            points.append(point6(500000.0 + 0.1 * i, 5800000.0 + 5.0 * line, -12.5 - 0.01 * i,
                                 100 + i, 2, 0, t))
            t += 0.001
    write(folder, "format6_lines.las", header(6, 30, len(points), encoding=1, minor=4)
          + b"".join(points))

    # A compressed header; the records need LASzip.
    write(folder, "compressed.laz", header(1, 28, 1, compressed=True) + bytes(16))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
