#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The result label of the main window, read from a screenshot by the window's
known layout, and screenshots of it compared without reading any text.

    resultshot.py crop LAYOUT SHOT.ppm X Y WIDTH HEIGHT OUT.pgm
        LAYOUT is the design in pixels that the host build writes
        (build/default/ui/layout-targets.sh); SHOT is a binary PPM of the
        screen; X Y WIDTH HEIGHT the window's client area on it (the menu bar
        included). The window's dividing line, the only dark row across the
        whole width, lies Line1_row pixels below the top of the window's own
        area, under the menu bar: that places the area whatever the menu bar's
        height. OUT gets the ink of the result label (LPerdite): 255 where a
        pixel is the label's red text, 0 elsewhere. Prints the menu bar's
        height.

    resultshot.py likeness A.pgm B.pgm
        Prints how much alike two such inks are, from 0 to 1: the share of inked
        pixels that both have, at the best shift of up to three pixels either
        way (two renderers may place a text a pixel apart).
"""

import sys

SHIFT = 3


def read_layout(path):
    """The NAME='...' lines of the layout file, as numbers."""
    layout = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if line and not line.startswith("#"):
                name, _, value = line.partition("=")
                layout[name] = tuple(int(v) for v in value.strip("'").split())
    return layout


def read_pnm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    magic, width, height, maximum = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if maximum != 255 or magic not in (b"P5", b"P6"):
        raise SystemExit(f"{path}: not an 8-bit binary PGM or PPM")
    channels = 3 if magic == b"P6" else 1
    pixels = data[at + 1:at + 1 + width * height * channels]
    return width, height, channels, pixels


def crop(layout_path, shot, x, y, width, height, out):
    layout = read_layout(layout_path)
    (client_width,) = layout["client_width"]
    (line1_row,) = layout["Line1_row"]
    screen_width, screen_height, channels, pixels = read_pnm(shot)
    if channels != 3:
        raise SystemExit(f"{shot}: not a colour screenshot")
    if width != client_width or x < 0 or y < 0 or x + width > screen_width or y + height > screen_height:
        raise SystemExit(f"the window's area {width}x{height}+{x}+{y} is not the design's or off the screen")

    def rgb(px, py):
        at = (py * screen_width + px) * 3
        return pixels[at], pixels[at + 1], pixels[at + 2]

    def dark(px, py):
        r, g, b = rgb(px, py)
        return (r * 11 + g * 16 + b * 5) // 32 < 64

    rows = [row for row in range(height) if all(dark(x + col, y + row) for col in range(width))]
    if len(rows) != 1:
        raise SystemExit(f"{len(rows)} dark rows across the window, not the one dividing line")
    menu = rows[0] - line1_row
    if menu < 0:
        raise SystemExit("the dividing line is too high for the design")
    left, top, w, h = layout["LPerdite"]
    ink = bytearray()
    for row in range(h):
        for col in range(w):
            r, g, b = rgb(x + left + col, y + menu + top + row)
            ink.append(255 if r >= 160 and g <= 110 and b <= 110 else 0)
    with open(out, "wb") as file:
        file.write(b"P5\n%d %d\n255\n" % (w, h) + bytes(ink))
    print(menu)


def likeness(a_path, b_path):
    aw, ah, _, a = read_pnm(a_path)
    bw, bh, _, b = read_pnm(b_path)
    if (aw, ah) != (bw, bh):
        raise SystemExit("the two inks differ in size")
    a_set = {(i % aw, i // aw) for i, v in enumerate(a) if v}
    b_set = {(i % bw, i // bw) for i, v in enumerate(b) if v}
    if not a_set or not b_set:
        print("0.000")
        return
    best = 0.0
    for dx in range(-SHIFT, SHIFT + 1):
        for dy in range(-SHIFT, SHIFT + 1):
            moved = {(px + dx, py + dy) for px, py in a_set}
            both = len(moved & b_set)
            best = max(best, both / len(moved | b_set))
    print(f"{best:.3f}")


def main():
    if len(sys.argv) == 9 and sys.argv[1] == "crop":
        crop(sys.argv[2], sys.argv[3], *map(int, sys.argv[4:8]), sys.argv[8])
    elif len(sys.argv) == 4 and sys.argv[1] == "likeness":
        likeness(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
