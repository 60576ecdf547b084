// The voucher list and the viewer drawn offscreen at their default sizes: every Chinese caption of a
// button, label and grid header has its glyphs, fits its control without being cut, and is drawn.

#include <QGlyphRun>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextLayout>

#include "browsers/voucher_browser/windows/voucher_list_form9090.h"
#include "browsers/voucher_browser/windows/voucher_viewer_form9110.h"
#include "voucher_window_fixture.h"

namespace browsers {
namespace {

using testing::SheetLine;

// Lays the text out as one line and looks at the glyphs chosen for it. Index 0 is a font's
// missing-glyph box, so a single one means that a character cannot be shown. A text that yields no
// glyphs at all fails too, hence callers skip empty captions.
bool hasEveryGlyph(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Glyph runs exist only for laid-out lines, so without this one the result would be false for
    // every text.
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 index : run.glyphIndexes()) {
            if (index == 0)
                return false;
            ++glyphs;
        }
    }
    return glyphs > 0;
}

// Takes the top left pixel as background and looks for one that differs. An area of a single
// colour counts as not drawn. The area must lie inside the image, since its pixels are read
// without a bounds check.
bool drawsSomethingIn(const QImage& image, const QRect& area) {
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// Buttons keep a few pixels of frame on each side; labels draw to their edges.
void expectCaptionsUnclipped(QWidget& window) {
    const QImage drawn = window.grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        const QString text = button->text().trimmed();
        EXPECT_TRUE(hasEveryGlyph(text, button->font())) << button->objectName().toStdString();
        // The 8 pixels leave 4 on each side for the frame: a caption 60 pixels wide needs a button
        // of at least 68.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(text) + 8, button->width())
            << button->objectName().toStdString();
        EXPECT_LE(button->fontMetrics().height(), button->height()) << button->objectName().toStdString();
        // geometry() is relative to the parent widget, so it matches the grabbed picture for
        // controls placed directly in the window, at one image pixel per window pixel.
        EXPECT_TRUE(drawsSomethingIn(drawn, button->geometry())) << button->objectName().toStdString();
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // A label may rightly be empty, such as the warning of a balanced voucher, and
        // hasEveryGlyph would fail it.
        if (label->text().trimmed().isEmpty())
            continue;
        EXPECT_TRUE(hasEveryGlyph(label->text().trimmed(), label->font()))
            << label->objectName().toStdString();
        // The width is taken with the surrounding blanks, because a label draws them as well; only
        // the glyph test trims them.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
        EXPECT_LE(label->fontMetrics().height(), label->height()) << label->objectName().toStdString();
        EXPECT_TRUE(drawsSomethingIn(drawn, label->geometry())) << label->objectName().toStdString();
    }
    // QTableWidget derives from QTableView, so this one search reaches the viewer's grid too.
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        const QHeaderView* header = grid->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            const QString text = grid->model()->headerData(column, Qt::Horizontal).toString().trimmed();
            if (text.isEmpty())
                continue;
            EXPECT_TRUE(hasEveryGlyph(text, header->font())) << text.toStdString();
            EXPECT_LE(header->fontMetrics().horizontalAdvance(text) + 8, header->sectionSize(column))
                << text.toStdString();
        }
    }
}

// Adds nothing to the fixture but a suite name of its own for the drawing tests.
class VoucherWindowsRenderTest : public testing::VoucherWindowTest {};

TEST_F(VoucherWindowsRenderTest, TheViewerShowsItsCaptionsWhole) {
    // Debit 1,234.50 against credit 1,000.00 leaves the voucher unbalanced on purpose: the warning
    // label then has a text and is measured with the others.
    bindLines({{QDate(2023, 5, 7), u"记-12", u"报销差旅费", 6602, u"管理费用-差旅费", 1234.5, {}},
               {QDate(2023, 5, 7), u"记-12", u"报销差旅费", 1001, u"库存现金", {}, 1000}});
    // The links stay unset, which will do as long as the test clicks no button that uses them.
    Form9110 viewer(session_, {});
    viewer.showVoucher(QDate(2023, 5, 7), QStringLiteral("记-12"));
    EXPECT_EQ(viewer.Label5->text(), QStringLiteral("借贷不平，请检查！"));
    expectCaptionsUnclipped(viewer);
    // The header and the nine rows of a voucher of up to eight lines show whole, without scrolling.
    EXPECT_FALSE(viewer.MSFlexGrid1->verticalScrollBar()->isVisible());
}

TEST_F(VoucherWindowsRenderTest, TheVoucherListShowsItsCaptionsWhole) {
    bindLines({{QDate(2023, 5, 7), u"记-12", u"报销差旅费", 6602, u"管理费用-差旅费", 1234.5, {}}});
    Form9090 list(session_, {});
    // The list has to load before it is shown and measured; if that fails, the test ends here.
    ASSERT_TRUE(list.Form_Load());
    list.showNormal();
    // expandedTo takes the larger value in each direction: a hint of 900 by 700 would give 1280 by
    // 700. The resize follows showNormal, so this is the size the captions are measured at.
    list.resize(list.sizeHint().expandedTo(QSize(1280, 640)));
    expectCaptionsUnclipped(list);
}

}  // namespace
}  // namespace browsers
