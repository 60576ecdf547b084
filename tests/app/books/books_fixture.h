/*
 * Builds the workbook in openBooks() and keeps beside it the list entries the panel should show
 * for it. A test calls openBooks() first, works on the panel, and compares listEntries() with one
 * of the constants. The constants are written out by hand, not derived from the sheets, so a
 * change to the accounts or items has to be made in both places.
 */
#pragma once
// The main panel bound to a small account set with a chart, voucher codes, auxiliary items and both ledger
// sheets, for the books tab and its dialogs.

#include <QListWidget>

#include "app/panel/panel_fixture.h"
#include "app/panel/panel_label.h"

namespace lanhe::books_testing {

using spreadsheet::CellValue;

// Code and name are separated by ten blanks. The entries for 1403 are written out in full because
// an account kept by quantity shows "≡" between code and name instead.
inline QString entry(const char* code, const char* name) {
    return QString::fromUtf8(code) + QString(10, u' ') + QString::fromUtf8(name);
}

// Every chart account in order, and the used ones: 1122 through its sub-account booked as text, 1403 by its
// opening debit.
inline const QStringList AllAccounts = {entry("1001", "库存现金"), entry("1122", "应收账款"),
                                        entry("112201", "甲公司"), entry("112202", "乙公司"),
                                        entry("11220201", "华东"), "1403    ≡    原材料"};
// 1001 and 112201 are missing because they have neither a voucher nor an opening amount. The
// single voucher on 11220201 also brings in 112202 and 1122, whose codes it begins with.
inline const QStringList UsedAccountEntries = {entry("1122", "应收账款"), entry("112202", "乙公司"),
                                               entry("11220201", "华东"), "1403    ≡    原材料"};
inline const QStringList AllItems = {entry("101", "维修部"), entry("2001", "张三"), entry("0102", "销售部")};

class BooksTest : public panel_testing::PanelTest {
  protected:
    // lastDatedRow sets how many voucher rows carry a date. The default of 4 gives row 3 in
    // January 2021 and row 4 in June 2023; a value of 6 would date rows 4 to 6 alike, and 3 leaves
    // only the first.
    spreadsheet::Workbook& openBooks(std::map<QString, CellValue> infoCells = {}, int lastDatedRow = 4) {
        panel_testing::AccountSet set;
        set.voucherDates = {{3, panel_testing::dateCell(2021, 1, 5)}};
        for (int row = 4; row <= lastDatedRow; ++row)
            set.voucherDates[row] = panel_testing::dateCell(2023, 6, 9);
        set.infoCells = std::move(infoCells);
        set.otherSheets = {"科目设置表", "项目核算表", "明细账", "数量金额明细账"};
        spreadsheet::Workbook& workbook = openAccountSet(set);

        spreadsheet::Worksheet& chart = *workbook.findSheet("科目设置表");
        // Codes are stored as numbers here, while the voucher below holds its code as text, so the
        // panel has to match the two forms.
        const struct {
            double code;
            int level;
            const char* name;
            bool quantity;
        } accounts[] = {{1001, 1, "库存现金", false}, {1122, 1, "应收账款", false},
                        {112201, 2, "甲公司", false}, {112202, 2, "乙公司", false},
                        {11220201, 3, "华东", false}, {1403, 1, "原材料", true}};
        int row = 3;
        for (const auto& account : accounts) {
            chart.cell(row, 1).setValue(CellValue::number(account.code));
            chart.cell(row, 2).setValue(CellValue::number(account.level));
            chart.cell(row, 3).setValue(CellValue::text(QString::fromUtf8(account.name)));
            if (account.quantity)
                chart.cell(row, 11).setValue(CellValue::text("是"));
            ++row;
        }
        // Accounts start in row 3, so the sixth, 1403, is in row 8. This amount alone makes it a
        // used account.
        chart.cell(8, 16).setValue(CellValue::number(500));

        spreadsheet::Worksheet& vouchers = *workbook.findSheet("凭证表");
        vouchers.cell(3, 4).setValue(CellValue::text("11220201"));

        spreadsheet::Worksheet& items = *workbook.findSheet("项目核算表");
        items.cell(3, 1).setValue(CellValue::number(101));
        items.cell(3, 3).setValue(CellValue::text("维修部"));
        items.cell(4, 1).setValue(CellValue::number(2001));
        items.cell(4, 3).setValue(CellValue::text("张三"));
        // Stored as text to keep the leading zero; the other two item codes are numbers.
        items.cell(5, 1).setValue(CellValue::text("0102"));
        items.cell(5, 3).setValue(CellValue::text("销售部"));

        // Both ledger sheets start hidden, so a test can tell whether an action brought one into
        // view.
        for (const char* ledger : {"明细账", "数量金额明细账"})
            workbook.findSheet(ledger)->setVisibility(spreadsheet::SheetVisibility::Hidden);
        // Gives each test the same active sheet to start from.
        vouchers.activate();
        return workbook;
    }

    // Keeps the order of the list, so a comparison checks the sequence as well as the entries.
    QStringList listEntries() {
        QStringList entries;
        for (int row = 0; row < panel().List1->count(); ++row)
            entries.push_back(panel().List1->item(row)->text());
        return entries;
    }

    // Reads the cell afresh on each call, so it shows what the panel has written since
    // openBooks().
    CellValue infoCell(spreadsheet::Workbook& workbook, const char* cell) {
        return workbook.findSheet("账套基础信息表")->range(QString::fromLatin1(cell)).value();
    }
};

}  // namespace lanhe::books_testing
