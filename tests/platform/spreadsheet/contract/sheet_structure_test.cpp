// Sheets: names, copies, moves, visibility and deletion behave as in the spreadsheet application.

#include "backends.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::Placement;
using spreadsheet::SheetVisibility;
using spreadsheet::SpreadsheetError;

struct CopyNameCase {
    const char* label;
    QStringList existing;  // the workbook's sheets; the first is copied
    QString expected;
};

TEST_P(SpreadsheetContract, CopyIsNamedAsTheSpreadsheetNamesIt) {
    const QString long31 = QString(31, QLatin1Char('A'));
    const QString long30Chinese = QString(30, QChar(0x8D26));  // 账
    const std::vector<CopyNameCase> cases = {
        {"first copy", {"科目余额表模板"}, "科目余额表模板 (2)"},
        {"(2) taken", {"科目余额表模板", "科目余额表模板 (2)"}, "科目余额表模板 (3)"},
        {"(2) taken in other case", {"Ledger", "LEDGER (2)"}, "Ledger (3)"},
        {"copy of a copy", {"表 (2)", "表"}, "表 (3)"},
        {"31 characters", {long31}, QString(27, QLatin1Char('A')) + " (2)"},
        {"30 Chinese characters", {long30Chinese}, QString(27, QChar(0x8D26)) + " (2)"},
        {"brackets that are no number", {"汇总 (甲)"}, "汇总 (甲) (2)"},
    };
    for (const CopyNameCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto app = GetParam().make();
        spreadsheet::Workbook* workbook = app->addWorkbook();
        workbook->sheet(1)->setName(c.existing.front());
        for (int i = 1; i < c.existing.size(); ++i)
            workbook->addSheet(c.existing[i]);
        spreadsheet::Worksheet* copy = workbook->sheet(1)->copy(*workbook->sheet(1), Placement::After);
        EXPECT_EQ(copy->name(), c.expected);
        EXPECT_LE(copy->name().size(), 31);
        EXPECT_EQ(copy->index(), 2);
    }
}

TEST_P(SpreadsheetContract, CopyKeepsContentVisibilityAndSelfReferences) {
    useSheets({"模板", "数据"});
    spreadsheet::Worksheet& source = book->sheetNamed("模板");
    source.range("A1").setValue(QStringLiteral("科目"));
    source.range("B2").setValue(12.5);
    source.range("B2").setNumberFormat("#,##0.00");
    source.range("C2").setFormula("=模板!B2*2+数据!A1");
    book->sheetNamed("数据").range("A1").setValue(1.0);
    source.setVisibility(SheetVisibility::Hidden);

    spreadsheet::Worksheet* copy = source.copy(book->sheetNamed("数据"), Placement::Before);
    EXPECT_EQ(sheetNames(*book), QStringList({"模板", "模板 (2)", "数据"}));
    EXPECT_EQ(copy->visibility(), SheetVisibility::Hidden);
    EXPECT_EQ(copy->range("A1").value(), spreadsheet::CellValue::text("科目"));
    EXPECT_EQ(copy->range("B2").numberFormat(), "#,##0.00");
    // A reference to the sheet itself follows the copy; one to another sheet stays.
    EXPECT_EQ(copy->range("C2").formula(), "='模板 (2)'!B2*2+数据!A1");
    EXPECT_EQ(copy->range("C2").value().toNumber(), 26.0);
    // The copy is a copy: changing it leaves the source alone.
    copy->range("B2").setValue(1.0);
    EXPECT_EQ(source.range("B2").value().toNumber(), 12.5);
}

