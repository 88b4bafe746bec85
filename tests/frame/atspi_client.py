#!/usr/bin/python3
"""Drives the running program through the accessibility bus, as a screen reader
does: presses a tool button and a swatch by their "Press" actions, picks a
colour in the palette dialog with the keys, and checks what is heard. Usage: atspi_client.py"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

heard = []  # (event type, the source's name and description as the event came)


def listen(event):
    try:
        heard.append((event.type, event.source.name, event.source.description))
    except Exception:  # the source may be gone by now
        pass


def eventually(what, check, seconds=20):
    """The first true answer of check within the ceiling, the bus served meanwhile."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        answer = check()
        if answer:
            return answer
        time.sleep(0.05)
    sys.exit(f"{what}: not within {seconds} s; heard {heard}")


def find(root, role, name):
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.getRole() == role and node.name == name)


def press(node):
    """Does the node's "Press" action, its first."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if not names or names[0] != "Press":
        sys.exit(f"{node.name}: actions {names}, not Press first")
    actions.doAction(0)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == "tintora"), None)


def was_heard(kind, name, description):
    return (kind, name, description) in heard


pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name",
                                       "object:property-change:accessible-description")
app = eventually("the program on the bus", program)
button = pyatspi.ROLE_PUSH_BUTTON
tools = [eventually(name, lambda name=name: find(app, button, name))
         for name in ("Pencil", "Brush", "Box chain", "Filled box chain", "Colour picker",
                      "Eraser", "Spray")]

# A tool button: the tool is chosen, the status line says so, no button stays pressed.
press(tools[1])
eventually("the status line naming the brush",
           lambda: was_heard("object:property-change:accessible-name", "Brush", "Current tool"))
eventually("no tool button left pressed", lambda: not any(
    t.getState().contains(s) for t in tools for s in (pyatspi.STATE_PRESSED, pyatspi.STATE_CHECKED)))

# A swatch: described by its colour, its press opens the palette dialog.
primary = find(app, button, "Primary colour")
if primary is None or primary.description != "0, 0, 0 (#000000)":
    sys.exit(f"the primary swatch: {primary and primary.description}")
press(primary)
eventually("the palette dialog", lambda: pyatspi.findDescendant(
    app, lambda node: node is not None and node.name == "Palette picture"))

# The keyboard in the palette: the cross-hair one pixel to the right, Space
# takes its colour; the picture and the swatch tell what changed.
subprocess.run(["xdotool", "key", "Right", "space"], check=True)
eventually("the palette picture telling the colour under the cross-hair",
           lambda: was_heard("object:property-change:accessible-description", "Palette picture",
                             "Cross-hair at 1, 0: 255, 0, 0 (#FF0000)"))
eventually("the primary swatch telling its new colour",
           lambda: was_heard("object:property-change:accessible-description", "Primary colour",
                             "255, 0, 0 (#FF0000)"))

ok = find(app, button, "Ok")
press(ok)
eventually("the palette dialog closed", lambda: pyatspi.findDescendant(
    app, lambda node: node is not None and node.name == "Palette picture") is None)
print("pressed through the accessibility bus: a tool button, a swatch, the palette's Ok")
