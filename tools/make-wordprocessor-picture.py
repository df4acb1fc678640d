#!/usr/bin/python3
"""Makes the README's picture of a transcription pasted into LibreOffice Writer.

    /usr/bin/python3 tools/make-wordprocessor-picture.py [--build-dir build] [--out FILE.png]

Installs the IPA stand-ins of a build tree into a temporary root, writes a document holding
a transcription as Skribal's clipboard gives it (its plain text), once as pasted and once
set in each IPA font name, has Writer (headless) export it to PDF with the installed fonts,
and renders the PDF with pdftoppm. Needs a built tree, libreoffice-writer-nogui,
poppler-utils and fontconfig.
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path
from xml.sax.saxutils import escape

REPO = Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(REPO / "tests" / "fonts"))

from installed_ipa_fonts import (  # noqa: E402
    STAND_INS,
    Fontconfig,
    clipboard_text,
    install,
    libreoffice_pdf,
    wait_for,
)

# What the picture shows: the start of "The North Wind and the Sun", and symbols under
# codes 128 to 159 (clicks, tone letters), each written as the symbols it stands for.
TRANSCRIPTION = [
    "ðə ˈnɔɹθ ˌwɪnd ən ðə ˈsʌn wɚ dɪˈspjutɪŋ",
    "ǀ ǁ ǃ ǂ ʘ  ˥ ˦ ˧ ˨ ˩  ˥˩ ˩˧ ˥˧",
]
PASTED_FONT = "Liberation Serif"


def codes_for(symbols, layout_path):
    """The 8-bit codes that draw `symbols`, by the layout table (the first code of each)."""
    code_of = {}
    with open(layout_path, encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            if fields[0].isdigit():
                symbol = "".join(chr(int(point[2:], 16)) for point in fields[2].split())
                code_of.setdefault(symbol, int(fields[0]))
    codes = []
    rest = symbols
    while rest:
        # The longest symbol first: a tone contour is one code.
        longest_first = sorted(code_of, key=len, reverse=True)
        match = next((s for s in longest_first if rest.startswith(s)), None)
        if match is None:
            raise SystemExit(f"no code draws {rest[0]!r}")
        codes.append(code_of[match])
        rest = rest[len(match) :]
    return codes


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

    layout = REPO / "resources" / "fonts" / "ipa-font-layout.tsv"
    lines = [clipboard_text(codes_for(line, layout)) for line in TRANSCRIPTION]
    work = Path(tempfile.mkdtemp(prefix="skribal-picture-"))
    try:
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
