#include "common/phonetic_fonts.h"
#include "platform/ipa_fonts.h"
#include "platform/latin1.h"
#include "support/ipa_font_layout.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <string_view>

using skribal::latin1;
using skribal::test::FontLayoutEntry;

namespace {

// The Unicode font each stand-in is built from, by IPA font name.
QString sourceFontPath(const QString& ipaName) {
    // The build passes a comma-separated list of `name=path` pairs; for "B" in "A=a.ttf,B=b.ttf"
    // the answer is "b.ttf". Matching on the name plus '=' keeps a name from matching a longer
    // name that starts with it. An unknown name gives an empty path, which `loadFont` fails on and
    // `initTestCase` reports.
    for (const QString& pair : QStringLiteral(SKRIBAL_IPA_FONT_SOURCES).split(QLatin1Char(','))) {
        if (pair.startsWith(ipaName + QLatin1Char('=')))
            return pair.mid(ipaName.size() + 1);
    }
    return {};
}

// A font loaded from a file or resource, as an application font and as a raw font whose
// pixel size is its em, so that outlines come in font units.
struct LoadedFont {
    // Empty when the data could not be added as an application font, since `value(0)` of an empty
    // list is an empty string.
    QString family;
    QRawFont raw;
};

// A file that cannot be opened gives an empty family and an invalid raw font; resource paths
// starting with ':' open through QFile as well.
LoadedFont loadFont(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    LoadedFont font;
    font.family =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(data))
            .value(0);
    // Loaded at 16 px, then set to a pixel size of one em, so that one pixel of the raw font
    // equals one font unit.
    font.raw.loadFromData(data, 16, QFont::PreferNoHinting);
    if (font.raw.isValid())
        font.raw.setPixelSize(font.raw.unitsPerEm());
    return font;
}

QFont boxFont(const QString& family) {
    QFont font(family);
    font.setPointSizeF(skribal::kDesignFontSize);
    // No font merging, so a missing glyph shows as missing instead of being drawn from another
    // font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The outline that a font draws for a text as shaped by Qt, in font units (y down).
QPainterPath shapedOutline(const LoadedFont& font, const QString& text) {
    QFont qfont(font.family);
    // At one em per pixel and without hinting, Qt's positions line up with the raw outlines in
    // font units.
    qfont.setPixelSize(int(font.raw.unitsPerEm()));
    qfont.setStyleStrategy(QFont::NoFontMerging);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(text, qfont);
    layout.beginLayout();
    // A single line puts every glyph on one baseline, so only the x position of each glyph is used
    // below.
    layout.createLine();
    layout.endLayout();
    QPainterPath outline;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            outline.addPath(run.rawFont().pathForGlyph(glyphs[i]).translated(positions[i].x(), 0));
    }
    return outline;
}

// An outline at 1/16 scale, moved to the left edge: its shape and height, but not how far
// along the line it stands.
QImage shapeImage(const QPainterPath& outline) {
    const QRectF box = outline.boundingRect();
    // The band from -2800 to 1000 font units gives every image (1000 + 2800) / 16 = 237 rows, so
    // images of different shapes still share a height.
    const qreal top = -2800,
                bottom = 1000; // font units, y down: above any ascent, below any descent
    QImage image(int(box.width() / 16) + 3, int((bottom - top) / 16), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.0 / 16, 1.0 / 16);
    // In font units after the scaling: the outline's left edge lands 16 units, one pixel, from the
    // image's edge. An outline 1600 units wide gives an image 1600 / 16 + 3 = 103 columns wide.
    painter.translate(16 - box.left(), -top);
    painter.fillPath(outline, Qt::black);
    return image;
}

// Light anti-aliased edge pixels, grey 160 and above, do not count.
int inkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++ink;
    return ink;
}

// Pixels set in one image and not in the other (images of one size).
int differingPixels(const QImage& a, const QImage& b) {
    // Images of different sizes count as if none of their ink matched.
    if (a.size() != b.size())
        return std::max(inkPixels(a), inkPixels(b));
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((qGray(a.pixel(x, y)) < 160) != (qGray(b.pixel(x, y)) < 160))
                ++differing;
    return differing;
}

