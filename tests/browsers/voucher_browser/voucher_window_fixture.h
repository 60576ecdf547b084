#pragma once
// An account set bound in a session for the voucher list and viewer windows: the generated sample account
// set, or a small voucher sheet from rows, saved into a temporary folder so that it has a folder for its
// attachments. Messages are recorded.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "support/account_set_builder.h"
#include "voucher_lines_fixture.h"

namespace browsers::testing {

class VoucherWindowTest : public ::testing::Test {
  protected:
    VoucherWindowTest() : sink_(messages_) { lanhe::testing::registerSpreadsheet(session_, application_); }

    // The sample account set the build generates, opened from a copy.
    spreadsheet::Workbook& bindSample() {
        const QString path = folder_.filePath(QStringLiteral("shilizhangtao.xlsm"));
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm"), path))
            << "the build generates the sample into share/lanhe/templates";
        spreadsheet::Workbook* workbook = application_.open(path);
        bind();
        return *workbook;
    }

    // A voucher sheet of these lines and an info sheet, saved as a file of the temporary folder.
    spreadsheet::Workbook& bindLines(const std::vector<SheetLine>& lines,
                                     std::map<QString, spreadsheet::CellValue> infoCells = {}) {
        infoCells.emplace(QStringLiteral("C3"), spreadsheet::CellValue::text(QStringLiteral("测试单位")));
        lanhe::testing::AccountSetLayout layout;
        layout.infoCells = std::move(infoCells);
        spreadsheet::Workbook& workbook = lanhe::testing::addAccountSet(application_, layout);
        lanhe::testing::writeBlock(vouchers(workbook), voucherBlock(lines));
        workbook.saveAs(folder_.filePath(QStringLiteral("账套.xlsx")));
        bind();
        return workbook;
    }

    static spreadsheet::Worksheet& vouchers(spreadsheet::Workbook& workbook) {
        return workbook.sheetNamed(QStringLiteral("凭证表"));
    }

    void bind() { ASSERT_TRUE(lanhe::AttachWorkbook(session_).bound()); }

    QTemporaryDir folder_;
    embedded::EmbeddedApplication application_;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
    lanhe::Session session_;
};

}  // namespace browsers::testing
