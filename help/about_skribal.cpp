#include "help/about_skribal.h"

#include "app/form_registry.h"
#include "help/help_texts.h"
#include "help/window_font.h"
#include "platform/cr_label.h"
#include "resources/about_pictures.h"
#include "resources/pictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace skribal {
namespace {

// A picture box: the picture at its own size from the top left corner, inside the border
// if there is one. It can take the focus, as the window's tab order wants.
QLabel* pictureBox(const char* name, const QPixmap& picture, QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setPixmap(picture);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

} // namespace

AboutSkribal::AboutSkribal() {
    // A dialog window with no owner: X11 window managers keep it transient for the
    // program and off the taskbar. Only the close box in its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    keepFromMinimising();
    setWindowTitle(QStringLiteral("About Skribal"));
    setWindowIcon(pencilIcon());
    setFont(helpWindowFont());
    QWidget* area = client();

    Picture3 = pictureBox("Picture3", aboutBanner(), area);
    Picture3->setGeometry(8, 5, 247, 41);

    Picture1 = pictureBox("Picture1", aboutPicture(), area);
    Picture1->setGeometry(8, 40, 89, 73);
    Picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);

    CmdOK = new QPushButton(QStringLiteral("OK"), area);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setGeometry(200, 264, 60, 23);
    CmdOK->setDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, &AboutSkribal::CmdOK_Click);

    Label1 = new CrLabel(QStringLiteral("Label1"), area);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 136, 241, 153);

    Label3 = new QLabel(aboutAuthor(), area);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(8, 112, 89, 25);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setWordWrap(true);

    // The button overlaps the corner of the text's label; it stays clickable on top.
    CmdOK->raise();
    setTabOrder(CmdOK, Picture1);
    setTabOrder(Picture1, Picture3);
    CmdOK->setFocus();

    setClientSize(271, 291);
    setFixedSize(size());
    centreOnScreen();
}

void AboutSkribal::form_load() {
    Label1->setText(aboutText());
}

void AboutSkribal::CmdOK_Click() {
    forms::unload(this);
}

void AboutSkribal::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (plain) {
            CmdOK->click();
            return;
        }
        break;
    default:
        break;
    }
    Form::keyPressEvent(event);
}

} // namespace skribal
