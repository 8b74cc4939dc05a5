#!/usr/bin/python3
# held_registry.py: a desktop whose accessibility registry is slow to answer, as the program
# meets it on a busy desktop, and the program run on it.
#
# Run inside a private D-Bus session (dbus-run-session) with DISPLAY set to the test's own
# X server. It owns the session's org.a11y.Bus, says assistive technology is on and gives
# the session bus itself as the accessibility bus; it also owns org.a11y.atspi.Registry,
# whose Socket holds the application's Embed call unanswered until the case answers it, or
# refuses it; or it gives an accessibility bus that never answers at all, or one that ends
# every connection at once. In the status cases it holds the status itself: the answers to
# GetAll and GetAddress wait until the case gives them, and it turns accessibility off and
# on meanwhile; or the program's session bus is a socket that never answers at all. Then it
# starts the program, does one case and checks how the program ended. Every wait polls a
# condition with a bound; none sleeps for a fixed time.
# Exit status 0 is a pass; a failure says what was expected and what came.
import os
import select
import signal
import socket
import subprocess
import sys
import tempfile

from client_support import WAIT_SECONDS, exit_status, expect, run_case, start_program, wait_for
from gi.repository import Gio, GLib

PROGRAM, CASE = sys.argv[1], sys.argv[2]
DIALOG_TITLE = "ColorLevels To Choose From"
ROOT = "/org/a11y/atspi/accessible/root"
ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"

INTERFACES = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface>
  <interface name="org.a11y.atspi.Socket">
    <method name="Embed">
      <arg type="(so)" direction="in"/><arg type="(so)" direction="out"/>
    </method>
    <method name="Unembed"><arg type="(so)" direction="in"/></method>
  </interface>
</node>""")


class Desktop:
    """The session's accessibility status and the registry, as the program asks them."""

    def __init__(self, other_bus=None, held_status=False):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        # The accessibility bus: the session bus itself, or a socket that takes the
        # connection and then never says a word ("silent", not even to authenticate it) or
        # ends it at once ("closing").
        self.address = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        if other_bus:
            self.folder = tempfile.TemporaryDirectory()
            self.other = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.other.bind(os.path.join(self.folder.name, "bus"))
            self.other.listen(4)
            self.address = "unix:path=" + os.path.join(self.folder.name, "bus")
            if other_bus == "closing":
                GLib.io_add_watch(self.other.fileno(), GLib.IO_IN, self.end_connection)
        # With the status held, the GetAll and GetAddress calls wait here, unanswered.
        self.held_status = held_status
        self.enabled = True
        self.status_asks = []
        self.address_asks = []
        self.embeds = []    # the Embed calls held, as (invocation, the application's bus name)
        self.unembeds = []  # the references Unembed was called with
        self.focused = []   # the bus paths the program said took the focus
        for name in ("org.a11y.Bus", "org.a11y.atspi.Registry"):
            owned = self.bus.call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", GLib.Variant("(su)", (name, 4)), GLib.VariantType("(u)"),
                Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
            expect(f"owning {name}", owned, 1)
        for path, interface in (("/org/a11y/bus", "org.a11y.Bus"),
                                ("/org/a11y/bus", "org.a11y.Status"),
                                (ROOT, "org.a11y.atspi.Socket")):
            # Without a getter, GDBus hands Properties' calls to self.called, to hold.
            getter = None if held_status and interface == "org.a11y.Status" else self.property
            self.bus.register_object(path, INTERFACES.lookup_interface(interface),
                                     self.called, getter, None)
        self.bus.signal_subscribe(None, "org.a11y.atspi.Event.Object", "StateChanged", None,
                                  None, Gio.DBusSignalFlags.NONE, self.state_changed)

    def end_connection(self, fd, condition):
        self.other.accept()[0].close()
        return True

    def called(self, bus, sender, path, interface, method, arguments, invocation):
        if method == "GetAll" and self.held_status:
            self.status_asks.append(invocation)
        elif method == "GetAddress" and self.held_status:
            self.address_asks.append(invocation)
        elif method == "GetAddress":
            invocation.return_value(GLib.Variant("(s)", (self.address,)))
        elif method == "Embed":
            self.embeds.append((invocation, sender))
        elif method == "Unembed":
            self.unembeds.append(arguments.unpack()[0])
            invocation.return_value(None)

    def answer_status(self):
        self.status_asks.pop(0).return_value(GLib.Variant("(a{sv})", ({
            "IsEnabled": GLib.Variant("b", self.enabled),
            "ScreenReaderEnabled": GLib.Variant("b", False)},)))

    def answer_address(self):
        self.address_asks.pop(0).return_value(GLib.Variant("(s)", (self.address,)))

    def turn(self, on):
        """Accessibility turned on or off, told as the session's status tells it."""
        self.enabled = on
        self.bus.emit_signal(None, "/org/a11y/bus", PROPERTIES, "PropertiesChanged",
                             GLib.Variant("(sa{sv}as)", ("org.a11y.Status",
                                                         {"IsEnabled": GLib.Variant("b", on)},
                                                         [])))

    def property(self, bus, sender, path, interface, name):
        return GLib.Variant("b", name == "IsEnabled")

    def state_changed(self, bus, sender, path, interface, signal_name, arguments):
        detail, on = arguments.unpack()[:2]
        if detail == "focused" and on == 1:
            self.focused.append((sender, path))

    def held(self):
        """The application's bus name once its Embed is held."""
        return self.embeds[0][1] if self.embeds else None

    def answer(self):
        self.embeds[0][0].return_value(GLib.Variant("((so))", ((self.bus.get_unique_name(),
                                                                 ROOT),)))

    def refuse(self, message):
        self.embeds[0][0].return_dbus_error("org.a11y.atspi.Error.Refused", message)

    def ask(self, application, path, interface, method, arguments, reply):
        return self.bus.call_sync(application, path, interface, method, arguments,
                                  GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 5000,
                                  None).unpack()[0]

    def prop(self, application, path, name):
        return self.ask(application, path, PROPERTIES, "Get",
                        GLib.Variant("(ss)", (ACCESSIBLE, name)), "(v)")

    def parent(self, application):
        return tuple(self.prop(application, ROOT, "Parent"))

    def window_names(self, application):
        children = self.ask(application, ROOT, ACCESSIBLE, "GetChildren", None, "(a(so))")
        return [self.prop(application, path, "Name") for _, path in children]

    def focused_names(self, application):
        return [self.prop(application, path, "Name")
                for sender, path in self.focused if sender == application]

    def owned(self, name):
        return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner",
                                  GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                                  Gio.DBusCallFlags.NONE, -1, None).unpack()[0]


