#pragma once

#include <QString>

#include <string_view>

namespace skribal {

// The program's fixed texts are plain C++ strings of Latin-1 characters.
inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace skribal