// The columns holding ink that `image` has and `base` lacks; empty range if none.
std::pair<int, int> addedInkColumns(const QImage& image, const QImage& base) {
    // With no added ink, `first` stays past the last column and `last` at -1, so `first > last`
    // marks the empty range. `base` must be at least as large as `image`.
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160 && qGray(base.pixel(x, y)) >= 160) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

std::pair<int, int> inkColumns(const QImage& image) {
    // Against a blank image, every ink column counts as added.
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    return addedInkColumns(image, blank);
}

// What the transcription box shows for a text in a font.
QImage boxImage(const QString& family, const QString& text) {
    // The widget is never shown: `grab` renders it off screen, and it is destroyed on return,
    // which `cleanup` relies on.
    QPlainTextEdit box;
    box.setFrameShape(QFrame::NoFrame);
    box.setFont(boxFont(family));
    box.setPlainText(text);
    box.resize(320, 90);
    return box.grab().toImage();
}

// An empty symbol counts as blank too.
bool isBlank(const QString& symbol) {
    return std::all_of(symbol.begin(), symbol.end(), [](QChar c) { return c.isSpace(); });
}

// Only a single non-spacing mark counts; a letter followed by a mark does not.
bool isMark(const QString& symbol) {
    return symbol.size() == 1 && symbol[0].category() == QChar::Mark_NonSpacing;
}

const QChar kTieBarBoxChar(0x0192); // code 131
// Variants of marks drawn over narrow letters such as i.
bool isNarrowVariant(int code) {
    return code == 165 || code == 170 || (code >= 218 && code <= 224);
}

// One row per IPA font name, tagged with the name.
void addRowPerFont() {
    QTest::addColumn<QString>("ipaName");
    for (const auto name : skribal::kPhoneticFontNames)
        QTest::newRow(name.data()) << latin1(name);
}

} // namespace

class TestIpaFonts : public QObject {
    Q_OBJECT

    QHash<int, FontLayoutEntry> layout;
    QHash<QString, LoadedFont> standIns; // by IPA font name
    QHash<QString, LoadedFont> sources;  // by IPA font name
    LoadedFont fallback;

    // Sorted by code so that failure lists read in order; the entry for code 0x7F is left out of
    // every check.
    QList<FontLayoutEntry> codes() const {
        QList<FontLayoutEntry> entries = layout.values();
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.code < b.code; });
        entries.removeIf([](const FontLayoutEntry& entry) { return entry.code == 0x7F; });
        return entries;
    }

