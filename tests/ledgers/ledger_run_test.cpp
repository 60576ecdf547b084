// The ledger builder around one sheet: the request from the panel's options or a hotkey, the item picker,
// the hand-over to the combined item ledger, and what a run leaves behind when it succeeds or fails; the
// same for the earlier and the backup builder where they differ or could.
#include "ledgers/ledger_run.h"
#include "ledger_workbook.h"
#include "ledgers/earlier_and_backup_ledger_builders.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// 100201 lies under 1002, so its voucher line shows in the ledgers of both. 1122 has an item class
// and no opening, and 1405 opens with an amount and a quantity.
const std::vector<ChartRow> kChart = {
    {.code = 1002, .name = "银行存款", .p = 1000},
    {.code = 100201, .name = "工商银行", .p = 1000},
    {.code = 1122, .name = "应收账款", .auxClass = "1"},
    {.code = 1405, .name = "库存商品", .p = 500, .t = 50, .unit = "件"},
};

// The lines fill the voucher sheet from row 3 on. The two lines of 1122 carry different items, so
// a ledger filtered by item must show exactly one of them.
const std::vector<VoucherLine> kLines = {
    {.date = "2024-01-05", .code = 100201, .debit = 200, .number = "记-1"},
    {.date = "2024-01-09", .code = 1122, .debit = 80, .number = "记-2", .item = "0101"},
    {.date = "2024-01-10", .code = 1122, .debit = 30, .number = "记-3", .item = "102"},
    {.date = "2024-02-10", .code = 1405, .debit = 100, .number = "记-4", .quantityDebit = 10},
};

class LedgerRunTest : public ::testing::Test {
  protected:
    // The items "0101" and "101" differ only in the leading zero, so a code turned into a number
    // would confuse two entries. The links and the handler count their calls, which lets a test
    // tell a finished run from one that was handed over or failed.
    LedgerRunTest()
        : book(kChart, kLines), workbook(book, {{"0101", "客户甲"}, {"101", "客户丙"}, {"102", "客户乙"}}) {
        workbook.bind(session);
        session.ledgerOptions.years = {2024, 2024};
        workbook.application.setBringToFrontHandler([this] { ++broughtToFront; });
        links.foldAwayPanel = [this] { ++foldedAway; };
        links.combinedAuxLedger = [this] { ++combinedLedgers; };
    }

    // Without a hotkey request the run takes format, mode and item from the session's options. The
    // entry is the text of a list row, account code first and then the name.
    bool run(const char* entry, std::optional<HotkeyLedgerRequest> hotkey = std::nullopt) {
        return runLedgerBuilder(session, {QString::fromUtf8(entry), hotkey, false}, links);
    }

    // Checked after successful and failed runs alike, because a switch left off would stay off in
    // the application once the run has ended.
    void expectSpreadsheetSwitchesOn() {
        EXPECT_TRUE(workbook.application.displayAlerts());
        EXPECT_TRUE(workbook.application.screenUpdating());
        EXPECT_TRUE(workbook.application.enableEvents());
    }

    // Members are built in the order they are declared: the workbook needs the finished book, and
    // the sink needs the recorder it refers to. Destruction goes backwards, so the sink is gone
    // before the recorder.
    Book book;
    LedgerWorkbook workbook;
    lanhe::Session session;
    LedgerRunLinks links;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    int broughtToFront = 0;
    int foldedAway = 0;
    int combinedLedgers = 0;
};

TEST_F(LedgerRunTest, ListRunWritesTheLedgerAndStartsWithoutAnItem) {
    // An item left over from an earlier run. If the list run used it, it would filter the ledger
    // by an item that the account does not have.
    session.ledgerOptions.auxItem = AuxItemSelection{QStringLiteral("102"), QStringLiteral("102 客户乙")};
    const lanhe::LedgerOptions before = session.ledgerOptions;

    EXPECT_TRUE(run("100201   工商银行"));

    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // The ledger's rows begin in row 6 with the opening of 1000, so the voucher line of 200 stands
    // in row 7; column 5 is the debit.
    EXPECT_EQ(cellText(workbook.sheet(QStringLiteral("明细账")), 7, 5), "200");
    EXPECT_EQ(foldedAway, 1);
    EXPECT_EQ(broughtToFront, 1);
    expectSpreadsheetSwitchesOn();
    // The previous run's item is gone; every other option stays what the panel shows.
    lanhe::LedgerOptions expected = before;
    expected.auxItem.reset();
    EXPECT_EQ(session.ledgerOptions, expected);
}

