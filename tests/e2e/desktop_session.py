"""The real program on a private X desktop, driven as a user would drive it.

A DesktopSession starts Xvfb on a free display, the openbox window manager (so focus and
modal boxes behave as on a desktop) and the program; it sends real X key events with
xdotool and reads the clipboard with xclip, as another program would. Every wait is a
bounded poll. Leaving the session, normally or by an exception, kills everything it
started; a failure first leaves a screenshot and the program's log in the artifacts dir.

Standard library only; run by /usr/bin/python3.
"""

import argparse
import ctypes
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xprop", "xwd")

# Windows-1252 leaves these five codes undefined; the program, like Windows, turns each
# into the Unicode control character of the same number.
UNDEFINED_WINDOWS_1252 = (0x81, 0x8D, 0x8F, 0x90, 0x9D)

# The first line of each report of a sanitizer build of the program (AddressSanitizer,
# LeakSanitizer, UBSan), all written to the program's stderr.
SANITIZER_REPORT = re.compile(r"^==\d+==ERROR: \w+Sanitizer|^.*: runtime error: ", re.MULTILINE)

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


class HarnessError(Exception):
    """The desktop, a tool or the program did not do what the session needed."""


class CheckFailed(AssertionError):
    """A test's expectation about the program did not hold."""


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def windows1252_codes(text):
    """The Windows-1252 code of each character of text (as Unicode text on the clipboard)."""
    codes = []
    for ch in text:
        point = ord(ch)
        if point < 0x80 or 0xA0 <= point <= 0xFF or point in UNDEFINED_WINDOWS_1252:
            codes.append(point)
            continue
        try:
            codes.append(ch.encode("cp1252")[0])
        except UnicodeEncodeError:
            raise CheckFailed(f"U+{point:04X} has no Windows-1252 code (in {text!r})") from None
    return codes


def _die_with_session():
    # A child left behind by a killed test would hold its display for ever.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def poll(fetch, done, timeout, interval=0.1):
    """Calls fetch until done(result) or timeout seconds pass; returns the last result."""
    deadline = time.monotonic() + timeout
    while True:
        result = fetch()
        if done(result) or time.monotonic() >= deadline:
            return result
        time.sleep(interval)


