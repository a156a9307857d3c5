"""A budget for the billing period on a desktop with a notification centre: a call that spends
the period's budget is told once by a notification from Dorvantix, while the call is still up;
the hive keeps what was told, and dorvantix-log budget --check answers 2 (spent)."""

import subprocess
import time

import harness
from notifications import NotificationServer
from test_session_log import PRODUCT, SEED, SESSIONS
from waiting import Failure, wait_until

# A budget of a penny: the first tick of a call, at the 5p minimum charge, spends it.
BUDGET_SEED = SEED + '"PeriodBudget"="0.01"\n'


def budget_notes(server):
    return [sent for sent in server.history() if sent.get("summary") == "Dorvantix Budget"]


def test(desktop):
    server = NotificationServer(desktop)
    desktop.seed_hive(BUDGET_SEED)
    desktop.start_program()
    desktop.wait_for_tray_icon()
    with desktop.network.modem_link("ppp0"):
        wait_until(server.displayed, 10, "the budget's notification on the desktop")
        server.close_all()
        notes = wait_until(lambda: budget_notes(server), 10, "the notification in the history")
        time.sleep(3)  # three more ticks of the call: nothing more is told
    # The call is recorded once its link is gone; the tool reads the hive after that.
    wait_until(lambda: "Description" in desktop.read_values(f"{SESSIONS}\\0", "Description"), 10,
               "the call's record")
    notes = budget_notes(server)
    if len(notes) != 1:
        raise Failure(f"the desktop got {len(notes)} budget notifications, not one: {notes}")
    expected = "This period's calls have cost 0.05: your budget of 0.01 is spent"
    if notes[0].get("body") != expected or notes[0].get("urgency") != "CRITICAL":
        raise Failure(f'the notification is {notes[0]}, not a critical "{expected}"')
    told = desktop.read_values(PRODUCT, "PeriodBudgetTold")
    if not told.get("PeriodBudgetTold", "").endswith(" 3"):
        raise Failure(f"the hive does not keep the spent budget as told: {told}")
    if not desktop.log_tool:
        return
    check = subprocess.run([desktop.log_tool, "budget", "--check"], env=desktop.env,
                           capture_output=True, text=True)
    if check.returncode != 2:
        raise Failure(f"budget --check answered {check.returncode}, not 2: {check.stdout}")


if __name__ == "__main__":
    harness.run(test)
