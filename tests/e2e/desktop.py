"""A private desktop for one end-to-end test, of one of two display kinds, torn down at the end
whatever happens. Both have an empty home and hive and a session bus of their own, and read and
seed the hive through the hive tool.

- X11: an X display with a window manager and a tray host, the accessibility bus, a sound server
  with a null sink, and a network namespace of its own in which the program runs and modem links
  come and go.
- Wayland: sway on its headless backend with XWayland and waybar as its StatusNotifier tray.
  sway refuses to run as root, so the desktop and the program run as an unprivileged user made
  for the test (and removed again if the test made it); the test itself stays root and reads the
  tray over the bus, the windows over sway's IPC and the screen with grim."""

import contextlib
import glob
import importlib
import json
import os
import pwd
import shutil
import subprocess
import tempfile
import time

import a11y
import hive_tool
import status_notifier as sni
from network import PrivateNetwork
from processes import Processes
from sound import SoundWatch
from waiting import Failure, Skip, wait_until
from x11 import MAX_ICON_SIZE, Display

# The display kinds.
X11 = "x11"
WAYLAND = "wayland"


def launch(display, output_dir, program, modem_link_helper=None, reg_tool=None, **options):
    """The desktop of that display kind, to enter with "with"."""
    kinds = {X11: X11Desktop, WAYLAND: WaylandDesktop}
    if display not in kinds:
        raise ValueError(f"no desktop of the display kind {display!r}")
    return kinds[display](output_dir, program, modem_link_helper, reg_tool, **options)


def _importable(module):
    try:
        importlib.import_module(module)
        return True
    except ImportError:
        return False


def _skip_unless_ready(why_root, tools, other_needs):
    """Raises Skip, saying why, when this process is not root (which it needs `why_root`), a
    tool is not on the PATH or one of `other_needs`, (what, whether it is there) pairs, is not
    there."""
    if os.geteuid() != 0:
        raise Skip("needs root to " + why_root)
    missing = [tool for tool in tools if shutil.which(tool) is None]
    missing += [what for what, there in other_needs if not there]
    if missing:
        raise Skip("missing " + ", ".join(missing))


