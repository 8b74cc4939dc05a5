#!/usr/bin/python3
# at_client.py: an assistive technology client (Debian's pyatspi) that reads and works the
# real program on the test's private session bus.
#
# Run inside a private D-Bus session (dbus-run-session) with DISPLAY set to the test's own
# X server: it turns accessibility on as a desktop does (org.a11y.Status IsEnabled), starts
# the program, does one case, ends the program and checks how it ended. Every wait polls a
# condition with a bound; none sleeps for a fixed time. Exit status 0 is a pass; a failure
# says what was expected and what came.
import os
import subprocess
import sys
import time

import pyatspi
from client_support import (WAIT_SECONDS, Failure, exit_status, expect, pump, run_case,
                            start_program, wait_for)

PROGRAM, CASE = sys.argv[1], sys.argv[2]
DIALOG_TITLE = "ColorLevels To Choose From"


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    # The desktop's list of applications as it is now, not as the client last saw it.
    desktop.clear_cache()
    for app in desktop:
        if app is not None and app.name == "quorvalent":
            return app
    return None


def window(title):
    app = application()
    if app is None:
        return None
    app.clear_cache()
    for child in app:
        if child is not None and child.name == title:
            return child
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find(node, role, name=None):
    for child in children(node):
        if child.getRole() == role and (name is None or child.name == name):
            return child
    return None


def states(node):
    return set(node.getState().getStates())


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def click(node):
    # Named first: the click may close the window the node is in.
    what = f"the click action of {node.getRoleName()} {node.name!r}"
    started = time.monotonic()
    done = node.queryAction().doAction(0)
    expect(what, done, True)
    # The action answers at once, even when its click opens a modal box.
    if time.monotonic() - started > 5:
        raise Failure("the click action held the caller until its work was done")


def main_dialog():
    return wait_for("the dialog on the desktop", lambda: window(DIALOG_TITLE))


def swatch(dialog):
    for child in children(dialog):
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == "":
            return child
    raise Failure("the swatch is not in the dialog")


