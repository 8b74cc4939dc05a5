# client_support.py: what the test clients of the program share: the program as their
# child, a bounded wait on a condition that keeps the client's own bus connection served,
# and the failure that ends a case with what the program said.
#
# A wait polls its condition between turns of GLib's main context (where the client's bus
# handlers run) and never sleeps for a fixed time in place of a condition.
import subprocess
import sys
import time

from gi.repository import GLib

WAIT_SECONDS = 30


class Failure(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, condition, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        pump()
        try:
            last = condition()
        except Exception as error:  # an object that went away, or a call not answered
            last = error
        if last and not isinstance(last, Exception):
            return last
        time.sleep(0.02)
    raise Failure(f"waited {seconds} s for {what}; last seen: {last!r}")


def expect(what, got, wanted):
    if got != wanted:
        raise Failure(f"{what}: expected {wanted!r}, got {got!r}")


def start_program(path, environment=None):
    """The program, with what it says on standard error kept for the case; in environment
    when given, else in the client's own."""
    return subprocess.Popen([path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, env=environment)


def exit_status(program):
    """How the program ended, once it did; a failure when it still runs after the bound."""
    try:
        return program.wait(timeout=WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program still runs {WAIT_SECONDS} s after it was asked to end")


def run_case(case, program, body):
    """Runs the case's body: 0 when it passed; 1 when it failed, said with what failed and
    what the program said. The program is ended if it still runs."""
    try:
        body()
        return 0
    except Failure as failure:
        print(f"{case}: {failure}", file=sys.stderr)
        program.kill()
        program.wait()
        sys.stderr.write(program.stderr.read().decode(errors="replace"))
        return 1
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
