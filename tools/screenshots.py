"""Makes the README's screenshots again from the real program: the main window with a
transcription typed into it, and the small key chart. The program runs on a private
virtual X display (Xvfb, with the openbox window manager) and is typed into with real
key events (xdotool), as in the end-to-end tests.

    /usr/bin/python3 tools/screenshots.py [--program build/app/skribal] [--out docs]

Needs the test command's packages (bash tools/setup.sh test installs them).
"""

import argparse
import os
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
from desktop_session import DesktopSession  # noqa: E402

# "The quick brown fox / jumped over the lazy dog", as typed into Skribal.
TRANSCRIPTION = "Dc kwIk brWn faks\nJqmpt oUvR Dc leIzi dag"


def xdotool_keys(text):
    names = {" ": "space", "\n": "Return"}
    return [names.get(ch) or (f"shift+{ch.lower()}" if ch.isupper() else ch) for ch in text]


def take(session, window, path):
    # Keystroke sequences the program sends, and the window manager's placing of a new
    # window, land a moment after the keys.
    time.sleep(1)
    folder, name = os.path.split(os.path.splitext(path)[0])
    if session.screenshot(name, box=session.frame_box(window), folder=folder) is None:
        raise SystemExit(f"no screenshot {path}")
    print(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.path.join(REPO, "build", "app", "skribal"))
    parser.add_argument("--out", default=os.path.join(REPO, "docs"))
    options = parser.parse_args()
    out = os.path.abspath(options.out)
    os.makedirs(out, exist_ok=True)

    with tempfile.TemporaryDirectory() as scratch, \
            DesktopSession(options.program, scratch, screen="800x720x24") as session:
        session.start_program()
        main_window = session.wait_for_window("^Skribal$")
        session.wait_until_active(main_window)
        session.key(*xdotool_keys(TRANSCRIPTION))
        take(session, main_window, os.path.join(out, "main-window.png"))

        known = session.program_windows()
        session.key("alt+k")
        key_window = session.wait_for_new_window(known, what="the key chart")
        take(session, key_window, os.path.join(out, "key-chart.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
