"""A word processor sets a pasted transcription in the installed IPA fonts as Skribal does.

    test_word_processor.py --build-dir BUILD --layout ipa-font-layout.tsv [--keep DIR]

The stand-ins are installed into a temporary root. For each IPA font name (and one as the
program's help text spells it), LibreOffice Writer (headless) reads the clipboard's plain
text of a transcription holding every code of the layout, as a paste of plain text is read,
set in that font name, and exports a PDF. The PDF must use the installed
stand-in only, and draw, in order, the stand-in's own glyph for every code: a missing glyph
(.notdef), a glyph from another font, an empty or a wrong glyph each fail.

Writer gives one code its Unicode meaning: 173, the soft hyphen, is an optional hyphen that
Writer draws only where it breaks a line there; it is left out of the comparison.
"""

import argparse
import difflib
import io
import logging
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
from collections import namedtuple
from pathlib import Path

from fontTools.ttLib import TTFont
from installed_ipa_fonts import (
    FONT_SUBDIR,
    HELP_SPELLINGS,
    STAND_INS,
    Fontconfig,
    clipboard_text,
    install,
    libreoffice_pdf,
    read_layout,
    spool_state,
    wait_for,
)
from pypdf import PdfReader
from pypdf.generic import ContentStream

ARGS = None
# Each document's font name as typed in Writer: the three names, and one as the help spells it.
FONT_NAMES = [*STAND_INS, "SIL DoulosIPA"]
SOFT_HYPHEN = 173
CODES_PER_LINE = 16

# The fonts that PDF subsetting writes carry no usable timestamps; fontTools warns of it.
logging.getLogger("fontTools").setLevel(logging.ERROR)


def glyph_key(font, glyph):
    """What a glyph draws: its outline points, contour ends and on-curve flags, and its advance."""
    glyf = font["glyf"]
    advance = font["hmtx"][glyph][0]
    if glyf[glyph].numberOfContours == 0:
        return (), advance
    coordinates, ends, flags = glyf[glyph].getCoordinates(glyf)
    return (tuple(coordinates), tuple(ends), tuple(f & 1 for f in flags)), advance


def summary(descriptions):
    """Descriptions in order, a run of equal ones said once with its count."""
    if not descriptions:
        return "nothing"
    runs = []
    for description in descriptions:
        if runs and runs[-1][0] == description:
            runs[-1][1] += 1
        else:
            runs.append([description, 1])
    return ", ".join(text if count == 1 else f"{count} x {text}" for text, count in runs)


# A glyph shown in the PDF: its font's name, and unless the font is another kind than the
# stand-ins, its glyph name and glyph_key() in the font's embedded subset.
DrawnGlyph = namedtuple("DrawnGlyph", "font_name glyph key")


def string_bytes(item):
    """The bytes of a string operand (pypdf reads one as text or as bytes); None for a number."""
    if hasattr(item, "get_original_bytes"):
        return item.get_original_bytes()
    return item if isinstance(item, bytes) else None


def drawn_glyphs(pdf):
    """Every glyph the PDF shows, in the order its pages show them."""
    reader = PdfReader(str(pdf))
    glyphs = []
    for page in reader.pages:
        fonts = {}
        for resource, ref in page["/Resources"]["/Font"].items():
            font = ref.get_object()
            name = str(font["/BaseFont"]).lstrip("/")
            descriptor = font["/FontDescriptor"] if "/FontDescriptor" in font else {}
            if font["/Subtype"] != "/TrueType" or "/FontFile2" not in descriptor:
                fonts[resource] = (name, None)
                continue
            data = descriptor["/FontFile2"].get_object().get_data()
            fonts[resource] = (name, TTFont(io.BytesIO(data)))
        current = None
        for operands, operator in ContentStream(page.get_contents(), reader).operations:
            if operator == b"Tf":
                current = fonts[operands[0]]
                continue
            if operator == b"TJ":
                strings = [string_bytes(item) for item in operands[0]]
            elif operator in (b"Tj", b"'", b'"'):
                strings = [string_bytes(operands[-1])]
            else:
                continue
            name, font = current
            for codes in filter(None, strings):
                for code in codes:
                    if font is None:
                        glyphs.append(DrawnGlyph(name, None, None))
                        continue
                    # The subset's code-to-glyph cmap, as a PDF viewer reads a TrueType font.
                    cmap = font["cmap"].getcmap(1, 0) or font["cmap"].getcmap(3, 0)
                    lookup = code if cmap.platformID == 1 else 0xF000 + code
                    glyph = cmap.cmap.get(lookup, ".notdef")
                    glyphs.append(DrawnGlyph(name, glyph, glyph_key(font, glyph)))
    return glyphs


