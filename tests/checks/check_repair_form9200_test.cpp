// The check-and-repair window: its one-click chain (findings shown, single closing messages kept back, the
// chain's own final message, the layout back afterwards), the size toggle, the trial balance's chain with
// the progress window, and the sample account set, which passes the whole chain and is saved byte for byte
// as it was.

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "balances/data_check_chain.h"
#include "check_workbook_fixture.h"
#include "checks/chart_data_check.h"
#include "checks/chart_format_repair.h"
#include "checks/windows/check_repair_form9200.h"
#include "checks/windows/progress_form9800.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"
#include "platform/ui/units.h"

namespace checks {
namespace {

using namespace checks::testing;
using spreadsheet::CellBlock;

const QString ChainEnded =
    QStringLiteral("完成全部检查，如有其他问题提示，请按提示处理，没有问题提示说明未发现问题。");

// Every part of the two packages byte for byte, but for where the sheets were scrolled and which cell was
// selected: the checks show their findings there, and that is no stored value.
std::string withoutViews(std::string part) {
    for (const char* element : {"sheetViews", "bookViews"}) {
        const std::string open = std::string("<") + element + ">";
        const std::string close = std::string("</") + element + ">";
        const std::size_t begin = part.find(open);
        const std::size_t end = part.find(close);
        if (begin != std::string::npos && end != std::string::npos)
            part.erase(begin, end + close.size() - begin);
    }
    return part;
}

void expectSamePackages(const QString& expectedPath, const QString& actualPath) {
    const auto expected = embedded::ooxml::ZipReader::openFile(expectedPath);
    const auto actual = embedded::ooxml::ZipReader::openFile(actualPath);
    ASSERT_EQ(expected->partNames(), actual->partNames());
    for (const std::string& name : expected->partNames()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(withoutViews(expected->readPart(name)) == withoutViews(actual->readPart(name)));
    }
}

class Form9200Test : public CheckWorkbookTest {
  protected:
    Form9200 window{session, {.showMainPanel = [this] { ++mainPanelShown; }, .openWorkbookUpgrade = {}}};
    int mainPanelShown = 0;
};

TEST_F(Form9200Test, OneClickChainShowsFindingsAndOnlyItsOwnFinalMessage) {
    CellBlock chart = chartBlock(cleanChart());
    chart.at(4, 3) = CellValue();
    CellBlock vouchers = voucherBlock(cleanVouchers());
    vouchers.at(4, 7) = num(49);
    openAccountSet(vouchers, chart);
    messages.scriptAnswer(ui::Answer::No);  // to the chart's soft finding: the chain goes on

    window.Command7_Click();

    const QStringList texts = messages.texts();
    ASSERT_GE(texts.size(), 4);
    EXPECT_FALSE(texts.contains(balances::checksNotYetAvailableMessage()));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        return text.contains(QStringLiteral("C列【科目名称】"));
    }));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("错误提示： 发现 凭证表 第三行 所在的凭证组可能借贷不平，请检查确认。")));
    EXPECT_FALSE(texts.contains(CheckEndedMessage));
    EXPECT_EQ(texts.back(), ChainEnded);
    EXPECT_FALSE(session.checkBatchMode.chainRunning);
    EXPECT_EQ(window.heightTwips(), 5700);
    EXPECT_FALSE(window.Command7->isHidden());
    EXPECT_EQ(window.Label12->text(), QStringLiteral("1、数据检查及格式修复："));
    EXPECT_EQ(window.Label12->y(), ui::twips(360));
}

TEST_F(Form9200Test, ButtonCaptionComesBackAndClosingShowsThePanel) {
    openAccountSet(voucherBlock(cleanVouchers()), chartBlock(cleanChart()));
    window.Command1_Click();
    EXPECT_EQ(window.Command1->text(), QStringLiteral("数据检查1"));
    EXPECT_EQ(messages.texts(), QStringList{CheckEndedMessage});
    window.show();
    window.close();
    EXPECT_EQ(mainPanelShown, 1);
}

// The repair buttons run the repairs: the chart repair gives its caption back, the voucher repair and the
// template removal say what they did or ask first.
TEST_F(Form9200Test, RepairButtonsRunTheRepairs) {
    openAccountSet(voucherBlock(cleanVouchers()), chartBlock(cleanChart()));
    workbook->addSheet(QStringLiteral("科目设置表模板10"));
    window.Command2_Click();
    EXPECT_EQ(window.Command2->text(), QStringLiteral("格式修复1"));
    window.Command3_Click();
    messages.scriptAnswer(ui::Answer::No);
    window.Command9_Click();
    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(ChartRepairEndedMessage));
    EXPECT_TRUE(texts[1].startsWith(CheckEndedMessage));
    EXPECT_EQ(messages.messages()[2].buttons, ui::Buttons::YesNo);
    EXPECT_NE(workbook->findSheet(QStringLiteral("科目设置表模板10")), nullptr);
}