private Q_SLOTS:
    void initTestCase() {
        skribal::registerIpaFonts();
        layout = skribal::test::loadIpaFontLayout();
        QVERIFY(layout.size() > 200);
        for (const auto name : skribal::kPhoneticFontNames) {
            const QString ipaName = latin1(name);
            standIns.insert(ipaName, loadFont(QStringLiteral(":/ipa-fonts/%1.ttf").arg(ipaName)));
            QVERIFY2(standIns[ipaName].raw.isValid(), qPrintable(ipaName));
            sources.insert(ipaName, loadFont(sourceFontPath(ipaName)));
            QVERIFY2(sources[ipaName].raw.isValid(), qPrintable(sourceFontPath(ipaName)));
        }
        fallback = loadFont(QStringLiteral(SKRIBAL_IPA_FONT_FALLBACK));
        QVERIFY(fallback.raw.isValid());
    }

    // Flushes deferred deletions, then requires that no test left a top-level widget behind.
    void cleanup() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void ipaNameResolvesToItsStandIn_data() {
        QTest::addColumn<QString>("ipaName");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("monospaced");
        QTest::newRow("SILDoulosIPA: serif")
            << QStringLiteral("SILDoulosIPA") << QStringLiteral("Skribal Serif IPA") << false;
        QTest::newRow("SILManuscriptIPA: monospaced")
            << QStringLiteral("SILManuscriptIPA") << QStringLiteral("Skribal Mono IPA") << true;
        QTest::newRow("SILSophiaIPA: sans-serif")
            << QStringLiteral("SILSophiaIPA") << QStringLiteral("Skribal Sans IPA") << false;
    }

    void ipaNameResolvesToItsStandIn() {
        QFETCH(QString, ipaName);
        QFETCH(QString, family);
        QFETCH(bool, monospaced);
        // The name resolves both through `ipaFontStandIn` and through Qt's own font matching, with
        // the expected pitch.
        QCOMPARE(skribal::ipaFontStandIn(ipaName), family);
        const QFontInfo resolved(boxFont(ipaName));
        QCOMPARE(resolved.family(), family);
        QCOMPARE(resolved.fixedPitch(), monospaced);
        // The sources' licences reserve these names for the sources themselves.
        for (const char* reserved :
             {"SIL", "Doulos", "Andika", "DejaVu", "Bitstream", "Vera", "Arev"})
            QVERIFY2(!family.contains(QLatin1String(reserved), Qt::CaseInsensitive), reserved);
    }

    void otherNamesHaveNoStandIn() {
        QVERIFY(skribal::ipaFontStandIn(QStringLiteral("Arial")).isEmpty());
        QVERIFY(skribal::ipaFontStandIn(QStringLiteral("sildoulosipa")).isEmpty());
    }

    void installedFontOfTheNameWins() {
        const QString name = QStringLiteral("SILSophiaIPA");
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(SKRIBAL_INSTALLED_FONT_FIXTURE));
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{name});
        QCOMPARE(QFontInfo(boxFont(name)).family(), name);
        QVERIFY(QFontDatabase::removeApplicationFont(id));
        QCOMPARE(QFontInfo(boxFont(name)).family(), skribal::ipaFontStandIn(name));
    }

    void everyCodeHasTheGlyphOfItsSymbol_data() { addRowPerFont(); }

    void everyCodeHasTheGlyphOfItsSymbol() {
        QFETCH(QString, ipaName);
        const LoadedFont& standIn = standIns[ipaName];
        const LoadedFont& source = sources[ipaName];
        const bool monospaced = QFontInfo(boxFont(ipaName)).fixedPitch();
        QStringList wrong;
        for (const FontLayoutEntry& entry : codes()) {
            const QString symbol = entry.shown();
            const QList<quint32> glyph = standIn.raw.glyphIndexesForString(QString(entry.boxChar));
            // A code must map to exactly one glyph; glyph index 0 is the font's missing-glyph.
            if (glyph.size() != 1 || glyph[0] == 0) {
                wrong << QStringLiteral("%1 has no glyph").arg(entry.code);
                continue;
            }
            // Monospaced, a symbol of two letters is squeezed into one cell.
            if (monospaced && symbol.size() > 1 && !isMark(symbol.right(1)))
                continue;
            // The expected shape comes from the source only when it supports every character of
            // the symbol; otherwise the fallback draws the whole symbol.
            const bool fromSource = std::all_of(symbol.begin(), symbol.end(), [&](QChar c) {
                return source.raw.supportsCharacter(c);
            });
            const QImage expected =
                shapeImage(shapedOutline(fromSource ? source : fallback, symbol));
            const QImage actual = shapeImage(shapedOutline(standIn, QString(entry.boxChar)));
            // 5 % of the expected ink, and at least 8 pixels: an expected shape of 400 ink pixels
            // may differ in 20.
            const int tolerance = std::max(8, inkPixels(expected) / 20);
            if (differingPixels(expected, actual) > tolerance)
                wrong << QStringLiteral("%1 does not draw %2").arg(entry.code).arg(symbol);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void marksHaveNoAdvanceAndSitOverTheLetterBefore_data() { addRowPerFont(); }

    // Every mark must have zero advance. The tie bar must straddle the boundary between two
    // letters. Every other mark's centre must fall in the middle half of the letter before it:
    // with an 'o' advance of 1000 units, between -750 and -250.
    void marksHaveNoAdvanceAndSitOverTheLetterBefore() {
        QFETCH(QString, ipaName);
        const QRawFont& font = standIns[ipaName].raw;
        // A character without a glyph gives index 0 through `value(0)`.
        const auto glyphOf = [&](QChar c) {
            return font.glyphIndexesForString(QString(c)).value(0);
        };
        const auto advanceOf = [&](QChar c) {
            return font.advancesForGlyphIndexes(QList<quint32>{glyphOf(c)}).value(0).x();
        };
        const qreal letter = advanceOf(QLatin1Char('o'));
        const qreal narrowLetter = advanceOf(QLatin1Char('i'));
        QStringList wrong;
        for (const FontLayoutEntry& entry : codes()) {
            if (!isMark(entry.shown()))
                continue;
            if (advanceOf(entry.boxChar) != 0)
                wrong << QStringLiteral("%1 advances").arg(entry.code);
            const QRectF box = font.pathForGlyph(glyphOf(entry.boxChar)).boundingRect();
            if (entry.boxChar == kTieBarBoxChar) {
                // The bar must reach at least half a letter's width on each side of x = 0 and be
                // centred within 2 units of it.
                if (box.left() > -letter / 2 || box.right() < letter / 2 ||
                    std::abs(box.center().x()) > 2)
                    wrong << QStringLiteral("the tie bar spans %1..%2")
                                 .arg(box.left())
                                 .arg(box.right());
                continue;
            }
            // The narrow variants are measured against the advance of 'i' instead of 'o'.
            const qreal over = isNarrowVariant(entry.code) ? narrowLetter : letter;
            if (box.center().x() < -0.75 * over || box.center().x() > -0.25 * over)
                wrong << QStringLiteral("%1 centred at %2, not over a letter %3 wide")
                             .arg(entry.code)
                             .arg(box.center().x())
                             .arg(over);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void monospacedStandInKeepsOneCellPerCode() {
        const QRawFont& font = standIns[QStringLiteral("SILManuscriptIPA")].raw;
        const auto advanceOf = [&](QChar c) {
            const quint32 glyph = font.glyphIndexesForString(QString(c)).value(0);
            return font.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
        };
        const qreal cell = advanceOf(QLatin1Char('o'));
        QVERIFY(cell > 0);
        for (const FontLayoutEntry& entry : codes()) {
            if (!isMark(entry.shown()))
                QCOMPARE(advanceOf(entry.boxChar), cell);
        }
    }

    void boxShowsTheSymbolNotTheLetter_data() { addRowPerFont(); }

    // The code typed as "A" must look like the source font's U+0251: under a tenth of its ink may
    // differ. It must look unlike the source's Latin A: over half may differ. The 20-pixel floor
    // keeps an empty drawing from passing.
    void boxShowsTheSymbolNotTheLetter() {
        QFETCH(QString, ipaName);
        const QString sourceFamily = sources[ipaName].family;
        const QImage shown = boxImage(ipaName, QStringLiteral("A"));
        const QImage alpha = boxImage(sourceFamily, QStringLiteral("\u0251"));
        const QImage latinA = boxImage(sourceFamily, QStringLiteral("A"));
        QVERIFY(inkPixels(shown) > 20);
        QVERIFY2(differingPixels(shown, alpha) < inkPixels(shown) / 10,
                 qPrintable(QString::number(differingPixels(shown, alpha))));
        QVERIFY(differingPixels(shown, latinA) > inkPixels(shown) / 2);
    }

    // Control characters, the soft hyphen, the no-break space and '!' are each tried as box
    // characters, since Qt may treat them specially. `overLetter` says whether the drawn ink must
    // fall over the 'o' before it or after it.
    void boxDrawsControlAndIgnorableCharacters_data() {
        QTest::addColumn<QString>("ipaName");
        QTest::addColumn<QChar>("boxChar");
        QTest::addColumn<bool>("overLetter");
        for (const auto name : skribal::kPhoneticFontNames) {
            const QString ipaName = latin1(name);
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::addRow("%s: %s", name.data(), what) << ipaName;
            };
            row("turned alpha under U+0081") << QChar(0x0081) << false;
            row("open o under U+008D") << QChar(0x008D) << false;
            row("acute under U+008F") << QChar(0x008F) << true;
            row("acute under U+0090") << QChar(0x0090) << true;
            row("double grave under U+009D") << QChar(0x009D) << true;
            row("minus below under soft hyphen") << QChar(0x00AD) << true;
            row("t with hook under no-break space") << QChar(0x00A0) << false;
            row("double acute under !") << QChar(u'!') << true;
        }
    }

    void boxDrawsControlAndIgnorableCharacters() {
        QFETCH(QString, ipaName);
        QFETCH(QChar, boxChar);
        QFETCH(bool, overLetter);
        // Not last on its line: there Qt shows a soft hyphen even where it hides it elsewhere.
        const QImage letter = boxImage(ipaName, QStringLiteral("o "));
        const QImage withCode = boxImage(ipaName, QStringLiteral("o") + boxChar + QLatin1Char(' '));
        // The code's ink is whatever the text with the code adds to the plain "o ".
        const auto [added, addedEnd] = addedInkColumns(withCode, letter);
        QVERIFY2(addedEnd >= added && inkPixels(withCode) > inkPixels(letter) + 3, "no ink drawn");
        const auto [letterStart, letterEnd] = inkColumns(letter);
        if (overLetter) {
            // A mark may reach up to 2 pixels past either side of the letter's ink.
            QVERIFY2(added >= letterStart - 2 && addedEnd <= letterEnd + 2,
                     qPrintable(QStringLiteral("mark at %1..%2, letter at %3..%4")
                                    .arg(added)
                                    .arg(addedEnd)
                                    .arg(letterStart)
                                    .arg(letterEnd)));
        } else {
            // A spacing symbol's ink must start no more than 2 pixels before the letter's right
            // edge.
            QVERIFY(added > letterEnd - 2);
        }
    }

    void boxDrawsEveryCode_data() { addRowPerFont(); }

    // Each non-blank code must add more than 3 ink pixels to "o "; blank symbols draw nothing and
    // are skipped. The trailing space keeps the code from being last on its line.
    void boxDrawsEveryCode() {
        QFETCH(QString, ipaName);
        const int letter = inkPixels(boxImage(ipaName, QStringLiteral("o ")));
        QStringList invisible;
        for (const FontLayoutEntry& entry : codes()) {
            if (isBlank(entry.symbol))
                continue;
            const QString text = QStringLiteral("o") + entry.boxChar + QLatin1Char(' ');
            if (inkPixels(boxImage(ipaName, text)) <= letter + 3)
                invisible << QString::number(entry.code);
        }
        QVERIFY2(invisible.isEmpty(), qPrintable(invisible.join(QLatin1Char(' '))));
    }

    void tieBarJoinsTheLettersBothSides_data() { addRowPerFont(); }

    void tieBarJoinsTheLettersBothSides() {
        QFETCH(QString, ipaName);
        const QImage first = boxImage(ipaName, QStringLiteral("k"));
        const QImage letters = boxImage(ipaName, QStringLiteral("kp"));
        const QImage tied =
            boxImage(ipaName, QStringLiteral("k") + kTieBarBoxChar + QStringLiteral("p"));
        const auto [firstStart, firstEnd] = inkColumns(first);
        // The second letter's columns are the ink that "kp" adds to "k"; the bar's columns are the
        // ink the tie bar adds to "kp".
        const auto [secondStart, secondEnd] = addedInkColumns(letters, first);
        const auto [barStart, barEnd] = addedInkColumns(tied, letters);
        QVERIFY(barEnd > barStart);
        // The bar must run from no further right than the middle of the first letter's ink to no
        // further left than the middle of the second's.
        QVERIFY2(barStart <= (firstStart + firstEnd) / 2 && barEnd >= (secondStart + secondEnd) / 2,
                 qPrintable(QStringLiteral("bar at %1..%2, letters at %3..%4 and %5..%6")
                                .arg(barStart)
                                .arg(barEnd)
                                .arg(firstStart)
                                .arg(firstEnd)
                                .arg(secondStart)
                                .arg(secondEnd)));
    }
};

// A full QApplication is needed, because the box tests create and grab widgets.
QTEST_MAIN(TestIpaFonts)
#include "tst_ipa_fonts.moc"
