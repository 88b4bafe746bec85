#!/usr/bin/python3
"""Finds a control of the running program on the accessibility bus, as a
screen reader finds it, and prints where it lies on the screen and what it
says, tab-separated: "left top width height enabled focused" (1 or 0 each),
its name, its description. Usage: atspi_control.py ROLE NAME [focused], ROLE
as AT-SPI names it ("push button", "combo box", "text"), either of them "*"
for any; with "focused", only the control that has the keys. Status 1 when no
such control shows within three seconds."""

import sys
import time

import pyatspi

role, name = sys.argv[1], sys.argv[2]
focused_only = sys.argv[3:] == ["focused"]


def wanted(node):
    return (node is not None and (role == "*" or node.getRoleName() == role)
            and (name == "*" or node.name == name)
            and (not focused_only or node.getState().contains(pyatspi.STATE_FOCUSED)))


end = time.monotonic() + 3
while time.monotonic() < end:
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "tintora":
            continue
        node = pyatspi.findDescendant(app, wanted)
        if node is not None:
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            state = node.getState()
            enabled = int(state.contains(pyatspi.STATE_ENABLED))
            focused = int(state.contains(pyatspi.STATE_FOCUSED))
            print(f"{box.x} {box.y} {box.width} {box.height} {enabled} {focused}"
                  f"\t{node.name}\t{node.description}")
            sys.exit(0)
    time.sleep(0.1)
sys.exit(1)