def case_tree():
    app = wait_for("the application", application)
    dialog = main_dialog()
    expect("the dialog's role", dialog.getRole(), pyatspi.ROLE_DIALOG)
    wait_for("the dialog active", lambda: pyatspi.STATE_ACTIVE in states(dialog))
    extents = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width <= 0 or extents.height <= 0:
        raise Failure(f"the dialog has no extents: {extents}")
    buttons = {b.name: b for b in children(dialog) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    for name in ("OK", "Cancel", "Add", "Delete"):
        if name not in buttons:
            raise Failure(f"no push button {name!r} among {sorted(buttons)}")
        expect(f"{name}'s action", buttons[name].queryAction().getName(0), "click")
    expect("OK is the default", pyatspi.STATE_IS_DEFAULT in states(buttons["OK"]), True)
    expect("Cancel is the default", pyatspi.STATE_IS_DEFAULT in states(buttons["Cancel"]), False)
    labels = [c.name for c in children(dialog) if c.getRole() == pyatspi.ROLE_LABEL]
    expect("the labels", labels, ["ClipLevel", "Color"])
    entry = find(dialog, pyatspi.ROLE_ENTRY)
    for state in (pyatspi.STATE_EDITABLE, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_ENABLED):
        expect(f"the entry's {pyatspi.stateToString(state)}", state in states(entry), True)
    listbox = find(dialog, pyatspi.ROLE_LIST)
    items = [(i.name, i.description) for i in children(listbox)]
    expect("the list's items", items, [
        ("60.7%", "red, red 255 green 0 blue 0"),
        ("50.0%", "yellow, red 255 green 255 blue 0"),
        ("36.8%", "green, red 0 green 255 blue 0"),
        ("13.5%", "cyan, red 0 green 255 blue 255"),
    ])
    expect("the swatch tells the next colour", swatch(dialog).description,
           "white, red 255 green 255 blue 255")
    expect("the application's name", app.name, "quorvalent")


class Heard:
    """The events of some kinds, as (kind, detail1, the source's role and name, any_data)."""

    def __init__(self, *kinds):
        self.kinds = kinds
        self.events = []
        for kind in kinds:
            pyatspi.Registry.registerEventListener(self.hear, kind)

    def hear(self, event):
        try:
            source = (event.source.getRoleName(), event.source.name)
        except Exception:  # gone already
            source = None
        data = event.any_data if isinstance(event.any_data, (str, int)) else None
        self.events.append((event.type, event.detail1, source, data))

    def has(self, kind, detail1=None, source=None, data=None):
        return any(k.startswith(kind) and (detail1 is None or d == detail1) and
                   (source is None or s == source) and (data is None or a == data)
                   for k, d, s, a in self.events)

    def close(self):
        for kind in self.kinds:
            pyatspi.Registry.deregisterEventListener(self.hear, kind)


def case_add():
    dialog = main_dialog()
    entry = find(dialog, pyatspi.ROLE_ENTRY)
    # The window system's code page has the degree sign; the bus speaks UTF-8.
    expect("text set", entry.queryEditableText().setTextContents("°"), True)
    wait_for("a text beyond ASCII in the entry", lambda: text_of(entry) == "°")
    heard = Heard("object:text-changed", "object:text-caret-moved", "object:children-changed")
    expect("text set", entry.queryEditableText().setTextContents("42.5"), True)
    wait_for("the typed text in the entry", lambda: text_of(entry) == "42.5")
    wait_for("the text's insertion heard",
             lambda: heard.has("object:text-changed:insert", 0, ("entry", ""), "42.5"))
    wait_for("the old text's deletion heard",
             lambda: heard.has("object:text-changed:delete", 0, ("entry", ""), "°"))
    wait_for("the caret's move heard", lambda: heard.has("object:text-caret-moved", 4))
    click(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Add"))
    listbox = find(dialog, pyatspi.ROLE_LIST)
    wait_for("the new item", lambda: [i.name for i in children(listbox)] ==
             ["60.7%", "50.0%", "42.5%", "36.8%", "13.5%"])
    wait_for("the item's arrival heard",
             lambda: heard.has("object:children-changed:add", 2, ("list", "")))
    heard.close()
    expect("the new item's colour", listbox.getChildAtIndex(2).description,
           "white, red 255 green 255 blue 255")


def case_select():
    dialog = main_dialog()
    listbox = find(dialog, pyatspi.ROLE_LIST)
    expect("the selection made", listbox.querySelection().selectChild(1), True)
    entry = find(dialog, pyatspi.ROLE_ENTRY)
    wait_for("the selected level in the entry", lambda: text_of(entry) == "50.0%")
    expect("the selected item", listbox.querySelection().getSelectedChild(0).name, "50.0%")
    expect("the item's selected state",
           pyatspi.STATE_SELECTED in states(listbox.getChildAtIndex(1)), True)
    expect("the swatch follows", swatch(dialog).description, "yellow, red 255 green 255 blue 0")


def case_focus():
    dialog = main_dialog()
    ok = find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")
    wait_for("the focus on OK", lambda: pyatspi.STATE_FOCUSED in states(ok))
    focused = []

    def heard(event):
        if event.detail1 == 1:
            focused.append((event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    wait_for("a focus event for Cancel", lambda: ("push button", "Cancel") in focused)
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    wait_for("a focus event for Delete", lambda: ("push button", "Delete") in focused)
    pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:focused")


def case_refusal():
    dialog = main_dialog()
    entry = find(dialog, pyatspi.ROLE_ENTRY)
    entry.queryEditableText().setTextContents("1")
    wait_for("the text in the entry", lambda: text_of(entry) == "1")
    heard = Heard("window:create", "window:destroy")
    click(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Add"))
    box = wait_for("the refusal's box", lambda: window("ERROR"))
    wait_for("the box's making heard",
             lambda: heard.has("window:create", source=("alert", "ERROR")))
    expect("the box's role", box.getRole(), pyatspi.ROLE_ALERT)
    expect("the box's text", box.description, "No Clip Level")
    expect("the box's icon", box.getAttributes(), ["icon:warning"])
    expect("the box is modal", pyatspi.STATE_MODAL in states(box), True)
    ok = find(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
    click(ok)
    wait_for("the box gone", lambda: window("ERROR") is None)
    wait_for("the box's end heard", lambda: heard.has("window:destroy"))
    heard.close()
    wait_for("the dialog active again", lambda: pyatspi.STATE_ACTIVE in states(dialog))


def case_chooser():
    dialog = main_dialog()
    click(swatch(dialog))
    chooser = wait_for("the colour chooser", lambda: window("Color"))
    expect("the chooser's role", chooser.getRole(), pyatspi.ROLE_DIALOG)
    buttons = [b.name for b in children(chooser) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    for name in ("OK", "Cancel"):
        if name not in buttons:
            raise Failure(f"no push button {name!r} in the chooser: {buttons}")
    labels = [c.name for c in children(chooser) if c.getRole() == pyatspi.ROLE_LABEL]
    if "Basic Colors:" not in labels:
        raise Failure(f"the chooser's labels: {labels}")
    basic = find(chooser, pyatspi.ROLE_LIST, "Basic Colors:")
    custom = find(chooser, pyatspi.ROLE_LIST, "Custom Colors:")
    if basic is None or custom is None:
        raise Failure("the chooser's grids are not lists named by their labels")
    expect("the basic colours", basic.childCount, 48)
    expect("the custom colours", custom.childCount, 16)
    expect("a custom colour, still white", custom.getChildAtIndex(0).name,
           "red 255 green 255 blue 255")
    sliders = [c for c in children(chooser) if c.getRole() == pyatspi.ROLE_SLIDER]
    expect("the spectrum and the luminosity bar", len(sliders), 2)
    # The chooser opens on the swatch's white: full luminosity.
    lum = [v for v in (s.queryValue() for s in sliders) if v.maximumValue == 240]
    expect("the luminosity of white", [v.currentValue for v in lum], [240.0])
    edits = [c for c in children(chooser) if c.getRole() == pyatspi.ROLE_ENTRY]
    expect("the chooser's number fields", len(edits), 6)
    # A basic colour picked through Selection becomes the chooser's colour, and OK gives it
    # to the next level.
    red = next(i for i in range(basic.childCount)
               if basic.getChildAtIndex(i).name == "red 255 green 0 blue 0")
    expect("the pick", basic.querySelection().selectChild(red), True)
    wait_for("the red's luminosity", lambda: [v.currentValue for v in lum] == [120.0])
    click(find(chooser, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the chooser gone", lambda: window("Color") is None)
    wait_for("the swatch in red",
             lambda: swatch(dialog).description == "red, red 255 green 0 blue 0")


def case_leave():
    dialog = main_dialog()
    click(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Cancel"))
    wait_for("the application gone from the desktop", lambda: application() is None)


def case_switch():
    # Started with accessibility off, the program is on no desktop; it joins when the
    # session turns accessibility on and leaves when it goes off again.
    deadline = time.monotonic() + 2
    while time.monotonic() < deadline:
        pump()
        if application() is not None:
            raise Failure("the program is on the desktop with accessibility off")
        time.sleep(0.05)
    set_accessibility(True)
    main_dialog()
    set_accessibility(False)
    wait_for("the application gone from the desktop", lambda: application() is None)
    set_accessibility(True)
    main_dialog()


CASES = {
    "tree": case_tree, "add": case_add, "select": case_select, "focus": case_focus,
    "refusal": case_refusal, "chooser": case_chooser, "leave": case_leave,
    "switch": case_switch,
}


def set_accessibility(on):
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                    "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:" + ("true" if on else "false")],
                   check=True, stdout=subprocess.DEVNULL, timeout=WAIT_SECONDS)


def main():
    set_accessibility(CASE != "switch")
    program = start_program(PROGRAM)

    def body():
        CASES[CASE]()
        if CASE != "leave":
            click(find(main_dialog(), pyatspi.ROLE_PUSH_BUTTON, "Cancel"))
        expect("the program's exit status", exit_status(program), 0)

    return run_case(CASE, program, body)


if __name__ == "__main__":
    sys.exit(main())
