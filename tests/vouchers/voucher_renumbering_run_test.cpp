// Renumbering on a saved account set with attachment folders beside it: each folder moves with its voucher,
// a collision (with a voucher left alone or with a folder in the way) is refused with nothing moved, a
// folder move that fails halfway is rolled back with the numbers untouched, and the window renumbers the
// rows selected in the voucher sheet and only there.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "bulk_tool_fixture.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "vouchers/voucher_renumbering.h"
#include "vouchers/voucher_renumbering_run.h"
#include "vouchers/windows/voucher_renumbering_form9904.h"

namespace vouchers {
namespace {

using lanhe::testing::dateCell;
using spreadsheet::CellValue;

// Rows 3 to 7 are dated March 2021 and carry the numbers 5, 5, 6, 6 and 7; row 8 is number 1 of
// April. Vouchers 5 and 6 have an attachment folder and voucher 7 has none, so a test can tell
// numbers that changed from folders that moved.
class VoucherRenumberingRunTest : public ::testing::Test {
  protected:
    VoucherRenumberingRunTest() : sink_(messages_) {
        std::map<int, CellValue> dates;
        for (int row = 3; row <= 7; ++row)
            dates[row] = dateCell(2021, 3, 8);
        dates[8] = dateCell(2021, 4, 2);
        lanhe::testing::AccountSetLayout layout = testing::layoutWithDates(dates);
        // The run is given rows and an offset but no voucher word, so the word has to be in the
        // account set itself.
        layout.infoCells[QStringLiteral("C20")] = CellValue::text(QStringLiteral("记-"));
        spreadsheet::Workbook& book = lanhe::testing::addAccountSet(application_, layout);
        const char16_t* numbers[] = {u"记-5", u"记-5", u"记-6", u"记-6", u"记-7", u"记-1"};
        int row = 3;
        for (const char16_t* number : numbers)
            book.sheetNamed(QStringLiteral("凭证表")).cell(row++, 2).setValue(QString::fromUtf16(number));
        EXPECT_TRUE(folder_.isValid());
        // The book needs a place on disk before the run, because the attachment folders are found
        // beside its file.
        book.saveAs(folder_.filePath(QStringLiteral("账套.xlsx")));
        workbook_ = &book;
        addFolder(QStringLiteral("2021-03 记-5"), QStringLiteral("五.jpg"));
        addFolder(QStringLiteral("2021-03 记-6"), QStringLiteral("六.jpg"));
        lanhe::testing::registerSpreadsheet(session_, application_);
    }

    QString base() const { return folder_.filePath(QStringLiteral("附件扫描")); }
    // The file inside marks the folder. After a shift 2021-03 记-6 exists both before and after,
    // and just its content tells whose folder it is.
    void addFolder(const QString& name, const QString& file) {
        ASSERT_TRUE(QDir(base()).mkpath(name));
        QFile picture(QDir(base()).filePath(name + u'/' + file));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("jpg");
    }
    // Sorting by name gives the list a fixed order, so it can be compared as a whole.
    QStringList folders() const {
        return QDir(base()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    bool holds(const QString& folder, const QString& file) const {
        return QFile::exists(QDir(base()).filePath(folder + u'/' + file));
    }
    spreadsheet::Worksheet& vouchers() { return workbook_->sheetNamed(QStringLiteral("凭证表")); }
    QStringList numbers() {
        QStringList texts;
        for (int row = 3; row <= 8; ++row)
            texts.append(vouchers().cell(row, 2).value().asText());
        return texts;
    }

    // Declared first and so destroyed last, after the application whose workbook was saved in it.
    QTemporaryDir folder_;
    embedded::EmbeddedApplication application_;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
    spreadsheet::Workbook* workbook_ = nullptr;
    lanhe::Session session_;
};

TEST_F(VoucherRenumberingRunTest, EachFolderMovesWithItsVoucher) {
    const RenumberingOutcome outcome = runVoucherRenumbering(*workbook_, 3, 7, 1);
    EXPECT_TRUE(outcome.applied);
    EXPECT_TRUE(outcome.complete);
    // Three vouchers change their number, but voucher 7 has no folder, so two moves are counted.
    EXPECT_EQ(outcome.foldersMoved, 2);
    EXPECT_EQ(numbers(), (QStringList{"记-6", "记-6", "记-7", "记-7", "记-8", "记-1"}));
    EXPECT_EQ(folders(), (QStringList{"2021-03 记-6", "2021-03 记-7"}));
    // The picture of the old voucher 5 now lies under 6 and that of the old 6 under 7, so neither
    // folder was merged into or written over the other.
    EXPECT_TRUE(holds(QStringLiteral("2021-03 记-6"), QStringLiteral("五.jpg")));
    EXPECT_TRUE(holds(QStringLiteral("2021-03 记-7"), QStringLiteral("六.jpg")));
    EXPECT_EQ(messages_.texts(), QStringList{RenumberingDoneMessage});
}

TEST_F(VoucherRenumberingRunTest, ACollisionIsRefusedWithNothingMoved) {
    const QStringList before = numbers();
    // 5 and 6 up by 2: 6 would become the 7 left unselected.
    EXPECT_FALSE(runVoucherRenumbering(*workbook_, 3, 6, 2).applied);
    EXPECT_EQ(numbers(), before);
    EXPECT_EQ(folders(), (QStringList{"2021-03 记-5", "2021-03 记-6"}));
    ASSERT_EQ(messages_.texts().size(), 1);
    // Voucher 5 raised by 2 would become 7, the number row 7 keeps in the same month, and the
    // message names that row.
    EXPECT_TRUE(messages_.texts().front().contains(QStringLiteral("第 7 行 2021 年 3 月的同号凭证重复")));

    // A folder left under the new name stops it too, whether or not the voucher has a folder to bring.
    addFolder(QStringLiteral("2021-03 记-8"), QStringLiteral("孤.jpg"));
    messages_.clear();
    EXPECT_FALSE(runVoucherRenumbering(*workbook_, 7, 7, 1).applied);
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral("错误提示：附件扫描文件夹中已有“2021-03 记-8”，凭证 记-7 "
                                         "改号后将与之对应。凭证号整理未做任何修改，请先移走该文件夹。")});
    // Voucher 7 now has a folder of its own, so the refusal changes: it names both the folder to
    // be moved and the one in its way.
    addFolder(QStringLiteral("2021-03 记-7"), QStringLiteral("七.jpg"));
    messages_.clear();
    EXPECT_FALSE(runVoucherRenumbering(*workbook_, 7, 7, 1).applied);
    EXPECT_EQ(numbers(), before);
    EXPECT_EQ(folders(), (QStringList{"2021-03 记-5", "2021-03 记-6", "2021-03 记-7", "2021-03 记-8"}));
    // Both pictures are still where they were put, which the folder names alone would not show.
    EXPECT_TRUE(holds(QStringLiteral("2021-03 记-7"), QStringLiteral("七.jpg")));
    EXPECT_TRUE(holds(QStringLiteral("2021-03 记-8"), QStringLiteral("孤.jpg")));
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral(
                  "错误提示：附件扫描文件夹中已有“2021-03 记-8”，凭证 记-7 的附件文件夹“2021-03 "
                  "记-7”无法改为此名。凭证号整理未做任何修改。")});
}

