#!/usr/bin/python3
"""Makes the README's picture of a transcription pasted into LibreOffice Writer.

    /usr/bin/python3 tools/make-wordprocessor-picture.py [--build-dir build] [--out FILE.png]

Types a transcription into the build's program on a private virtual X display (as the
end-to-end tests do) and takes what Copy to Clipboard gives; installs the IPA stand-ins
of the build tree into a temporary root; writes a document holding that text once as
pasted and once set in each IPA font name; has Writer (headless) export it to PDF with the
installed fonts, and renders the PDF with pdftoppm. Needs a built tree, the test command's
packages (bash tools/setup.sh test), libreoffice-writer-nogui, poppler-utils and
fontconfig.
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from xml.sax.saxutils import escape

REPO = Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(REPO / "tests" / "fonts"))
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from desktop_session import DesktopSession  # noqa: E402
from installed_ipa_fonts import (  # noqa: E402
    STAND_INS,
    Fontconfig,
    install,
    libreoffice_pdf,
    wait_for,
)
from screenshots import xdotool_keys  # noqa: E402

# "The North Wind and the Sun were disputing / which was the stronger", as typed into
# Skribal: ðə nɔrθ wɪnd ən ðə sʌn wɚ dɪspjutɪŋ / wɪtʃ wʌz ðə strɔŋɡɚ. C sends tʃ.
TYPED = ["Dc nOrF wInd cn Dc sqn wR dIspjutIN", "wIC wqz Dc strONgR"]
PASTED_FONT = "Liberation Serif"


def copied_transcription(program, scratch):
    """The lines of the clipboard's text after typing TYPED into the program and copying."""
    with DesktopSession(str(program), str(scratch)) as session:
        session.start_program()
        main_window = session.wait_for_window("^Skribal$")
        session.wait_until_active(main_window)
        session.key(*xdotool_keys("\n".join(TYPED)))
        # Keystroke sequences the program sends land a moment after the keys.
        time.sleep(1)
        session.key("ctrl+Home", "ctrl+shift+End", "ctrl+c")
        time.sleep(0.5)
        text = session.clipboard_bytes()
    if text is None:
        raise SystemExit("the program put nothing on the clipboard")
    lines = text.decode("utf-8").splitlines()
    if len(lines) != len(TYPED):
        raise SystemExit(f"the clipboard holds {lines!r}, not {len(TYPED)} lines")
    return lines


def document(lines):
    """A flat ODF text: the pasted lines as they come, then set in each IPA font name."""
    fonts = [PASTED_FONT, *STAND_INS]
    faces = "".join(
        f'<style:font-face style:name="{f}" svg:font-family="&apos;{f}&apos;"/>'
        for f in [*fonts, "Liberation Sans"]
    )
    styles = "".join(
        f'<style:style style:name="P{i}" style:family="paragraph">'
        f'<style:text-properties style:font-name="{f}" fo:font-size="15pt"/></style:style>'
        for i, f in enumerate(fonts)
    )
    body = []
    for i, font in enumerate(fonts):
        caption = "As pasted" if font == PASTED_FONT else f"Set in {font}"
        body.append(f'<text:p text:style-name="Caption">{caption}:</text:p>')
        body += [f'<text:p text:style-name="P{i}">{escape(line)}</text:p>' for line in lines]
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>{faces}</office:font-face-decls>
<office:styles>
<style:style style:name="Caption" style:family="paragraph">
<style:paragraph-properties fo:margin-top="0.25cm" fo:margin-bottom="0.05cm"/>
<style:text-properties style:font-name="Liberation Sans" fo:font-size="8pt" fo:color="#555555"/>
</style:style>
</office:styles>
<office:automatic-styles>
<style:page-layout style:name="Page"><style:page-layout-properties fo:page-width="16cm"
 fo:page-height="10cm" fo:margin-top="0.3cm" fo:margin-bottom="0.3cm" fo:margin-left="0.5cm"
 fo:margin-right="0.5cm"/></style:page-layout>
{styles}
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="Page"/>
</office:master-styles>
<office:body><office:text>{"".join(body)}</office:text></office:body>
</office:document>
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build-dir", type=Path, default=REPO / "build")
    parser.add_argument("--out", type=Path, default=REPO / "docs" / "wordprocessor-ipa.png")
    args = parser.parse_args()

    work = Path(tempfile.mkdtemp(prefix="skribal-picture-"))
    try:
        lines = copied_transcription(args.build_dir / "app" / "skribal", work / "session")
        print("copied:", " / ".join(lines))
        root = work / "root"
        install(args.build_dir, "/usr", destdir=root)
        fontconfig = Fontconfig(
            work / "fontconfig",
            conf_dirs=[root / "etc/fonts/conf.d"],
            font_dirs=[root / "usr/share/fonts"],
        )
        source = work / "pasted.fodt"
        source.write_text(document(lines), encoding="utf-8")
        process, pdf = libreoffice_pdf(fontconfig, source, work / "out")
        wait_for(process, pdf)
        args.out.parent.mkdir(parents=True, exist_ok=True)
        stem = args.out.with_suffix("")
        render = ["pdftoppm", "-png", "-r", "110", "-singlefile", str(pdf), str(stem)]
        subprocess.run(render, check=True)
        print(f"wrote {args.out}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
