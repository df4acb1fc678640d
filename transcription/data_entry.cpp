#include "transcription/data_entry.h"

#include "app/form_registry.h"
#include "common/phonetic_fonts.h"
#include "common/windows1252.h"
#include "help/about_skribal.h"
#include "help/instructions.h"
#include "platform/keystroke_sender.h"
#include "platform/latin1.h"
#include "resources/pictures.h"
#include "symbols_key/phon_sym.h"
#include "symbols_key/phon_sym_large.h"
#include "transcription/font_size_rules.h"
#include "transcription/indicator_dot.h"
#include "transcription/keystroke_translation.h"
#include "transcription/transcription_box.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>

namespace skribal {
namespace {

// The box's font: a single IPA font for the whole text. Characters are never drawn from
// another font, so each code shows the glyph the IPA font holds for it.
QFont phoneticFont(std::string_view family, float pointSize) {
    QFont font(latin1(family));
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The box's text as it is. toPlainText() would turn U+00A0 (code 160, a symbol of the
// fonts) into a blank; the raw text keeps every character, with the paragraph separators
// between lines made line feeds.
QString boxText(const QPlainTextEdit& box) {
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The transcription as plain text, each code as its Windows-1252 character, and the same
// text encoded in Windows-1252 for programs that take it in that code page. A character
// that has no code there (pasted from elsewhere) stands as one '?' in that form, as
// Windows writes it; the plain text keeps it, and the rest of the text is unchanged.
QMimeData* transcriptionMimeData(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    QByteArray codes;
    codes.reserve(text.size());
    for (const char32_t ch : text.toUcs4()) {
        // A line break the user typed with Enter stands as CR LF, as in a Windows text box.
        if (ch == U'\n')
            codes.append('\r');
        codes.append(static_cast<char>(windows1252FromUnicode(ch).value_or('?')));
    }
    data->setData(QStringLiteral("text/plain;charset=windows-1252"), codes);
    return data;
}

// The font list's and the caption's face; where MS Sans Serif is missing, a plain sans
// serif of similar width stands in.
QFont dialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

DataEntry::DataEntry() {
    setWindowTitle(QStringLiteral("Skribal"));
    setWindowIcon(pencilIcon());
    buildMenuBar();
    buildControls();
    client()->installEventFilter(this);
    setClientSize(392, 354);
    centreOnScreen();
}

void DataEntry::buildControls() {
    QWidget* area = client();
    area->setAutoFillBackground(true);
    area->setBackgroundRole(QPalette::Window);

    PhoneticFont = new QComboBox(area);
    PhoneticFont->setObjectName(QStringLiteral("PhoneticFont"));
    PhoneticFont->setGeometry(72, 13, 129, 21);
    PhoneticFont->setEditable(false);
    PhoneticFont->setFont(dialogFont());
    connect(PhoneticFont, &QComboBox::activated, this, &DataEntry::PhoneticFont_Click);

    decrease = new QPushButton(area);
    decrease->setObjectName(QStringLiteral("decrease"));
    decrease->setGeometry(40, 8, 26, 26);
    decrease->setIcon(decreaseGlyph());
    decrease->setIconSize(decreaseGlyph().size());
    decrease->setToolTip(QStringLiteral("decrease font size"));
    connect(decrease, &QPushButton::clicked, this, &DataEntry::decrease_Click);

    increase = new QPushButton(area);
    increase->setObjectName(QStringLiteral("increase"));
    increase->setGeometry(8, 8, 26, 26);
    increase->setIcon(increaseGlyph());
    increase->setIconSize(increaseGlyph().size());
    increase->setToolTip(QStringLiteral("increase font size"));
    connect(increase, &QPushButton::clicked, this, &DataEntry::increase_Click);

    Target = new TranscriptionBox(area);
    Target->setObjectName(QStringLiteral("Target"));
    Target->setGeometry(8, 40, 377, 305);
    Target->setFont(phoneticFont(kDesignFontName, kDesignFontSize));
    Target->setKeyPressHandler([this](std::int16_t& keyAscii) { Target_KeyPress(keyAscii); });

    Label2 = new QLabel(QStringLiteral("type phonetic transcription in the box below"), area);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(232, 8, 129, 33);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setWordWrap(true);
    Label2->setFont(dialogFont());
    // The desktop's colour for grey text, following its colour scheme.
    Label2->setForegroundRole(QPalette::PlaceholderText);

    Shape1 = new IndicatorDot(area);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(144, 0, 73, 9);
    Shape1->hide();
    Shape1->raise();

    // Tab moves the focus nowhere: it is typed into the box like any character. The size
    // buttons leave the focus where it was, so typing goes on in the box.
    Target->setFocusPolicy(Qt::ClickFocus);
    PhoneticFont->setFocusPolicy(Qt::ClickFocus);
    increase->setFocusPolicy(Qt::NoFocus);
    decrease->setFocusPolicy(Qt::NoFocus);
    Target->setFocus();
}

void DataEntry::buildMenuBar() {
    QMenuBar* bar = menuBar();
    auto command = [this, bar](const char* name, const QString& caption, auto handler) {
        QAction* action = bar->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    command("SymbolsKey", QStringLiteral("Symbols &Key"), &DataEntry::SymbolsKey_Click);
    command("ClearText", QStringLiteral("C&lear Text"), &DataEntry::ClearText_Click);
    command("CopytoClipboard", QStringLiteral("C&opy to Clipboard"),
            &DataEntry::CopytoClipboard_Click);

    QMenu* help = bar->addMenu(QStringLiteral("H&elp"));
    help->setObjectName(QStringLiteral("Help"));
    help->menuAction()->setObjectName(QStringLiteral("Help"));
    QAction* instruct = help->addAction(QStringLiteral("I&nstructions"));
    instruct->setObjectName(QStringLiteral("Instruct"));
    connect(instruct, &QAction::triggered, this, &DataEntry::Instruct_Click);
    QAction* about = help->addAction(QStringLiteral("&About Skribal"));
    about->setObjectName(QStringLiteral("About_Skribal"));
    connect(about, &QAction::triggered, this, &DataEntry::About_Skribal_Click);

    command("Exit", QStringLiteral("E&xit"), &DataEntry::Exit_Click);
}

void DataEntry::form_load() {
    for (const auto name : kPhoneticFontNames)
        PhoneticFont->addItem(latin1(name));
    PhoneticFont->setCurrentText(latin1(kDesignFontName));
}

void DataEntry::PhoneticFont_Click() {
    QFont font = Target->font();
    font.setFamily(PhoneticFont->currentText());
    Target->setFont(font);
}

void DataEntry::Target_KeyPress(std::int16_t& KeyAscii) {
    Shape1->setVisible(false);
    const KeyTranslation translation = translateKey(KeyAscii);
    switch (translation.action) {
    case KeyAction::Insert:
        KeyAscii = translation.code;
        return;
    case KeyAction::SendSequence: {
        // An upper-case letter is typed with Shift (or Caps Lock, which a sequence treats
        // alike); the letters the sequence sends take their case from it.
        const bool shiftHeld = KeyAscii >= 'A' && KeyAscii <= 'Z';
        KeyAscii = 0;
        KeystrokeSender::send(*Target, translation.sequence, shiftHeld);
        return;
    }
    case KeyAction::Refuse: {
        QMessageBox message(QMessageBox::NoIcon, QString(), latin1(kRefusalMessage),
                            QMessageBox::Ok, this);
        message.button(QMessageBox::Ok)->setIcon(QIcon());
        refusal_ = &message;
        message.exec();
        KeyAscii = 0;
        return;
    }
    }
}

void DataEntry::increase_Click() {
    setTargetFontSize(increasedFontSize(static_cast<float>(Target->font().pointSizeF())));
}

void DataEntry::decrease_Click() {
    setTargetFontSize(decreasedFontSize(static_cast<float>(Target->font().pointSizeF())));
}

void DataEntry::setTargetFontSize(std::optional<float> size) {
    if (!size)
        return;
    QFont font = Target->font();
    font.setPointSizeF(*size);
    Target->setFont(font);
}

bool DataEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client() && event->type() == QEvent::Resize)
        Form_Resize();
    return Form::eventFilter(watched, event);
}

void DataEntry::Form_Resize() {
    if (const auto box = fittedBoxSize(ScaleWidth(), ScaleHeight()))
        Target->resize(box->width, box->height);
}

void DataEntry::CopytoClipboard_Click() {
    // Setting the clipboard replaces everything it held, whichever program put it there; a
    // clear before it would only give the clipboard up for a moment.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = boxText(*Target);
    clipboard->setMimeData(transcriptionMimeData(text));
    // The dot says the text was copied: show it only once the clipboard really holds it.
    const QMimeData* onClipboard = clipboard->mimeData();
    const bool arrived = onClipboard && onClipboard->text() == text;
    if (arrived && !text.isEmpty())
        Shape1->setVisible(true);
}

void DataEntry::ClearText_Click() {
    Target->setPlainText(QString());
    Shape1->setVisible(false);
}

void DataEntry::SymbolsKey_Click() {
    // Each test reads the window's Visible first (which loads it hidden if need be) and
    // compares keysize second; the first test that holds acts.
    const bool smallShown = forms::Visible<PhonSym>();
    if (!smallShown && keysize == 0) {
        forms::setVisible<PhonSym>(true);
        return;
    }
    const bool largeShown = forms::Visible<PhonSymLarge>();
    if (!largeShown && keysize == 1) {
        forms::setVisible<PhonSymLarge>(true);
        return;
    }
    const bool smallVisible = forms::Visible<PhonSym>();
    const bool largeVisible = forms::Visible<PhonSymLarge>();
    if (smallVisible || largeVisible) {
        forms::setVisible<PhonSym>(false);
        forms::setVisible<PhonSymLarge>(false);
    }
}

void DataEntry::Instruct_Click() {
    forms::Show<Instructions>();
}

void DataEntry::About_Skribal_Click() {
    forms::Show<AboutSkribal>();
}

void DataEntry::Exit_Click() {
    forms::Unload<DataEntry>();
}

// The key windows close with the main window; the help and About windows stay open.
void DataEntry::Form_QueryUnload() {
    // A refusal still waiting for OK goes first: its key press or paste then ends before
    // the window is destroyed, instead of going on in a box that is gone.
    if (refusal_)
        refusal_->reject();
    Target->dismissRefusal();
    forms::Unload<PhonSym>();
    forms::Unload<PhonSymLarge>();
}

} // namespace skribal
