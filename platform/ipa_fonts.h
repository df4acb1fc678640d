#pragma once

#include <QString>

namespace skribal {

// Makes the three IPA font names resolve, where no real font of that name is installed,
// to the program's own stand-in fonts: registers the stand-ins embedded in the program
// and makes each one the substitute of its IPA font name. Safe to call more than once.
void registerIpaFonts();

// The family of the stand-in font for an IPA font name; empty for any other name, or if
// the stand-in could not be registered.
QString ipaFontStandIn(const QString& ipaFontName);

} // namespace skribal