def window_shown(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=WAIT_SECONDS)
    return found.returncode == 0 and found.stdout.strip() != b""


def dialog_shown():
    return window_shown(DIALOG_TITLE)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True, timeout=WAIT_SECONDS)


def box_opened_and_closed(what):
    """A key answered: Add pressed with nothing typed (Tab from OK over Cancel and Delete)
    opens the ERROR box, and Enter closes it."""
    key("Tab")
    key("Tab")
    key("Tab")
    key("space")
    wait_for(f"the ERROR box for Add with nothing typed, while {what}",
             lambda: window_shown("ERROR"))
    key("Return")
    wait_for(f"the ERROR box closed by Enter, while {what}", lambda: not window_shown("ERROR"))


def shown_while_held(desktop):
    """The application, once it asked to be embedded and its dialog is on the screen."""
    application = wait_for("the program's Embed call", desktop.held)
    wait_for("the dialog shown while Embed is unanswered", dialog_shown)
    wait_for("the focus on OK told while Embed is unanswered",
             lambda: "OK" in desktop.focused_names(application))
    return application


def case_held(desktop, program):
    application = shown_while_held(desktop)
    expect("the application's parent before the registry answers", desktop.parent(application),
           ("org.a11y.atspi.Registry", ROOT))
    key("Tab")
    wait_for("a key answered while Embed is unanswered (Tab to Cancel)",
             lambda: "Cancel" in desktop.focused_names(application))
    expect("Embed still unanswered", len(desktop.embeds), 1)
    desktop.answer()
    wait_for("the desktop of the registry's answer as the application's parent",
             lambda: desktop.parent(application) == (desktop.bus.get_unique_name(), ROOT))
    expect("the application's windows", desktop.window_names(application), [DIALOG_TITLE])
    key("Escape")
    expect("the program's exit status", exit_status(program), 0)
    wait_for("the application leaving the desktop it joined", lambda: desktop.unembeds)
    expect("the application that left", desktop.unembeds, [(application, ROOT)])
    return ""


def case_term(desktop, program):
    wait_for("the program's Embed call", desktop.held)
    program.send_signal(signal.SIGTERM)
    expect("the program's exit status after SIGTERM", exit_status(program), 0)
    return ""


def case_refused(desktop, program):
    application = shown_while_held(desktop)
    desktop.refuse("no room on this desktop")
    wait_for("the program off the accessibility bus", lambda: not desktop.owned(application))
    key("Escape")
    expect("the program's exit status", exit_status(program), 0)
    return ("quorvalent: accessibility is off: the accessibility registry refused the "
            "application: no room on this desktop\n")


