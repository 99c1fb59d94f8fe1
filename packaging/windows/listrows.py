#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How many rows of text a list box shows in a screenshot.

    listrows.py SHOT.ppm X Y "LEFT TOP WIDTH HEIGHT"

SHOT is a binary PPM of the screen, X Y the corner of the window's client
area on it, and the rectangle the list's, from that corner (as the layout file
gives it). Inside the list's border, a row of text is a run of pixel rows that
hold dark pixels, with a row of none above and below. Prints the count.
"""

import sys

from resultshot import read_pnm

BORDER = 3  # the sunken border's pixels, which are dark too


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    width, height, channels, pixels = read_pnm(sys.argv[1])
    if channels != 3:
        raise SystemExit(f"{sys.argv[1]}: not a colour screenshot")
    x, y = int(sys.argv[2]), int(sys.argv[3])
    left, top, w, h = (int(v) for v in sys.argv[4].split())
    x0, y0 = x + left + BORDER, y + top + BORDER
    x1, y1 = x + left + w - BORDER, y + top + h - BORDER
    if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
        raise SystemExit("the list is off the screen")

    def dark(px, py):
        at = (py * width + px) * 3
        r, g, b = pixels[at], pixels[at + 1], pixels[at + 2]
        return (r * 11 + g * 16 + b * 5) // 32 < 128

    runs = 0
    inked_before = False
    for py in range(y0, y1):
        inked = any(dark(px, py) for px in range(x0, x1))
        if inked and not inked_before:
            runs += 1
        inked_before = inked
    print(runs)


if __name__ == "__main__":
    main()
