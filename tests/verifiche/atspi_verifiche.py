#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads Brivanto Verifiche as a screen reader does: through AT-SPI, from
outside the program, on the accessibility bus of the test's own session.

Every input box must have a name, none twice, and each of the batch tool's
columns of the element, the site and the conditions must name one; the layers'
and the results' tables are named, and a result cell reads its figure. A box
set from here recomputes the element, and a verdict that changes comes as a
change of the description of the box being typed in, with the verdict's text,
which a screen reader speaks. Prints what it found; exit status 0 when every
check holds, 1 otherwise.

    atspi_verifiche.py COLUMN...   (the names of the element's columns)
"""

import os
import sys

import pyatspi

# The clients' common part is beside their folders; the source tree gets no
# compiled copies of it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from atspi_support import check, descendants, failures, find_window, interfaces, pump  # noqa: E402

CAPTION = "Brivanto Verifiche"


def main():
    columns = sys.argv[1:]
    window = find_window(CAPTION)
    if not check(window is not None, "the window is on the accessibility bus"):
        return 1
    nodes = list(descendants(window))

    boxes = {}
    for node in nodes:
        if "EditableText" in interfaces(node) and node.getRole() != pyatspi.ROLE_TERMINAL:
            check(node.name != "", "an input box has a name (it holds %r)"
                  % node.queryText().getText(0, -1))
            check(node.name not in boxes, "one box named %r" % node.name)
            check(node.name.count("(") == node.name.count(")"),
                  "the name %r is not cut within brackets" % node.name)
            boxes[node.name] = node
    for column in columns:
        named = [name for name in boxes if name.split(",")[0] == column]
        check(len(named) == 1, "the box of %s is named for it: %s" % (column, named))

    tables = {node.name: node for node in nodes if node.getRole() == pyatspi.ROLE_TABLE}
    check("Strati, dall'interno" in tables, "the layers' table is named: %s" % sorted(tables))
    if not check("Risultati" in tables, "the results' table is named"):
        return 1
    results = tables["Risultati"].queryTable()

    def result(name):
        for row in range(results.nRows):
            if results.getAccessibleAt(row, 0).name == name:
                return results.getAccessibleAt(row, 1).name
        return None

    u = result("trasmittanza_totale")
    check(u not in (None, "") and not u.startswith("—"), "the results read U: %r" % u)
    missing = result("condensa_mensile_max")
    check(missing is None, "without a climate year there is no monthly row: %r" % missing)

    # A verdict that changes is told on the box being typed in.
    heard = []

    def listener(event):
        if event.type.startswith("object:property-change:accessible-description"):
            heard.append((event.source.name, str(event.any_data)))

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
    humidity = [name for name in boxes if name.startswith("ur_interna")]
    if not check(len(humidity) == 1, "there is one ur_interna box"):
        return 1
    box = boxes[humidity[0]]
    box.queryComponent().grabFocus()
    check(box.queryEditableText().setTextContents("95"), "ur_interna takes the text 95")
    check(pump(lambda: any("muffa" in text for _, text in heard)),
          "a changed mould verdict is heard: %r" % heard)
    spoken = [text for source, text in heard if source == box.name]
    check(any("rischio di muffa" in text for text in spoken),
          "it is the ur_interna box that tells it: %r" % spoken)
    after = result("verifica_muffa")
    check(after == "no", "the mould verdict reads %r" % after)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
