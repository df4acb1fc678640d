#pragma once

#include <QString>
#include <QStringList>

// The fixed texts of the help and About windows. Their lines are separated by a carriage
// return alone, never a line feed, as the labels that show them expect.
namespace skribal {

inline constexpr QChar kLabelLineBreak = u'\r';

// The lines joined by one carriage return between each two; an empty line makes two
// carriage returns stand together.
QString joinLabelLines(const QStringList& lines);

// The seventeen lines of the help text as shown, the empty lines between paragraphs
// included.
QStringList helpLines();
QString helpText();

// The author named under the About picture and in the About text.
QString aboutAuthor();

// The eleven lines of the About text.
QStringList aboutLines();
QString aboutText();

} // namespace skribal
