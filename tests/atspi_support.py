# SPDX-License-Identifier: GPL-3.0-or-later
"""What every AT-SPI client of the tests needs: the checks it reports, the
window it reads found by its caption, the walk over a window's objects, and
the event loop run until something holds, within a bound."""

import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def find_window(caption, bound_seconds=60):
    """The window whose caption starts with `caption`, once its program has
    registered with the bus."""
    deadline = time.monotonic() + bound_seconds
    while time.monotonic() < deadline:
        pyatspi.clearCache()
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for window in app:
                if window is not None and window.name.startswith(caption):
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


def pump(until, bound_seconds=20):
    """Runs the event loop until `until()` holds, within a bound."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + bound_seconds
    while not until():
        if time.monotonic() > deadline:
            return False
        while context.iteration(False):
            pass
        time.sleep(0.01)
    return True
