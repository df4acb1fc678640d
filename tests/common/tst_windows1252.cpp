#include "common/windows1252.h"
#include "support/ipa_font_layout.h"

#include <QTest>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <optional>

using namespace skribal;

namespace {

// The five codes Windows-1252 leaves undefined; the program stands each for the control
// character of the same number, as Windows does.
constexpr std::array<std::uint8_t, 5> kUndefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool undefinedCode(int code) {
    return std::find(kUndefined.begin(), kUndefined.end(), code) != kUndefined.end();
}

// The C library's own Windows-1252 converter: what the code page gives a code, or nothing
// where it has no character for it.
class SystemWindows1252 {
public:
    SystemWindows1252() : converter_(iconv_open("UTF-32LE", "CP1252")) {}
    ~SystemWindows1252() {
        if (valid())
            iconv_close(converter_);
    }
    SystemWindows1252(const SystemWindows1252&) = delete;
    SystemWindows1252& operator=(const SystemWindows1252&) = delete;

    bool valid() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<char32_t> decode(std::uint8_t code) {
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        char in = static_cast<char>(code);
        std::array<unsigned char, 8> out{};
        char* inPtr = &in;
        auto* outPtr = reinterpret_cast<char*>(out.data());
        std::size_t inLeft = 1;
        std::size_t outLeft = out.size();
        if (iconv(converter_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            outLeft != out.size() - 4)
            return std::nullopt;
        return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }

private:
    iconv_t converter_;
};

} // namespace

class TestWindows1252 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCode_asTheSystemConverterHasIt();
    void everyCode_asTheFontLayoutHasIt();
    void charactersWithoutACode_data();
    void charactersWithoutACode();
};

// Checked against a converter of its own, not against the table itself: two characters
// swapped in the table still convert back and forth, but no longer as the code page does.
void TestWindows1252::everyCode_asTheSystemConverterHasIt() {
    SystemWindows1252 system;
    QVERIFY2(system.valid(), "the C library has no CP1252 converter");
    int undefined = 0;
    for (int code = 0; code <= 255; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const std::optional<char32_t> expected = system.decode(byte);
        const char32_t ours = unicodeFromWindows1252(byte);
        if (!expected) {
            QVERIFY2(undefinedCode(code), qPrintable(QString::number(code)));
            QCOMPARE(ours, char32_t(code));
            ++undefined;
        } else {
            QVERIFY2(ours == *expected,
                     qPrintable(QStringLiteral("code %1: U+%2, not U+%3")
                                    .arg(code)
                                    .arg(uint(ours), 4, 16, QLatin1Char('0'))
                                    .arg(uint(*expected), 4, 16, QLatin1Char('0'))));
        }
        QCOMPARE(windows1252FromUnicode(ours), std::optional<std::uint8_t>(byte));
    }
    QCOMPARE(undefined, int(kUndefined.size()));
}

// The published font layout names, for each code the fonts draw, the character a text box
// holds for it.
void TestWindows1252::everyCode_asTheFontLayoutHasIt() {
    const auto layout = test::loadIpaFontLayout();
    QVERIFY(layout.size() > 200);
    for (const test::FontLayoutEntry& entry : layout) {
        const char16_t ours = unicodeFromWindows1252(static_cast<std::uint8_t>(entry.code));
        QVERIFY2(QChar(ours) == entry.boxChar, qPrintable(QString::number(entry.code)));
    }
}

void TestWindows1252::charactersWithoutACode_data() {
    QTest::addColumn<uint>("character");
    QTest::newRow("a macron") << 0x0101u;
    QTest::newRow("Greek alpha") << 0x03B1u;
    QTest::newRow("figure dash, beside the en dash") << 0x2012u;
    QTest::newRow("replacement character") << 0xFFFDu;
    QTest::newRow("an emoji") << 0x1F600u;
    QTest::newRow("past the last code point") << 0x110000u;
}

void TestWindows1252::charactersWithoutACode() {
    QFETCH(uint, character);
    QCOMPARE(windows1252FromUnicode(char32_t(character)), std::nullopt);
}

QTEST_APPLESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
