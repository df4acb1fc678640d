#include "platform/ipa_fonts.h"

namespace skribal {

void registerIpaFonts() {}

} // namespace skribal
