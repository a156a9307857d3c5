"""Every call is recorded once, timed as long as its modem link was held, in the situations
where users met it otherwise: a LAN link up beside the modem, the main window open at the
hang-up, a link that flaps, the wall clock stepped an hour forward and back during a call (the
program runs under libfaketime, its monotonic clocks left true), and Exit during a call. The
test measures each link's lifetime itself, from the moment the link helper had it up to the
moment it was told to go, and compares the stored CallTime with it."""

import os
import re
import time

import a11y
import harness
from test_session_log import SEED, lan_link, money, remove_lan_link
from waiting import Failure, Skip, wait_until

SESSIONS = "Software\\Ostravane\\Dorvantix\\Sessions"
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
# The link helper answers each command once it is done; the program hears of it within a few
# milliseconds. Rounding to whole seconds adds half a second at most.
TOLERANCE = 1.0
HOUR = 3600


class Call:
    """A modem link whose lifetime the test measures: up from the helper's answer, gone when
    the helper is told to hang up (or to take the link down)."""

    def __init__(self, desktop):
        self.link = desktop.network.modem_link("ppp0")
        self.up_at = time.monotonic()

    def flap(self):
        """Takes the link down and at once up again; the lifetime of the part that ended."""
        down_at = time.monotonic()
        self.link.down()
        self.link.up()
        held, self.up_at = down_at - self.up_at, time.monotonic()
        return held

    def hang_up(self):
        ended = time.monotonic()
        self.link.hangup()
        return ended - self.up_at


class Clock:
    """The program's wall clock, stepped by rewriting libfaketime's offset file."""

    def __init__(self, desktop):
        if not os.path.exists(FAKETIME_LIBRARY):
            raise Skip(f"libfaketime is not installed ({FAKETIME_LIBRARY})")
        self.file = os.path.join(desktop.output_dir, "faketime-offset")
        self.step_to(0)
        self.env = {"LD_PRELOAD": FAKETIME_LIBRARY, "FAKETIME_TIMESTAMP_FILE": self.file,
                    "FAKETIME_NO_CACHE": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1"}

    def step_to(self, offset_seconds):
        with open(self.file, "w") as offset:
            offset.write(f"{offset_seconds:+d}\n")


class Log:
    def __init__(self, desktop):
        self.desktop = desktop
        self.count = 0

    def next_record(self):
        """Waits for the next record to be written whole; its values."""
        name = str(self.count)
        key = f"{SESSIONS}\\{name}"
        names = ("CallTime", "SessionStart", "SessionStop", "CallCharges", "Description")
        # A query that finds the hive busy leaves its value out: the record is read again.
        found = wait_until(lambda: (lambda r: len(r) == len(names) and r)(
            self.desktop.read_values(key, *names)), 15, f"the record {name}")
        self.count += 1
        return found

    def check_none_after(self, seconds):
        time.sleep(seconds)
        names = self.desktop.subkeys(SESSIONS)
        if len(names) != self.count:
            raise Failure(f"expected {self.count} records, found {names}")


def clock_seconds(text):
    """Seconds since midnight of the time in a stored date-and-time text."""
    hours, minutes, seconds = map(int, re.search(r"(\d+):(\d\d):(\d\d)", text).groups())
    return hours * 3600 + minutes * 60 + seconds


def check_record(situation, record, held, stop_after_start=None):
    seconds = int(record["CallTime"])
    print(f"{situation}: link held {held:.2f} s, recorded {seconds} s, "
          f"{record['SessionStart']} to {record['SessionStop']}, {record['CallCharges']}")
    if abs(seconds - held) > TOLERANCE:
        raise Failure(f"{situation}: the link was held {held:.2f} s but the call was recorded "
                      f"as {seconds} s: {record}")
    # Every rate is 6p a minute with a 5p minimum: a call of under 50 s costs the minimum.
    if money(record["CallCharges"]) != 5:
        raise Failure(f"{situation}: a {seconds} s call should cost 5p: {record}")
    if stop_after_start is not None:
        apart = (clock_seconds(record["SessionStop"]) - clock_seconds(record["SessionStart"])
                 + 12 * HOUR) % (24 * HOUR) - 12 * HOUR
        if abs(apart - stop_after_start) > TOLERANCE + 1:
            raise Failure(f"{situation}: the stop should read {stop_after_start:.0f} s after "
                          f"the start, wall clock steps included: {record}")


def lan_beside_the_modem(desktop, log):
    lan_link(desktop)
    call = Call(desktop)
    time.sleep(6)
    held = call.hang_up()
    check_record("LAN up beside the modem", log.next_record(), held)
    remove_lan_link(desktop)


def window_open_at_the_hang_up(desktop, log, icon):
    call = Call(desktop)
    time.sleep(1)
    desktop.open_from_tray(icon, "Dorvantix v1.05")
    time.sleep(4)
    held = call.hang_up()
    check_record("window open at the hang-up", log.next_record(), held)
    log.check_none_after(2)
    a11y.press(a11y.wait_for(desktop.accessible_program(), "push button", "Monitor!"))


def flapping_link(desktop, log):
    call = Call(desktop)
    time.sleep(4)
    first = call.flap()
    time.sleep(3)
    second = call.hang_up()
    check_record("a link that flaps, before", log.next_record(), first)
    check_record("a link that flaps, after", log.next_record(), second)


def clock_stepped(desktop, log, clock, before, after):
    call = Call(desktop)
    time.sleep(3)
    clock.step_to(after)
    time.sleep(4)
    held = call.hang_up()
    check_record(f"wall clock stepped from {before:+d} s to {after:+d} s", log.next_record(),
                 held, stop_after_start=held + after - before)


def exit_during_a_call(desktop, log, icon):
    call = Call(desktop)
    time.sleep(5)
    menu = desktop.open_tray_menu(icon)
    exited = time.monotonic()
    a11y.press(a11y.wait_for(menu, "menu item", "Exit"))
    if desktop.wait_for_exit() != 0:
        raise Failure("Exit did not end the program with status 0")
    call.hang_up()
    check_record("Exit during a call", log.next_record(), exited - call.up_at)
    log.check_none_after(0)


def test(desktop):
    clock = Clock(desktop)
    desktop.seed_hive(SEED)
    desktop.start_program(extra_env=clock.env)
    icon = desktop.wait_for_tray_icon()
    log = Log(desktop)
    lan_beside_the_modem(desktop, log)
    window_open_at_the_hang_up(desktop, log, icon)
    flapping_link(desktop, log)
    clock_stepped(desktop, log, clock, 0, HOUR)
    clock_stepped(desktop, log, clock, HOUR, 0)
    exit_during_a_call(desktop, log, icon)


if __name__ == "__main__":
    harness.run(test)
