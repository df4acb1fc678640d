/*
 * Builds the help window's controls at fixed pixel positions in the client area; the label stays
 * empty until form_load fills it with the help text, and OK closes the window through
 * forms::unload.
 */
#include "help/instructions.h"

#include "app/form_registry.h"
#include "help/help_texts.h"
#include "help/window_font.h"
#include "platform/cr_label.h"
#include "resources/pictures.h"

#include <QPushButton>

namespace skribal {

Instructions::Instructions() {
    setWindowTitle(QStringLiteral("Skribal Instructions"));
    setWindowIcon(pencilIcon());
    setFont(helpWindowFont());
    QWidget* area = client();

    CmdOK = new QPushButton(QStringLiteral("OK"), area);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setGeometry(176, 256, 65, 25);
    connect(CmdOK, &QPushButton::clicked, this, &Instructions::CmdOK_Click);

    Label1 = new CrLabel(QStringLiteral("Label1"), area);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 16, 249, 225);
    // With no focus, Tab never stops on the text, so the OK button is the one control here that
    // takes the focus.
    Label1->setFocusPolicy(Qt::NoFocus);

    CmdOK->setFocus();
    setClientSize(264, 289);
    centreOnScreen();
}

void Instructions::form_load() {
    Label1->setText(helpText());
}

void Instructions::CmdOK_Click() {
    forms::unload(this);
}

} // namespace skribal
