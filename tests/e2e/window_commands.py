"""The main window's window commands and its closing, driven by real key chords and clicks.

Each scenario starts the program afresh on the same desktop and ends with the program
gone: Symbols Key (Alt+K) shows and hides the small key window at its fixed place; its
magnify button swaps it for the large key window, also at a fixed place; Exit (Alt+X)
ends the program with status 0, right after start too; a help or About window left open
when the main window closes keeps the program running until it is closed as well.
A failing scenario is reported, its program killed, and the others still run.
"""

import collections
import functools
import os
import re
import signal
import subprocess
import sys

from desktop_session import CheckFailed, check, poll, run_test

KEY_TITLE = "Phonetic Symbols Key"
# Screen position and size of each key window's client area, and where its magnify
# button stands in it (left, top, width, height).
SMALL_KEY = {"client": (10, 29, 292, 473), "magnify": (245, 16, 33, 25)}
LARGE_KEY = {"client": (3, 22, 403, 681), "magnify": (344, 16, 33, 25)}
EXIT, SYMBOLS_KEY = "alt+x", "alt+k"


# Finding, placing and clicking the program's windows

def titled(session, title):
    """The program's visible windows whose title is exactly title."""
    return [window for window in session.program_windows()
            if session.run(["xdotool", "getwindowname", str(window)], check=False)
            .stdout.decode(errors="replace").rstrip("\n") == title]


def wait_for_titled(session, title, exclude=(), timeout=10):
    found = poll(lambda: [w for w in titled(session, title) if w not in exclude], bool,
                 timeout)
    check(found, f"no window {title!r} of the program"
                 + (f" beside {list(exclude)}" if exclude else "") + f" within {timeout} s")
    check(len(found) == 1, f"{len(found)} windows {title!r} shown at once: {found}")
    return found[0]


def expect_client_area(session, window, expected, what):
    # The window manager may place a window a moment after it is mapped.
    area = poll(lambda: session.client_area(window), lambda a: a == expected, timeout=5)
    check(area == expected, f"{what}: client area (left, top, width, height) {area}, "
                            f"expected {expected}")


def window_exists(session, window):
    return session.run(["xwininfo", "-id", str(window)], check=False).returncode == 0


def activate(session, window):
    session.run(["xdotool", "windowactivate", "--sync", str(window)])
    session.wait_until_active(window)