class _PrivateDesktop:
    """What both kinds share: the output folder, the private root with the home and the hive,
    the processes, the hive tool and the program's end. A kind adds the parts of its display."""

    def __init__(self, output_dir, program, modem_link_helper=None, reg_tool=None,
                 locale="C.UTF-8"):
        self.output_dir = output_dir
        self.program_path = program
        self.modem_link_helper = modem_link_helper
        self.reg_tool = reg_tool
        self.locale = locale
        self.program = None
        self._stack = contextlib.ExitStack()

    def __enter__(self):
        # Skip, saying why, when this machine cannot hold the desktop.
        self._check_can_run()
        shutil.rmtree(self.output_dir, ignore_errors=True)
        os.makedirs(self.output_dir)
        try:
            self._start()
        except BaseException as error:
            if not isinstance(error, Skip):
                self.screenshot("failure")
            self._stack.close()
            raise
        return self

    def __exit__(self, kind, error, trace):
        if kind is not None and not issubclass(kind, Skip):
            self.screenshot("failure")
        self._stack.close()
        return False

    def _make_root(self, prefix):
        self.root = tempfile.mkdtemp(prefix=prefix)
        self._stack.callback(shutil.rmtree, self.root, ignore_errors=True)

    def _start_processes(self):
        self.processes = Processes(self.output_dir)
        self._stack.callback(self.processes.stop_all)

    def _private_variables(self):
        """The hive, the print system and the locale of the private desktop."""
        return {"DORVANTIX_HIVE": self.hive,
                # The machine's printers are never seen: a test prints through the private
                # scheduler it runs beside (tests/support/with_print_system.sh), or through none.
                "CUPS_SERVER": os.environ.get("DORVANTIX_TEST_CUPS_SERVER") or os.path.join(
                    self.root, "no-print-system", "cups.sock"),
                "LANG": self.locale, "LC_ALL": self.locale}

    # The hive, through the hive tool as the desktop's user runs it.

    def _hive_tool(self, *arguments, check=True):
        if not self.reg_tool:
            raise Skip("the hive tool dorvantix-reg is not built")
        result = self._run(self._as_desktop_user([self.reg_tool, *arguments]))
        if check and result.returncode != 0:
            raise RuntimeError(f"{self.reg_tool} {' '.join(arguments)} failed: "
                               f"{result.stderr.strip()}")
        return result

    def _run(self, argv, env=None):
        # The hive tool and the desktop's tools write UTF-8, whatever this process's locale is.
        return subprocess.run(argv, env=env or self.env, capture_output=True, encoding="utf-8",
                              errors="replace", timeout=30)

    def seed_hive(self, regedit4_text):
        """Writes REGEDIT4 text into the hive with the hive tool; Skip when it is not built."""
        hive_tool.seed(lambda arguments: self._hive_tool(*arguments), self.root, regedit4_text)

    def read_hive(self, key=""):
        """The hive, or a key's subtree, as REGEDIT4 text from the hive tool."""
        return self._hive_tool("export", *([key] if key else [])).stdout

    def read_values(self, key, *names):
        """The named values of a key, from the hive tool (see hive_tool.query_values)."""
        return hive_tool.query_values(
            lambda arguments: self._hive_tool(*arguments, check=False), key, names)

    def subkeys(self, key):
        """The names of a key's direct subkeys, from the hive tool's query; none when the key
        does not exist."""
        return hive_tool.subkeys(lambda arguments: self._hive_tool(*arguments, check=False), key)

    # The program.

    def _check_program_built(self):
        if not os.access(self.program_path, os.X_OK):
            raise Failure(f"the program {self.program_path} is not built")

    def wait_for_exit(self, timeout=10):
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running after {timeout} s") from None

    def screenshot(self, name):
        path = os.path.join(self.output_dir, name + ".png")
        if self._take_screenshot(path):
            print("screenshot:", path)


X11_TOOLS = ["Xvfb", "xdpyinfo", "xprop", "xwininfo", "openbox", "trayer", "xdotool", "import",
             "dbus-daemon", "dbus-send", "pulseaudio", "pactl", "ip"]
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Variables of the caller's desktop that must not leak into the private one.
FOREIGN_VARIABLES = ["DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "PULSE_SERVER", "QT_QPA_PLATFORM", "SESSION_MANAGER",
                     "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DORVANTIX_HIVE", "CUPS_SERVER"]


