#include "symbols_key/key_chart.h"

#include "symbols_key/key_chart_rows.h"

#include "common/phonetic_fonts.h"
#include "platform/ipa_fonts.h"
#include "platform/latin1.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace skribal {
namespace {

const QColor kKeyColour(255, 0, 255);
const QColor kSymbolColour(0, 255, 0);
const QColor kNameColour(255, 255, 0);
const QColor kExtraKeyColour(128, 128, 255);
const QColor kExtraSymbolColour(128, 255, 255);

// Where the lines of one size of the chart lie. A line at -1 lies outside the picture: the
// large chart has no line along its top and left edges.
struct Grid {
    QSize size;
    // The five columns: key, symbol, diacritic key, sample, name.
    std::array<int, 6> columnLines;
    // In the rows of extra pairs the name column holds a key and a symbol cell as wide as
    // the third and fourth columns.
    std::array<int, 2> extraLines;
    int topLine;
    int bottomLine;
    // The large chart's right edge is a white column, not a line.
    bool rightEdgeLine;
    int keyPixels;
    int symbolPixels;
    int nameMargin;
};

const Grid kSmallGrid{{229, 468}, {0, 25, 52, 94, 124, 228}, {166, 196}, 0, 467, true, 12, 15, 3};
const Grid kLargeGrid{{294, 667}, {-1, 25, 61, 118, 158, 293}, {215, 255}, -1, 666, false, 16, 20,
                      4};

// The line under row `row` (1-based); row 0 gives the line along the top.
int rowLine(const Grid& grid, int row, int rowCount) {
    const double span = grid.bottomLine - grid.topLine;
    return grid.topLine + static_cast<int>(std::lround(span * row / rowCount));
}

// How a cell sets its text. Keys and names stand on their capital height, symbols and
// samples on their x-height, so that the texts of a row share a baseline whatever marks
// stand above or below them.
struct TextStyle {
    QFont font;
    bool onXHeight = false;
    bool centred = true;
    int margin = 0;
};

TextStyle keyStyle(const Grid& grid) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(grid.keyPixels);
    // Bold, so that the small marks among the keys (` ' . , :) stand out.
    font.setBold(true);
    return {font, false, true, 0};
}

TextStyle nameStyle(const Grid& grid) {
    TextStyle style = keyStyle(grid);
    style.font.setBold(false);
    style.centred = false;
    style.margin = grid.nameMargin;
    return style;
}

// Symbols and samples are set in the program's own stand-in for the design font, so the
// chart shows the glyphs the transcription box shows, whatever fonts the machine has. The
// cells hold the codes that typing the keys leaves in the box.
TextStyle symbolStyle(const Grid& grid) {
    registerIpaFonts();
    QFont font(ipaFontStandIn(latin1(kDesignFontName)));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(grid.symbolPixels);
    return {font, true, true, 0};
}

QString typedSymbol(const KeyPair& pair) {
    return typedText(std::string(1, pair.key));
}

// Fills the cell between the lines left..right and top..bottom and sets the text in it.
void drawCell(QPainter& painter, const QRect& lines, const QColor& colour, const QString& text = {},
              const TextStyle& style = {}) {
    const QRect cell = lines.adjusted(1, 1, -1, -1);
    painter.fillRect(cell, colour);
    if (text.isEmpty())
        return;
    painter.save();
    painter.setClipRect(cell);
    painter.setFont(style.font);
    const QFontMetricsF metrics(style.font);
    const qreal middle = style.onXHeight ? metrics.xHeight() : metrics.capHeight();
    qreal baseline = std::round((cell.top() + cell.bottom() + 1 + middle) / 2);
    // A text whose ink the cell's top edge would cut (the tie bar over a diphthong in the
    // small chart) moves down until the ink clears that edge by a pixel, as far as the
    // cell's bottom allows.
    QPainterPath outline;
    outline.addText(0, 0, style.font, text);
    const QRectF ink = outline.boundingRect().translated(0, baseline);
    if (ink.top() < cell.top()) {
        const qreal room = std::max(0.0, std::floor(cell.bottom() + 1 - ink.bottom()));
        baseline += std::min(std::ceil(cell.top() + 1 - ink.top()), room);
    }
    qreal left = cell.left() + style.margin;
    if (style.centred)
        left = std::round((cell.left() + cell.right() + 1 - metrics.horizontalAdvance(text)) / 2);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(left, baseline), text);
    painter.restore();
}

} // namespace

QImage keyChart(KeyChartSize size) {
    const Grid& grid = size == KeyChartSize::Small ? kSmallGrid : kLargeGrid;
    const std::vector<KeyChartRow>& rows = keyChartRows();
    const int rowCount = static_cast<int>(rows.size());
    const TextStyle keys = keyStyle(grid);
    const TextStyle names = nameStyle(grid);
    const TextStyle symbols = symbolStyle(grid);
    const auto& x = grid.columnLines;
    // The edges of the cells in a row of extra pairs: key, symbol, key, symbol, the rest.
    const std::array<int, 6> extraX = {x[2], x[3], x[4], grid.extraLines[0], grid.extraLines[1],
                                       x[5]};

    QImage chart(grid.size, QImage::Format_RGB32);
    chart.fill(Qt::white);
    QPainter painter(&chart);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int index = 0; index < rowCount; ++index) {
        const KeyChartRow& row = rows[index];
        const int top = rowLine(grid, index, rowCount);
        const int bottom = rowLine(grid, index + 1, rowCount);
        auto between = [top, bottom](int left, int right) {
            return QRect(QPoint(left, top), QPoint(right, bottom));
        };
        drawCell(painter, between(x[0], x[1]), kKeyColour, keyLabel(row.pair.key), keys);
        drawCell(painter, between(x[1], x[2]), kSymbolColour, typedSymbol(row.pair), symbols);
        if (row.diacritic) {
            const KeyDiacritic& diacritic = *row.diacritic;
            drawCell(painter, between(x[2], x[3]), kKeyColour, keyLabel(diacritic.key), keys);
            drawCell(painter, between(x[3], x[4]), kSymbolColour, typedText(sampleKeys(diacritic)),
                     symbols);
            drawCell(painter, between(x[4], x[5]), kNameColour, diacritic.name, names);
            continue;
        }
        for (std::size_t pair = 0; pair < 2; ++pair) {
            const std::size_t edge = pair * 2;
            const bool shown = pair < row.extraPairs.size();
            drawCell(painter, between(extraX[edge], extraX[edge + 1]), kExtraKeyColour,
                     shown ? keyLabel(row.extraPairs[pair].key) : QString(), keys);
            drawCell(painter, between(extraX[edge + 1], extraX[edge + 2]), kExtraSymbolColour,
                     shown ? typedSymbol(row.extraPairs[pair]) : QString(), symbols);
        }
        drawCell(painter, between(extraX[4], extraX[5]), kNameColour);
        painter.setPen(Qt::black);
        for (int line : grid.extraLines)
            painter.drawLine(line, top, line, bottom);
    }

    painter.setPen(Qt::black);
    const int top = rowLine(grid, 0, rowCount);
    const int bottom = rowLine(grid, rowCount, rowCount);
    const int right = grid.rightEdgeLine ? x[5] : x[5] - 1;
    for (int index = 0; index <= rowCount; ++index) {
        const int y = rowLine(grid, index, rowCount);
        painter.drawLine(0, y, right, y);
    }
    for (int line : x)
        if (line <= right)
            painter.drawLine(line, top, line, bottom);
    return chart;
}

} // namespace skribal
