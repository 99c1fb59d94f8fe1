#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca, the screen reader, says of Brivanto's main window while the
user types, and of the catalogue window when it opens.

Run against a running program on the same accessibility bus and X display.
It starts Debian's orca with its debug output, gives the focus to the first
layer's thickness box and types there key by key, as the user does; after
each key that changes the result it waits for Orca to speak the new one,
"PERDITE = ... W" as the window shows it, and at the end checks that each was
said once. Then it presses "Consulta Lamba Materiali" and waits for Orca to
name the catalogue window. Orca speaks to no synthesizer here: its debug
output logs every utterance it would send to one. The debug output
(orca-debug.out) and what Orca said (orca-spoken.txt) are left in the folder
given as the argument, and what it said is printed.

Orca runs once a user: runs of this script on one machine take turns, and
when an Orca of the same user that is not one of theirs runs, Orca refuses
to start. The exit status is 0 when every check holds, 1 otherwise, and 77
when Orca cannot run here for that reason.
"""

import fcntl
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

import pyatspi

sys.dont_write_bytecode = True  # the source tree gets no compiled copies
from atspi_client import CAPTION_PREFIX, check, descendants, failures, find_window

CAPTION = "PERDITE = "
CATALOGUE = "Catalogo dei materiali"
THICKNESS = "Spessore strato 1 (cm)"
SKIP = 77

# The keys typed into the thickness box, one at a time, and its text after each.
TYPING = [("5", "105"), ("BackSpace", "10"), ("BackSpace", "1"), ("BackSpace", ""),
          ("1", "1"), ("0", "10")]

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*\{")


class Failed(Exception):
    """A step failed: the later ones would only wait in vain."""


def require(condition, what):
    if not check(condition, what):
        raise Failed(what)


def wait_for(ready, bound_seconds=30):
    """Waits until `ready()` holds, within a bound that only keeps a broken
    run from hanging."""
    deadline = time.monotonic() + bound_seconds
    while not ready():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


class Orca:
    """Debian's orca on this display and bus, with a home of its own. Its
    debug output goes to a terminal, where it writes each line at once (to a
    file it would write in blocks); a thread keeps the lines."""

    def __init__(self, folder):
        self.home = tempfile.TemporaryDirectory(prefix="brivanto-orca-")
        env = dict(os.environ)
        env.update({
            "HOME": self.home.name,
            "XDG_CONFIG_HOME": os.path.join(self.home.name, "config"),
            "XDG_DATA_HOME": os.path.join(self.home.name, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home.name, "cache"),
            # Settings in memory only; messages and role names in English.
            "GSETTINGS_BACKEND": "memory",
            "LANGUAGE": "C",
            "LC_ALL": "C.UTF-8",
            # No speech server is started: what would be spoken is logged.
            "SPEECHD_CMD": "/bin/false",
        })
        self.lines = []
        self.lock = threading.Lock()
        self.log = open(os.path.join(folder, "orca-debug.out"), "w", encoding="utf-8")
        self.terminal, self.debug = os.openpty()
        tty.setraw(self.debug)  # the lines as written, with no carriage returns
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.output = open(os.path.join(folder, "orca-output.txt"), "w")
        self.process = subprocess.Popen(
            ["orca", "--disable", "braille", "--user-prefs",
             os.path.join(self.home.name, "prefs"), "--debug-file", os.ttyname(self.debug)],
            env=env, stdin=subprocess.DEVNULL, stdout=self.output, stderr=subprocess.STDOUT)

    def _read(self):
        rest = b""
        while True:
            try:
                chunk = os.read(self.terminal, 65536)
            except OSError:  # every writer has closed the terminal
                chunk = b""
            if not chunk:
                break
            rest += chunk
            *complete, rest = rest.split(b"\n")
            text = [line.decode("utf-8", "replace") for line in complete]
            with self.lock:
                self.lines += text
            self.log.writelines(line + "\n" for line in text)
            self.log.flush()

    def spoken(self):
        """Every utterance so far, in order."""
        with self.lock:
            return [m.group(1) for m in map(SPOKEN.search, self.lines) if m]

    def wait(self, until, bound_seconds=30):
        """Waits until `until(spoken)` holds, or Orca has ended."""
        wait_for(lambda: until(self.spoken()) or self.process.poll() is not None,
                 bound_seconds)
        return until(self.spoken())

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        # With Orca gone and this end closed, the reader reads the rest and ends.
        os.close(self.debug)
        self.reader.join(30)
        os.close(self.terminal)
        self.log.close()
        self.output.close()
        self.home.cleanup()


def take_turn(bound_seconds=90):
    """The lock that runs of this script on one machine take in turn, or
    nothing when the others have not let it go within the bound."""
    lock = open(os.path.join(tempfile.gettempdir(), "brivanto-orca-%d.lock" % os.getuid()), "a")

    def taken():
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            return False

    if wait_for(taken, bound_seconds):
        return lock
    lock.close()
    return None


def other_orcas():
    """Orca's own test for another of its kind, where pgrep is there to ask."""
    try:
        found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                               capture_output=True, text=True, check=False)
    except FileNotFoundError:
        return []
    return found.stdout.split()


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50"] + list(names), check=True)


