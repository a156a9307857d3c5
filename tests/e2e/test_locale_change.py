"""A hive written under en_GB, then used by the program under en_US (a user who switched the
desktop's language): the hive's texts keep their British form. The program reads the old
record's day above 12 and the pound totals as written, records its new call in the same form,
and the totals stay in pounds, grown by the call."""

import re

import harness
import hive_tool
from test_session_log import PRODUCT, SEED, SESSIONS, dial_and_hang_up, money
from waiting import Failure, wait_until

BRITISH_SEED = SEED.replace('"TotalCallCharges"="1.00"', '"TotalCallCharges"="£1.00"') + "\n" + \
    hive_tool.session_record(0, [("CallTime", 100), ("SessionStart", "13/01/2026 10:00:00"),
                                 ("SessionStop", "13/01/2026 10:01:40"), ("CallCharges", "£1.00"),
                                 ("ConnectionName", "Automatic Connection"), ("Number", ""),
                                 ("Description", "Before the change")])
BRITISH_MOMENT = re.compile(r"^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d$")


def test(desktop):
    desktop.seed_hive(BRITISH_SEED)
    desktop.start_program({"LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"})
    desktop.wait_for_tray_icon()
    dial_and_hang_up(desktop, record_name="1")
    new = desktop.read_values(f"{SESSIONS}\\1", "SessionStart", "SessionStop", "CallCharges")
    totals = desktop.read_values(PRODUCT, "TotalCallCharges")
    print(f"new record {new}, totals {totals}")
    for name in ("SessionStart", "SessionStop"):
        if not BRITISH_MOMENT.match(new.get(name, "")):
            raise Failure(f"the new record's {name} is not in the hive's British form: {new}")
    if not new.get("CallCharges", "").startswith("£") or money(new["CallCharges"]) != 5:
        raise Failure(f"the new record's charge is not 5p in pounds: {new}")
    if totals.get("TotalCallCharges") != "£1.05":
        raise Failure(f"the totals should be £1.00 and the call's 5p, in pounds: {totals}")
    old = desktop.read_values(f"{SESSIONS}\\0", "SessionStart", "CallCharges")
    if old != {"SessionStart": "13/01/2026 10:00:00", "CallCharges": "£1.00"}:
        raise Failure(f"the old record changed: {old}")


if __name__ == "__main__":
    harness.run(test)
