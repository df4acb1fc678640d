"""The main window's close box clicked while the refusal's message box is up.

The message box blocks the main window as a modal box does: the click closes nothing and
breaks nothing, the box stays up until its OK, and the main window then goes on as before.
Its close box then ends the program cleanly, with no process or window left.
"""

import sys

from desktop_session import check, poll, run_test

REFUSED_KEY = "1"


def click_close_box(session, window):
    """A left click on the close box at the right end of the window's title bar, as the
    user makes it: the window manager asks the program to close the window, whichever
    window has the focus."""
    _left, top, _width, _height = session.client_area(window)
    frame_left, frame_top, frame_width, _frame_height = session.frame_box(window)
    title_height = top - frame_top
    x = frame_left + frame_width - title_height // 2 - 2
    y = top - title_height // 2
    session.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])


def close_box_under_the_refusal(session):
    session.start_program()
    main = session.wait_for_window("^Skribal$")
    session.wait_until_active(main)

    known = session.program_windows()
    session.key(REFUSED_KEY)
    box = session.wait_for_new_window(
        known, what=f"the message box for the refused key {REFUSED_KEY!r}")
    session.wait_until_active(box)

    click_close_box(session, main)
    status = session.wait_for_program_exit(timeout=2)
    check(status is None, f"the program ended with status {status} when the close box of "
                          "the main window was clicked under the refusal")
    check(box in session.program_windows(), "the refusal's message box went away without OK")
    session.wait_until_active(box)
    session.key("Return")
    session.wait_until_gone(box)
    session.wait_until_active(main)

    # Typing goes on in the box; the clipboard shows what it holds.
    session.key("e", "ctrl+Home", "ctrl+shift+End", "ctrl+c", delay_ms=40)
    copied = poll(session.clipboard_bytes, lambda text: text == b"e", timeout=5)
    check(copied == b"e", f"after the refusal the box holds {copied!r}, expected b'e'")

    click_close_box(session, main)
    status = session.wait_for_program_exit(timeout=10)
    check(status is not None, "the program still runs 10 s after its main window was closed")
    check(status == 0, f"the program ended with status {status}")


if __name__ == "__main__":
    sys.exit(run_test(close_box_under_the_refusal))
