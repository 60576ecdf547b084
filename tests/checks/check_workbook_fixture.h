/*
 * Puts a small account set into the embedded spreadsheet and binds a session to it, so that a
 * check can run against real sheets instead of loose blocks. Construction only registers the
 * spreadsheet with the session; the test then calls openAccountSet, which fills the sheets and
 * binds. After the check has run, the helpers read cells, flag colours or whole sheets back for
 * comparison. Messages go to the recorder for as long as the fixture lives.
 */
#pragma once
// An account-set workbook in the embedded spreadsheet for the tests that run the checks end to end: the
// chart, voucher and auxiliary sheets from the small blocks, the info sheet, and a session bound to it.
// Messages are recorded and questions answered as a test scripts them.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "check_fixture.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "workbook/sheet_catalogue.h"

namespace checks::testing {

class CheckWorkbookTest : public ::testing::Test {
  protected:
    CheckWorkbookTest() : sink_(messages) {
        session.spreadsheetBackends.add({
            .name = QStringLiteral("embedded"),
            .running = [this]() -> spreadsheet::Application* {
                // Counts as running only once a workbook exists; before that the lookup gets null.
                return application.workbookCount() > 0 ? &application : nullptr;
            },
            .start = [this]() -> spreadsheet::Application* { return &application; },
        });
    }

    void openAccountSet(const spreadsheet::CellBlock& vouchers, const spreadsheet::CellBlock& chart,
                        const spreadsheet::CellBlock& auxOpenings = spreadsheet::CellBlock(2, 9)) {
        // The new workbook already has a first sheet, which becomes the voucher sheet; the others
        // are added.
        workbook = application.addWorkbook();
        spreadsheet::Worksheet* voucherSheet = workbook->sheet(1);
        voucherSheet->setName(workbook::VoucherSheet.toString());
        write(*voucherSheet, vouchers);
        write(*workbook->addSheet(workbook::ChartSheet.toString()), chart);
        write(*workbook->addSheet(workbook::AuxOpeningSheet.toString()), auxOpenings);
        workbook->addSheet(workbook::InfoSheet.toString())
            ->range(QStringLiteral("C3"))
            .setValue("澜禾测试公司");
        voucherSheet->activate();
        bind();
    }

    void bind() {
        workbook->activate();
        const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
        // A failed assertion leaves only this function, so the calling test still goes on.
        ASSERT_TRUE(attached.bound()) << attached.message.toStdString();
    }

    spreadsheet::Worksheet& sheet(QStringView name) const { return workbook->sheetNamed(name.toString()); }

    // A cell without a fill of its own is not yellow.
    bool isYellow(QStringView sheetName, int row, int column) const {
        const spreadsheet::CellFormat format = sheet(sheetName).formatting().format({row, column});
        return format.fillColor && format.fillColor->rgb == FlagFillRgb;
    }

    // Every value of every sheet, to show that a check changed none.
    QList<spreadsheet::CellBlock> allValues() const {
        QList<spreadsheet::CellBlock> blocks;
        for (spreadsheet::Worksheet* each : workbook->sheets())
            blocks << each->usedRange().values();
        return blocks;
    }

    embedded::EmbeddedApplication application;
    lanhe::Session session;
    ui::RecordingMessages messages;
    // Null until openAccountSet has run; sheet() and the helpers built on it need that call first.
    spreadsheet::Workbook* workbook = nullptr;

  private:
    static void write(spreadsheet::Worksheet& target, const spreadsheet::CellBlock& block) {
        // An empty block leaves its sheet blank, as a range cannot end at row or column 0.
        if (block.rows() > 0 && block.columns() > 0)
            target.range(spreadsheet::RangeAddress{1, 1, block.rows(), block.columns()}).setValues(block);
    }

    // Declared after messages, which it is built from, so it is destroyed before the recorder.
    ui::ScopedMessageSink sink_;
};

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

}  // namespace checks::testing
