#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a Windows version resource (VS_VERSIONINFO, as `wrestool -x -t 16`
extracts it from a program file) and prints what it holds, one fact a line:

    fixed file-version 1.0.0.0
    fixed product-version 1.0.0.0
    fixed file-type 1
    table 041004B0
    string 041004B0 FileVersion=1.00
    ...
    translation 0x0410 1200

Usage: versioninfo.py FILE. Exits with 1, saying why, when the data is not a
well-formed version resource.
"""

import struct
import sys

FIXED_SIGNATURE = 0xFEEF04BD


class Malformed(Exception):
    pass


def align4(offset):
    return (offset + 3) & ~3


def read_key(data, offset, end):
    """The node's NUL-terminated UTF-16 key at offset, and the offset after it."""
    chars = []
    while True:
        if offset + 2 > end:
            raise Malformed("a key runs past its node")
        (unit,) = struct.unpack_from("<H", data, offset)
        offset += 2
        if unit == 0:
            return "".join(chars), offset
        chars.append(chr(unit))


def read_node(data, offset, limit):
    """One node: (key, value type, value bytes, children, offset of the next node)."""
    if offset + 6 > limit:
        raise Malformed("a node's header runs past its parent")
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    if length < 6 or end > limit:
        raise Malformed("a node's length runs past its parent")
    key, at = read_key(data, offset + 6, end)
    at = align4(at)
    # Text values count their length in 16-bit units, binary ones in bytes.
    value_size = value_length * 2 if value_type == 1 else value_length
    if at + value_size > end:
        raise Malformed(f"the value of {key!r} runs past its node")
    value = data[at:at + value_size]
    at = align4(at + value_size)
    children = []
    while at < end:
        child = read_node(data, at, end)
        children.append(child)
        at = align4(child[4])
    return key, value_type, value, children, end


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def version(ms, ls):
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"


def describe(data):
    key, _, value, children, _ = read_node(data, 0, len(data))
    if key != "VS_VERSION_INFO":
        raise Malformed(f"the root is {key!r}, not VS_VERSION_INFO")
    if len(value) != 52:
        raise Malformed("no fixed file information")
    fields = struct.unpack("<13I", value)
    if fields[0] != FIXED_SIGNATURE:
        raise Malformed("the fixed file information has the wrong signature")
    yield f"fixed file-version {version(fields[2], fields[3])}"
    yield f"fixed product-version {version(fields[4], fields[5])}"
    yield f"fixed file-type {fields[9]}"
    for child_key, _, _, grandchildren, _ in children:
        if child_key == "StringFileInfo":
            for table_key, _, _, strings, _ in grandchildren:
                yield f"table {table_key}"
                for name, _, string_value, _, _ in strings:
                    yield f"string {table_key} {name}={text(string_value)}"
        elif child_key == "VarFileInfo":
            for var_key, _, var_value, _, _ in grandchildren:
                if var_key != "Translation" or len(var_value) % 4:
                    raise Malformed(f"an unexpected variable {var_key!r}")
                for lang, codepage in struct.iter_unpack("<HH", var_value):
                    yield f"translation 0x{lang:04X} {codepage}"
        else:
            raise Malformed(f"an unexpected block {child_key!r}")


def main():
    if len(sys.argv) != 2:
        print("usage: versioninfo.py FILE", file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as file:
        data = file.read()
    try:
        for line in describe(data):
            print(line)
    except (Malformed, struct.error, UnicodeDecodeError) as problem:
        print(f"{sys.argv[1]}: not a version resource: {problem}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
