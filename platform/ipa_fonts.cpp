#include "platform/ipa_fonts.h"
#include "platform/latin1.h"

#include "common/phonetic_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QtGlobal>

namespace skribal {

namespace {

// Stand-in family by IPA font name, filled as the stand-ins are registered.
QHash<QString, QString>& standIns() {
    static QHash<QString, QString> families;
    return families;
}

} // namespace

void registerIpaFonts() {
    for (const std::string_view name : kPhoneticFontNames) {
        const QString ipaName = latin1(name);
        if (standIns().contains(ipaName))
            continue;
        // The build embeds each stand-in under the name of the font it stands in for.
        const QString resource = QStringLiteral(":/ipa-fonts/%1.ttf").arg(ipaName);
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(resource));
        if (families.isEmpty()) {
            qWarning("Cannot load the stand-in font %s", qUtf8Printable(resource));
            continue;
        }
        // A substitute is only tried after the name itself, so an installed font of that
        // name still wins.
        QFont::insertSubstitution(ipaName, families.first());
        standIns().insert(ipaName, families.first());
    }
}

QString ipaFontStandIn(const QString& ipaFontName) {
    return standIns().value(ipaFontName);
}

} // namespace skribal
