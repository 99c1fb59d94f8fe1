#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual pages read without a warning from man, under the section names
that man's readers look for, and brivanto-calc's page lists exactly the options
and exit statuses that brivanto-calc --help lists.

    check_man.py --program BRIVANTO_CALC PAGE...
"""

import argparse
import os
import re
import subprocess
import sys

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "SEE ALSO"]


def render(page):
    """The page as man shows it, and what man said about it."""
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    run = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page],
                         env=env, capture_output=True, text=True, check=False)
    return run.returncode, run.stdout, run.stderr


def roff_text(line):
    """The text of one roff line: a font macro's arguments joined as it joins them."""
    macro, _, rest = line.partition(" ") if line.startswith(".") else ("", "", line)
    args = [quoted if quoted or not bare else bare
            for quoted, bare in re.findall(r'"([^"]*)"|(\S+)', rest)]
    text = ("" if macro in (".BI", ".BR", ".IB", ".IR", ".RB", ".RI") else " ").join(args)
    text = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", text)
    return text.replace("\\-", "-").replace("\\(dq", '"').replace("\\ ", " ").strip()


def section(source, name):
    """The lines of one section of a page's source."""
    lines, inside = [], False
    for line in source.splitlines():
        if line.startswith(".SH"):
            inside = roff_text(line) == name
        elif inside:
            lines.append(line)
    return lines


def tags(lines):
    """The tag of every .TP item: the line that follows the macro."""
    return [roff_text(lines[i + 1]) for i, line in enumerate(lines[:-1])
            if re.fullmatch(r"\.TP( .*)?", line)]


def help_options(text):
    """The options of --help: lines that start with two blanks and a dash, up to
    the two blanks before the explanation."""
    return [m.group(1) for m in re.finditer(r"^  (-\S.*?)(?: {2,}|$)", text, re.MULTILINE)]


def help_statuses(text):
    """The statuses after "Stato d'uscita:", each the first word of a piece
    between semicolons or of a line of its paragraph."""
    marker = "Stato d'uscita:"
    at = text.find(marker)
    if at < 0:
        return None
    paragraph = text[at + len(marker):].split("\n\n")[0]
    return [m.group(1) for piece in re.split(r"[;\n]", paragraph)
            if (m := re.match(r"\s*(\d+)\s", piece))]


def compare(what, page_items, help_items, failures):
    if not help_items:
        failures.append(f"--help lists no {what}")
    missing = [item for item in help_items if item not in page_items]
    extra = [item for item in page_items if item not in help_items]
    if missing:
        failures.append(f"{what} in --help but not in the page: {', '.join(missing)}")
    if extra:
        failures.append(f"{what} in the page but not in --help: {', '.join(extra)}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the brivanto-calc to ask for --help")
    parser.add_argument("pages", nargs="+")
    options = parser.parse_args()
    failures = []

    for page in options.pages:
        status, shown, said = render(page)
        name = os.path.basename(page)
        if status != 0 or said:
            failures.append(f"man on {name} (status {status}):\n{said}")
        headings = [line for line in shown.splitlines() if re.fullmatch(r"[A-Z][A-Z ]*", line)]
        for heading in SECTIONS:
            if heading not in headings:
                failures.append(f"{name} has no {heading} section (it has {', '.join(headings)})")

        if name != "brivanto-calc.1":
            continue
        with open(page, encoding="utf-8") as file:
            source = file.read()
        run = subprocess.run([options.program, "--help"], capture_output=True, text=True,
                             check=False)
        if run.returncode != 0:
            failures.append(f"brivanto-calc --help: status {run.returncode}\n{run.stderr}")
            continue
        compare("options", tags(section(source, "OPTIONS")), help_options(run.stdout), failures)
        statuses = help_statuses(run.stdout)
        if statuses is None:
            failures.append("--help does not say \"Stato d'uscita:\"")
        else:
            compare("exit statuses", tags(section(source, "EXIT STATUS")), statuses, failures)

    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print(f"{len(options.pages)} pages read by man without a warning; "
              "brivanto-calc's page and --help agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
