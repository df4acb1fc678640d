"""Copy to Clipboard and Clear Text chosen from the menu bar with real key chords.

Alt+O copies the whole transcription; another program then reads the clipboard both as
Unicode text (UTF8_STRING, mapped back to Windows-1252 codes) and as the raw Windows-1252
bytes of the target text/plain;charset=windows-1252. Alt+L empties the box and leaves the
clipboard alone, so a copy after it leaves nothing of what the clipboard held before.
"""

import sys
import time

from desktop_session import check, poll, run_test, windows1252_codes

WINDOWS_1252_TARGET = "text/plain;charset=windows-1252"
COPY, CLEAR = "alt+o", "alt+l"

# Steps in one program, each building on the box the step before left: the text that
# another program puts on the clipboard first (or None), the keys typed into the box,
# then Alt+O and the codes that must be on the clipboard afterwards (one list for both
# forms, or a pair where the Unicode text and the Windows-1252 bytes differ). Each step
# expects something other than what the clipboard held before it, so each shows its own
# copy.
STEPS = [
    ("a transcription holding the codes 129, 131 and 141", None,
     ["shift+y", "at", "shift+o", "space", "e"], [65, 131, 73, 129, 141, 32, 101]),
    ("a second copy after the text changed to a shorter one", None,
     [CLEAR, "semicolon"], [97]),
    ("a trailing blank, not trimmed", None, ["space"], [97, 32]),
    ("the whole text while only its last two codes are selected", None,
     ["e", "shift+Left", "shift+Left"], [97, 32, 101]),
    ("an empty box, over another program's text", b"text of another program",
     [CLEAR], []),
    ("a box holding only a blank, over another program's text", b"more text",
     ["space"], [32]),
    ("a line typed with Enter: LF in the text, CR LF in the code page", None,
     [CLEAR, "e", "Return", "i"], ([101, 10, 105], [101, 13, 10, 105])),
]


def clipboard_codes(session):
    """What another program reads: (codes from UTF8_STRING, codes from the Windows-1252
    target); None for a form the clipboard does not offer, [] for an empty one."""
    text = session.clipboard_bytes()
    raw = session.clipboard_bytes(target=WINDOWS_1252_TARGET)
    return (windows1252_codes(text.decode("utf-8")) if text is not None else None,
            list(raw) if raw is not None else None)


def matches(expected):
    if isinstance(expected, tuple):
        return lambda read: read == expected
    if expected:
        return lambda read: read == (expected, expected)
    # An empty string may leave an empty text item or none at all.
    return lambda read: all(form in (None, []) for form in read)


def copy_from_menu_reaches_other_programs(session):
    session.start_program()
    main = session.wait_for_window("^Skribal$")
    session.wait_until_active(main)

    for what, offered, keys, expected in STEPS:
        if offered is not None:
            session.offer_clipboard(offered)
        session.key(*keys)
        if offered is not None and CLEAR in keys:
            # Clear Text leaves the clipboard alone: the other program's text stays.
            time.sleep(1)
            held = session.clipboard_bytes()
            check(held == offered, f"{what}: Clear Text changed the clipboard from "
                                   f"{offered!r} to {held!r}")
        before = clipboard_codes(session)
        check(not matches(expected)(before),
              f"{what}: the clipboard holds the expected codes before the copy: {before}")
        session.key(COPY)
        read = poll(lambda: clipboard_codes(session), matches(expected), timeout=10,
                    interval=0.2)
        check(matches(expected)(read),
              f"{what}: after typing {' '.join(keys)} and Alt+O the clipboard holds\n"
              f"  as UTF8_STRING   {read[0]}\n  as Windows-1252  {read[1]}\n"
              f"  expected         {expected or 'nothing'}")
        session.ensure_program_running()

    # Closed, not killed, so that a sanitizer build's leak check runs at the program's end.
    session.close_window(main)
    status = session.wait_for_program_exit(timeout=10)
    check(status == 0, f"the program ended with status {status} after its window closed")


if __name__ == "__main__":
    sys.exit(run_test(copy_from_menu_reaches_other_programs))
