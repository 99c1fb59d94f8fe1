#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares a window's icon, as the X server holds it, with the program's icon
files.

    windowicon.py ICON.txt FOLDER
        ICON.txt is what `xprop -notype 32c _NET_WM_ICON` printed for the window;
        FOLDER holds the program's icon files, SIZE.png. Prints the sizes the
        window carries and exits with 1 unless there is one at least and every
        one is its file pixel for pixel (colour where a pixel is not fully
        transparent, and its alpha).
"""

import re
import subprocess
import sys


def window_icons(path):
    with open(path) as file:
        text = file.read()
    if "=" not in text:
        raise SystemExit("the window has no icon")
    values = [int(v) for v in re.findall(r"\d+", text.split("=", 1)[1])]
    icons = {}
    at = 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        pixels = values[at + 2:at + 2 + width * height]
        if width == 0 or width != height or len(pixels) != width * height:
            raise SystemExit("the window's icon data is malformed")
        icons[width] = pixels
        at += 2 + width * height
    return icons


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    icons = window_icons(sys.argv[1])
    if not icons:
        raise SystemExit("the window has no icon")
    for size, pixels in sorted(icons.items()):
        png = f"{sys.argv[2]}/{size}.png"
        rgba = subprocess.run(["convert", png, "rgba:-"], capture_output=True, check=False).stdout
        if len(rgba) != 4 * size * size:
            raise SystemExit(f"the window has a {size}x{size} icon, the program no {png}")
        for k, argb in enumerate(pixels):
            a, r, g, b = argb >> 24 & 255, argb >> 16 & 255, argb >> 8 & 255, argb & 255
            red, green, blue, alpha = rgba[4 * k:4 * k + 4]
            if a != alpha or (alpha and (r, g, b) != (red, green, blue)):
                raise SystemExit(f"the {size}x{size} icon differs from {png} at pixel "
                                 f"{k % size},{k // size}")
    print(" ".join(f"{size}x{size}" for size in sorted(icons)))


if __name__ == "__main__":
    main()
