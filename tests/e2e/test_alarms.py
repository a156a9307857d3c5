"""The alarms and the floating display as a user meets them: with a session cost limit at the
minimum charge, a modem connection raises the blinking alarm window at once, and its sound plays
on one stream that the sound server shows as Dorvantix's while the alarm blinks, not on a new
stream every half second; Enter dismisses it, and the stream ends soon after. The floating display switched on
from the tray menu shows its window at its stored place, and where it was dragged to is in the
hive after the program ends."""

import time

import a11y
import harness
import hive_tool
from waiting import Failure, wait_until

KEY = "HKEY_LOCAL_MACHINE\\Software\\Ostravane\\Dorvantix"
SEED = hive_tool.regedit4(
    hive_tool.section(KEY, hive_tool.SET_UP + [
        ("MinCallCharge", 50), ("PeakPerSecond", 20), ("OffPeakPerSecond", 10),
        ("WeekendPerSecond", 5), ("FloatLeft", 300), ("FloatTop", 200), ("FloatingDisplay", 0)]),
    hive_tool.section(hive_tool.ALARMS, [("SessionCostAlarm", "0.05"), ("SessionTimeAlarm", 0),
                                         ("TotalCostAlarm", ""), ("TotalTimeAlarm", 0)]))
SOUND_WINDOW_SECONDS = 1.5
# Where the floating display is stored at the start (FloatLeft, FloatTop above), where it is
# dragged to, and how far the window manager may report its client area from the frame's corner.
SEEDED_PLACE = (300, 200)
FLOAT_TARGET = (420, 310)
FRAME_ALLOWANCE = 80


def raise_and_dismiss_alarm(desktop, program):
    with desktop.watch_sounds() as sounds, desktop.network.modem_link("ppp0"):
        wait_until(lambda: a11y.descendants(program, "label", "Dorvantix Alarm"), 10,
                   'the alarm window with its title "Dorvantix Alarm"')
        # The first sound comes half a second after the window shows.
        sounds.wait_for_plays(1, timeout=SOUND_WINDOW_SECONDS)
        wait_until(lambda: [label for label in a11y.descendants(program, "label")
                            if label.name.startswith("The current session cost has reached ")],
                   2, "the session cost alarm's message")
        desktop.screenshot("alarm")
        playing = sounds.playing_applications()
        if playing != ["Dorvantix"]:
            raise Failure(f"the sound server plays {playing}, not one stream of Dorvantix")
        time.sleep(2 * SOUND_WINDOW_SECONDS)  # six blinks and their sounds
        if sounds.plays != 1:
            raise Failure(f"the alarm opened {sounds.plays} sound streams in "
                          f"{2 * SOUND_WINDOW_SECONDS + 1} s, not one")
        desktop.x.key("Return")
        wait_until(lambda: not a11y.descendants(program, "push button", "Dismiss Alarm"), 5,
                   "Enter to dismiss the alarm")
        wait_until(lambda: not sounds.playing_applications(), 10,
                   "the alarm's stream to end after it was dismissed")
        if sounds.plays != 1:
            raise Failure("the alarm still sounds after it was dismissed")


# The two lines' 37 pixels under the display's own 13-pixel caption.
FLOAT_SIZE = (199, 50)


def switch_floating_display_on(desktop, icon):
    """Switches the display on from the tray menu and drags it; where its frame should now be."""
    menu = desktop.open_tray_menu(icon)
    a11y.press(a11y.wait_for(menu, "menu item", "Floating Display"))
    # A screen reader's press leaves the menu open, where a click would have closed it.
    desktop.x.key("Escape")
    window = wait_until(lambda: [w for w in desktop.x.visible_windows_titled("Dorvantix")
                                 if (desktop.x.geometry(w) or ())[2:] == FLOAT_SIZE], 5,
                        "the floating display's window of 199 x 50")[0]
    desktop.screenshot("floating-display")
    # The window manager reports where the client area is: below and right of the frame's
    # corner, which is what the program places and stores.
    shown = desktop.x.geometry(window)
    offset = (shown[0] - SEEDED_PLACE[0], shown[1] - SEEDED_PLACE[1])
    if not all(0 <= part <= FRAME_ALLOWANCE for part in offset):
        raise Failure(f"the floating display showed at {shown[:2]}, not at its stored place "
                      f"{SEEDED_PLACE}")
    desktop.x.xdotool("windowmove", window, *FLOAT_TARGET)

    def moved():
        geometry = desktop.x.geometry(window)
        return geometry if geometry and geometry[:2] != shown[:2] else None
    now = wait_until(moved, 5, "the floating display to move")
    return (SEEDED_PLACE[0] + now[0] - shown[0], SEEDED_PLACE[1] + now[1] - shown[1])


def open_tray_menu_again(desktop, icon, attempts=3):
    """The tray menu once more. A menu left open by a screen reader's press may still hold the
    pointer: a right click then only closes it, and the next one opens it."""
    for attempt in range(attempts):
        try:
            return desktop.open_tray_menu(icon)
        except Failure:
            if attempt == attempts - 1:
                raise


def exit_from_tray_menu(desktop, icon):
    menu = open_tray_menu_again(desktop, icon)
    a11y.press(a11y.wait_for(menu, "menu item", "Exit"))
    status = desktop.wait_for_exit()
    if status != 0:
        raise Failure(f"the program ended with status {status}")


def stored(desktop, name):
    return int(desktop.x.run([desktop.reg_tool, "query", KEY, name]).stdout.strip())


def check_stored_floating_display(desktop, place):
    left, top = stored(desktop, "FloatLeft"), stored(desktop, "FloatTop")
    if (left, top) != place:
        raise Failure(f"the hive holds the floating display at {left}, {top}; "
                      f"its frame was at {place[0]}, {place[1]}")
    if stored(desktop, "FloatingDisplay") != 1:
        raise Failure("the hive does not hold the floating display as shown")


def test(desktop):
    desktop.seed_hive(SEED)
    desktop.start_program()
    icon = desktop.wait_for_tray_icon()
    program = desktop.accessible_program()
    raise_and_dismiss_alarm(desktop, program)
    place = switch_floating_display_on(desktop, icon)
    exit_from_tray_menu(desktop, icon)
    check_stored_floating_display(desktop, place)


if __name__ == "__main__":
    harness.run(test)