TEST_F(VoucherRenumberingRunTest, AFolderMoveThatFailsHalfwayIsRolledBack) {
    int calls = 0;
    // Counts the calls and lets the second fail without touching the disk, since && then skips the
    // real rename. The other calls do rename, so the first move and its undoing both happen on
    // disk.
    const FolderRename failsSecond = [&calls](const QString& from, const QString& to) {
        return ++calls != 2 && QDir().rename(from, to);
    };
    const QStringList before = numbers();
    EXPECT_FALSE(runVoucherRenumbering(*workbook_, 3, 7, 1, failsSecond).applied);
    EXPECT_EQ(calls, 3);  // 6 to 7, 5 to 6 refused, 7 back to 6
    EXPECT_EQ(numbers(), before);
    EXPECT_EQ(folders(), (QStringList{"2021-03 记-5", "2021-03 记-6"}));
    // The folder of voucher 6 had already become 7 when the failure came; its picture back under 6
    // shows that the move was undone.
    EXPECT_TRUE(holds(QStringLiteral("2021-03 记-6"), QStringLiteral("六.jpg")));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().contains(QStringLiteral("已撤回之前的改名")));
}

TEST_F(VoucherRenumberingRunTest, TheWindowRenumbersTheRowsSelectedInTheVoucherSheetOnly) {
    int panelShown = 0;
    Form9904 window(session_, [&panelShown] { ++panelShown; });
    window.showWindow();
    EXPECT_EQ(window.Combo1->count(), 10);
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("1"));

    // Rows 3 and 4 would be valid voucher rows, so the unchanged number shows that the sheet of
    // the selection is checked and not just its rows.
    workbook_->sheetNamed(QStringLiteral("账套基础信息表")).range(QStringLiteral("A3:B4")).select();
    window.Command1->click();
    EXPECT_EQ(numbers().front(), QStringLiteral("记-5"));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith(QStringLiteral("提示：请先在凭证表中选中")));

    messages_.clear();
    // The selection leaves out column B, where the numbers stand; its rows alone decide. An offset
    // of 3 takes 7 of March to 10 and 1 of April to 4.
    vouchers().range(QStringLiteral("C7:D8")).select();
    window.Combo1->setCurrentText(QStringLiteral("3"));
    window.Command1->click();
    EXPECT_EQ(numbers(), (QStringList{"记-5", "记-5", "记-6", "记-6", "记-10", "记-4"}));
    EXPECT_EQ(messages_.texts(), QStringList{RenumberingDoneMessage});
    EXPECT_TRUE(window.isVisible());

    // The window stays open after a renumbering, and the main panel comes back once when Command2
    // is clicked.
    window.Command2->click();
    EXPECT_EQ(panelShown, 1);
}

}  // namespace
}  // namespace vouchers
