#pragma once

#include "symbols_key/key_window.h"

namespace skribal {

// The large key window: the key chart at its large size on a white backdrop, the hint
// beside it, and the magnify button that swaps it for the small key window.
class PhonSymLarge : public KeyWindow {
    Q_OBJECT
public:
    PhonSymLarge();

    void magnify_Click();

private:
    QLabel* Picture1;
    QPushButton* magnify;
    QLabel* Label1;
};

} // namespace skribal
