"""One program per hive. A second start on the hive the program runs on, however the hive's path
is written, shows the running program's main window and ends at once with status 0, and a call
made afterwards is recorded once; a start on another hive runs beside it. Asked to end (SIGTERM)
while a call waits for a hive another program holds, the program waits for the hive, as Exit
does, and the call lands."""

import os
import sqlite3
import threading
import time

import a11y
import harness
from test_session_log import SEED, record_names
from waiting import Failure, wait_until

TITLE = "Dorvantix v1.05"


def start_beside(desktop, name, hive):
    """Starts the program on `hive` as a second program; desktop.program stays the first."""
    env = dict(desktop.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               DORVANTIX_HIVE=hive)
    return desktop.processes.start(name, desktop.network.exec_argv([desktop.program_path]), env)


def check_hands_over(desktop, name, hive):
    """A start on the running program's hive ends at once with status 0 and the running
    program's window shows."""
    if desktop.x.visible_windows_titled(TITLE):
        raise Failure("the main window shows before the second start")
    second = start_beside(desktop, name, hive)
    try:
        status = second.wait(10)
    except Exception:
        raise Failure(f"a second start on {hive} was still running after 10 s") from None
    if status != 0:
        raise Failure(f"a second start on {hive} ended with status {status}")
    desktop.x.wait_for_window(TITLE, timeout=10)
    if desktop.program.poll() is not None:
        raise Failure("the running program ended")


def hide_window(desktop):
    program = desktop.accessible_program()
    a11y.press(a11y.wait_for(program, "push button", "Monitor!"))
    desktop.x.wait_until_no_window(TITLE)


def check_one_call_recorded(desktop):
    with desktop.network.modem_link("ppp0"):
        time.sleep(3)
    wait_until(lambda: record_names(desktop) == ["0"], 10, "the call's one record")
    time.sleep(2)
    if record_names(desktop) != ["0"]:
        raise Failure(f"a call was recorded more than once: {record_names(desktop)}")


def check_another_hive_runs_beside(desktop):
    other = start_beside(desktop, "dorvantix-other-hive", os.path.join(desktop.root, "other.db"))
    wait_until(lambda: other.poll() is not None or desktop.x.visible_windows_titled(
        "Information"), 15, "the other hive's first-run box")
    time.sleep(2)
    if other.poll() is not None:
        raise Failure(f"a start on another hive ended with status {other.returncode}")
    desktop.processes.stop(other)


class HiveHolder:
    """Another program that holds the hive for writing, as a long `dorvantix-reg import` would."""

    def __init__(self, hive):
        self.connection = sqlite3.connect(hive, isolation_level=None, check_same_thread=False)
        self.connection.execute("BEGIN IMMEDIATE")

    def release(self):
        self.connection.execute("ROLLBACK")
        self.connection.close()


def check_signal_lands_a_waiting_call(desktop):
    holder = HiveHolder(desktop.hive)
    try:
        with desktop.network.modem_link("ppp0"):
            time.sleep(3)
        time.sleep(2)
        if record_names(desktop) != ["0"]:
            raise Failure(f"the held hive took a call: {record_names(desktop)}")
        releaser = threading.Timer(2.0, holder.release)
        releaser.start()
        desktop.program.terminate()
        status = desktop.wait_for_exit(15)
        releaser.join()
    except BaseException:
        if holder.connection is not None:
            try:
                holder.release()
            except sqlite3.ProgrammingError:
                pass
        raise
    if status != 0:
        raise Failure(f"the program ended with {status} on SIGTERM")
    if record_names(desktop) != ["0", "1"]:
        raise Failure(f"the call that waited did not land before the end: "
                      f"{record_names(desktop)}")


def test(desktop):
    desktop.seed_hive(SEED)
    desktop.start_program()
    desktop.wait_for_tray_icon()
    # Another spelling of the same file: through a symbolic link to its folder, and with "..".
    linked = os.path.join(desktop.root, "linked")
    os.symlink(desktop.root, linked)
    check_hands_over(desktop, "dorvantix-second", os.path.join(linked, "hive.db"))
    hide_window(desktop)
    check_hands_over(desktop, "dorvantix-third",
                     os.path.join(desktop.root, "home", "..", "hive.db"))
    hide_window(desktop)
    check_one_call_recorded(desktop)
    check_another_hive_runs_beside(desktop)
    check_signal_lands_a_waiting_call(desktop)


if __name__ == "__main__":
    harness.run(test)
