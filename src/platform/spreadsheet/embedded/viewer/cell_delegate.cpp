#include "platform/spreadsheet/embedded/viewer/cell_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTableView>

#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"

namespace embedded::viewer {
namespace {

using spreadsheet::BorderEdge;

const QColor kGridLine(0xD4, 0xD4, 0xD4);
const QColor kSelectionTint(0x21, 0x73, 0x46, 0x38);
const QColor kCurrentCellFrame(0x21, 0x73, 0x46);
constexpr int kTextMargin = 3;
constexpr int kIndentStep = 9;
// How far to the left a text that runs on into an empty cell is looked for.
constexpr int kSpillReach = 30;

// Every line lies inside the cell's own rectangle: a cell is painted over its whole area, so anything drawn
// outside it would be covered by the neighbour painted next. The model leaves out an edge the neighbour
// draws already.
void drawBorders(QPainter& painter, const QRect& rect, const std::array<BorderLine, 4>& lines) {
    for (std::size_t which = 0; which < lines.size(); ++which) {
        const BorderLine& line = lines[which];
        if (line.width == 0)
            continue;
        QRect band;
        switch (static_cast<BorderEdge>(which)) {
            case BorderEdge::Left:
                band = QRect(rect.left(), rect.top(), line.width, rect.height());
                break;
            case BorderEdge::Right:
                band = QRect(rect.right() - line.width + 1, rect.top(), line.width, rect.height());
                break;
            case BorderEdge::Top:
                band = QRect(rect.left(), rect.top(), rect.width(), line.width);
                break;
            case BorderEdge::Bottom:
                band = QRect(rect.left(), rect.bottom() - line.width + 1, rect.width(), line.width);
                break;
        }
        painter.fillRect(band, line.colour);
    }
}

void drawText(QPainter& painter, const QRect& clip, const QRect& textRect, const CellLook& look,
              Qt::Alignment alignment, const QString& text) {
    painter.save();
    painter.setClipRect(clip);
    painter.setFont(look.font);
    painter.setPen(look.textColour);
    // The clip is the cell's; a text wider than its rectangle runs on to the cell's edge (and, from there,
    // over empty neighbours) instead of stopping short at the margin.
    const int flags = static_cast<int>(alignment) | Qt::TextDontClip | (look.wrapText ? Qt::TextWordWrap : 0);
    painter.drawText(textRect, flags, text);
    painter.restore();
}

// The part of a text to the left that runs on into this empty cell, as the spreadsheet lets a text run
// over empty neighbours. Each empty cell draws its own part, so the neighbours painted later keep theirs.
void drawSpilledText(QPainter& painter, const QRect& rect, const QTableView& view,
                     const SheetTableModel& model, int row, int column) {
    for (int left = column - 1; left >= std::max(1, column - kSpillReach); --left) {
        if (view.isColumnHidden(left - 1))
            continue;
        const QString text = model.text(row, left);
        if (text.isEmpty()) {
            if (model.inMergedArea(row, left))
                return;
            continue;
        }
        if (!model.spillsRight(row, left))
            return;
        const CellLook& look = model.look(row, left);
        QRect textRect = view.visualRect(model.index(row - 1, left - 1))
                             .adjusted(kTextMargin + look.indent * kIndentStep, 1, 0, -1);
        textRect.setRight(rect.right());
        const Qt::Alignment vertical = model.alignment(row, left) & Qt::AlignVertical_Mask;
        drawText(painter, rect, textRect, look, Qt::AlignLeft | vertical, text);
        return;
    }
}

}  // namespace

QString textThatFits(const QString& text, bool isNumber, const QFont& font, int width) {
    if (!isNumber)
        return text;
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return QString(std::max(1, width / std::max(1, metrics.horizontalAdvance(QLatin1Char('#')))),
                   QLatin1Char('#'));
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const auto* model = qobject_cast<const SheetTableModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    const CellLook& look = model->look(row, column);
    const QRect rect = option.rect;
    painter->save();

    if (look.fill.style() == Qt::NoBrush) {
        painter->fillRect(rect, Qt::white);
        if (gridLines_ && model->viewSettings().showGridLines) {
            painter->setPen(kGridLine);
            painter->drawLine(rect.topRight(), rect.bottomRight());
            painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        }
    } else {
        painter->fillRect(rect,
                          look.patternBackground.isValid() ? look.patternBackground : QColor(Qt::white));
        painter->fillRect(rect, look.fill);
    }

    const QString text = model->text(row, column);
    if (!text.isEmpty()) {
        QRect textRect = rect.adjusted(kTextMargin, 1, -kTextMargin, -1);
        const Qt::Alignment alignment = model->alignment(row, column);
        const int indent = look.indent * kIndentStep;
        if (alignment & Qt::AlignRight)
            textRect.setRight(textRect.right() - indent);
        else
            textRect.setLeft(textRect.left() + indent);
        drawText(*painter, rect, textRect, look, alignment,
                 look.wrapText
                     ? text
                     : textThatFits(text, model->holdsNumber(row, column), look.font, textRect.width()));
    } else if (const auto* view = qobject_cast<const QTableView*>(option.widget);
               view && !model->inMergedArea(row, column)) {
        drawSpilledText(*painter, rect, *view, *model, row, column);
    }

    drawBorders(*painter, rect, model->borders(row, column));

    if (option.state & QStyle::State_Selected)
        painter->fillRect(rect, kSelectionTint);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(kCurrentCellFrame, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

}  // namespace embedded::viewer
