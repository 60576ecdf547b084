/*
 * Lets the user pick one of seven paper layouts and stores the choice the moment it is made. The
 * constructor builds one column per style from kStyles: a radio button, two captions and a drawn
 * sketch. showWindow runs Form_Load, which turns the stored cell into a valid style and selects
 * it, and both that path and a click end in optionClick, which writes the style number through
 * writePrintSetting. Closing goes through closeEvent to Form_Unload, which calls the link that
 * brings the main panel back.
 */
#include "vouchers/windows/paper_style_form9040.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "platform/ui/units.h"
#include "session/session.h"
#include "vouchers/voucher_paper_style.h"
#include "vouchers/windows/print_settings_cells.h"
#include "workbook/cell_readers.h"

namespace vouchers {
namespace {

// One column of the window. The texts are UTF-8 literals, so they are turned into QString with
// fromUtf8.
struct StyleCaptions {
    const char* option;
    const char* lines;
    const char* size;
    int vouchersPerSheet;  // for the sketch
};

// The position is the style number less one: style 3 reads kStyles[2]. The stored number and
// paperStyle use the same numbering, so reordering rows would put captions beside the wrong
// layout.
constexpr StyleCaptions kStyles[] = {
    {"A4/B5 白纸打印两张 不满页", "每张凭证5行数据", " 规格：21cmx12cm/21*10.5可选", 2},
    {"专用凭证白纸 竖向中间进纸", "每张凭证5行数据", "  凭证规格：24cmx12cm ", 1},
    {"A4白纸打印两张 不留空白", "每张凭证8行数据", "凭证格式：21cmx14.9cm", 2},
    {"专用凭证纸 横向中间进纸", "每张凭证5行数据", "凭证纸尺寸：21cmx11cm ", 1},
    {"A4白纸打印三张", "每张凭证5行数据", "凭证规格：21cmx9.9cm", 3},
    {"专用凭证白纸 竖向中间进纸", "每张凭证8行数据", "凭证规格：24cmx14cm ", 1},
    {"A4/B5 白纸打印一张", "每张凭证5行数据", " 凭证规格：21cmx12cm", 1},
};

// Column pitch in twips. Column 1 starts at 200 and column 2 at 2200; widgets take 100 less so
// that neighbours keep a gap.
constexpr int kColumnWidth = 2000;

// A sketch of one sheet of paper with its vouchers and their lines.
QPixmap layoutSketch(int style) {
    const PaperStyle paper = paperStyle(style);
    const int perSheet = kStyles[style - 1].vouchersPerSheet;
    QPixmap pixmap(ui::twipsSize(1500, 1900));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    const QRect sheet = pixmap.rect().adjusted(2, 2, -3, -3);
    painter.drawRect(sheet);
    // A single voucher still gets half the sheet, so its sketch shows the empty lower part; three
    // vouchers get a third each.
    const int height = sheet.height() / std::max(perSheet, 2);
    for (int voucher = 0; voucher < perSheet; ++voucher) {
        const QRect form(sheet.left() + 6, sheet.top() + 6 + voucher * height, sheet.width() - 12,
                         height - 12);
        painter.drawRect(form);
        // With 5 lines per block the form is cut into 8 rows and the loop draws 6 rules, at rows 2
        // to 7. The top band is therefore two rows high, and the remainder of the integer division
        // falls to the bottom.
        const int lineHeight = form.height() / (paper.linesPerBlock + 3);
        for (int line = 1; line <= paper.linesPerBlock + 1; ++line)
            painter.drawLine(form.left(), form.top() + (line + 1) * lineHeight, form.right(),
                             form.top() + (line + 1) * lineHeight);
    }
    return pixmap;
}

QLabel* makePaperStyleLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                            int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(ui::twipsRect(left, top, width, 300));
    return label;
}

}  // namespace