TEST_F(LedgerRunTest, DataErrorShowsOneMessageAndKeepsThePreviousLedger) {
    // The first run leaves a good ledger behind, against which the failed run is compared.
    ASSERT_TRUE(run("1002 银行存款"));
    spreadsheet::Worksheet& vouchers = workbook.sheet(QStringLiteral("凭证表"));
    const std::vector<std::string> previous =
        rowTexts(workbook.sheet(QStringLiteral("明细账")), {1, 1, 9, 8});
    // F3 is the debit of 100201, which the ledger of 1002 covers too, so text that is no number
    // stops the second run.
    vouchers.cell(3, 6).setValue(QStringLiteral("二百"));
    // Taken before the failing run, so that a half-built sheet left behind would show as a
    // difference.
    const QStringList sheetsBefore = workbook.sheetNames();
    const lanhe::LedgerOptions optionsBefore = session.ledgerOptions;

    EXPECT_FALSE(run("1002 银行存款"));

    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_THAT(messages.texts().front().toStdString(), HasSubstr("【凭证表】第 3 行 F 列"));
    EXPECT_EQ(rowTexts(workbook.sheet(QStringLiteral("明细账")), {1, 1, 9, 8}), previous);
    EXPECT_EQ(workbook.sheetNames(), sheetsBefore);
    EXPECT_EQ(session.ledgerOptions, optionsBefore);
    expectSpreadsheetSwitchesOn();
}

TEST_F(LedgerRunTest, HotkeyRunTakesItsFormatAndItemWithoutChangingThePanelsOptions) {
    spreadsheet::Worksheet* trialBalance = workbook.workbook->addSheet(QStringLiteral("科目余额表"));
    // The run has to leave K1 to M1 empty, so the three cells are filled first; otherwise the
    // check for empty cells below would pass without any clearing.
    trialBalance->range(QStringLiteral("K1")).setValue(QStringLiteral("1405 库存商品"));
    trialBalance->range(QStringLiteral("L1")).setValue(QStringLiteral("x"));
    trialBalance->range(QStringLiteral("M1")).setValue(QStringLiteral("y"));
    const lanhe::LedgerOptions before = session.ledgerOptions;

    EXPECT_TRUE(
        run("1405 库存商品",
            HotkeyLedgerRequest{AuxLedgerMode::NoAuxLedger, std::nullopt, LedgerFormat::QuantityAmount, {}}));
    // Row 7 is again the first line after the opening, but in this format column 5 holds the
    // quantity, 10, and not the amount, 100.
    EXPECT_EQ(cellText(workbook.sheet(QStringLiteral("数量金额明细账")), 7, 5), "10");
    EXPECT_EQ(session.ledgerOptions, before) << "the format travels with the hotkey's request only";
    EXPECT_THAT(rowTexts(*trialBalance, {1, 11, 1, 13}), ElementsAre("||"));

    // An item named on the trial-balance sheet keeps its leading zero, in the title and in the filter.
    EXPECT_TRUE(run("1122 应收账款", HotkeyLedgerRequest{AuxLedgerMode::PerAccountAuxLedger,
                                                         AuxItemSelection{QStringLiteral("0101"),
                                                                          QStringLiteral("0101 客户甲")},
                                                         LedgerFormat::ThreeColumn,
                                                         {}}));
    spreadsheet::Worksheet& ledger = workbook.sheet(QStringLiteral("明细账"));
    EXPECT_EQ(cellText(ledger, 3, 1), "科目名称： 1122  应收账款【0101 客户甲】");
    // 1122 has no opening, so the one line of item "0101" stands in row 6 and its month total in
    // row 7. The total is 80; the 30 of item "102" stays out.
    EXPECT_THAT(rowTexts(ledger, {6, 3, 7, 5}),
                ElementsAre("记-2|摘要|80", "|" + std::string(20, ' ') + "本月合计|80"));
    EXPECT_EQ(session.ledgerOptions, before);
}

