#pragma once

#include <QLabel>

namespace skribal {

// A label whose text separates its lines with a carriage return alone, as the program's
// texts do. text() keeps the carriage returns exactly as set; on screen each one, alone
// or followed by a line feed, starts a new line, and longer lines wrap at blanks to the
// label's width. The text is always plain text.
class CrLabel : public QLabel {
    Q_OBJECT
public:
    explicit CrLabel(QWidget* parent = nullptr);
    explicit CrLabel(const QString& text, QWidget* parent = nullptr);

    // The text as drawn: each line break as a line feed.
    static QString shownText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int drawFlags() const;
    QMargins textMargins() const;
    QRect textRect() const;
    QSize textSize(int width, int flags) const;
};

} // namespace skribal
