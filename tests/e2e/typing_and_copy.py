"""Typing a transcription with real key events and copying it to the clipboard.

The program starts with the focus in the transcription box; keys typed there arrive as
IPA font codes (some as a sequence of codes), a refused key brings up the modal message
box and adds nothing, and Ctrl+C in the box puts the codes on the clipboard where another
program reads them.
"""

import sys

from desktop_session import check, poll, run_test, windows1252_codes

# Each key as xdotool names it, the codes it must leave in the box, and why.
TYPED = [
    ("ctrl+v", [], "a paste from the display's empty clipboard adds nothing"),
    ("shift+y", [65, 131, 73], "Y sends the tie-barred diphthong"),
    ("backslash", [141, 131, 73], "backslash sends the other tie-barred diphthong"),
    ("3", [206, 213], "3 sends two codes"),
    ("y", [114, 220], "y sends two codes"),
    ("a", [65], "a gives a replaced code"),
    ("shift+a", [81], "A gives a replaced code"),
    ("semicolon", [97], "semicolon gives a replaced code"),
]
REFUSED_KEY = "1"


def describe(codes):
    return " ".join(map(str, codes)) if codes is not None else "nothing (no text offered)"


def typed_keys_arrive_as_codes_on_the_clipboard(session):
    session.start_program()
    main = session.wait_for_window("^Skribal$")
    session.wait_until_active(main)

    # Nothing is clicked: the keys go where the program put the focus.
    session.key(*(key for key, _codes, _why in TYPED))

    known = session.program_windows()
    session.key(REFUSED_KEY)
    box = session.wait_for_new_window(
        known, what=f"the message box for the refused key {REFUSED_KEY!r}")
    session.wait_until_active(box)
    state = session.window_property(box, "_NET_WM_STATE")
    check("_NET_WM_STATE_MODAL" in state,
          f"the box shown for the refused key {REFUSED_KEY!r} is not modal: {state.strip()}")
    session.key("Return")
    session.wait_until_gone(box)
    session.wait_until_active(main)

    expected = [code for _key, codes, _why in TYPED for code in codes]

    def copied_codes():
        # Again each time: a sequence still on its way would make a short copy.
        session.key("ctrl+Home", "ctrl+shift+End", "ctrl+c", delay_ms=40)
        text = session.clipboard_bytes()
        return windows1252_codes(text.decode("utf-8")) if text is not None else None

    copied = poll(copied_codes, lambda codes: codes == expected, timeout=10, interval=0.3)
    if copied != expected:
        lines = [f"  {key:10} -> {describe(codes):14} {why}" for key, codes, why in TYPED]
        check(False, "clipboard after typing, refusing and Ctrl+C:\n"
                     f"  expected {describe(expected)}\n  copied   {describe(copied)}\n"
                     "  per key (then the refused key " + REFUSED_KEY + " adds nothing):\n"
                     + "\n".join(lines))

    session.close_window(main)
    status = session.wait_for_program_exit(timeout=10)
    if status is None:
        # Ending the program on close belongs to other tests; this one only cleans up.
        print("note: the program still ran 10 s after its window was closed; killing it")
    else:
        check(status == 0, f"the program ended with status {status} after its window closed")


if __name__ == "__main__":
    sys.exit(run_test(typed_keys_arrive_as_codes_on_the_clipboard))
