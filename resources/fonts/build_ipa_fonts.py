#!/usr/bin/python3
"""Builds the program's 8-bit IPA stand-in fonts from free Unicode IPA fonts.

Each stand-in draws, under the character that a Unicode text box holds for an 8-bit
code (its Windows-1252 character), the IPA symbol that the 8-bit IPA fonts draw under
that code, as listed in ipa-font-layout.tsv; a symbol cmap maps the same characters and
U+F000 + code to the same glyphs. Every code has exactly one glyph: the stand-ins carry no layout tables and
no hinting, and map no other character.

    build_ipa_fonts.py --layout ipa-font-layout.tsv --fallback DejaVuSans.ttf \
        --font OUT.ttf SOURCE.ttf "Family Name" proportional|monospaced [--font ...]

Glyphs that a source lacks are taken from the fallback font.
"""

import argparse
import sys
import unicodedata

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen, RecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

DELETE = 0x7F
TIE_BAR = 0x0361
MACRON = 0x0304
# The layout table names these codes as the variants of marks for narrow letters (i, r).
NARROW_MARK_CODES = {165, 170} | set(range(218, 225))
# Tone letters ˥ ˦ ˧ ˨ ˩ and the pitch level each stands for.
TONE_LEVELS = {0x02E5: 5, 0x02E6: 4, 0x02E7: 3, 0x02E8: 2, 0x02E9: 1}


def code_points(field):
    return tuple(int(point[2:], 16) for point in field.split())


def read_layout(path):
    """The layout as (code, box character, code points to draw), without DEL."""
    entries = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if line.startswith("#") or line.startswith("code\t") or not line:
                continue
            fields = line.split("\t")
            if len(fields) < 6:
                raise SystemExit(f"{path}: malformed line: {line!r}")
            code = int(fields[0])
            if code == DELETE:
                continue
            drawn = code_points(fields[5]) or code_points(fields[2])
            entries.append((code, code_points(fields[1])[0], drawn))
    return entries


def is_mark(cp):
    return unicodedata.category(chr(cp)) == "Mn"


class Source:
    """A Unicode font that glyph outlines are taken from."""

    def __init__(self, path):
        self.path = path
        self.font = TTFont(path)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.upem = self.font["head"].unitsPerEm
        self.name = self.font["name"]

    def has(self, cp):
        return cp in self.cmap

    def advance(self, glyph):
        return self.font["hmtx"][glyph][0]

    def bounds(self, glyph):
        pen = BoundsPen(self.glyphs)
        self.glyphs[glyph].draw(pen)
        return pen.bounds

    def mark_centre(self):
        """Where this font centres a zero-width mark: the middle of its combining macron."""
        glyph = self.cmap[MACRON]
        x_min, _, x_max, _ = self.bounds(glyph)
        return (x_min + x_max) / 2 - self.advance(glyph)

    def text(self, name_id):
        record = self.name.getName(name_id, 3, 1, 0x409)
        return record.toUnicode().strip() if record else ""


