#!/usr/bin/env python3
"""The colour emoji font of the browser build: the machine's Noto Color Emoji cut down
to the emoji the game itself writes (its icons and messages), so the page loads a few
hundred kilobytes instead of ten megabytes.

Usage: web-emoji-font.py FONT OUTPUT FOLDER...
Every character from U+2000 up (where the game's text falls back to the emoji font)
that appears in the C++ sources and data files under the FOLDERs is kept, written
literally, as a \\u or \\U escape, or as an escaped UTF-8 byte sequence; with the
joiners, variation selectors and skin tones that emoji sequences are made of."""
import pathlib
import re
import subprocess
import sys

font, output, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
keep = {0x200D, 0xFE0F, *range(0x1F3FB, 0x1F400)}


def collect(text):
    for m in re.finditer(r"\\U([0-9A-Fa-f]{8})|\\u([0-9A-Fa-f]{4})", text):
        keep.add(int(m.group(1) or m.group(2), 16))
    for m in re.finditer(r"(?:\\x[0-9A-Fa-f]{2})+", text):
        data = bytes(int(h, 16) for h in re.findall(r"\\x([0-9A-Fa-f]{2})", m.group(0)))
        keep.update(ord(c) for c in data.decode("utf-8", errors="ignore"))
    keep.update(ord(c) for c in text)


for folder in folders:
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.suffix in (".cpp", ".h", ".json") and path.is_file():
            collect(path.read_text(encoding="utf-8", errors="ignore"))

wanted = sorted(cp for cp in keep if cp >= 0x2000)
pathlib.Path(output).parent.mkdir(parents=True, exist_ok=True)
subprocess.run(["pyftsubset", font, "--output-file=" + output, "--layout-features=*", "--no-hinting",
                "--unicodes=" + ",".join("U+%04X" % cp for cp in wanted)], check=True)
print("web-emoji-font: %d characters kept in %s" % (len(wanted), output))
