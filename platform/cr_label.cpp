/*
 * A plain-text label that breaks lines at lone carriage returns and at CR LF pairs; sizing,
 * minimum width, height-for-width and painting all read the text through shownText and share
 * drawFlags and textMargins, so the measured layout matches the drawn one.
 */
#include "platform/cr_label.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace skribal {

CrLabel::CrLabel(QWidget* parent) : CrLabel(QString(), parent) {}

CrLabel::CrLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(text);
}

QString CrLabel::shownText(const QString& text) {
    QString shown = text;
    // CR LF goes first so the pair becomes one line feed; doing lone CRs first would turn "a\r\nb"
    // into a blank line between a and b.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    return shown;
}

int CrLabel::drawFlags() const {
    // visualAlignment swaps left and right under a right-to-left layout, so the flags match the
    // side the text is drawn on.
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

QMargins CrLabel::textMargins() const {
    const int m = margin();
    return contentsMargins() + QMargins(m, m, m, m);
}

QRect CrLabel::textRect() const {
    return rect().marginsRemoved(textMargins());
}

// The size the text takes when laid out `width` pixels wide (unbounded for a negative
// width), with the label's frame and margins around it.
QSize CrLabel::textSize(int width, int flags) const {
    const QMargins around = textMargins();
    // A quarter of int's maximum stands for unbounded, leaving room to add the margins without
    // overflow.
    const int big = std::numeric_limits<int>::max() / 4;
    // With left and right margins of 4, a width of 100 lays the text out 92 wide; the floor of 1
    // keeps a too-narrow width above zero.
    const int inner = width < 0 ? big : std::max(1, width - around.left() - around.right());
    const QRect bounds =
        fontMetrics().boundingRect(QRect(0, 0, inner, big), flags, shownText(text()));
    return bounds.size().grownBy(around);
}

QSize CrLabel::sizeHint() const {
    // Without wrapping, the hint is as wide as the longest line.
    return textSize(-1, drawFlags() & ~Qt::TextWordWrap);
}

QSize CrLabel::minimumSizeHint() const {
    if (!wordWrap())
        return sizeHint();
    // Wrapped, the label needs at least the width of its widest word.
    int widest = 0;
    const QString shown = shownText(text());
    for (const QString& word :
         shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    const QMargins around = textMargins();
    const int width = widest + around.left() + around.right();
    return {width, heightForWidth(width)};
}

bool CrLabel::hasHeightForWidth() const {
    return wordWrap();
}

int CrLabel::heightForWidth(int width) const {
    return textSize(width, drawFlags()).height();
}

void CrLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), drawFlags(), palette(), isEnabled(),
                          shownText(text()), foregroundRole());
}

} // namespace skribal