def case_silent(desktop, program):
    wait_for("the dialog shown while the accessibility bus is silent", dialog_shown)
    key("Escape")
    expect("the program's exit status", exit_status(program), 0)
    return ""


def first_line(program):
    """The first line the program says on standard error, read as it comes, while the fake
    goes on serving its buses."""
    said = []

    def line():
        while b"\n" not in b"".join(said) and select.select([program.stderr], [], [], 0)[0]:
            more = os.read(program.stderr.fileno(), 1)
            if not more:
                return "(the program ended)"
            said.append(more)
        return b"\n" in b"".join(said)

    wait_for("a line on standard error", line)
    return b"".join(said).decode(errors="replace")


def case_closing(desktop, program):
    wait_for("the dialog shown", dialog_shown)
    # Said before the key, so that the dialog is seen working after it.
    expect("what the program said of the bus", first_line(program),
           "quorvalent: accessibility is off: the accessibility bus did not take the "
           "connection: Connection reset by peer\n")
    key("Escape")
    expect("the program's exit status", exit_status(program), 0)
    return ""


def embedded_once(desktop, program):
    """The bridge opened with the address given: its Embed reaches the registry, and the
    program ends as ever."""
    wait_for("the program's Embed call once the address is given", desktop.held)
    desktop.answer()
    key("Escape")
    expect("the program's exit status", exit_status(program), 0)
    expect("the Embed calls", len(desktop.embeds), 1)
    expect("the questions for the address", desktop.address_asks, [])
    return ""


def case_status_held(desktop, program):
    wait_for("the program's question for the status", lambda: desktop.status_asks)
    wait_for("the dialog shown while the status is unanswered", dialog_shown)
    box_opened_and_closed("the status is unanswered")
    expect("the questions for the address before the status", desktop.address_asks, [])
    desktop.answer_status()
    wait_for("the program's question for the address once the status says on",
             lambda: desktop.address_asks)
    desktop.answer_address()
    return embedded_once(desktop, program)


def address_held(desktop):
    wait_for("the program's question for the status", lambda: desktop.status_asks)
    desktop.answer_status()
    wait_for("the program's question for the address", lambda: desktop.address_asks)
    wait_for("the dialog shown", dialog_shown)


def case_address_held(desktop, program):
    address_held(desktop)
    box_opened_and_closed("the address is unanswered")
    # Off and on again while the address is asked: the answer is taken for "on".
    desktop.turn(False)
    desktop.turn(True)
    desktop.answer_address()
    return embedded_once(desktop, program)


def case_address_off(desktop, program):
    address_held(desktop)
    # Turned off while the address is asked: the answer opens nothing, and turned on again,
    # the program asks anew.
    desktop.turn(False)
    desktop.answer_address()
    desktop.turn(True)
    wait_for("a new question for the address once on again", lambda: desktop.address_asks)
    expect("the Embed calls of a bridge opened while off", desktop.embeds, [])
    desktop.answer_address()
    return embedded_once(desktop, program)


def case_address_term(desktop, program):
    address_held(desktop)
    program.send_signal(signal.SIGTERM)
    expect("the program's exit status after SIGTERM", exit_status(program), 0)
    return ""


def case_session_silent(desktop, program):
    wait_for("the dialog shown while the session bus is silent", dialog_shown)
    box_opened_and_closed("the session bus is silent")
    program.send_signal(signal.SIGTERM)
    expect("the program's exit status after SIGTERM", exit_status(program), 0)
    return ""


CASES = {"held": case_held, "term": case_term, "refused": case_refused, "silent": case_silent,
         "closing": case_closing, "status_held": case_status_held,
         "address_held": case_address_held, "address_off": case_address_off,
         "address_term": case_address_term, "session_silent": case_session_silent}


def silent_session_bus():
    """A session bus that takes the program's connection and never says a word."""
    folder = tempfile.TemporaryDirectory()
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(os.path.join(folder.name, "bus"))
    listener.listen(4)
    return folder, listener, "unix:path=" + os.path.join(folder.name, "bus")


def main():
    desktop = Desktop(other_bus=CASE if CASE in ("silent", "closing") else None,
                      held_status=CASE.startswith("status_") or CASE.startswith("address_"))
    environment = None
    if CASE == "session_silent":
        silent = silent_session_bus()
        environment = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=silent[2])
    program = start_program(PROGRAM, environment)

    def body():
        said = CASES[CASE](desktop, program)
        expect("what the program said", program.stderr.read().decode(errors="replace"), said)

    return run_case(CASE, program, body)


if __name__ == "__main__":
    sys.exit(main())
