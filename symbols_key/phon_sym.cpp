/*
 * Builds the small key window: a 292 by 473 client area at (10, 29), with its chart, button and
 * hint laid out, and the chart holding the first focus.
 */
#include "symbols_key/phon_sym.h"

#include "app/form_registry.h"
#include "resources/key_pictures.h"
#include "symbols_key/key_window_texts.h"
#include "symbols_key/phon_sym_large.h"
#include "transcription/data_entry.h"

#include <QLabel>
#include <QPushButton>

namespace skribal {

PhonSym::PhonSym() : KeyWindow({292, 473}, {10, 29}) {
    setWindowIcon(dottedRingIcon());

    magnify = addMagnifyButton({245, 16, 33, 25}, kIncreaseKeyTip);
    connect(magnify, &QPushButton::clicked, this, &PhonSym::magnify_Click);
    Picture1 = addChartBox({0, 0, 233, 480}, KeyChartSize::Small);
    Label1 = addHintLabel({232, 48, 62, 417}, 9, QPalette::HighlightedText);

    setTabOrder(Picture1, magnify);
    Picture1->setFocus();
}

// Shows the large window, records size 1 on the main form so that the next Symbols Key command
// picks the large one, then unloads this window.
void PhonSym::magnify_Click() {
    forms::Show<PhonSymLarge>();
    forms::instance<DataEntry>().keysize = 1;
    forms::Unload<PhonSym>();
}

} // namespace skribal
