#!/usr/bin/env python3
"""Turns the screen files a real-X run keeps (XWD, 24-bit TrueColor, as Xvfb's
-fbdir writes them) into PNG files beside them: scripts/xwd-to-png.py DIR."""
import struct
import sys
import zlib
from pathlib import Path


def convert(path: Path) -> Path:
    data = path.read_bytes()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bpp, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bpp != 32:
        raise SystemExit(f"{path}: {bpp} bits per pixel; only 32 is read")
    pixels = data[header_size + ncolors * 12:]
    rows = bytearray()
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
        rows.append(0)
        for x in range(0, width * 4, 4):
            b, g, r = (line[x], line[x + 1], line[x + 2]) if byte_order == 0 else (line[x + 3], line[x + 2], line[x + 1])
            rows += bytes((r, g, b))

    def chunk(kind: bytes, body: bytes) -> bytes:
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    out = path.with_suffix(".png")
    out.write_bytes(png)
    return out


if __name__ == "__main__":
    for f in sorted(Path(sys.argv[1]).glob("*.xwd")):
        print(convert(f))
