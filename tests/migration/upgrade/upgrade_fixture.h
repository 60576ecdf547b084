#pragma once
// An account set of an older layout beside a template server: the server folder holds the newest
// small-enterprise template with its digest list, the books folder the old workbook. The old workbook is the
// sample account set made older: no account filter list, its fixed-asset total row at row 40, a report line
// in column AB, and entries in every sheet the upgrade carries (items, openings, memo, expense allocation
// with a formula).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/os/digest_list.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_protection.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "templates/generator/account_set_workbook.h"
#include "templates/generator/fixed_asset_sheet_writer.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"

namespace migration::testing {

inline const QString Password = QStringLiteral("kestroby");

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct OldAccountSetFiles {
    QTemporaryDir root;
    QString serverFolder = root.filePath(QStringLiteral("server"));
    QString booksFolder = root.filePath(QStringLiteral("账套"));
    QString oldPath = QDir(booksFolder).filePath(QStringLiteral("旧账套.xlsm"));

    QString serverAddress() const { return QUrl::fromLocalFile(serverFolder).toString() + u'/'; }

    // Writes the template and the old workbook as files; the application is left with nothing open.
    void write(spreadsheet::Application& application, bool nonProfit = false) {
        QDir().mkpath(serverFolder);
        QDir().mkpath(booksFolder);
        spreadsheet::Workbook& blank = templates::generator::buildAccountSetWorkbook(
            application, workbook::StandardCode::SmallEnterprise, {}, Password);
        blank.saveAs(QDir(serverFolder).filePath(QStringLiteral("01lanheshujubiao2010.xlsm")));
        blank.close(false);
        listDigests();

        spreadsheet::Workbook& old = templates::generator::buildSampleWorkbook(application, Password);
        makeOlder(old, nonProfit);
        old.saveAs(oldPath);
        old.close(false);
    }

    // The server's digest list vouches for the files it serves now, as the template generator writes it.
    void listDigests() const {
        os::DigestList digests;
        for (const QString& name : QDir(serverFolder).entryList({QStringLiteral("*.xls*")}, QDir::Files))
            digests.add(name, os::sha256OfFile(QDir(serverFolder).filePath(name)).value_or(QByteArray()));
        QFile list(QDir(serverFolder).filePath(QStringLiteral("SHA256SUMS")));
        if (list.open(QIODevice::WriteOnly))
            list.write(digests.text());
    }

    static void makeOlder(spreadsheet::Workbook& old, bool nonProfit) {
        using spreadsheet::CellValue;
        using spreadsheet::RangeAddress;
        old.sheetNamed(workbook::AccountFilterSheet.toString()).remove();

        spreadsheet::Worksheet& chart = old.sheetNamed(workbook::ChartSheet.toString());
        chart.range(QStringLiteral("AB5")).setValue(7);
        chart.range(QStringLiteral("AC6")).setValue(QStringLiteral("旧说明"));

        spreadsheet::Worksheet& vouchers = old.sheetNamed(workbook::VoucherSheet.toString());
        // More decimals than the cell shows, and a text that looks like a number.
        vouchers.range(QStringLiteral("R3")).setValue(1234.5678);
        vouchers.range(QStringLiteral("R3")).setNumberFormat(QStringLiteral("0.00"));
        vouchers.range(QStringLiteral("P4")).setValue(QStringLiteral("007"));

        spreadsheet::Worksheet& info = old.sheetNamed(workbook::InfoSheet.toString());
        info.range(QStringLiteral("C3")).setValue(QStringLiteral("旧单位有限公司"));
        info.range(QStringLiteral("C100")).setValue(QStringLiteral("窗口位置"));
        info.range(QStringLiteral("C140")).setValue(0.125);
        if (nonProfit) {
            info.range(QStringLiteral("C53")).setValue(10);
            chart.range(QStringLiteral("V3")).setValue(4);
            chart.range(QStringLiteral("X3")).clearContents();
        }

        spreadsheet::Worksheet& assets = old.sheetNamed(workbook::FixedAssetSheet.toString());
        assets.protection().unprotect(Password);
        const int total = templates::generator::FixedAssetTotalRow;
        assets.structure().deleteRows(40, total - 40);
        assets.range(QStringLiteral("S5")).setValue(QStringLiteral("旧备注"));
        assets.protection().protect(Password);

        spreadsheet::Worksheet& items = old.sheetNamed(workbook::AuxItemSheet.toString());
        for (int row = 3; row <= 12; ++row) {
            items.cell(row, 1).setValue(QStringLiteral("XM%1").arg(row, 3, 10, QLatin1Char('0')));
            items.cell(row, 2).setValue(QStringLiteral("项目%1").arg(row));
        }
        items.range(RangeAddress{13, 1, 60, 4}).clearContents();

        spreadsheet::Worksheet& openings = old.sheetNamed(workbook::AuxOpeningSheet.toString());
        openings.range(QStringLiteral("A3")).setValue(1122);
        openings.range(QStringLiteral("B3")).setValue(QStringLiteral("XM003"));
        openings.range(QStringLiteral("G3")).setValue(100.555);

        spreadsheet::Worksheet& memo = old.sheetNamed(workbook::MemoSheet.toString());
        memo.range(QStringLiteral("A3")).setValue(QStringLiteral("年底前盘点库存"));
        memo.range(QStringLiteral("B3")).setValue(CellValue::date(46022));

        spreadsheet::Worksheet& allocation = old.sheetNamed(workbook::ExpenseAllocationSheet.toString());
        for (int row = 3; row <= 9; ++row) {
            allocation.cell(row, 3).setValue(QStringLiteral("房租%1").arg(row));
            allocation.cell(row, 6).setValue(1200.5 * row);
        }
        allocation.range(QStringLiteral("R4")).setFormula(QStringLiteral("=F4/12"));
    }
};

}  // namespace migration::testing
