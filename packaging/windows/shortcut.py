#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a Windows shortcut (.lnk, the Shell Link format) and prints what it
starts: one "field=value" line each for target, working_folder, arguments,
icon and description, when the shortcut has them.

    shortcut.py FILE.lnk
"""

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO = 0x01, 0x02
STRINGS = [(0x04, "description"), (0x08, "relative_path"), (0x10, "working_folder"),
           (0x20, "arguments"), (0x40, "icon")]
IS_UNICODE = 0x80


def zero_ended(data, at, wide):
    if wide:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("cp1252")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "rb") as file:
        data = file.read()
    if len(data) < 76 or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise SystemExit(f"{sys.argv[1]}: not a shortcut")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    fields = {}
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _, base = struct.unpack_from("<5I", data, at)
        if info_flags & 1:  # a local path
            if header >= 0x24:
                wide_base = struct.unpack_from("<I", data, at + 28)[0]
                fields["target"] = zero_ended(data, at + wide_base, True)
            else:
                fields["target"] = zero_ended(data, at + base, False)
        at += size
    wide = bool(flags & IS_UNICODE)
    for bit, name in STRINGS:
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            length = count * (2 if wide else 1)
            raw = data[at:at + length]
            fields[name] = raw.decode("utf-16-le" if wide else "cp1252").rstrip("\0")
            at += length
    for name in ("target", "working_folder", "arguments", "icon", "description"):
        if name in fields:
            print(f"{name}={fields[name]}")


if __name__ == "__main__":
    main()
