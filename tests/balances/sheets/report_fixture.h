#pragma once
// An account-set workbook for the report-sheet tests, built in the embedded spreadsheet from the small
// tables of the balance tests, with the hidden templates laid out by the generator's own functions, and a
// session bound to it. Messages are recorded; questions are answered as a test scripts them.

#include "balances/balance_fixture.h"
#include "balances/balance_report_input.h"
#include "balances/balance_report_layout.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "templates/sheets/trial_balance_templates.h"
#include "workbook/sheet_catalogue.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>
#include <ostream>

// Messages and cells read in failure output as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

namespace balances::testing {

// The small-enterprise closing account with its statement line: without it every trial balance warns.
inline ChartRow closingAccount() {
    return {4103, u"本年利润", u"贷", 0, 0, u"", number(13)};
}

inline const QString TestUnit = QStringLiteral("澜禾测试公司");

// Cells as the tests compare them: numbers as their shortest text, texts quoted, "" for empty.
inline QString shown(const spreadsheet::CellValue& cell) {
    if (cell.isEmpty())
        return {};
    if (cell.isText())
        return QLatin1Char('"') + cell.toText() + QLatin1Char('"');
    return cell.asText();
}

class ReportSheetTest : public ::testing::Test {
  protected:
    ReportSheetTest() : sink_(messages) {
        session.spreadsheetBackends.add({
            .name = QStringLiteral("embedded"),
            .running = [this]() -> spreadsheet::Application* {
                return application.workbookCount() > 0 ? &application : nullptr;
            },
            .start = [this]() -> spreadsheet::Application* { return &application; },
        });
    }

    // The data sheets from the blocks, the templates but those named in `without`, "凭证表" active, and the
    // session bound to the workbook.
    spreadsheet::Workbook& openAccountSet(const AccountSetBlocks& blocks, const QStringList& without = {}) {
        workbook = application.addWorkbook();
        spreadsheet::Worksheet* vouchers = workbook->sheet(1);
        vouchers->setName(workbook::VoucherSheet.toString());
        lanhe::testing::writeBlock(*vouchers, blocks.vouchers);
        vouchers->cell(1, 1).setValue(QStringLiteral(" 核算单位： ") + TestUnit);
        vouchers->cell(2, 1).setValue(QStringLiteral("年-月-日"));
        lanhe::testing::writeBlock(*workbook->addSheet(workbook::ChartSheet.toString()), blocks.chart);
        lanhe::testing::writeBlock(*workbook->addSheet(workbook::AuxItemSheet.toString()), blocks.auxItems);
        lanhe::testing::writeBlock(*workbook->addSheet(workbook::AuxOpeningSheet.toString()),
                                   blocks.auxOpenings);
        spreadsheet::Worksheet* info = workbook->addSheet(workbook::InfoSheet.toString());
        info->range(QStringLiteral("C3")).setValue(TestUnit);
        addTemplate(workbook::TrialBalanceTemplate, templates::writeTrialBalanceTemplate, without);
        addTemplate(workbook::MonthlyTrialBalanceTemplate, templates::writeMonthlyTrialBalanceTemplate,
                    without);
        addTemplate(workbook::AccountSummaryTemplate, templates::writeAccountSummaryTemplate, without);
        vouchers->activate();
        workbook->activate();
        const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
        EXPECT_TRUE(attached.bound()) << attached.message.toStdString();
        return *workbook;
    }

    BalanceReportInput input(const lanhe::ReportPeriod& period,
                             workbook::TrialBalanceOptions options = {}) const {
        return {TestUnit, period, options};
    }

    spreadsheet::Worksheet* sheet(QStringView name) const { return workbook->findSheet(name.toString()); }

    // The sheet's cells of rows first to last, columns 1 to `columns`, as shown().
    static QList<QStringList> cells(spreadsheet::Worksheet& sheet, int first, int last, int columns) {
        const spreadsheet::CellBlock block =
            sheet.range(spreadsheet::RangeAddress{first, 1, last, columns}).values();
        QList<QStringList> rows;
        for (int row = 1; row <= block.rows(); ++row) {
            QStringList values;
            for (int column = 1; column <= columns; ++column)
                values << shown(block.at(row, column));
            rows << values;
        }
        return rows;
    }

    // The theme of a cell's fill; nothing when it has none.
    static std::optional<int> fillTheme(spreadsheet::Worksheet& sheet, int row, int column) {
        const spreadsheet::CellFormat format = sheet.formatting().format({row, column});
        if (!format.fillColor || !format.fillColor->theme)
            return std::nullopt;
        EXPECT_DOUBLE_EQ(format.fillColor->tint, LevelFillTint);
        return format.fillColor->theme;
    }

    static std::vector<int> outlineLevels(spreadsheet::Worksheet& sheet, int first, int last) {
        std::vector<int> levels;
        for (int row = first; row <= last; ++row)
            levels.push_back(sheet.structure().rowOutlineLevel(row));
        return levels;
    }

    embedded::EmbeddedApplication application;
    lanhe::Session session;
    ui::RecordingMessages messages;
    spreadsheet::Workbook* workbook = nullptr;

  private:
    void addTemplate(QStringView name, void (*layOut)(spreadsheet::Worksheet&, workbook::StandardCode),
                     const QStringList& without) {
        if (without.contains(name.toString()))
            return;
        spreadsheet::Worksheet* sheet = workbook->addSheet(name.toString());
        layOut(*sheet, workbook::StandardCode::SmallEnterprise);
        sheet->setVisibility(spreadsheet::SheetVisibility::Hidden);
    }

    ui::ScopedMessageSink sink_;
};

}  // namespace balances::testing
