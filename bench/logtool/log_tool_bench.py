#!/usr/bin/env python3
"""dorvantix-log beside a direct sqlite3 query of the same values, over hives of 100,000 and
1,000,000 sessions made by the benchmarks' hive writer (dorvantix-bench-log-hive).

For each size and command it gives the wall time, the time to the first byte of output and the
peak memory (the maximum resident set that /usr/bin/time -v reports), the best of a few runs,
and the ratio to sqlite3. The references read every value the command prints, in record order:

  periods          each session's start, seconds and charge
  sessions --csv   each session's start, stop, seconds, charge, connection and description (CSV)
  sessions --json  the same as JSON

The writer spreads its sessions over about eight years from 2019, so a few of the last ones start
after today: dorvantix-log names them on standard error and leaves them out, as it should; the
messages are thrown away here. Not a test: ctest never runs it.

  bench/logtool/log_tool_bench.py --log-tool build/src/app/logtool/dorvantix-log \\
      --hive-tool build/bench/support/dorvantix-bench-log-hive --sessions 100000 1000000
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import log_hives  # noqa: E402  (the desktop benchmarks' cache of hives)

SESSIONS = "SOFTWARE\\OSTRAVANE\\DORVANTIX\\SESSIONS"


def pivot(columns):
    """One row per session in record order with the named values, as a direct query gives it."""
    picked = ", ".join(f"max(CASE v.folded_name WHEN '{c}' THEN v.data END)" for c in columns)
    return (f"SELECT {picked} FROM hive_key k JOIN hive_value v ON v.key = k.id "
            f"WHERE k.parent = (SELECT id FROM hive_key WHERE folded_path = '{SESSIONS}') "
            "GROUP BY k.id ORDER BY CAST(k.name AS INTEGER);")


PERIOD_VALUES = ["SESSIONSTART", "CALLTIME", "CALLCHARGES"]
SESSION_VALUES = ["SESSIONSTART", "SESSIONSTOP", "CALLTIME", "CALLCHARGES", "CONNECTIONNAME",
                  "DESCRIPTION"]


def commands(log_tool, hive):
    reference = ["sqlite3", "-readonly"]
    return [
        ("periods", [log_tool, "--hive", hive, "periods"],
         reference + ["-csv", hive, pivot(PERIOD_VALUES)]),
        ("sessions --csv", [log_tool, "--hive", hive, "sessions", "--format=csv"],
         reference + ["-csv", hive, pivot(SESSION_VALUES)]),
        ("sessions --json", [log_tool, "--hive", hive, "sessions", "--format=json"],
         reference + ["-json", hive, pivot(SESSION_VALUES)]),
    ]


def run_once(argv):
    """(wall seconds, seconds to the first byte, peak KiB, bytes written)."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        start = time.perf_counter()
        process = subprocess.Popen(["/usr/bin/time", "-v", "-o", report.name] + argv,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        first = process.stdout.read(1)
        first_byte = time.perf_counter() - start
        size = len(first)
        while True:
            chunk = process.stdout.read(1 << 20)
            if not chunk:
                break
            size += len(chunk)
        process.wait()
        wall = time.perf_counter() - start
        peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                             report.read()).group(1))
    return wall, first_byte, peak, size


def best_of(argv, runs):
    results = [run_once(argv) for _ in range(runs)]
    return (min(r[0] for r in results), min(r[1] for r in results),
            min(r[2] for r in results), results[0][3])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--log-tool", required=True)
    parser.add_argument("--hive-tool", required=True)
    parser.add_argument("--sessions", type=int, nargs="+", default=[100000, 1000000])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    print("| sessions | command | dorvantix-log | sqlite3 | ratio | first byte (log / sqlite3) "
          "| peak memory (log / sqlite3) |")
    print("|---:|---|---:|---:|---:|---:|---:|")
    for sessions in args.sessions:
        hive = log_hives.cached_log(args.hive_tool, sessions)
        for name, tool, reference in commands(args.log_tool, hive):
            ours = best_of(tool, args.runs)
            theirs = best_of(reference, args.runs)
            print(f"| {sessions:,} | {name} | {ours[0]:.2f} s | {theirs[0]:.2f} s "
                  f"| {ours[0] / theirs[0]:.2f}x | {ours[1]:.3f} s / {theirs[1]:.3f} s "
                  f"| {ours[2] / 1024:.0f} MiB / {theirs[2] / 1024:.0f} MiB |", flush=True)


if __name__ == "__main__":
    main()
