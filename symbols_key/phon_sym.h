#pragma once

#include "symbols_key/key_window.h"

namespace skribal {

// The small key window: the key chart at its small size, the hint beside it, and the
// magnify button that swaps it for the large key window.
class PhonSym : public KeyWindow {
    Q_OBJECT
public:
    PhonSym();

    void magnify_Click();

private:
    QPushButton* magnify;
    QLabel* Picture1;
    QLabel* Label1;
};

} // namespace skribal