class WordProcessor(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = Path(tempfile.mkdtemp(prefix="skribal-word-processor-"))
        root = cls.work / "root"
        install(ARGS.build_dir, "/usr", destdir=root)
        cls.font_dir = root / "usr" / FONT_SUBDIR
        cls.fontconfig = Fontconfig(
            cls.work / "fontconfig",
            conf_dirs=[root / "etc/fonts/conf.d"],
            font_dirs=[root / "usr/share/fonts"],
        )
        cls.layout = read_layout(ARGS.layout)
        cls.codes = sorted(cls.layout)
        lines = [
            clipboard_text(cls.codes[i : i + CODES_PER_LINE])
            for i in range(0, len(cls.codes), CODES_PER_LINE)
        ]
        # One conversion per font name, side by side: each Writer has its own profile, home
        # and shared-extension cache.
        cls.spool_before = spool_state()
        cls.pdfs = {}
        started = []
        try:
            for name in FONT_NAMES:
                out_dir = cls.work / name.replace(" ", "-")
                out_dir.mkdir()
                document = out_dir / "transcription.txt"
                document.write_text("\n".join(lines) + "\n", encoding="utf-8")
                infilter = f"Text (encoded):UTF8,LF,{name},en-US"
                started.append(libreoffice_pdf(cls.fontconfig, document, out_dir, infilter))
            for name, (process, pdf) in zip(FONT_NAMES, started):
                wait_for(process, pdf)
                cls.pdfs[name] = pdf
            cls.spool_after = spool_state()
        except BaseException:
            # tearDownClass does not run after a failed setUpClass: end what is left here.
            for process, _ in started:
                if process.poll() is None:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
            shutil.rmtree(cls.work, ignore_errors=True)
            raise
        if ARGS.keep:
            for name, pdf in cls.pdfs.items():
                shutil.copy(pdf, Path(ARGS.keep) / f"{pdf.parent.name}.pdf")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def stand_in(self, name):
        return TTFont(str(self.font_dir / STAND_INS[HELP_SPELLINGS.get(name, name)][1]))

    def test_writer_leaves_the_machines_spool_folder_alone(self):
        changed = sorted(
            path
            for path in self.spool_before.keys() | self.spool_after.keys()
            if self.spool_before.get(path) != self.spool_after.get(path)
        )
        self.assertEqual(changed, [], "written under /var/spool/libreoffice")

    def test_clipboard_text_is_the_layouts_characters(self):
        self.assertEqual(clipboard_text(self.codes), "".join(self.layout[c] for c in self.codes))

    def test_font_names_resolve_to_the_installed_stand_ins(self):
        for name in FONT_NAMES:
            family, file = STAND_INS[HELP_SPELLINGS.get(name, name)]
            with self.subTest(name=name):
                self.assertEqual(self.fontconfig.match(name), (family, str(self.font_dir / file)))

    def test_pdf_fonts_are_the_stand_ins_only(self):
        for name in FONT_NAMES:
            with self.subTest(name=name):
                ps_name = self.stand_in(name)["name"].getDebugName(6)
                listing = subprocess.run(
                    ["pdffonts", str(self.pdfs[name])], capture_output=True, text=True, check=True
                ).stdout.splitlines()[2:]
                self.assertTrue(listing, "pdffonts lists no font")
                for row in listing:
                    # Columns from the end: object number and generation, uni, sub, emb.
                    font, embedded = row.split()[0], row.split()[-5]
                    self.assertRegex(font, rf"^[A-Z]{{6}}\+{re.escape(ps_name)}$")
                    self.assertEqual(embedded, "yes", row)

    def test_every_code_draws_its_symbol(self):
        for name in FONT_NAMES:
            with self.subTest(name=name):
                stand_in = self.stand_in(name)
                cmap = stand_in.getBestCmap()
                key_of = {
                    code: glyph_key(stand_in, cmap[ord(self.layout[code])]) for code in self.codes
                }
                codes_by_key = {}
                for code, key in key_of.items():
                    codes_by_key.setdefault(key, code)
                notdef = glyph_key(stand_in, ".notdef")

                def describe(glyph):
                    if glyph.glyph is None:
                        return f"a glyph of {glyph.font_name}"
                    if glyph.glyph == ".notdef" or glyph.key == notdef:
                        return f"the missing-glyph box of {glyph.font_name}"
                    if glyph.key in codes_by_key:
                        return f"the glyph of code {codes_by_key[glyph.key]}"
                    return f"an unknown glyph of {glyph.font_name}"

                expected = [code for code in self.codes if code != SOFT_HYPHEN]
                drawn = drawn_glyphs(self.pdfs[name])
                matcher = difflib.SequenceMatcher(
                    a=[key_of[code] for code in expected],
                    b=[glyph.key for glyph in drawn],
                    autojunk=False,
                )
                wrong = []
                for tag, a0, a1, b0, b1 in matcher.get_opcodes():
                    if tag != "equal":
                        codes = " ".join(str(code) for code in expected[a0:a1]) or "none"
                        shown = [describe(glyph) for glyph in drawn[b0:b1]]
                        wrong.append(f"codes {codes} drew {summary(shown)}")
                if wrong:
                    heading = f"{len(drawn)} glyphs drawn for {len(expected)} codes:"
                    self.fail("\n".join([heading] + wrong))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", type=Path, required=True)
    parser.add_argument("--layout", type=Path, required=True)
    parser.add_argument("--keep", type=Path, help="folder to copy the PDFs to")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