TEST_P(SpreadsheetContract, CopyIntoAnotherWorkbookKeepsItsNameWhenFree) {
    sheet->setName("利润表");
    sheet->range("A1").setValue(QStringLiteral("营业收入"));
    sheet->range("B1").setValue(100.0);
    spreadsheet::Workbook* other = app->addWorkbook();
    spreadsheet::Worksheet* first = sheet->copy(*other->sheet(1), Placement::After);
    EXPECT_EQ(&first->workbook(), other);
    EXPECT_EQ(first->name(), "利润表");
    EXPECT_EQ(first->range("A1:B1").values().at(1, 2).toNumber(), 100.0);
    EXPECT_EQ(first->range("A1").value().toText(), "营业收入");
    spreadsheet::Worksheet* second = sheet->copy(*other->sheet(1), Placement::Before);
    EXPECT_EQ(second->name(), "利润表 (2)");
    EXPECT_EQ(sheetNames(*other), QStringList({"利润表 (2)", "Sheet1", "利润表"}));
    EXPECT_EQ(book->sheetCount(), 1);
}

TEST_P(SpreadsheetContract, RenameRefusesWhatTheSpreadsheetRefuses) {
    useSheets({"凭证表", "科目表"});
    // Empty, too long, each forbidden character, quotes at the ends, taken (in any case), reserved.
    const std::vector<QString> refused = {"",       QString(32, QLatin1Char('x')),
                                          "a:b",    "a\\b",
                                          "a/b",    "a?b",
                                          "a*b",    "a[b",
                                          "a]b",    "'引号",
                                          "引号'",  "科目表",
                                          "HISTORY"};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        try {
            book->sheetNamed("凭证表").setName(name);
            ADD_FAILURE() << "accepted";
        } catch (const SpreadsheetError& error) {
            EXPECT_FALSE(error.message().isEmpty());
        }
    }
    EXPECT_EQ(book->sheet(1)->name(), "凭证表");
    // Another sheet's name in other letter case is taken; the sheet's own name in other case is not.
    book->sheetNamed("科目表").setName("Accounts");
    EXPECT_THROW(book->sheetNamed("凭证表").setName("ACCOUNTS"), SpreadsheetError);
    book->sheetNamed("Accounts").setName("ACCOUNTS");
    EXPECT_EQ(book->sheet(2)->name(), "ACCOUNTS");
    book->sheetNamed("凭证表").setName(QString(31, QChar(0x51ED)));
    EXPECT_EQ(book->sheet(1)->name().size(), 31);
}

TEST_P(SpreadsheetContract, FormulasAndNamesFollowARenamedSheet) {
    useSheets({"Sheet1", "报表"});
    book->sheetNamed("Sheet1").range("A1").setValue(4.0);
    spreadsheet::Worksheet& report = book->sheetNamed("报表");
    report.range("A1").setFormula("=SHEET1!A1*2&\"Sheet1!A1\"");
    book->addName("基数", "=Sheet1!$A$1");
    book->sheetNamed("Sheet1").setName("科目 余额");
    EXPECT_EQ(report.range("A1").formula(), "='科目 余额'!A1*2&\"Sheet1!A1\"");
    EXPECT_EQ(book->findName("基数")->refersTo, "='科目 余额'!$A$1");
    EXPECT_EQ(report.range("A1").value().toText(), "8Sheet1!A1");
}

TEST_P(SpreadsheetContract, VisibilityKeepsOneVisibleSheet) {
    useSheets({"甲", "乙", "丙"});
    book->sheetNamed("乙").setVisibility(SheetVisibility::Hidden);
    book->sheetNamed("丙").setVisibility(SheetVisibility::VeryHidden);
    EXPECT_EQ(book->sheetNamed("丙").visibility(), SheetVisibility::VeryHidden);
    // 甲 is the last visible sheet: it can be neither hidden nor deleted.
    EXPECT_THROW(book->sheetNamed("甲").setVisibility(SheetVisibility::Hidden), SpreadsheetError);
    EXPECT_THROW(book->sheetNamed("甲").setVisibility(SheetVisibility::VeryHidden), SpreadsheetError);
    EXPECT_THROW(book->sheetNamed("甲").remove(), SpreadsheetError);
    EXPECT_EQ(book->sheetNamed("甲").visibility(), SheetVisibility::Visible);
    EXPECT_THROW(book->sheetNamed("乙").activate(), SpreadsheetError);
    // A hidden sheet can go; then, with 乙 shown again, 甲 can be hidden and the active sheet moves off it.
    book->sheetNamed("丙").remove();
    book->sheetNamed("乙").setVisibility(SheetVisibility::Visible);
    book->sheetNamed("甲").activate();
    book->sheetNamed("甲").setVisibility(SheetVisibility::Hidden);
    EXPECT_EQ(book->activeSheet()->name(), "乙");
    EXPECT_EQ(sheetNames(*book), QStringList({"甲", "乙"}));
}