class StandIn:
    """One 8-bit stand-in font being built from a source and the fallback."""

    def __init__(self, source, fallback, monospaced):
        self.source = source
        self.fallback = fallback
        self.monospaced = monospaced
        self.letter_width = source.advance(source.cmap[ord("o")])
        self.narrow_width = source.advance(source.cmap[ord("i")])
        self.borrowed = []  # code points drawn from the fallback

    def provider(self, cp):
        if self.source.has(cp):
            return self.source
        if self.fallback.has(cp):
            if cp not in self.borrowed:
                self.borrowed.append(cp)
            return self.fallback
        raise SystemExit(f"neither {self.source.path} nor {self.fallback.path} has U+{cp:04X}")

    def draw(self, font, glyph, pen, dx=0.0, scale_x=1.0):
        scale = self.source.upem / font.upem
        outline = DecomposingRecordingPen(font.glyphs)
        font.glyphs[glyph].draw(outline)
        outline.replay(TransformPen(pen, (scale * scale_x, 0, 0, scale, dx, 0)))

    def draw_mark(self, cp, pen, x, narrow):
        """Draws a combining mark over the letter that ends at x; a mark has no advance."""
        font = self.provider(cp)
        glyph = font.cmap[cp]
        scale = self.source.upem / font.upem
        # Sources that give marks an advance (monospaced ones) draw them over their own
        # cell; zero-width marks already stand left of the origin, over the letter before.
        shift = -font.advance(glyph) * scale
        if font is not self.source:
            shift += self.source.mark_centre() - font.mark_centre() * scale
        scale_x = 1.0
        if cp == TIE_BAR:
            # Centred on the join, reaching at least from the middle of the letter before
            # to the middle of the letter after.
            x_min, _, x_max, _ = font.bounds(glyph)
            width = (x_max - x_min) * scale
            scale_x = max(1.0, self.letter_width / width)
            shift = -(x_min + x_max) / 2 * scale * scale_x
        elif narrow:
            shift += (self.letter_width - self.narrow_width) / 2
        self.draw(font, glyph, pen, x + shift, scale_x)

    def tone_contour(self, first, second):
        """The source's own contour glyphs for a pair of tone letters, if it has them.

        SIL's fonts draw ˩˧ as a slope from level 1 to level 3 (uni02E9.3) followed by the
        staff of the level it ends on (uni02E7.rstaff), as their glyph substitution does.
        """
        if first not in TONE_LEVELS or second not in TONE_LEVELS:
            return None
        if not (self.source.has(first) and self.source.has(second)):
            return None
        rise = f"{self.source.cmap[first]}.{TONE_LEVELS[second]}"
        staff = f"{self.source.cmap[second]}.rstaff"
        order = set(self.source.font.getGlyphOrder())
        return (rise, staff) if rise in order and staff in order else None

    def glyph(self, drawn, narrow):
        """The outline and advance of the symbol made of the code points `drawn`."""
        composed = unicodedata.normalize("NFC", "".join(map(chr, drawn)))
        if len(drawn) > 1 and len(composed) == 1 and self.source.has(ord(composed)):
            drawn = (ord(composed),)
        pen = RecordingPen()
        x = 0.0
        contour = self.tone_contour(*drawn) if len(drawn) == 2 else None
        if contour:
            for part in contour:
                self.draw(self.source, part, pen, x)
                x += self.source.advance(part)
        else:
            for cp in drawn:
                if is_mark(cp):
                    self.draw_mark(cp, pen, x, narrow)
                    continue
                font = self.provider(cp)
                glyph = font.cmap[cp]
                self.draw(font, glyph, pen, x)
                x += font.advance(glyph) * self.source.upem / font.upem
        advance, squeeze = round(x), 1.0
        if self.monospaced and advance not in (0, self.letter_width):
            # Every spacing glyph stays one cell wide: wider symbols are squeezed into it.
            advance, squeeze = self.letter_width, self.letter_width / x
        glyph = TTGlyphPen(None)
        pen.replay(TransformPen(glyph, (squeeze, 0, 0, 1, 0, 0)))
        return glyph.glyph(), advance


def glyph_name(drawn, narrow):
    name = "_".join(f"uni{cp:04X}" for cp in drawn)
    return name + ".narrow" if narrow else name


def symbol_subtable(unicode_cmap, layout, glyph_names):
    """A Windows symbol cmap: each 8-bit code at U+F000 + code, as symbol fonts map them,
    and every character of the Unicode cmap as well.

    Text engines (Qt through HarfBuzz) hide default-ignorable characters such as U+00AD,
    the box character of code 173, except in fonts that have a symbol cmap. Programs using
    HarfBuzz's own cmap lookup (LibreOffice among them) prefer the symbol cmap to the
    Unicode one where a font has both, and look a character up there as it is
    first; only characters up to U+00FF have a second try at U+F000 + character. With the
    Unicode cmap's characters in it, the characters that Windows-1252 puts above U+00FF
    (codes 128 to 159) find their glyphs there too.
    """
    subtable = cmap_format_4(4)
    subtable.platformID, subtable.platEncID, subtable.language = 3, 0, 0
    subtable.cmap = dict(unicode_cmap)
    subtable.cmap.update({0xF000 + code: glyph_names[code] for code, _, _ in layout})
    return subtable


def copy_notdef(stand_in):
    source = stand_in.source
    glyph = source.font.getGlyphOrder()[0]
    pen = TTGlyphPen(None)
    stand_in.draw(source, glyph, pen)
    return pen.glyph(), source.advance(glyph)


