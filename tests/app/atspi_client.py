#!/usr/bin/env python3
"""Reads and drives Brivanto's main window as a screen reader does: through
AT-SPI, from outside the program.

Run against a running program on the same accessibility bus. It finds the
main window by its caption, reads the result from the result label, and for
every input box checks its name, reads its text, sets a new one and watches
the result follow. Prints what it found; the exit status is 0 when every
check holds and 1 otherwise.
"""

import sys
import time

import pyatspi

CAPTION_PREFIX = "Brivanto (Pivra)- "

# Every input box of the main window by the name a screen reader says, with
# its text at start, a text to set, and whether the result is to change.
# The layer-count box comes first: with six layers every layer's boxes count.
LAYER_COUNT = "Numero di strati"
BOXES = [
    ("Temperatura interna T1", "20", "25", True),
    ("Temperatura esterna T2", "5", "0", True),
    ("Superficie parete (m2)", "27", "54", True),
]
for layer in range(1, 7):
    BOXES += [
        ("Spessore strato %d (cm)" % layer, "10", "20", True),
        ("Conduttività strato %d (W/m K)" % layer, "0.1", "0,2", True),
        ("Materiale strato %d" % layer, "Materiale", "Mattoni", False),
    ]

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def find_window(bound_seconds=30):
    """The main window, once the program has registered with the bus."""
    deadline = time.monotonic() + bound_seconds
    while time.monotonic() < deadline:
        pyatspi.clearCache()
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for window in app:
                if window is not None and window.name.startswith(CAPTION_PREFIX):
                    return window
        time.sleep(0.1)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def interfaces(node):
    try:
        return set(pyatspi.listInterfaces(node))
    except Exception:
        return set()


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def is_result_label(node):
    return node.getRole() == pyatspi.ROLE_LABEL and (
        "Perdite" in node.description
        or any(name.startswith("PERDITE =") for name in labelled_by(node)))


def text_of(box):
    return box.queryText().getText(0, -1)


def set_text(box, text):
    return bool(box.queryEditableText().setTextContents(text))


def main():
    window = find_window()
    if not check(window is not None, "the main window is on the accessibility bus"):
        return 1

    nodes = list(descendants(window))
    results = [node for node in nodes if is_result_label(node)]
    if not check(len(results) == 1,
                 "one result label, described as Perdite or labelled by PERDITE = "
                 "(found %d)" % len(results)):
        return 1
    result_label = results[0]

    def result():
        result_label.clearCache()
        return result_label.name

    check(result() == "405 W", "the result label reads its caption: %r" % result())

    boxes = {}
    for node in nodes:
        if "EditableText" in interfaces(node):
            check(node.name != "", "an input box has a name (its text is %r)" % text_of(node))
            check(node.name not in boxes, "one box named %r" % node.name)
            boxes[node.name] = node
    expected = [LAYER_COUNT] + [name for name, _, _, _ in BOXES]
    check(sorted(boxes) == sorted(expected),
          "the input boxes are named for what they hold: %s" % sorted(boxes))
    if failures:
        return 1

    count = boxes[LAYER_COUNT]
    check(text_of(count) == "1", "%s reads %r" % (LAYER_COUNT, text_of(count)))
    check(set_text(count, "6"), "%s takes the text 6" % LAYER_COUNT)
    check(text_of(count) == "6", "%s now reads %r" % (LAYER_COUNT, text_of(count)))
    six_layers = result()
    check(six_layers == "67,5 W", "with six layers the result reads %r" % six_layers)

    for name, start, new, changes in BOXES:
        box = boxes[name]
        check(text_of(box) == start, "%s reads %r" % (name, text_of(box)))
        check(set_text(box, new), "%s takes the text %r" % (name, new))
        check(text_of(box) == new, "%s now reads %r" % (name, text_of(box)))
        after = result()
        if changes:
            check(after not in ("", six_layers), "the result follows %s: %r" % (name, after))
        else:
            check(after == six_layers, "the result ignores %s: %r" % (name, after))
        set_text(box, start)
        check(result() == six_layers, "%s back at %r gives %r again" % (name, start, result()))

    set_text(count, "1")
    check(result() == "405 W", "one layer again: %r" % result())

    print("%d failed" % len(failures) if failures else "all held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