TEST_P(SpreadsheetContract, DeletedSheetRefusesEveryOperation) {
    useSheets({"旧报表", "新报表"});
    spreadsheet::Worksheet* old = &book->sheetNamed("旧报表");
    old->range("A1").setValue(5.0);
    book->sheetNamed("新报表").range("A1").setFormula("=旧报表!A1+1");
    book->addName("旧数", "=旧报表!$A$1");
    EXPECT_EQ(book->sheetNamed("新报表").range("A1").value(), spreadsheet::CellValue::number(6));
    old->remove();
    // What referred to the sheet now shows #REF!, as in the spreadsheet.
    EXPECT_EQ(book->sheetNamed("新报表").range("A1").formula(), "=#REF!+1");
    EXPECT_EQ(book->sheetNamed("新报表").range("A1").value(),
              spreadsheet::CellValue::error(spreadsheet::CellError::Ref));
    EXPECT_EQ(book->findName("旧数")->refersTo, "=#REF!");
    EXPECT_EQ(book->findSheet("旧报表"), nullptr);
    EXPECT_EQ(book->sheetCount(), 1);
    EXPECT_THROW(old->name(), SpreadsheetError);
    EXPECT_THROW(old->range("A1").value(), SpreadsheetError);
    EXPECT_THROW(old->remove(), SpreadsheetError);
    EXPECT_EQ(book->activeSheet()->name(), "新报表");
}

TEST_P(SpreadsheetContract, SheetsMoveWithinAndBetweenWorkbooks) {
    useSheets({"一", "二", "三"});
    book->sheetNamed("一").move(book->sheetNamed("三"), Placement::After);
    EXPECT_EQ(sheetNames(*book), QStringList({"二", "三", "一"}));
    book->sheetNamed("一").move(book->sheetNamed("二"), Placement::Before);
    EXPECT_EQ(sheetNames(*book), QStringList({"一", "二", "三"}));

    book->sheetNamed("三").range("A2").setValue(QStringLiteral("移走"));
    spreadsheet::Workbook* other = app->addWorkbook();
    spreadsheet::Worksheet* moved = book->sheetNamed("三").move(*other->sheet(1), Placement::Before);
    EXPECT_EQ(&moved->workbook(), other);
    EXPECT_EQ(sheetNames(*book), QStringList({"一", "二"}));
    EXPECT_EQ(sheetNames(*other), QStringList({"三", "Sheet1"}));
    EXPECT_EQ(moved->range("A2").value().toText(), "移走");
}

TEST_P(SpreadsheetContract, AddedSheetsAreNamedAndPlaced) {
    spreadsheet::Worksheet* second = book->addSheet();
    EXPECT_EQ(second->name(), "Sheet2");
    book->addSheet("明细", book->sheet(1));
    EXPECT_EQ(sheetNames(*book), QStringList({"Sheet1", "明细", "Sheet2"}));
    EXPECT_EQ(book->findSheet("明细"), book->sheet(2));
    EXPECT_EQ(book->findSheet("SHEET2"), second);
    EXPECT_EQ(book->findSheet("没有"), nullptr);
    EXPECT_EQ(book->sheet(4), nullptr);
    EXPECT_THROW(book->sheetAt(4), SpreadsheetError);
    EXPECT_THROW(book->addSheet("明细"), SpreadsheetError);
    book->sheet(1)->activate();
    EXPECT_TRUE(book->sheet(1)->isActive());
    EXPECT_EQ(app->activeSheet(), book->sheet(1));
}

}  // namespace
}  // namespace contract
