#!/usr/bin/env python3
"""What a real window shows, from an xwd dump of it.

  xwd_picture.py png DUMP OUT.png        writes the dump as a PNG (to look at)
  xwd_picture.py letterbox DUMP REF      checks that DUMP shows the whole 3:4 device letterboxed in
                                         the window, with black bars around it, and that the device
                                         shows what the dump REF (of the same screen) shows
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version, _fmt, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14:17]
    ncolors = fields[19]
    if version != 7 or bits_per_pixel != 32 or depth < 24:
        raise SystemExit(f"{path}: an xwd dump of 24-bit colour at 32 bits a pixel was expected")
    offset = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
        values = struct.unpack(f"{order}{width}I", line)
        rows.append([((v & red_mask) >> rs, (v & green_mask) >> gs, (v & blue_mask) >> bs) for v in values])
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw)))
        f.write(chunk(b"IEND", b""))


def device_rect(width, height):
    """The largest 3:4 area of the window, centred: x, y, w, h (rows from the top)."""
    if width * 4 <= height * 3:
        w, h = width, width * 4 // 3
    else:
        w, h = height * 3 // 4, height
    return (width - w) // 2, (height - h) // 2, w, h


def letterbox(dump, ref):
    width, height, rows = read_xwd(dump)
    rw, rh, ref_rows = read_xwd(ref)
    x0, y0, w, h = device_rect(width, height)
    rx0, ry0, refw, refh = device_rect(rw, rh)
    problems = []
    # The bars, two pixels clear of the device's edge: black.
    lit = 0
    bars = 0
    for y in range(0, height, 3):
        for x in range(0, width, 3):
            if x0 - 2 <= x < x0 + w + 2 and y0 - 2 <= y < y0 + h + 2:
                continue
            bars += 1
            if max(rows[y][x]) > 16:
                lit += 1
    if lit:
        problems.append(f"{lit} of {bars} points of the bars are not black")
    # The device, as 12 x 16 blocks, each block's mean colour against the same block of the
    # reference: means do not care how the picture was scaled, and the screen's small movements
    # (breathing, swinging flowers) move a mean little. A missing background or sprite moves it far.
    cols, lines = 12, 16

    def means(rows, x0, y0, w, h):
        out = []
        for j in range(lines):
            for i in range(cols):
                xs = range(x0 + i * w // cols, x0 + (i + 1) * w // cols)
                ys = range(y0 + j * h // lines, y0 + (j + 1) * h // lines)
                n = len(xs) * len(ys)
                out.append(tuple(sum(rows[y][x][c] for y in ys for x in xs) / n for c in range(3)))
        return out

    got, want = means(rows, x0, y0, w, h), means(ref_rows, rx0, ry0, refw, refh)
    off = [k for k, (a, b) in enumerate(zip(got, want)) if max(abs(p - q) for p, q in zip(a, b)) > 40]
    total, agree = len(got), len(got) - len(off)
    black = sum(1 for a in got if max(a) < 8)
    if len(off) > 4:
        where = ", ".join(f"({k % cols}, {k // cols})" for k in off[:8])
        problems.append(f"{len(off)} of {total} blocks of the device differ from the first size: {where}")
    summary = f"{width} x {height}: device {w} x {h} at ({x0}, {y0}); {agree}/{total} blocks agree, {black} black"
    return summary, problems


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "png":
        width, height, rows = read_xwd(sys.argv[2])
        write_png(sys.argv[3], width, height, rows)
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "letterbox":
        summary, problems = letterbox(sys.argv[2], sys.argv[3])
        print(summary)
        for p in problems:
            print(f"  {p}")
        return 1 if problems else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