class DesktopSession:
    def __init__(self, program, artifacts, screen="1024x768x24"):
        missing = [tool for tool in TOOLS if shutil.which(tool) is None]
        if missing:
            raise HarnessError(
                "missing end-to-end tools: " + ", ".join(missing)
                + " (bash tools/setup.sh test installs them)")
        if not os.access(program, os.X_OK):
            raise HarnessError(f"no program at {program}")
        self.program_path = program
        self.artifacts = artifacts
        self.screen = screen
        self.display = None
        self.program = None
        self._processes = []  # (name, Popen), in the order started
        self._logs = []
        self._offers = 0  # clipboard texts offered through xclip
        # Evidence left by an earlier run would mislead.
        shutil.rmtree(artifacts, ignore_errors=True)
        os.makedirs(artifacts)
        # The desktop's home, outside the artifacts: removed when the session ends.
        self._home = tempfile.mkdtemp(prefix="skribal-session-home-")
        self.program_log = program_log_path(artifacts)

    # Starting and stopping

    def __enter__(self):
        try:
            self._start_display()
            self._start_window_manager()
        except BaseException:
            self.teardown()
            shutil.rmtree(self._home, ignore_errors=True)
            raise
        return self

    def __exit__(self, kind, error, trace):
        if kind is not None and self.display is not None:
            self.screenshot("failure")
        self.teardown()
        shutil.rmtree(self._home, ignore_errors=True)
        if kind is not None and os.path.exists(self.program_log):
            with open(self.program_log, errors="replace") as log:
                tail = log.read()[-4000:]
            if tail:
                print(f"--- {self.program_log} ---\n{tail}--- end ---", file=sys.stderr)
        return False

    def _environment(self):
        # None of the desktop's Qt settings (scaling, theme, style, input method).
        env = {name: value for name, value in os.environ.items() if not name.startswith("QT_")}
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
                     "LANGUAGE"):
            env.pop(name, None)
        # A private home, so no user configuration of openbox or Qt takes part.
        env["HOME"] = self._home
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
            path = os.path.join(self._home, name.lower())
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[name] = path
        env.update(LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb", NO_AT_BRIDGE="1")
        if self.display is not None:
            env["DISPLAY"] = self.display
        return env

    def _spawn(self, name, args, pass_fds=()):
        # Appended to: a test that starts the program again keeps the earlier output.
        log = open(os.path.join(self.artifacts, f"{name}.log"), "ab")
        self._logs.append(log)
        process = subprocess.Popen(
            args, env=self._environment(), stdin=subprocess.DEVNULL, stdout=log,
            stderr=subprocess.STDOUT, pass_fds=pass_fds, start_new_session=True,
            preexec_fn=_die_with_session)
        self._processes.append((name, process))
        return process

    def _start_display(self, timeout=15):
        # Xvfb picks a free display and writes its number to the pipe once it accepts
        # connections.
        read_end, write_end = os.pipe()
        try:
            xvfb = self._spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                        self.screen, "-nolisten", "tcp", "-noreset"],
                               pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + timeout
            os.set_blocking(read_end, False)
            while not number.endswith(b"\n"):
                if time.monotonic() >= deadline:
                    raise HarnessError(f"Xvfb gave no display within {timeout} s")
                if xvfb.poll() is not None:
                    raise HarnessError(f"Xvfb exited with {xvfb.returncode}; see xvfb.log")
                try:
                    chunk = os.read(read_end, 64)
                except BlockingIOError:
                    time.sleep(0.05)
                    continue
                if not chunk:
                    time.sleep(0.05)
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = ":" + number.decode().strip()

    def _start_window_manager(self, timeout=15):
        openbox = self._spawn("openbox", ["openbox", "--sm-disable"])

        def ready():
            if openbox.poll() is not None:
                raise HarnessError(f"openbox exited with {openbox.returncode}; see openbox.log")
            result = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            return "window id" in result.stdout.decode(errors="replace")

        if not poll(ready, bool, timeout):
            raise HarnessError(f"openbox did not manage the display within {timeout} s")

    def start_program(self, *args):
        self.program = self._spawn("program", [self.program_path, *args])
        return self.program

    def teardown(self):
        """Ends every process of the session, newest first; safe to call twice."""
        for _name, process in reversed(self._processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait(timeout=3)
        self._processes = []
        for log in self._logs:
            log.close()
        self._logs = []

    # Talking to the display

    def run(self, args, timeout=10, check=True):
        """Runs one X client to completion, bounded by timeout seconds."""
        try:
            result = subprocess.run(args, env=self._environment(), stdin=subprocess.DEVNULL,
                                    capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{' '.join(args)} took more than {timeout} s") from None
        if check and result.returncode != 0:
            raise HarnessError(f"{' '.join(args)} failed with {result.returncode}: "
                               + result.stderr.decode(errors="replace").strip())
        return result

    def _window_ids(self, output):
        return [int(line) for line in output.decode().split()]

    def program_windows(self):
        """The program's visible top-level windows, in the order X lists them."""
        self.ensure_program_running()
        result = self.run(["xdotool", "search", "--onlyvisible", "--pid",
                           str(self.program.pid)], check=False)
        return self._window_ids(result.stdout)

    def wait_for_window(self, name_regex, timeout=15):
        """The id of the visible window whose title matches name_regex."""

        def find():
            self.ensure_program_running()
            result = self.run(["xdotool", "search", "--onlyvisible", "--name", name_regex],
                              check=False)
            return self._window_ids(result.stdout)

        found = poll(find, bool, timeout)
        if not found:
            raise CheckFailed(f"no window named {name_regex!r} within {timeout} s")
        return found[0]

    def wait_for_new_window(self, known, what="a new window", timeout=10):
        """The id of a visible window of the program that is not among known."""
        found = poll(lambda: [w for w in self.program_windows() if w not in known], bool,
                     timeout)
        if not found:
            raise CheckFailed(f"{what} did not appear within {timeout} s")
        return found[0]

    def wait_until_gone(self, window, timeout=10):
        gone = poll(lambda: window not in self.program_windows(), bool, timeout)
        check(gone, f"window {window} still shown after {timeout} s")

    def active_window(self):
        result = self.run(["xdotool", "getactivewindow"], check=False)
        ids = self._window_ids(result.stdout) if result.returncode == 0 else []
        return ids[0] if ids else None

    def wait_until_active(self, window, timeout=10):
        active = poll(self.active_window, lambda w: w == window, timeout)
        check(active == window,
              f"window {window} did not get the focus within {timeout} s (active: {active})")

    def window_property(self, window, name):
        """xprop's text for one property of a window, e.g. '_NET_WM_STATE(ATOM) = ...'."""
        return self.run(["xprop", "-id", str(window), name]).stdout.decode(errors="replace")

    def client_area(self, window):
        """The window's client area on the screen: left, top, width, height. The window
        manager reparents the program's window into its frame; xwininfo's absolute place is
        that of the program's own window, the client area."""
        info = self.run(["xwininfo", "-id", str(window)]).stdout.decode(errors="replace")
        fields = [r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
                  r"Width:\s+(\d+)", r"Height:\s+(\d+)"]
        return tuple(int(re.search(field, info).group(1)) for field in fields)

    def frame_box(self, window):
        """The window with the window manager's frame round it, on the screen: left, top,
        width, height."""
        left, top, width, height = self.client_area(window)
        extents = self.window_property(window, "_NET_FRAME_EXTENTS")
        frame = [int(n) for n in re.findall(r"\d+", extents.split("=", 1)[-1])]
        check(len(frame) == 4, f"no frame extents for window {window}: {extents.strip()}")
        frame_left, frame_right, frame_top, frame_bottom = frame
        return (left - frame_left, top - frame_top, width + frame_left + frame_right,
                height + frame_top + frame_bottom)

    def key(self, *keys, delay_ms=80):
        """Presses and releases each key in turn (xdotool names: shift+y, ctrl+Home,
        backslash, Return), as real key events to the window that has the focus."""
        self.ensure_program_running()
        self.run(["xdotool", "key", "--delay", str(delay_ms), *keys],
                 timeout=10 + len(keys) * delay_ms / 1000)

    def close_window(self, window):
        """Closes a window as its close box does: through the window manager (Alt+F4)."""
        self.run(["xdotool", "windowactivate", "--sync", str(window)])
        self.run(["xdotool", "key", "alt+F4"])

    def clipboard_bytes(self, selection="clipboard", target="UTF8_STRING"):
        """The selection as UTF-8 text (or in another target's form, as raw bytes), or None
        while no program offers it in that form."""
        result = self.run(["xclip", "-o", "-selection", selection, "-t", target],
                          check=False)
        return result.stdout if result.returncode == 0 else None

    def offer_clipboard(self, data, timeout=10):
        """Puts data (UTF-8 bytes) on the clipboard as another program would: an xclip in
        the foreground owns it until a program takes the clipboard over (xclip then ends)
        or the session ends."""
        self._offers += 1
        path = os.path.join(self.artifacts, f"offer-{self._offers}.txt")
        with open(path, "wb") as offered:
            offered.write(data)
        self._spawn(f"xclip-offer-{self._offers}",
                    ["xclip", "-quiet", "-i", "-selection", "clipboard", path])
        held = poll(self.clipboard_bytes, lambda got: got == data, timeout)
        if held != data:
            raise HarnessError(
                f"xclip did not offer {data!r} within {timeout} s (the clipboard: {held!r})")

    # The program's life

    def ensure_program_running(self):
        if self.program is not None and self.program.poll() is not None:
            raise CheckFailed(f"the program ended unexpectedly with {self.program.returncode}")

    def wait_for_program_exit(self, timeout):
        """The program's exit status, or None if it is still running after timeout s."""
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    # Evidence of a failure

    def screenshot(self, name, box=None, folder=None):
        """Saves the whole screen, or the part of it in box (left, top, width, height), as
        <name>.png in folder or else the artifacts dir (.xwd if the pixel format is not the
        usual 32-bit one); returns the path, or None."""
        folder = folder or self.artifacts
        xwd_path = os.path.join(folder, name + ".xwd")
        try:
            self.run(["xwd", "-root", "-silent", "-out", xwd_path])
            png_path = os.path.join(folder, name + ".png")
            if _xwd_to_png(xwd_path, png_path, box):
                os.remove(xwd_path)
                path = png_path
            else:
                path = xwd_path
        except (HarnessError, OSError) as error:
            print(f"no screenshot: {error}", file=sys.stderr)
            return None
        print(f"screenshot: {path}", file=sys.stderr)
        return path


def _xwd_to_png(xwd_path, png_path, box=None):
    """Converts a TrueColor ZPixmap dump of 24 or 32 bits a pixel, blue byte first (what
    Xvfb at depth 24 gives), or the part of it in box (left, top, width, height), to PNG."""
    with open(xwd_path, "rb") as source:
        data = source.read()
    fields = struct.unpack(">25I", data[:100])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask,
     green_mask, blue_mask, _bits_rgb, _entries, colours) = fields[:20]
    pixels = data[header_size + colours * 12:]
    size = bits_per_pixel // 8
    if (pixmap_format, byte_order) != (2, 0) or size not in (3, 4) or (
            red_mask, green_mask, blue_mask) != (0xFF0000, 0xFF00, 0xFF) or (
            bytes_per_line < width * size or len(pixels) < height * bytes_per_line):
        return False
    left, top = 0, 0
    if box is not None:
        left, top = max(box[0], 0), max(box[1], 0)
        width = min(box[0] + box[2], width) - left
        height = min(box[1] + box[3], height) - top
        if width <= 0 or height <= 0:
            return False
    rows = bytearray()
    for y in range(top, top + height):
        start = y * bytes_per_line + left * size
        row = pixels[start:start + width * size]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::size], row[1::size], row[0::size]
        rows += b"\0" + rgb

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body)))

    with open(png_path, "wb") as target:
        target.write(b"\x89PNG\r\n\x1a\n"
                     + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))
    return True