def click(session, window, left, top, width, height):
    """A left click in the middle of the box at left, top of the window's client area."""
    session.ensure_program_running()
    session.run(["xdotool", "mousemove", "--window", str(window), str(left + width // 2),
                 str(top + height // 2), "click", "1"])


def start(session):
    session.start_program()
    main = wait_for_titled(session, "Skribal", timeout=15)
    session.wait_until_active(main)
    return main


def expect_exit(session, after, timeout=10):
    status = session.wait_for_program_exit(timeout)
    check(status is not None, f"the program still runs {timeout} s after {after}")
    check(status == 0, f"the program ended with status {status} after {after}")


# The scenarios

def symbols_key_shows_and_hides_the_small_key_window(session):
    main = start(session)
    session.key(SYMBOLS_KEY)
    small = wait_for_titled(session, KEY_TITLE)
    expect_client_area(session, small, SMALL_KEY["client"], "small key window")

    # Whether the key window took the focus is the program's choice; the menu is the
    # main window's.
    activate(session, main)
    session.key(SYMBOLS_KEY)
    session.wait_until_gone(small)
    check(window_exists(session, small),
          "the second Symbols Key destroyed the small key window instead of hiding it")

    activate(session, main)
    session.key(SYMBOLS_KEY)
    again = wait_for_titled(session, KEY_TITLE)
    check(again == small, f"the third Symbols Key showed window {again}, not the hidden "
                          f"small key window {small}")
    expect_client_area(session, again, SMALL_KEY["client"], "small key window shown again")

    # Hidden key windows keep no program running once the main window is closed.
    activate(session, main)
    session.key(SYMBOLS_KEY)
    session.wait_until_gone(small)
    session.close_window(main)
    expect_exit(session, "closing the main window by its close box with the key window "
                         "hidden")


def magnify_swaps_to_the_large_key_window_and_exit_ends_all(session):
    main = start(session)
    session.key(SYMBOLS_KEY)
    small = wait_for_titled(session, KEY_TITLE)
    expect_client_area(session, small, SMALL_KEY["client"], "small key window")

    click(session, small, *SMALL_KEY["magnify"])
    large = wait_for_titled(session, KEY_TITLE, exclude=(small,))
    expect_client_area(session, large, LARGE_KEY["client"], "large key window")
    gone = poll(lambda: not window_exists(session, small), bool, timeout=10)
    check(gone, "the small key window still exists after its magnify button was clicked")

    activate(session, main)
    session.key(EXIT)
    expect_exit(session, "Exit with the large key window shown")


# A window left open when the main window closes: its title, the keys that open it from
# the main window, how the main window is closed, how the window left open is closed
# (its OK button at the place given, or the close box) and whether a key window is shown
# as well, which must close with the main window.
Outliving = collections.namedtuple(
    "Outliving", "title keys close_main close_other ok_button with_key_window")
OUTLIVING_WINDOWS = [
    Outliving("Skribal Instructions", ("alt+e", "n"), "Exit", "OK button",
              (176, 256, 65, 25), True),
    Outliving("Skribal Instructions", ("alt+e", "n"), "the close box", "close box", None,
              False),
    Outliving("About Skribal", ("alt+e", "a"), "the close box", "OK button",
              (200, 264, 60, 23), True),
]


def window_outlives_the_main_window(session, case):
    main = start(session)
    key_window = None
    if case.with_key_window:
        session.key(SYMBOLS_KEY)
        key_window = wait_for_titled(session, KEY_TITLE)
        activate(session, main)
    session.key(*case.keys)
    other = wait_for_titled(session, case.title)

    if case.close_main == "Exit":
        activate(session, main)
        session.key(EXIT)
    else:
        session.close_window(main)
    session.wait_until_gone(main)
    if key_window is not None:
        session.wait_until_gone(key_window)
    check(session.wait_for_program_exit(timeout=3) is None,
          f"the program ended when the main window closed by {case.close_main} while "
          f"{case.title!r} was open")
    check(other in session.program_windows(),
          f"{case.title!r} is no longer shown after the main window closed")

    if case.ok_button is not None:
        click(session, other, *case.ok_button)
    else:
        session.close_window(other)
    expect_exit(session, f"{case.title!r} was closed by its {case.close_other}, after "
                         "the main window")


def frame_centre(session, window):
    """The centre of the window's frame, the window manager's decoration included."""
    left, top, width, height = session.frame_box(window)
    return left + width / 2, top + height / 2


def expect_centred(session, window, what):
    screen = session.run(["xdotool", "getdisplaygeometry"]).stdout.split()
    middle = (int(screen[0]) / 2, int(screen[1]) / 2)
    centre = poll(lambda: frame_centre(session, window),
                  lambda c: abs(c[0] - middle[0]) <= 1 and abs(c[1] - middle[1]) <= 1,
                  timeout=5)
    check(abs(centre[0] - middle[0]) <= 1 and abs(centre[1] - middle[1]) <= 1,
          f"{what}: frame centred at {centre}, the screen's middle is {middle}")


def main_and_help_windows_open_centred(session):
    main = start(session)
    expect_centred(session, main, "main window")
    session.key("alt+e", "n")
    help_window = wait_for_titled(session, "Skribal Instructions")
    expect_centred(session, help_window, "help window")
    activate(session, main)
    session.key(EXIT)
    session.close_window(help_window)
    expect_exit(session, "the main and help windows were closed")


def map_state(session, window):
    info = session.run(["xwininfo", "-id", str(window)]).stdout.decode(errors="replace")
    state = re.search(r"Map State:\s+(\w+)", info).group(1)
    hidden = "_NET_WM_STATE_HIDDEN" in session.window_property(window, "_NET_WM_STATE")
    return state, hidden


def minimised_key_window_comes_back(session):
    main = start(session)
    session.key(SYMBOLS_KEY)
    small = wait_for_titled(session, KEY_TITLE)
    # The window manager offers a minimise button the program did not ask for.
    session.run(["xdotool", "windowminimize", "--sync", str(small)], check=False)
    state = poll(lambda: map_state(session, small), lambda s: s == ("IsViewable", False),
                 timeout=5)
    check(state == ("IsViewable", False),
          f"the minimised key window did not come back: map state {state}")
    # The same command does minimise the main window, which has a taskbar entry.
    session.run(["xdotool", "windowminimize", "--sync", str(main)], check=False)
    state = poll(lambda: map_state(session, main), lambda s: s[0] != "IsViewable", timeout=5)
    check(state[0] != "IsViewable", f"the main window was not minimised: {state}")
    activate(session, main)
    session.key(EXIT)
    expect_exit(session, "Exit")


def exit_right_after_start_ends_the_program(session):
    start(session)
    session.key(EXIT)
    expect_exit(session, "Exit right after start")


SCENARIOS = [
    ("Symbols Key shows and hides the small key window; closing the main window ends all",
     symbols_key_shows_and_hides_the_small_key_window),
    ("magnify swaps to the large key window; Exit ends the program",
     magnify_swaps_to_the_large_key_window_and_exit_ends_all),
    *((f"{case.title!r} outlives the main window closed by {case.close_main}, until its "
       f"{case.close_other}", functools.partial(window_outlives_the_main_window, case=case))
      for case in OUTLIVING_WINDOWS),
    ("Exit right after start ends the program", exit_right_after_start_ends_the_program),
    ("the main and help windows open centred", main_and_help_windows_open_centred),
    ("a key window minimised by the window manager comes back",
     minimised_key_window_comes_back),
]


def end_program(session):
    """Kills what a failed scenario left of the program, so the next one starts clean."""
    program = session.program
    if program is not None and program.poll() is None:
        os.killpg(program.pid, signal.SIGKILL)
        try:
            program.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass


def every_scenario(session):
    failures = []
    for number, (name, scenario) in enumerate(SCENARIOS, 1):
        try:
            scenario(session)
            print(f"ok {number}: {name}")
        except CheckFailed as failure:
            print(f"FAILED {number}: {name}: {failure}", file=sys.stderr)
            session.screenshot(f"failure-scenario-{number}")
            failures.append(f"scenario {number} ({name}): {failure}")
        end_program(session)
    check(not failures, "\n".join(failures))


if __name__ == "__main__":
    sys.exit(run_test(every_scenario, time_limit=110))