class X11Desktop(_PrivateDesktop):
    """Xvfb, openbox and trayer (unless tray_host is false), the session and accessibility buses,
    PulseAudio with a null sink and a private network, all run by this process's user."""

    def __init__(self, output_dir, program, modem_link_helper=None, reg_tool=None,
                 locale="C.UTF-8", tray_host=True):
        super().__init__(output_dir, program, modem_link_helper, reg_tool, locale)
        self.with_tray_host = tray_host

    def _check_can_run(self):
        _skip_unless_ready("make a private network namespace", X11_TOOLS, [
            (AT_SPI_BUS_LAUNCHER + " (at-spi2-core)", os.access(AT_SPI_BUS_LAUNCHER, os.X_OK)),
            ("pyatspi (python3-pyatspi)", _importable("pyatspi"))])

    def _start(self):
        self._make_home()
        self._start_processes()
        self._start_display()
        self._start_buses()
        self._start_sound()
        self.network = PrivateNetwork(self.env, self.processes, self.modem_link_helper)
        self._stack.enter_context(self.network)

    # The parts of the desktop, in the order they start.

    def _make_home(self):
        self._make_root("dorvantix-e2e-")
        env = {key: value for key, value in os.environ.items()
               if key not in FOREIGN_VARIABLES and not key.startswith(("XDG_", "LC_"))}
        folders = {"HOME": "home", "XDG_CONFIG_HOME": "home/.config",
                   "XDG_DATA_HOME": "home/.local/share", "XDG_CACHE_HOME": "home/.cache",
                   "XDG_RUNTIME_DIR": "runtime"}
        for variable, folder in folders.items():
            env[variable] = os.path.join(self.root, folder)
            os.makedirs(env[variable], mode=0o700, exist_ok=True)
        self.hive = os.path.join(self.root, "hive.db")
        env.update(self._private_variables())
        self.env = env

    def _start_display(self):
        reader, writer = os.pipe()
        self.processes.start("Xvfb", ["Xvfb", "-displayfd", str(writer), "-screen", "0",
                                      "1024x768x24", "-nolisten", "tcp", "-noreset"],
                             self.env, pass_fds=(writer,))
        os.close(writer)
        with os.fdopen(reader) as announced:
            number = announced.readline().strip()
        if not number:
            raise Failure("Xvfb did not start (see Xvfb.log)")
        self.env["DISPLAY"] = ":" + number
        self.x = Display(self.env)
        wait_until(self.x.is_up, 10, "the X display")
        self.processes.start("openbox", ["openbox", "--sm-disable"], self.env)
        wait_until(lambda: self.x.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                      check=False).stdout.count("window id"), 10,
                   "the window manager")
        if self.with_tray_host:
            self.start_tray_host()

    def start_tray_host(self):
        self.tray_host = self.processes.start(
            "trayer", ["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                       "--height", "24", "--SetDockType", "true", "--transparent", "false"],
            self.env)
        # An empty tray has no width and is not shown; it is ready once it owns the tray.
        wait_until(lambda: self.x.selection_owner("_NET_SYSTEM_TRAY_S0"), 10, "the tray host")

    def stop_tray_host(self):
        self.processes.stop(self.tray_host)
        wait_until(lambda: not self.x.selection_owner("_NET_SYSTEM_TRAY_S0"), 10,
                   "the tray host to go")

    def _start_buses(self):
        bus = self.processes.start(
            "dbus-session", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                             "--address=unix:path=" + os.path.join(self.env["XDG_RUNTIME_DIR"],
                                                                   "bus"),
                             "--print-address=1"],
            self.env, stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Failure("the session bus did not start (see dbus-session.log)")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.processes.start("at-spi-bus", [AT_SPI_BUS_LAUNCHER, "--launch-immediately"],
                             self.env)
        wait_until(lambda: self.x.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], check=False).returncode == 0, 10,
            "the accessibility bus")
        # This process reads the screen through the same buses.
        for variable in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[variable] = self.env[variable]

    def _start_sound(self):
        self.processes.start(
            "pulseaudio", ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                           "--load=module-native-protocol-unix",
                           "--load=module-null-sink sink_name=testsink"], self.env)
        wait_until(lambda: self.x.run(["pactl", "info"], check=False).returncode == 0, 10,
                   "the sound server")

    def _as_desktop_user(self, argv):
        return argv

    # The program.

    def watch_sounds(self):
        """Counts the sounds played from now on (use with "with")."""
        return SoundWatch(self.processes, self.env)

    def start_program(self, extra_env=None, arguments=()):
        self._check_program_built()
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM="xcb", **(extra_env or {}))
        self.program = self.processes.start(
            "dorvantix", self.network.exec_argv([self.program_path, *arguments]), env)
        return self.program

    def tray_icons(self):
        """The program's icon windows embedded in the tray host."""
        if self.program is None:
            return []
        hosts = set(self.x.search("--class", "trayer"))
        icons = []
        for window in self.x.search("--onlyvisible", "--pid", self.program.pid):
            geometry = self.x.geometry(window)
            if geometry and max(geometry[2], geometry[3]) <= MAX_ICON_SIZE \
                    and hosts.intersection(self.x.ancestors(window)):
                icons.append(window)
        return icons

    def wait_for_tray_icon(self, timeout=15):
        return wait_until(self.tray_icons, timeout, "the program's icon in the tray")[0]

    def open_from_tray(self, icon, title, attempts=3):
        """Double-clicks the icon until the window with the title shows; a double click can
        arrive as two single clicks."""
        for _ in range(attempts):
            self.x.double_click(icon)
            try:
                return self.x.wait_for_window(title, timeout=3)
            except Failure:
                continue
        raise Failure(f'a double click on the tray icon did not show "{title}"')

    def open_tray_menu(self, icon):
        """Opens the tray menu with the right button; the menu's accessible object."""
        with a11y.EventLog("object:state-changed:showing") as events:
            self.x.right_click(icon)
            return events.wait_for(
                lambda kind, shown, source: shown and source.getRoleName() == "popup menu", 5,
                "the tray menu to show")

    def accessible_program(self):
        return a11y.application("dorvantix")

    def _take_screenshot(self, path):
        return getattr(self, "x", None) is not None and self.x.screenshot(path)


