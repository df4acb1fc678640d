// The bare counterpart of the program's start-up: a QMainWindow holding a QPlainTextEdit,
// of the main window's size (as it comes out on X with the default fonts), shown at once.

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setCentralWidget(new QPlainTextEdit);
    window.resize(392, 373);
    window.show();
    return QApplication::exec();
}
