#include "app/app_style.h"
#include "app/form_registry.h"
#include "platform/ipa_fonts.h"
#include "resources/pictures.h"
#include "transcription/data_entry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    skribal::useStyleWithoutImagePlugins();
    QApplication::setApplicationName(QStringLiteral("Skribal"));
    QApplication::setApplicationVersion(QStringLiteral(SKRIBAL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(SKRIBAL_APP_ID));
    QApplication::setWindowIcon(skribal::pencilIcon());
    // The program ends when its last form is unloaded, not when its last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    skribal::forms::setOnLastFormUnloaded([] { QCoreApplication::quit(); });
    // When the desktop session ends the program, the main window still closes as usual,
    // taking the key windows with it.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [] { skribal::forms::Unload<skribal::DataEntry>(); });
    skribal::registerIpaFonts();

    skribal::forms::Show<skribal::DataEntry>();
    return QApplication::exec();
}
