// "导出电子账本" on the books tab: after the prompt the ledgers of the used accounts go into a new workbook
// beside the account set, which stays byte for byte as it was; cancelling the prompt does nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/panel/panel_ledger_export.h"
#include "books_fixture.h"
#include "templates/sheets/ledger_templates.h"

namespace lanhe::books_testing {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LedgerExportButtonTest : public BooksTest {
  protected:
    // The books account set with its ledger templates, saved to a file so the export has a folder.
    QString savedAccountSet() {
        spreadsheet::Workbook& workbook = openBooks();
        for (const auto& [name, write] :
             {std::pair{"明细账模板", &templates::writeLedgerTemplate},
              std::pair{"数量金额明细账模板", &templates::writeQuantityLedgerTemplate}}) {
            spreadsheet::Worksheet& sheet = *workbook.addSheet(QString::fromUtf8(name));
            write(sheet, workbook::StandardCode::SmallEnterprise);
            sheet.setVisibility(spreadsheet::SheetVisibility::Hidden);
        }
        const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
        workbook.saveAs(path);
        return path;
    }

    QStringList exportedFiles() const {
        return QDir(folder.path()).entryList({QStringLiteral("03打印用明细账*.xlsx")}, QDir::Files);
    }

    QTemporaryDir folder;
};

TEST_F(LedgerExportButtonTest, TheButtonExportsTheUsedAccountsAndLeavesTheAccountSetAlone) {
    const QString accountSet = savedAccountSet();
    const QByteArray before = contentOf(accountSet);
    // The tab shows the ledger sheet: a change of the account set the export must not save for it.
    panel().Label7_Click();
    messages.clear();
    messages.scriptAnswer(ui::Answer::Ok);

    panel().Label69_Click();

    ASSERT_EQ(exportedFiles().size(), 1) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().value(0), ledgerExportPrompt());
    EXPECT_TRUE(messages.texts().value(1).contains(QStringLiteral("完成")))
        << messages.texts().join('|').toStdString();
    EXPECT_EQ(contentOf(accountSet), before);

    // The new workbook is open with its index in front; one ledger per used account.
    spreadsheet::Workbook* exported = application.activeWorkbook();
    ASSERT_NE(exported, nullptr);
    EXPECT_NE(exported->path(), accountSet);
    ASSERT_NE(exported->findSheet(QStringLiteral("总目录")), nullptr);
    EXPECT_EQ(exported->activeSheet()->name(), QStringLiteral("总目录"));
    EXPECT_EQ(exported->sheetCount(), 1 + UsedAccountEntries.size());
}

TEST_F(LedgerExportButtonTest, CancellingThePromptExportsNothing) {
    const QString accountSet = savedAccountSet();
    panel().Label7_Click();
    messages.clear();
    messages.scriptAnswer(ui::Answer::Cancel);

    panel().Label69_Click();

    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{ledgerExportPrompt()});
    EXPECT_EQ(application.workbookCount(), 1);
}

}  // namespace
}  // namespace lanhe::books_testing