WAYLAND_USER = "dorvantix-e2e"
WAYLAND_TOOLS = ["sway", "swaymsg", "waybar", "Xwayland", "grim", "dbus-daemon", "setpriv",
                 "useradd", "userdel"]
QT_WAYLAND_PLUGIN = "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""
WAYBAR_CONFIG = {"layer": "top", "position": "top", "height": 30, "modules-right": ["tray"],
                 "tray": {"spacing": 4}}
# XWayland starts with sway; the session's display names are written where the test reads them.
SWAY_CONFIG = """xwayland enable
exec waybar -c {waybar}
exec sh -c 'printf "%s\\n%s\\n%s\\n" "$WAYLAND_DISPLAY" "$DISPLAY" "$SWAYSOCK" > {session}.new \
&& mv {session}.new {session}'
"""


class SwayWindow:
    def __init__(self, node):
        self.title = node.get("name")
        # The window's own area: sway's rect holds the border and title it draws around it, and
        # it draws the title or not as it sees fit, so only the area inside stays put.
        rect = node.get("rect", {})
        inside = node.get("window_rect", {})
        self.x = rect.get("x", 0) + inside.get("x", 0)
        self.y = rect.get("y", 0) + inside.get("y", 0)
        self.width, self.height = inside.get("width"), inside.get("height")
        self.shell = node.get("shell")  # "xwayland" or "xdg_shell"
        self.visible = node.get("visible")

    def __repr__(self):
        return (f"{self.title!r} at ({self.x}, {self.y}) {self.width}x{self.height} "
                f"on {self.shell}")


