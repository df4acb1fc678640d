// The key chart tells the truth: each key it shows, typed into the transcription box,
// inserts codes that the IPA fonts draw as the symbol or the sample beside it; those codes
// are what the chart's cells set in the IPA font.

#include "support/ipa_font_layout.h"
#include "symbols_key/key_chart_rows.h"

#include <QTest>

using namespace skribal;

class TestKeyChartRows : public QObject {
    Q_OBJECT

private:
    // The layout by the character the box holds for each code.
    QHash<QChar, test::FontLayoutEntry> layout;

    // What the IPA fonts draw for the text that typing `keys` leaves in the box, the text
    // the chart sets in its cells. Codes that draw nothing are written to `problems`.
    QString drawn(const std::string& keys, QStringList& problems) const {
        QString drawn;
        for (const QChar ch : typedText(keys)) {
            if (layout.contains(ch))
                drawn += layout.value(ch).shown();
            else
                problems << QStringLiteral("U+%1 draws nothing").arg(ch.unicode(), 4, 16);
        }
        // The fonts set the rhotic hook onto the letter before it: ɜ with it is ɝ.
        drawn.replace(QStringLiteral(u"ɜ˞"), QStringLiteral(u"ɝ"));
        return drawn;
    }

private Q_SLOTS:
    void initTestCase() {
        for (const test::FontLayoutEntry& entry : test::loadIpaFontLayout())
            layout.insert(entry.boxChar, entry);
        QVERIFY2(!layout.isEmpty(), "the IPA font layout table cannot be read");
    }

    void chartHasTwentyTwoDiacriticRowsThenThreeOfExtraPairs() {
        const std::vector<KeyChartRow>& rows = keyChartRows();
        QCOMPARE(rows.size(), std::size_t(25));
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const bool diacriticRow = index < 22;
            QCOMPARE(rows[index].diacritic.has_value(), diacriticRow);
            QCOMPARE(rows[index].extraPairs.size(), diacriticRow ? std::size_t(0) : 2);
        }
    }

    // Every key of the chart, and every diacritic's sample, typed through the translation.
    void typedKeysDrawWhatTheChartShows_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("shown");
        int number = 0;
        auto addPair = [](int row, const KeyPair& pair) {
            QTest::addRow("row %d: %s gives %s", row, qPrintable(keyLabel(pair.key)),
                          qPrintable(pair.symbol))
                << QByteArray(1, pair.key) << pair.symbol;
        };
        for (const KeyChartRow& row : keyChartRows()) {
            ++number;
            addPair(number, row.pair);
            if (row.diacritic)
                QTest::addRow("row %d: %s (%s)", number, qPrintable(keyLabel(row.diacritic->key)),
                              qPrintable(row.diacritic->name))
                    << QByteArray::fromStdString(sampleKeys(*row.diacritic))
                    << row.diacritic->sample;
            for (const KeyPair& pair : row.extraPairs)
                addPair(number, pair);
        }
    }

    void typedKeysDrawWhatTheChartShows() {
        QFETCH(QByteArray, keys);
        QFETCH(QString, shown);
        QStringList problems;
        const QString text = drawn(keys.toStdString(), problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        QCOMPARE(text, shown);
    }

    void keyCellsShowWordsForSpaceAndZero_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("space bar") << ' ' << QStringLiteral("space");
        QTest::newRow("digit zero") << '0' << QStringLiteral("zero");
        QTest::newRow("other digit") << '8' << QStringLiteral("8");
        QTest::newRow("backslash") << '\\' << QStringLiteral("\\");
        QTest::newRow("grave accent") << '`' << QStringLiteral("`");
    }

    void keyCellsShowWordsForSpaceAndZero() {
        QFETCH(char, key);
        QFETCH(QString, label);
        QCOMPARE(keyLabel(key), label);
    }
};

QTEST_GUILESS_MAIN(TestKeyChartRows)
#include "tst_key_chart_rows.moc"
