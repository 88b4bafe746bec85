#!/usr/bin/python3
"""Finds a control of the running program on the accessibility bus, as a
screen reader finds it, and prints where it lies on the screen and what it
says: "left top width height enabled focused" (1 or 0 each), its name, its
description and its value (empty where it has none), each ended by the unit
separator (0x1F), so that an empty one keeps its place. Usage:
atspi_control.py ROLE NAME [focused | do=ACTION | value=NUMBER], ROLE as AT-SPI
names it ("push button", "combo box", "list item", "text"), either of them "*"
for any; with "focused", only the control that has the keys; with do= or
value=, the control found then does that action or is set to that value, as a
screen reader sets it. Status 1 when no such control shows within three seconds."""

import sys
import time

import pyatspi

role, name = sys.argv[1], sys.argv[2]
then = sys.argv[3] if len(sys.argv) > 3 else ""
focused_only = then == "focused"


def wanted(node):
    return (node is not None and (role == "*" or node.getRoleName() == role)
            and (name == "*" or node.name == name)
            and (not focused_only or node.getState().contains(pyatspi.STATE_FOCUSED)))


def value_of(node):
    try:
        return f"{node.queryValue().currentValue:g}"
    except NotImplementedError:
        return ""


def act(node):
    if then.startswith("do="):
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if then[3:] not in names:
            sys.exit(f"{node.name}: no action {then[3:]} among {names}")
        actions.doAction(names.index(then[3:]))
    elif then.startswith("value="):
        node.queryValue().currentValue = float(then[6:])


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
            fields = (f"{box.x} {box.y} {box.width} {box.height} {enabled} {focused}",
                      node.name, node.description, value_of(node))
            print("".join(field + "\x1f" for field in fields))
            act(node)
            sys.exit(0)
    time.sleep(0.1)
sys.exit(1)