TEST_F(LedgerRunTest, PickerChoosesTheItemOfAPerAccountLedger) {
    session.ledgerOptions.auxMode = AuxLedgerMode::PerAccountAuxLedger;
    std::vector<QString> offered;
    // This picker records what it is offered and takes the last choice. The class it receives, 1,
    // is the item class that the chart gives to 1122.
    links.pickAuxItem = [&offered](const std::vector<AuxItemChoice>& choices,
                                   int itemClass) -> std::optional<AuxItemSelection> {
        EXPECT_EQ(itemClass, 1);
        for (const AuxItemChoice& choice : choices)
            offered.push_back(choice.entryText());
        return AuxItemSelection{choices.back().code, choices.back().entryText()};
    };

    EXPECT_TRUE(run("1122 应收账款"));
    // "0101" is not among the choices, although the workbook lists it and a voucher line of 1122
    // uses it.
    EXPECT_EQ(offered,
              (std::vector<QString>{QStringLiteral("101    客户丙"), QStringLiteral("102    客户乙")}));
    // Unlike the item of a hotkey run, a picked item stays in the session's options. The assertion
    // guards the dereference that follows.
    ASSERT_TRUE(session.ledgerOptions.auxItem);
    EXPECT_EQ(session.ledgerOptions.auxItem->code, QStringLiteral("102"));
    EXPECT_EQ(cellText(workbook.sheet(QStringLiteral("明细账")), 6, 5), "30");

    // An account without an item class is no item ledger and asks nobody.
    offered.clear();
    EXPECT_TRUE(run("1002 银行存款"));
    EXPECT_TRUE(offered.empty());
    // The item picked for 1122 must not stay behind once a ledger without items has been built.
    EXPECT_FALSE(session.ledgerOptions.auxItem);
}

