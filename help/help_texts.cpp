/*
 * Builds the help and About texts as lists of lines, then joins each list with the carriage-return
 * separator that the labels showing them expect; helpText and aboutText are the joined forms of
 * helpLines and aboutLines.
 */
#include "help/help_texts.h"

namespace skribal {

QString joinLabelLines(const QStringList& lines) {
    // join puts the separator only between elements, so n lines give n−1 carriage returns and none
    // at the end; an empty list gives an empty string.
    return lines.join(kLabelLineBreak);
}

QStringList helpLines() {
    // The blanks at the ends of some lines are part of the text.
    return {
        QStringLiteral("o  Type your phonetic transcription in the text box."),
        QString(),
        QStringLiteral("o  If you don't know the keystroke to enter a"),
        QStringLiteral("     particular phoneme or diacritic, click on"),
        QStringLiteral("     Symbols Key. "),
        QString(),
        QStringLiteral("o  To increase or decrease the size of the "),
        QStringLiteral("     phonetic font, click on the buttons at the top"),
        QStringLiteral("     of the window.  To change the display font"),
        QStringLiteral("     click on the pull-down font menu."),
        QString(),
        QStringLiteral("o  To transfer your phonetic text to a document"),
        QStringLiteral("     in another application, click Copy to Clipboard,"),
        QStringLiteral("     then open your other application, position the"),
        QStringLiteral("     cursor, and click Paste.  Select your phonetic"),
        QStringLiteral("     text, then change the font to SIL DoulosIPA, "),
        QStringLiteral("     SIL ManuscriptIPA, or SIL SophiaIPA."),
    };
}

QString helpText() {
    return joinLabelLines(helpLines());
}

// Short enough to stand on one line under the About picture.
QString aboutAuthor() {
    return QStringLiteral("Skribal team");
}

QStringList aboutLines() {
    // The address lines stand indented under their heading.
    const QString indent = QStringLiteral("     ");
    // aboutAuthor is called again here, so the name under the About picture and the name in these
    // lines come from one function.
    return {
        QStringLiteral("Copyright (c) 2024 ") + aboutAuthor(),
        QStringLiteral("All rights reserved. Distributed free of charge."),
        QStringLiteral("Web site: www.example.org/skribal"),
        QString(),
        QStringLiteral("Send correspondence regarding the program to:"),
        indent + aboutAuthor() + QStringLiteral(", maintainers"),
        indent + QStringLiteral("Institution name"),
        indent + QStringLiteral("Department name"),
        indent + QStringLiteral("P.O. Box 0000"),
        indent + QStringLiteral("City, State 00000"),
        indent + QStringLiteral("E-mail: skribal@example.org"),
    };
}

QString aboutText() {
    // Once joined, the one empty line in the About text leaves two carriage returns between the
    // third line and the correspondence heading.
    return joinLabelLines(aboutLines());
}

} // namespace skribal
