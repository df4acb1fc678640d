#pragma once

#include "app/form.h"

class QPushButton;

namespace skribal {

class CrLabel;

// The help window: the help text in one label and an OK button that closes the window.
// Sizable, but nothing moves with its size.
class Instructions : public Form {
    Q_OBJECT
public:
    Instructions();

    void form_load() override;
    void CmdOK_Click();

private:
    QPushButton* CmdOK;
    CrLabel* Label1;
};

} // namespace skribal