TEST_F(LedgerRunTest, CombinedItemModeHandsTheRunOver) {
    session.ledgerOptions.auxMode = AuxLedgerMode::CombinedAuxLedger;
    // False here means that this builder wrote no ledger itself. It is no failure, so no message
    // appears, and the panel is not folded away.
    EXPECT_FALSE(run("0101    客户甲"));
    EXPECT_EQ(combinedLedgers, 1);
    EXPECT_EQ(foldedAway, 0);
    EXPECT_EQ(workbook.workbook->findSheet(QStringLiteral("明细账")), nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(LedgerRunTest, RunsThatCannotStartSayWhy) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* entry;
        const char* message;
    };
    // Removing the template sheet is not undone after its case, since only options and binding are
    // restored. The case that follows does not miss it, because it stops at the unbound workbook;
    // a new case that needs the template belongs before the removal.
    const Case cases[] = {
        {"start after end",
         [this] {
             session.ledgerOptions.years = {2025, 2024};
         },
         "1002 银行存款", "提示：明细账的起始年度 2025 晚于截止年度 2024，请重新选择账簿年度。"},
        {"no entry selected", [] {}, "", "提示：请先在科目列表中选择要查看明细账的科目。"},
        {"missing template", [this] { workbook.sheet(QStringLiteral("明细账模板")).remove(); },
         "1002 银行存款", "提示：账套文件中缺少模板表“明细账模板”，无法生成“明细账”。"},
        {"no workbook bound", [this] { session.binding = {}; }, "1002 银行存款", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy is taken before the case changes anything, so each case starts from the
        // fixture's options and binding.
        const lanhe::Session saved = session;
        c.arrange();
        messages.clear();
        EXPECT_FALSE(run(c.entry));
        ASSERT_EQ(messages.texts().size(), 1);
        // An empty message in the table stands for the shared text about a missing workbook, which
        // is a constant of its own and so is not repeated as a literal.
        const QString expected =
            *c.message != '\0' ? QString::fromUtf8(c.message) : lanhe::MissingWorkbookMessage;
        EXPECT_EQ(messages.texts().front(), expected);
        EXPECT_EQ(workbook.workbook->findSheet(QStringLiteral("明细账")), nullptr);
        expectSpreadsheetSwitchesOn();
        session.ledgerOptions = saved.ledgerOptions;
        session.binding = saved.binding;
    }
}

// In the combined item mode the backup builder hands the run to the combined ledger; the earlier builder
// builds the account's ledger of the picked item.
TEST_F(LedgerRunTest, CombinedItemModeOfTheEarlierAndBackupBuilders) {
    session.ledgerOptions.auxMode = AuxLedgerMode::CombinedAuxLedger;
    int picked = 0;
    // The text returned here, code and name with one blank between them, is what the ledger's
    // title must show in brackets.
    links.pickAuxItem = [&picked](const std::vector<AuxItemChoice>& choices,
                                  int) -> std::optional<AuxItemSelection> {
        ++picked;
        return AuxItemSelection{choices.back().code, choices.back().code + u' ' + choices.back().name};
    };
    // The backup builder hands over before it asks for an item: the picker's count is still 1
    // after the next run, which asks once.
    EXPECT_FALSE(
        runBackupLedgerBuilder(session, {QStringLiteral("0101    客户甲"), std::nullopt, false}, links));
    EXPECT_EQ(combinedLedgers, 1);
    EXPECT_EQ(foldedAway, 0);
    EXPECT_EQ(workbook.workbook->findSheet(QStringLiteral("明细账")), nullptr);

    // The same mode, but this builder returns true, and the count of combined ledgers stays at 1.
    EXPECT_TRUE(
        runEarlierLedgerBuilder(session, {QStringLiteral("1122 应收账款"), std::nullopt, false}, links));
    EXPECT_EQ(combinedLedgers, 1);
    EXPECT_EQ(picked, 1);
    spreadsheet::Worksheet& sheet = workbook.sheet(QStringLiteral("明细账"));
    EXPECT_EQ(cellText(sheet, 3, 1), "科目名称： 1122  应收账款【102 客户乙】");
    // The picked item 102 leaves the line of 30 and its month total; the 80 of item "0101" is
    // missing from both.
    EXPECT_THAT(rowTexts(sheet, {6, 1, 7, 8}),
                ElementsAre("2024-01|10|记-3|摘要|30||借|30",
                            "2024-01|||" + std::string(20, ' ') + "本月合计|30|0|借|30"));
    // Building a single account's ledger must not switch the mode that the panel shows.
    EXPECT_EQ(session.ledgerOptions.auxMode, AuxLedgerMode::CombinedAuxLedger);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    expectSpreadsheetSwitchesOn();
}

// A run of either further builder that cannot finish says why, keeps the previous ledger sheet and turns
// the spreadsheet's switches back on.
TEST_F(LedgerRunTest, FailedRunOfTheEarlierAndBackupBuildersKeepsThePreviousLedger) {
    using Run = bool (*)(lanhe::Session&, const LedgerRunRequest&, const LedgerRunLinks&);
    // Both builders share one signature, so the same steps can run through a function pointer. The
    // second pass starts with the sheet left by the first.
    for (const Run builder : {Run{runBackupLedgerBuilder}, Run{runEarlierLedgerBuilder}}) {
        messages.clear();
        // A successful run comes first, so that there is a ledger the failing run could damage.
        ASSERT_TRUE(builder(session, {QStringLiteral("1002 银行存款"), std::nullopt, false}, links));
        const std::vector<std::string> previous =
            rowTexts(workbook.sheet(QStringLiteral("明细账")), {1, 1, 12, 8});
        const lanhe::LedgerOptions before = session.ledgerOptions;

        // An empty entry is enough to make the run fail with a message, without changing the
        // workbook or the options beforehand.
        EXPECT_FALSE(builder(session, {QString(), std::nullopt, false}, links));
        EXPECT_THAT(messages.texts(),
                    ElementsAre(QStringLiteral("提示：请先在科目列表中选择要查看明细账的科目。")));
        EXPECT_EQ(rowTexts(workbook.sheet(QStringLiteral("明细账")), {1, 1, 12, 8}), previous);
        EXPECT_EQ(session.ledgerOptions, before);
        expectSpreadsheetSwitchesOn();
    }
}

}  // namespace
}  // namespace ledgers::testing
