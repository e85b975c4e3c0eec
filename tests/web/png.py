"""Reads the PNG files the game writes (8-bit RGB or RGBA, not interlaced) into rows of pixels,
with the standard library only, for the browser tests' picture comparison."""
import struct
import zlib


def read_png(data):
    """(width, height, channels, bytes of rows top to bottom)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB(A) pictures without interlacing are read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    out = bytearray(height * stride)
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return width, height, channels, bytes(out)


def differing_share(first, second, levels):
    """The share of pixels where any colour differs by more than `levels` (pictures of one size)."""
    w1, h1, c1, p1 = first
    w2, h2, c2, p2 = second
    if (w1, h1) != (w2, h2):
        raise ValueError("pictures of %dx%d and %dx%d" % (w1, h1, w2, h2))
    differ = 0
    for i in range(w1 * h1):
        a, b = p1[i * c1:i * c1 + 3], p2[i * c2:i * c2 + 3]
        if max(abs(a[k] - b[k]) for k in range(3)) > levels:
            differ += 1
    return differ / float(w1 * h1)