TEST_F(Form9200Test, SizeToggleAlternates) {
    EXPECT_EQ(window.widthTwips(), 5800);
    EXPECT_EQ(window.heightTwips(), 5820);
    window.Label11_Click();
    EXPECT_EQ(window.widthTwips(), 6100);
    EXPECT_EQ(window.heightTwips(), 3990);
    window.Label11_Click();
    EXPECT_EQ(window.widthTwips(), 11800);
    EXPECT_EQ(window.heightTwips(), 4245);
    window.Label11_Click();
    EXPECT_EQ(window.widthTwips(), 6100);
    EXPECT_EQ(window.heightTwips(), 3990);
}

// The trial balance's offer on unbalanced totals runs the real checks of the window, announced in Form9800.
TEST_F(Form9200Test, TrialBalanceChainRunsTheRealChecks) {
    CellBlock vouchers = voucherBlock(cleanVouchers());
    vouchers.at(4, 7) = num(49);
    openAccountSet(vouchers, chartBlock(cleanChart()));
    Form9800 progress;
    QStringList steps;
    balances::DataCheckLinks links;
    links.chartFormatRepair = [this] { window.Command2_Click(); };
    links.chartDataCheck = [this] { window.Command1_Click(); };
    links.voucherFormatRepair = [this] { window.Command3_Click(); };
    links.voucherDataCheck = [this] { window.Command4_Click(); };
    links.voucherBalanceCheck = [this] { window.Command5_Click(); };
    links.showProgress = [&](const QString& caption) {
        progress.showStep(caption);
        steps << progress.Label1->text().trimmed();
    };
    links.closeProgress = [&] { progress.close(); };
    messages.scriptAnswer(ui::Answer::Yes);

    EXPECT_TRUE(balances::offerDataChecks(session, links));

    EXPECT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[4], QStringLiteral("正在进行凭证表平衡检查..."));
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("  数据检查进度提示："));
    const QStringList texts = messages.texts();
    EXPECT_TRUE(texts.contains(
        QStringLiteral("错误提示： 发现 凭证表 第三行 所在的凭证组可能借贷不平，请检查确认。")));
    EXPECT_FALSE(texts.contains(CheckEndedMessage));
    EXPECT_FALSE(texts.contains(balances::checksNotYetAvailableMessage()));
    EXPECT_FALSE(window.isVisible());
}

// The repairs set the sheets' layout again, so the file's formats and tables may change; its values may not.
TEST_F(Form9200Test, SamplePassesTheWholeChainWithEveryValueKept) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shilizhangtao.xlsm"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm"), path));
    const QByteArray original = fileBytes(path);
    workbook = application.open(path);
    bind();
    std::vector<std::pair<spreadsheet::Range, CellBlock>> before;
    for (spreadsheet::Worksheet* each : workbook->sheets())
        before.emplace_back(each->usedRange(), each->usedRange().values());

    window.Command7_Click();

    EXPECT_EQ(messages.texts(), QStringList{ChainEnded});
    for (const auto& [range, values] : before) {
        SCOPED_TRACE(range.worksheet().name().toStdString());
        EXPECT_TRUE(range.values() == values);
    }
    // Each repair saved the workbook; the file as it was before the chain stays among the dated copies
    // in the "备份" folder beside it (NAME.bak holds the version before the last save): the way back.
    EXPECT_FALSE(workbook->hasUnsavedChanges());
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".bak")));
    const QDir backups(folder.filePath(QStringLiteral("备份")));
    bool originalKept = false;
    for (const QString& copy : backups.entryList(QDir::Files))
        originalKept = originalKept || fileBytes(backups.filePath(copy)) == original;
    EXPECT_TRUE(originalKept);
}

// The checks themselves write nothing: after every one of them the sample is saved byte for byte as it was.
TEST_F(Form9200Test, SamplePassesEveryCheckAndIsSavedUnchanged) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shilizhangtao.xlsm"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm"), path));
    workbook = application.open(path);
    bind();
    const QString before = folder.filePath(QStringLiteral("before.xlsm"));
    ASSERT_TRUE(QFile::copy(path, before));

    window.Command8_Click();
    window.Command1_Click();
    window.Command4_Click();
    window.Command5_Click();
    workbook->save();

    EXPECT_EQ(messages.texts().size(), 4);
    expectSamePackages(before, path);
}

}  // namespace
}  // namespace checks
