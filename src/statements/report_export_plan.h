#pragma once
// What a batch of the report export builds, in which order and under which names: for every month of
// the range the monthly balance sheet, the monthly income statement, at a quarter's last month the
// quarterly income statement, the monthly cash-flow statement and the quarterly cash-flow statement, each
// with the sheet name it takes in the exported workbook ("资产负债表3", "利润表Q1"). Also the checks of
// the entries, made before anything runs.

#include "session/report_period.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace statements {

enum class ExportedStatement {
    MonthlyBalanceSheet,  // Check1
    MonthlyIncome,        // Check2
    QuarterlyIncome,      // Check3
    MonthlyCashFlow,      // Check4
    QuarterlyCashFlow,    // Check5
};

// Which statements the user ticked.
struct ExportSelection {
    bool monthlyBalanceSheet = false;
    bool monthlyIncome = false;
    bool quarterlyIncome = false;
    bool monthlyCashFlow = false;
    bool quarterlyCashFlow = false;

    bool any() const {
        return monthlyBalanceSheet || monthlyIncome || quarterlyIncome || monthlyCashFlow ||
               quarterlyCashFlow;
    }
};

struct ExportStep {
    ExportedStatement statement;
    lanhe::ReportPeriod period;
    // The statement's fixed name in the workbook it is built in, and its name in the exported workbook.
    QString builtSheet;
    QString exportedSheet;
    // The progress window's caption while it is built ("正在生成 3 月份资产负债表...").
    QString caption;
};

// The steps of months firstMonth to lastMonth of the year, in the fixed order within each month.
std::vector<ExportStep> planReportExport(int year, int firstMonth, int lastMonth,
                                         const ExportSelection& selection);

// The year and months as the user typed them, already read as whole numbers.
struct ExportEntries {
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 0;
};

// Reads the three boxes: each must be a whole number, the year one of the voucher years and the months 1
// to 12 with the first not after the last. On a fault, the message that names the box.
struct ExportEntriesCheck {
    std::optional<ExportEntries> entries;
    QString message;
};
ExportEntriesCheck checkExportEntries(const QString& yearText, const QString& firstMonthText,
                                      const QString& lastMonthText, int firstVoucherYear,
                                      int lastVoucherYear);

// The sheets of the account set that the tab "当前报表导出" offers, in the order of its boxes.
QStringList currentReportSheets();
// The message of a box whose sheet the account set lacks.
QString missingReportSheetMessage(const QString& sheet);

inline const QString NothingSelectedMessage = QStringLiteral("请先选择要导出的报表");

}  // namespace statements
