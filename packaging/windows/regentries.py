#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The entries of a registry export (reg export, a .reg file in UTF-16), one a
line, sorted: each key as "[KEY]", each value as "[KEY] NAME=DATA", so that two
exports compare with comm or diff.

    regentries.py EXPORT.reg
"""

import sys


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "rb") as file:
        raw = file.read()
    text = raw.decode("utf-16" if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else "utf-8", "replace")
    # A value's data may go on over lines that end with a backslash.
    text = text.replace("\\\r\n", "").replace("\\\n", "")
    entries = []
    key = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            key = line
            entries.append(key)
        elif key and "=" in line and not line.startswith(";"):
            entries.append(f"{key} {line}")
    sys.stdout.write("".join(entry + "\n" for entry in sorted(set(entries))))


if __name__ == "__main__":
    main()
