#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and drives Brivanto's main window as a screen reader does: through
AT-SPI, from outside the program.

Run against a running program on the same accessibility bus. It finds the
main window by its caption and prints what a screen reader finds in it: every
object's role, name and description. It reads the result from the result
label, and for every input box checks its name, reads its text, sets a new
one and watches the result follow; it hears each new result as a change of
the label's name, and a blank one named "nessun risultato". Every box whose
edits recompute the result is described by it ("PERDITE = 405 W"), and a new
result comes as a change of that description carrying its text, which a
screen reader speaks for the box being typed in. It finds the six layer
panels as panels named by their titles, the layer-count list by its name, the
sketch as an image whose name and description tell the wall shown, and the
catalogue as a window named "Catalogo dei materiali". Prints what it found;
the exit status is 0 when every check holds and 1 otherwise.
"""

import itertools
import os
import subprocess
import sys

import pyatspi

# The clients' common part is beside their folders; the source tree gets no
# compiled copies of it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from atspi_support import check, descendants, failures, find_window, interfaces, pump  # noqa: E402

CAPTION_PREFIX = "Brivanto (Pivra)- "

CATALOGUE = "Catalogo dei materiali"
RESULT_CAPTION = "PERDITE = "

# Every input box of the main window by the name a screen reader says, with
# its text at start, a text to set, and whether the result is to change (and
# so whether the result describes it).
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


def dump(node, depth=0):
    """Every object under `node`: its role, its name and its description."""
    line = "%s[%s] %r" % ("  " * depth, node.getRoleName(), node.name)
    if node.description:
        line += " (%r)" % node.description
    print(line)
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def text_of(box):
    return box.queryText().getText(0, -1)


def set_text(box, text):
    return bool(box.queryEditableText().setTextContents(text))


def main():
    window = find_window(CAPTION_PREFIX)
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

    def description(box):
        box.clearCache()
        return box.description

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

    check(description(count) == RESULT_CAPTION + six_layers,
          "%s is described by the result: %r" % (LAYER_COUNT, description(count)))
    for name, start, new, changes in BOXES:
        box = boxes[name]
        check(text_of(box) == start, "%s reads %r" % (name, text_of(box)))
        check(set_text(box, new), "%s takes the text %r" % (name, new))
        check(text_of(box) == new, "%s now reads %r" % (name, text_of(box)))
        after = result()
        if changes:
            check(after not in ("", six_layers), "the result follows %s: %r" % (name, after))
            check(description(box) == RESULT_CAPTION + after,
                  "%s is described by the new result: %r" % (name, description(box)))
        else:
            check(after == six_layers, "the result ignores %s: %r" % (name, after))
            check(description(box) == "", "%s is not described by the result: %r"
                  % (name, description(box)))
        set_text(box, start)
        check(result() == six_layers, "%s back at %r gives %r again" % (name, start, result()))

    set_text(count, "1")
    check(result() == "405 W", "one layer again: %r" % result())

    # A blank result says so, and a new result comes as a change of the
    # result's name, which a screen reader hears without moving to it, and
    # as a change of the description of each box that it describes, with the
    # new text, which a screen reader speaks for the box that has the focus.
    heard, told = [], []
    t1, t2 = boxes["Temperatura interna T1"], boxes["Temperatura esterna T2"]

    def on_name(event):
        if event.source.getRole() == pyatspi.ROLE_LABEL and event.source.description == "Perdite":
            heard.append(event.source.name)

    def on_description(event):
        # The text that comes with the event, as a screen reader takes it.
        if event.source.name in (t1.name, t2.name) and isinstance(event.any_data, str):
            told.append((event.source.name, event.any_data))

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    # The program learns of a new listener through the bus: until it has,
    # changes go untold.
    tries = itertools.cycle(["21", "20"])
    check(pump(lambda: (heard and told) or (set_text(t1, next(tries)) and False)),
          "a new result is told as a change of the result's name and of the boxes' description")
    set_text(t1, "20")
    pump(lambda: result() == "405 W")
    del heard[:]
    del told[:]
    for box, text, caption in [(t2, "abc", "nessun risultato"), (t2, "5", "405 W"),
                               (t1, "22", "459 W"), (t1, "22,", "459 W"),
                               (t1, "20", "405 W")]:
        set_text(box, text)
        check(result() == caption, "%s %r: the result reads %r" % (box.name, text, result()))
    check(pump(lambda: len(heard) >= 4, 10) and heard == ["nessun risultato", "405 W", "459 W",
                                                          "405 W"],
          "each new result told once, and none when it stays: %r" % heard)
    spoken = [RESULT_CAPTION + caption for caption in ["nessun risultato", "405 W", "459 W",
                                                       "405 W"]]
    check(pump(lambda: len(told) >= 8, 10) and
          [text for name, text in told if name == t1.name] == spoken and
          [text for name, text in told if name == t2.name] == spoken,
          "each new result told once to each box it describes, with its text: %r" % told)
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
    pyatspi.Registry.deregisterEventListener(on_description,
                                             "object:property-change:accessible-description")

    # The layer panels: groups named by their titles, each holding its boxes.
    panels = [node for node in nodes if node.getRole() == pyatspi.ROLE_PANEL]
    check([panel.name for panel in panels] == ["%d° STRATO" % n for n in range(1, 7)],
          "six panels named by their titles: %r" % [panel.name for panel in panels])
    for layer, panel in enumerate(panels, 1):
        inside = [node.name for node in descendants(panel)]
        check("Spessore strato %d (cm)" % layer in inside, "%s holds its boxes" % panel.name)

    # The layer count's list is named like its box.
    lists = [node for node in nodes if node.getRole() == pyatspi.ROLE_LIST]
    check([node.name for node in lists] == [LAYER_COUNT],
          "one list, the layer count's, named for it: %r" % [node.name for node in lists])

    # The sketch: an image named and described by the wall it shows.
    images = [node for node in nodes if node.getRole() == pyatspi.ROLE_IMAGE]
    if check(len(images) == 1, "one image, the sketch (found %d)" % len(images)):
        sketch = images[0]

        def seen():
            sketch.clearCache()
            return sketch.name, sketch.description

        way = ", dall'interno (T1, a sinistra) all'esterno (T2, a destra)"
        check(seen() == ("Sezione della parete: 1 strato, 10 cm", "1° strato 10 cm" + way),
              "the sketch tells one layer: %r" % (seen(),))
        set_text(boxes["Spessore strato 2 (cm)"], "30")
        set_text(boxes["Spessore strato 3 (cm)"], "8")
        set_text(count, "3")
        check(seen() == ("Sezione della parete: 3 strati, 10 cm, 30 cm, 8 cm",
                         "1° strato 10 cm, 2° strato 30 cm, 3° strato 8 cm" + way),
              "the sketch tells three layers: %r" % (seen(),))
        print("The window with three layers of 10, 30 and 8 cm, as a screen reader finds it:")
        dump(window)
        set_text(count, "1")
        set_text(boxes["Spessore strato 2 (cm)"], "10")
        set_text(boxes["Spessore strato 3 (cm)"], "10")
        check(seen()[0] == "Sezione della parete: 1 strato, 10 cm",
              "the sketch follows the count back: %r" % seen()[0])

    # The keyboard, from outside: "Info" opened with Alt, Right and Return
    # and closed with Escape gives the focus back to T1, where keys type;
    # Alt with a letter types nothing there. The catalogue opened from its
    # button and closed gives the focus back to the button.
    def focused():
        for node in descendants(window):
            node.clearCache()
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node.name
        return None

    def keys(*names):
        subprocess.run(["xdotool", "key", "--delay", "50"] + list(names), check=True)

    def shown(title):
        pyatspi.clearCache()
        return any(w is not None and w.name == title and
                   w.getState().contains(pyatspi.STATE_SHOWING)
                   for app in pyatspi.Registry.getDesktop(0) if app is not None for w in app)

    t1.queryComponent().grabFocus()
    check(pump(lambda: focused() == t1.name), "T1 takes the focus: %r" % focused())
    keys("alt", "Right", "Return")
    if check(pump(lambda: shown("BRIVANTO")), "Alt, Right, Return open the about box"):
        keys("Escape")
        check(pump(lambda: not shown("BRIVANTO")), "Escape closes it")
        check(pump(lambda: focused() == t1.name), "the focus is back in T1: %r" % focused())
    keys("End", "5", "alt+i")
    check(pump(lambda: text_of(t1) == "205") and result() == "5400 W",
          "a key types into T1, Alt+I types nothing: %r, %r" % (text_of(t1), result()))
    set_text(t1, "20")

    consulta = [node for node in nodes if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                node.name == "Consulta Lamba Materiali"][0]
    consulta.queryAction().doAction(0)
    if check(pump(lambda: shown(CATALOGUE)), "the button opens the catalogue"):
        pyatspi.clearCache()
        catalogue = [w for app in pyatspi.Registry.getDesktop(0) if app is not None
                     for w in app if w is not None and w.name == CATALOGUE][0]
        check(catalogue.getRole() == pyatspi.ROLE_FRAME,
              "the catalogue is a window of its own: %r" % catalogue.getRoleName())
        keys("alt+F4")
        check(pump(lambda: not shown(CATALOGUE)), "Alt+F4 closes the catalogue")
        check(pump(lambda: focused() == consulta.name),
              "the focus is back on the button: %r" % focused())

    print("%d failed" % len(failures) if failures else "all held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
