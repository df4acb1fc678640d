#pragma once

// The published layout of the 8-bit IPA fonts: what each code draws. The same table the
// font build reads; tests use it to check that codes and pictures agree.

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

namespace skribal::test {

struct FontLayoutEntry {
    int code = 0;
    QChar boxChar;  // the character the text box holds for the code
    QString symbol; // what the fonts draw for it
    QString chart;  // what the key chart shows for it, where that differs; else empty
    // What the key chart shows for the code.
    QString shown() const { return chart.isEmpty() ? symbol : chart; }
};

inline QString codePoints(const QString& field) {
    QString text;
    for (const QString& point : field.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const char32_t value = point.mid(2).toUInt(&ok, 16); // "U+0251"
        if (ok)
            text += QString::fromUcs4(&value, 1);
    }
    return text;
}

// The layout by code; empty if the table cannot be read.
inline QHash<int, FontLayoutEntry> loadIpaFontLayout() {
    QHash<int, FontLayoutEntry> layout;
    QFile file(QStringLiteral(SKRIBAL_FONT_LAYOUT_TSV));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return layout;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("code\t")))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 6)
            continue;
        FontLayoutEntry entry;
        entry.code = fields[0].toInt();
        entry.boxChar = codePoints(fields[1]).at(0);
        entry.symbol = codePoints(fields[2]);
        entry.chart = codePoints(fields[5]);
        layout.insert(entry.code, entry);
    }
    return layout;
}

} // namespace skribal::test
