// An account set that changes its standard after it was made: the sample re-initialised for each standard,
// and a fresh account set of each standard upgraded into the newest template (which is the
// small-enterprise one whatever the standard), each then builds its balance sheet, income statement and
// cash-flow statement.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "accountset/reinitialisation.h"
#include "migration/workbook_upgrade.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "statements/balance_sheets.h"
#include "statements/cash_flow_statements.h"
#include "statements/income_statements.h"
#include "support/account_set_builder.h"
#include "templates/generator/template_files.h"
#include "workbook/account_set_file.h"

namespace statements {
namespace {

using workbook::StandardCode;

const QString TemplatesFolder = QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/");

// A copy of a generated file: the statements save what they change, and the build's files stay as built.
QString copyOfGenerated(const QString& folder, const QString& name) {
    const QString copy = QDir(folder).filePath(name);
    QFile::copy(TemplatesFolder + name, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

std::string standardName(const ::testing::TestParamInfo<StandardCode>& info) {
    return "Standard" + std::to_string(workbook::codeNumber(info.param));
}

class StandardSwitchTest : public ::testing::TestWithParam<StandardCode> {
  protected:
    StandardSwitchTest() : sink_(messages) {}

    // Binds the account set of the path alone in a spreadsheet and builds its three statements.
    void expectThreeStatementsBuild(const QString& path) {
        embedded::EmbeddedApplication application;
        lanhe::Session session;
        lanhe::testing::registerSpreadsheet(session, application);
        application.open(path);
        ASSERT_TRUE(lanhe::AttachWorkbook(session));
        ASSERT_EQ(session.binding.currentStandard, workbook::codeNumber(GetParam()));
        session.reportPeriod = lanhe::monthPeriod(session.binding.lastVoucherYear, 12);
        const StatementBuilder cashFlow = GetParam() == StandardCode::NonProfit
                                              ? StatementBuilder::NonProfitCashFlowStatement
                                              : StatementBuilder::CashFlowStatement;
        const StatementStatus balance = buildBalanceSheet(session, StatementBuilder::BalanceSheet).status;
        EXPECT_TRUE(balance.built()) << balance.message.toStdString();
        const StatementStatus income = buildIncomeStatement(session, StatementBuilder::IncomeStatement);
        EXPECT_TRUE(income.built()) << income.message.toStdString();
        const StatementStatus cash = buildCashFlowStatement(session, cashFlow);
        EXPECT_TRUE(cash.built()) << cash.message.toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    }

    QTemporaryDir folder;
    ui::RecordingMessages messages;

  private:
    ui::ScopedMessageSink sink_;
};

INSTANTIATE_TEST_SUITE_P(AllStandards, StandardSwitchTest, ::testing::ValuesIn(workbook::AllStandardCodes),
                         standardName);

// The sample is a small-enterprise account set, as are the blank workbooks of the re-initialisation window.
TEST_P(StandardSwitchTest, TheSampleReinitialisedBuildsItsStatements) {
    const QString path = copyOfGenerated(folder.path(), QStringLiteral("shilizhangtao.xlsm"));
    {
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* workbook = application.open(path);
        const accountset::ReinitialisationResult result =
            accountset::reinitialiseAccountSet(*workbook, accountset::planReinitialisation(GetParam()));
        ASSERT_TRUE(result.done) << result.failure.toStdString();
        workbook->close(true);
    }
    expectThreeStatementsBuild(path);
}

TEST_P(StandardSwitchTest, AnAccountSetUpgradedBuildsItsStatements) {
    const QString name = workbook::templateServerFileName(GetParam(), workbook::WorkbookFormat::Xlsm);
    const QString old = copyOfGenerated(folder.path(), name);
    QString upgraded;
    {
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* workbook = application.open(old);
        const migration::UpgradeOutcome outcome = migration::runWorkbookUpgrade(
            application, *workbook, migration::UpgradeScheme::Default,
            {.templateServerAddress = QUrl::fromLocalFile(TemplatesFolder).toString(),
             .helpServerAddress = {},
             .fixedAssetPassword = templates::generator::defaultFixedAssetPassword()});
        ASSERT_TRUE(outcome.completed) << messages.texts().join(u'\n').toStdString();
        upgraded = outcome.newFilePath;
    }
    messages.clear();
    expectThreeStatementsBuild(upgraded);
}

}  // namespace
}  // namespace statements
