/*
 * Builds the parts that the small and the large key window share. The constructor sets the title,
 * the window flags and the client size, then freezes the window at that size and places it. Each
 * subclass then calls the `add` helpers to create its child widgets on `client()`, which becomes
 * their Qt parent. The hint's font is set up lazily on the first hint label.
 */
#include "symbols_key/key_window.h"

#include "app/form.h"
#include "platform/latin1.h"
#include "resources/key_pictures.h"
#include "symbols_key/key_window_texts.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

#include <mutex>

namespace skribal {
namespace {

// The hint's face is Arial Narrow. Where that is not installed, a narrow face of the same
// widths stands in, so that the hint still breaks into lines as it should.
QFont hintFont(qreal pointSize) {
    const QString arialNarrow = QStringLiteral("Arial Narrow");
    // The substitution is registered once per process, before any hint font is built, so every
    // later Arial Narrow lookup on a machine without it resolves to one of the narrow faces.
    static std::once_flag substituted;
    std::call_once(substituted, [&arialNarrow] {
        if (!QFontDatabase::families().contains(arialNarrow, Qt::CaseInsensitive))
            QFont::insertSubstitutions(arialNarrow, {QStringLiteral("Liberation Sans Narrow"),
                                                     QStringLiteral("Nimbus Sans Narrow")});
    });
    QFont font(arialNarrow);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

KeyWindow::KeyWindow(QSize clientSize, QPoint clientAt) {
    setWindowTitle(latin1(kKeyWindowCaption));
    // A tool window has no taskbar entry; of the title bar's buttons only the close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // `size()` only reflects the new client size once it has been set, so the fixed size must be
    // taken afterwards; it stops the user from resizing the window.
    setClientSize(clientSize.width(), clientSize.height());
    setFixedSize(size());
    keepFromMinimising();
    // Placing comes last, after the window has its final size.
    placeClientAt(clientAt.x(), clientAt.y());
}

QLabel* KeyWindow::addChartBox(const QRect& geometry, KeyChartSize size) {
    auto* box = new QLabel(client());
    box->setObjectName(QStringLiteral("Picture1"));
    box->setGeometry(geometry);
    box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // The pixmap sits in the top-left corner; any part of the box it does not cover shows the
    // Button colour set just below.
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setPixmap(QPixmap::fromImage(keyChart(size)));
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Button);
    // StrongFocus lets both Tab and a click give the box the focus.
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

QPushButton* KeyWindow::addMagnifyButton(const QRect& geometry, std::string_view toolTip) {
    auto* button = new QPushButton(client());
    button->setObjectName(QStringLiteral("magnify"));
    button->setGeometry(geometry);
    const QPixmap glyph = magnifyGlyph();
    button->setIcon(glyph);
    // Setting the icon size to the glyph's own size keeps the glyph from being scaled to the
    // style's default icon size.
    button->setIconSize(glyph.size());
    button->setToolTip(latin1(toolTip));
    return button;
}

QLabel* KeyWindow::addHintLabel(const QRect& geometry, qreal pointSize,
                                QPalette::ColorRole background) {
    auto* label = new QLabel(latin1(kKeyHintText), client());
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFont(hintFont(pointSize));
    label->setAutoFillBackground(true);
    label->setBackgroundRole(background);
    // The text takes the Shadow colour of the palette; the fill colour is the role the caller
    // passes in.
    label->setForegroundRole(QPalette::Shadow);
    return label;
}

} // namespace skribal
