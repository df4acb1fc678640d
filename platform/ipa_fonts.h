#pragma once

namespace skribal {

// Makes the three IPA font names resolve, where no real font of that name is installed,
// to the program's own stand-in fonts.
void registerIpaFonts();

} // namespace skribal