def program_log_path(artifacts):
    """Where the program's output goes (see start_program)."""
    return os.path.join(artifacts, "program.log")


def sanitizer_reports(program_log):
    """The sanitizer reports in the program's output, each from its first line on."""
    try:
        with open(program_log, errors="replace") as log:
            output = log.read()
    except FileNotFoundError:
        return []
    starts = [match.start() for match in SANITIZER_REPORT.finditer(output)]
    return [output[start:end] for start, end in zip(starts, starts[1:] + [len(output)])]


def _print_sanitizer_reports(program_log):
    """Prints the sanitizer reports in the program's output; returns how many there are."""
    reports = sanitizer_reports(program_log)
    for report in reports:
        print(f"--- sanitizer report in {program_log} ---\n{report[:8000]}--- end ---",
              file=sys.stderr)
    return len(reports)


def run_test(test, time_limit=90):
    """Runs test(session) on a fresh desktop: the command line gives --program and
    --artifacts. Exits 0 on success, 1 on a failed check, a harness fault or a sanitizer
    report from the program; an overall time limit ends a test that hangs, with the usual
    teardown."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    options = parser.parse_args()

    def out_of_time(_signal, _frame):
        raise HarnessError(f"the test ran longer than {time_limit} s")

    def terminated(signal_number, _frame):
        raise SystemExit(128 + signal_number)

    def in_session():
        # The reports are shown whatever the outcome; they fail a test that passed too.
        try:
            with DesktopSession(options.program, options.artifacts) as session:
                test(session)
        finally:
            reports = _print_sanitizer_reports(program_log_path(options.artifacts))
        if reports:
            raise CheckFailed(f"the program left {reports} sanitizer report(s)")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, terminated)
    signal.alarm(time_limit)
    try:
        return report(in_session)
    finally:
        signal.alarm(0)


def report(checks):
    """Runs checks(); prints PASS, or FAIL or HARNESS ERROR with the reason. Returns the
    exit status: 0 on success, 1 on a failed check or a harness fault."""
    try:
        checks()
    except CheckFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    except HarnessError as error:
        print(f"HARNESS ERROR: {error}", file=sys.stderr)
        return 1
    print("PASS")
    return 0
