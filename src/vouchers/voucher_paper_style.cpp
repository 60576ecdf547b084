#include "vouchers/voucher_paper_style.h"

#include "workbook/cell_readers.h"

namespace vouchers {

PaperStyle paperStyle(int number) {
    PaperStyle style;
    style.number = number;
    style.templateName = QStringLiteral("凭证打印模板");
    if (number >= 2 && number <= 6)
        style.templateName += QStringLiteral("0%1").arg(number);
    if (number == 3 || number == 6) {
        style.blockHeight = 18;
        style.linesPerBlock = 8;
    }
    style.pageBreakAfterEveryBlock = number == 7;
    return style;
}

PaperStyle paperStyleFromCell(const spreadsheet::CellValue& cell) {
    if (cell.isEmpty())
        return paperStyle(FirstPaperStyle);
    // A value that is no whole number picks no style of its own and prints on the first template.
    return paperStyle(workbook::wholeNumberFromCell(cell).value_or(0));
}

QString templateCopyName(const PaperStyle& style) {
    return style.templateName + QStringLiteral(" (2)");
}

}  // namespace vouchers