// The widgets are children of this window, so Qt deletes them with it. The session is held by
// reference and must outlive the window.
Form9040::Form9040(lanhe::Session& session, PaperStyleLinks links, QWidget* parent)
    : QWidget(parent), session_(session), links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9040"));
    setWindowTitle(QStringLiteral("请选择使用的凭证打印纸样式，生成的凭证会自动按选择结果设置好打印格式："));
    setFixedSize(ui::twipsSize(LastPaperStyle * kColumnWidth + 400, 4700));
    // Addresses of the public members, so the loop can fill each one along with its options_ slot;
    // both then point to the same button.
    QRadioButton** named[] = {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6, &Option7};
    for (int style = FirstPaperStyle; style <= LastPaperStyle; ++style) {
        const StyleCaptions& captions = kStyles[style - 1];
        const int left = 200 + (style - 1) * kColumnWidth;
        auto* button = new QRadioButton(QString::fromUtf8(captions.option), this);
        button->setObjectName(QStringLiteral("Option%1").arg(style));
        button->setGeometry(ui::twipsRect(left, 200, kColumnWidth - 100, 300));
        *named[style - 1] = button;
        options_[static_cast<std::size_t>(style - 1)] = button;
        makePaperStyleLabel(this, QStringLiteral("LinesLabel%1").arg(style),
                            QString::fromUtf8(captions.lines), left, 560, kColumnWidth - 100);
        makePaperStyleLabel(this, QStringLiteral("SizeLabel%1").arg(style), QString::fromUtf8(captions.size),
                            left, 860, kColumnWidth - 100);
        auto* sketch = new QLabel(this);
        sketch->setObjectName(QStringLiteral("Picture%1").arg(style));
        sketch->setPixmap(layoutSketch(style));
        sketch->setGeometry(ui::twipsRect(left + 200, 1200, 1500, 1900));
        // The style is captured by value because the loop variable is gone by the time of a click.
        connect(button, &QRadioButton::clicked, this, [this, style] { optionClick(style); });
    }
    makePaperStyleLabel(
        this, QStringLiteral("NoteLabel1"),
        QStringLiteral("说明：1、A4纸标准尺寸为 29.7x21cm    2、 如有其他格式需求，直接联系。"), 200, 3250,
        9000);
    makePaperStyleLabel(this, QStringLiteral("NoteLabel2"),
                        QStringLiteral("      3、第一选项中的B5纸张，或10.5高度选择，在生成凭证后设置。"),
                        200, 3550, 9000);
    Command1 = new QPushButton(QStringLiteral("确  定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(6200, 3950, 2000, 450));
    Label10 = new QPushButton(QStringLiteral("购买凭证打印纸"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setFlat(true);
    Label10->setToolTip(QStringLiteral("其他店商品，与本软件无关。"));
    Label10->setGeometry(ui::twipsRect(11000, 3980, 2200, 400));
    connect(Command1, &QPushButton::clicked, this, &Form9040::Command1_Click);
    connect(Label10, &QPushButton::clicked, this, &Form9040::Label10_Click);
}

void Form9040::showWindow() {
    Form_Load();
    show();
    raise();
    activateWindow();
}

// A stored 4 selects the fourth option, while 0, 9 or an unreadable cell gives the first. This
// also keeps the index passed to option() inside its array, which does no range check.
void Form9040::Form_Load() {
    const std::optional<PrintSettingsCells> cells = PrintSettingsCells::ofBinding(session_);
    const std::optional<std::int32_t> stored =
        cells ? workbook::wholeNumberFromCell(cells->read(workbook::InfoSetting::VoucherPaperStyle))
              : std::nullopt;
    // 2 to 7 select their own option; anything else, an empty cell included, the first.
    const int style = stored && *stored >= 2 && *stored <= LastPaperStyle ? *stored : FirstPaperStyle;
    option(style)->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to store the style now
    // shown. Without a bound workbook this write is also what tells the user, as the read above
    // stays silent.
    optionClick(style);
}

void Form9040::Form_Activate() {
    Command1->setFocus();
}

void Form9040::optionClick(int style) {
    writePrintSetting(session_, workbook::InfoSetting::VoucherPaperStyle,
                      spreadsheet::CellValue::number(style));
}

// Nothing is left to save here, since optionClick has already stored the choice.
void Form9040::Command1_Click() {
    close();
}

void Form9040::Label10_Click() {
    // Calling an empty std::function throws, so an unset link makes the button do nothing.
    if (links_.openShopPage)
        links_.openShopPage();
}

void Form9040::Form_Unload() {
    if (links_.showMainPanel)
        links_.showMainPanel();
}

void Form9040::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void Form9040::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

}  // namespace vouchers