class WaylandDesktop(_PrivateDesktop):
    """sway with XWayland and waybar, and a session bus, all run as the user WAYLAND_USER."""

    def _check_can_run(self):
        _skip_unless_ready("make the unprivileged user that sway runs as", WAYLAND_TOOLS, [
            ("the Qt Wayland platform plugin (qt6-wayland)", bool(glob.glob(QT_WAYLAND_PLUGIN))),
            ("gi.repository.Gio (python3-gi)", _importable("gi.repository.Gio"))])

    def _start(self):
        self._make_user()
        self._make_home()
        self._start_processes()
        self._start_bus()
        self._start_sway()

    # The parts of the desktop, in the order they start.

    def _make_user(self):
        try:
            pwd.getpwnam(WAYLAND_USER)
        except KeyError:
            subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                            "/usr/sbin/nologin", WAYLAND_USER], check=True, capture_output=True)
            self._stack.callback(subprocess.run, ["userdel", WAYLAND_USER], capture_output=True)
        entry = pwd.getpwnam(WAYLAND_USER)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid

    def _make_home(self):
        self._make_root("dorvantix-wayland-")
        os.chmod(self.root, 0o755)
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "runtime")
        for folder in (self.home, self.runtime):
            os.makedirs(folder, mode=0o700)
            os.chown(folder, self.uid, self.gid)
        self.hive = os.path.join(self.home, "hive.db")
        self.env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "HOME": self.home,
                    "XDG_RUNTIME_DIR": self.runtime, "XDG_SESSION_TYPE": "wayland",
                    **self._private_variables()}

    def _as_desktop_user(self, argv):
        return ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups",
                "--pdeathsig=KILL", *argv]

    def _start_bus(self):
        config = os.path.join(self.root, "bus.conf")
        with open(config, "w", encoding="utf-8") as out:
            out.write(BUS_CONFIG.format(socket=os.path.join(self.root, "bus")))
        bus = self.processes.start(
            "dbus-session", ["dbus-daemon", "--config-file=" + config, "--nofork",
                             "--nopidfile", "--print-address=1"], self.env,
            stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Failure("the session bus did not start (see dbus-session.log)")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.bus = sni.SessionBus(address)

    def _start_sway(self):
        waybar = os.path.join(self.root, "waybar.json")
        with open(waybar, "w", encoding="utf-8") as out:
            json.dump(WAYBAR_CONFIG, out)
        session = os.path.join(self.runtime, "session")
        sway_config = os.path.join(self.root, "sway.conf")
        with open(sway_config, "w", encoding="utf-8") as out:
            out.write(SWAY_CONFIG.format(waybar=waybar, session=session))
        env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="1")
        self.processes.start("sway", self._as_desktop_user(["sway", "-c", sway_config]), env)
        wait_until(lambda: os.path.exists(session), 20, "sway to start")
        with open(session, encoding="utf-8") as names:
            wayland_display, x_display, sway_socket = names.read().split("\n")[:3]
        if not wayland_display or not sway_socket:
            raise Failure(f"sway named no Wayland display or socket: {session}")
        self.env["WAYLAND_DISPLAY"] = wayland_display
        self.x_display = x_display
        self.sway_socket = sway_socket
        wait_until(self._tray_host_registered, 20, "waybar's tray on the session bus")

    def _tray_host_registered(self):
        return sni.watcher_is_up(self.bus) and self.bus.get(
            sni.WATCHER, sni.WATCHER_PATH, sni.WATCHER, "IsStatusNotifierHostRegistered")

    # The program.

    def _run_as_user(self, argv, env=None):
        result = self._run(self._as_desktop_user(argv), env)
        if result.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed: {result.stderr.strip()}")
        return result.stdout

    def start_program(self, with_x_server=True):
        """Starts the program as a Wayland session starts it: Qt's platform left to it, with
        the session's X server (XWayland) named or not."""
        self._check_program_built()
        env = dict(self.env)
        if with_x_server:
            env["DISPLAY"] = self.x_display
        self.program = self.processes.start("dorvantix", self._as_desktop_user([self.program_path]),
                                            env)
        return self.program

    def windows(self):
        """The windows sway manages, tiled or floating."""
        tree = json.loads(self._run_as_user(
            ["swaymsg", "-t", "get_tree"], dict(self.env, SWAYSOCK=self.sway_socket)))
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("name") is not None:
                found.append(SwayWindow(node))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(tree)
        return found

    def wait_for_window(self, title, timeout=10):
        """The visible window of that title once sway has settled it: sway may place a new
        window again as soon as it has its final size, so the place counts once two readings a
        moment apart agree."""
        def visible():
            return next((w for w in self.windows() if w.title == title and w.visible), None)

        def settled():
            first = visible()
            if first is None:
                return None
            time.sleep(0.3)
            second = visible()
            same = second is not None and (first.x, first.y, first.width, first.height) == \
                (second.x, second.y, second.width, second.height)
            return second if same else None

        return wait_until(settled, timeout, f'a visible window titled "{title}" in its place')

    def _take_screenshot(self, path):
        if not getattr(self, "sway_socket", None):
            return False
        with open(path, "wb") as picture:
            return subprocess.run(self._as_desktop_user(["grim", "-"]), env=self.env,
                                  stdout=picture, stderr=subprocess.DEVNULL,
                                  timeout=30).returncode == 0
