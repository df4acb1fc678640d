/*
 * Builds the large key window: a 403 by 681 client area at (3, 22), in the Midlight colour, with a
 * white backdrop under the chart. Its button swaps back to the small window.
 */
#include "symbols_key/phon_sym_large.h"

#include "app/form_registry.h"
#include "symbols_key/key_window_texts.h"
#include "symbols_key/phon_sym.h"
#include "transcription/data_entry.h"

#include <QLabel>
#include <QPushButton>

namespace skribal {

PhonSymLarge::PhonSymLarge() : KeyWindow({403, 681}, {3, 22}) {
    // The form's colour shows below the white backdrop, which reaches down to 667 px.
    client()->setAutoFillBackground(true);
    client()->setBackgroundRole(QPalette::Midlight);
    auto* backdrop = new QWidget(client());
    backdrop->setGeometry(0, 0, 586, 667);
    backdrop->setAutoFillBackground(true);
    backdrop->setBackgroundRole(QPalette::Window);
    // The backdrop works on its own copy of the palette, so only its Window colour turns white and
    // the form keeps Midlight.
    QPalette white = backdrop->palette();
    white.setColor(QPalette::Window, Qt::white);
    backdrop->setPalette(white);

    Picture1 = addChartBox({0, 0, 305, 729}, KeyChartSize::Large);
    magnify = addMagnifyButton({344, 16, 33, 25}, kReduceKeyTip);
    connect(magnify, &QPushButton::clicked, this, &PhonSymLarge::magnify_Click);
    Label1 = addHintLabel({304, 56, 96, 617}, 11.25, QPalette::Midlight);

    // Unlike the small window, the magnify button comes first in the tab order and takes the first
    // focus.
    setTabOrder(magnify, Picture1);
    magnify->setFocus();
}

// Shows the small window, records size 0 so that the command reopens the small one, then unloads
// this window.
void PhonSymLarge::magnify_Click() {
    forms::Show<PhonSym>();
    forms::instance<DataEntry>().keysize = 0;
    forms::Unload<PhonSymLarge>();
}

} // namespace skribal