def naming(stand_in, family):
    """Name-table entries: the new family, and the sources' copyright and licence."""
    source, fallback = stand_in.source, stand_in.fallback
    source_name = f"{source.text(4)} {source.text(5)}"
    copyright_ = source.text(0)
    licence = (
        f"{family} is a modified version of {source_name}, reduced to the 8-bit IPA layout.\n\n"
        + source.text(13)
    )
    if stand_in.borrowed:
        points = ", ".join(f"U+{cp:04X}" for cp in stand_in.borrowed)
        copyright_ += f"\nGlyphs for {points}: {fallback.text(0)}"
        licence += (
            f"\n\nThe glyphs for {points} come from {fallback.text(4)} {fallback.text(5)}, "
            f"under this licence:\n\n{fallback.text(13)}"
        )
    compact = family.replace(" ", "")
    return {
        "copyright": copyright_,
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{compact}-Regular 1.000",
        "fullName": family,
        "version": "Version 1.000",
        "psName": f"{compact}-Regular",
        "licenseDescription": licence,
        "licenseInfoURL": source.text(14),
    }


def build(output, source_path, family, spacing, layout, fallback):
    stand_in = StandIn(Source(source_path), fallback, spacing == "monospaced")
    source = stand_in.source.font

    notdef, notdef_advance = copy_notdef(stand_in)
    glyphs = {".notdef": notdef}
    advances = {".notdef": notdef_advance}
    cmap = {}
    names_by_code = {}
    for code, box_char, drawn in layout:
        narrow = code in NARROW_MARK_CODES
        name = glyph_name(drawn, narrow)
        if name not in glyphs:
            glyphs[name], advances[name] = stand_in.glyph(drawn, narrow)
        cmap[box_char] = name
        names_by_code[code] = name

    order = list(glyphs)
    builder = FontBuilder(stand_in.source.upem, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.font["cmap"].tables.append(symbol_subtable(cmap, layout, names_by_code))
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    metrics = {}
    for name in order:
        glyph = glyf[name]
        metrics[name] = (advances[name], glyph.xMin if glyph.numberOfContours else 0)
    builder.setupHorizontalMetrics(metrics)

    hhea = source["hhea"]
    builder.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent, lineGap=hhea.lineGap)
    head = source["head"]
    builder.setupHead(
        unitsPerEm=head.unitsPerEm,
        fontRevision=1.0,
        created=head.created,
        modified=head.modified,
        lowestRecPPEM=head.lowestRecPPEM,
    )
    builder.setupNameTable(naming(stand_in, family), mac=False)

    os2 = source["OS/2"]
    builder.setupOS2(
        version=4,
        usWeightClass=400,
        usWidthClass=os2.usWidthClass,
        fsType=0,
        panose=os2.panose,
        achVendID="NONE",
        fsSelection=os2.fsSelection & 0x01C0,  # regular, typo metrics, WWS
        sTypoAscender=os2.sTypoAscender,
        sTypoDescender=os2.sTypoDescender,
        sTypoLineGap=os2.sTypoLineGap,
        usWinAscent=os2.usWinAscent,
        usWinDescent=os2.usWinDescent,
        sxHeight=getattr(os2, "sxHeight", 0),
        sCapHeight=getattr(os2, "sCapHeight", 0),
        ulCodePageRange1=1,  # Latin 1: the box characters are Windows-1252 ones
        ulCodePageRange2=0,
    )
    builder.setupPost(
        isFixedPitch=1 if stand_in.monospaced else 0,
        underlinePosition=source["post"].underlinePosition,
        underlineThickness=source["post"].underlineThickness,
    )
    builder.setupMaxp()
    font = builder.font
    font["OS/2"].recalcUnicodeRanges(font)
    font["OS/2"].recalcAvgCharWidth(font)
    font["OS/2"].updateFirstAndLastCharIndex(font)
    font.recalcTimestamp = False  # the same sources give the same file
    font.save(output)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--layout", required=True)
    parser.add_argument("--fallback", required=True)
    parser.add_argument(
        "--font",
        nargs=4,
        action="append",
        required=True,
        metavar=("OUTPUT", "SOURCE", "FAMILY", "SPACING"),
    )
    args = parser.parse_args(argv)
    layout = read_layout(args.layout)
    fallback = Source(args.fallback)
    for output, source, family, spacing in args.font:
        if spacing not in ("proportional", "monospaced"):
            parser.error(f"spacing must be proportional or monospaced, not {spacing!r}")
        build(output, source, family, spacing, layout, fallback)


if __name__ == "__main__":
    main(sys.argv[1:])
