#pragma once

#include "app/form.h"

class QLabel;
class QPushButton;

namespace skribal {

class CrLabel;

// The About window: the banner, the About picture with the author's name, the About text
// and an OK button that is both the default and the cancel button. A fixed dialog
// without a taskbar entry.
class AboutSkribal : public Form {
    Q_OBJECT
public:
    AboutSkribal();

    void form_load() override;
    void CmdOK_Click();

protected:
    // Enter and Esc press OK wherever the focus is in the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Picture3;
    QLabel* Picture1;
    QPushButton* CmdOK;
    CrLabel* Label1;
    QLabel* Label3;
};

} // namespace skribal
