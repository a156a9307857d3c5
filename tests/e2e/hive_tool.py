"""The program's hive as every test seeds and reads it: through the program's own tool,
dorvantix-reg, and REGEDIT4 text. Each function is given `run`, which runs the hive tool with a
list of arguments and returns its finished process (returncode, stdout as text)."""

import os

PRODUCT = "HKEY_LOCAL_MACHINE\\Software\\Ostravane\\Dorvantix"
SESSIONS = PRODUCT + "\\Sessions"
ALARMS = PRODUCT + "\\Alarms"
# The product key's values of a program set up before: its first run done and the four tariff
# times as it writes them then.
SET_UP = [("FirstRun", 1), ("OffPeakStart", "18:00:00"), ("OffPeakEnd", "08:00:00"),
          ("WeekendStart", "18:00:00"), ("WeekendEnd", "08:00:00")]


def floating_display_at(place):
    """The product key's values of a program set up to show its floating display at `place`,
    (left, top)."""
    return [("FirstRun", 1), ("FloatingDisplay", 1), ("FloatLeft", place[0]),
            ("FloatTop", place[1])]


def seed(run, folder, regedit4_text):
    """Imports REGEDIT4 text into the hive, from a file written in the folder for the purpose
    (readable by whichever user the tool runs as)."""
    path = os.path.join(folder, "seed.reg")
    with open(path, "w", encoding="utf-8") as text:
        text.write(regedit4_text)
    os.chmod(path, 0o644)
    run(["import", path])


def value_line(name, value):
    """A value's REGEDIT4 line: an int as a DWORD, anything else as a string."""
    if isinstance(value, int):
        return f'"{name}"=dword:{value:08x}'
    text = str(value).replace("\\", "\\\\").replace('"', '\\"')
    return f'"{name}"="{text}"'


def section(key, values=()):
    """A key's REGEDIT4 section: its line and its values' lines, (name, value) pairs in the
    order given, which is the order the hive keeps them in."""
    return "\n".join([f"[{key}]", *(value_line(name, value) for name, value in values)]) + "\n"


def session_record(number, values):
    """The section of session record `number`, with its values as `section` takes them."""
    return section(f"{SESSIONS}\\{number}", values)


def regedit4(*sections):
    """A whole REGEDIT4 text of the sections."""
    return "REGEDIT4\n\n" + "\n".join(sections)


def query_values(run, key, names):
    """The named values of a key as `dorvantix-reg query KEY NAME` prints them (a string's
    text, a DWORD in decimal): name -> text, leaving out a value the key does not hold."""
    found = {}
    for name in names:
        result = run(["query", key, name])
        if result.returncode == 0:
            found[name] = result.stdout[:-1] if result.stdout.endswith("\n") else result.stdout
    return found


def subkeys(run, key):
    """The names of a key's direct subkeys, from the hive tool's query; none when the key does
    not exist."""
    result = run(["query", key])
    if result.returncode != 0:
        return []
    # After the key's section and value lines, one line per subkey: its name and "\".
    return [line[:-1] for line in result.stdout.splitlines()
            if line.endswith("\\") and not line.startswith(("[", '"', "@"))]