def windows_named(name):
    pyatspi.clearCache()
    return [w for app in pyatspi.Registry.getDesktop(0) if app is not None
            for w in app if w is not None and w.name == name and
            w.getState().contains(pyatspi.STATE_SHOWING)]


def main():
    # Ended from outside, Orca is stopped all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    folder = sys.argv[1]
    turn = take_turn()
    if turn is None:
        print("SKIP other runs of this check kept Orca busy, and Orca runs only once a user")
        return SKIP
    # An Orca of the same user that is not a run of this check.
    if not wait_for(lambda: not other_orcas(), 10):
        print("SKIP another Orca of this user is running, and Orca runs only once a user")
        return SKIP
    window = find_window(CAPTION_PREFIX)
    if not check(window is not None, "the main window is on the accessibility bus"):
        return 1
    nodes = list(descendants(window))
    box = [node for node in nodes if node.name == THICKNESS][0]
    result_label = [node for node in nodes if node.getRole() == pyatspi.ROLE_LABEL and
                    node.description == "Perdite"][0]
    button = [node for node in nodes if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and
              node.name == "Consulta Lamba Materiali"][0]

    def text():
        return box.queryText().getText(0, -1)

    def shown_result():
        result_label.clearCache()
        return result_label.name

    orca = Orca(folder)
    try:
        # Orca speaks first when it has started and listens to the bus; a
        # busy machine may take long to start it.
        if not orca.wait(lambda spoken: spoken, 90):
            said = open(orca.output.name).read()
            # One that began in the meantime.
            if orca.process.poll() is not None and "Another screen reader" in said:
                print("SKIP " + said.strip())
                return SKIP
            require(False, "Orca starts and speaks: %s" % said)

        # The box with the focus tells the result with what it is.
        mark = len(orca.spoken())
        box.queryComponent().grabFocus()
        expected = CAPTION + shown_result()
        require(orca.wait(lambda spoken: any(expected in line for line in spoken[mark:])),
                "focused, the thickness box tells %r: %r" % (expected, orca.spoken()[mark:]))

        # Each key that changes the result makes Orca speak the new one.
        told = []
        for key, after in TYPING:
            mark = len(orca.spoken())
            keys(key)
            require(wait_for(lambda: text() == after),
                    "%s leaves %r in the box: %r" % (key, after, text()))
            caption = shown_result()
            expected = CAPTION + (caption or "nessun risultato")
            told.append((mark, expected))
            require(orca.wait(lambda spoken: expected in spoken[mark:]),
                    "typing %s (the box reads %r, the window %r), Orca says %r: %r"
                    % (key, after, caption, expected, orca.spoken()[mark:]))

        # The catalogue is named as it opens.
        mark = len(orca.spoken())
        button.queryComponent().grabFocus()
        require(orca.wait(lambda spoken: "Consulta Lamba Materiali" in " ".join(spoken[mark:])),
                "the button is named as it takes the focus: %r" % orca.spoken()[mark:])
        mark = len(orca.spoken())
        keys("space")
        require(orca.wait(lambda spoken: any(line.startswith(CATALOGUE)
                                             for line in spoken[mark:])),
                "opening the catalogue, Orca names it: %r" % orca.spoken()[mark:])
        check(not any("Form2" in line for line in orca.spoken()[mark:]),
              "and does not say its caption \"Form2\": %r" % orca.spoken()[mark:])
        keys("alt+F4")
        require(wait_for(lambda: not windows_named(CATALOGUE)), "Alt+F4 closes the catalogue")
        # Back in the main window, where the button has the focus again.
        mark = len(orca.spoken())
        require(orca.wait(lambda spoken: "Consulta Lamba Materiali" in " ".join(spoken[mark:])),
                "the focus is back on the button: %r" % orca.spoken()[mark:])

        # Each result was said once, and no other: what Orca said from the
        # first key on holds the results in order.
        results = [line for line in orca.spoken()[told[0][0]:] if line.startswith(CAPTION)]
        check(results == [expected for _, expected in told],
              "each new result said once, in order: %r" % results)
    except Failed:
        pass
    finally:
        orca.stop()
        spoken = orca.spoken()
        with open(os.path.join(folder, "orca-spoken.txt"), "w", encoding="utf-8") as out:
            out.writelines(line + "\n" for line in spoken)
        print("Orca said:")
        for line in spoken:
            print("  " + line)

    print("%d failed" % len(failures) if failures else "all held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
