/*
 * Judges whether the open account file can work with the program, in two steps. The first reads
 * plain facts from the workbook: its name, the state of its macro part, and which sheets and
 * templates are absent. The second turns those facts into notices without touching the workbook,
 * so the verdict depends on the facts alone. When no workbook is open, the facts keep their
 * defaults and the verdict consists of a single notice.
 */
#include "checks/environment_check.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"

namespace checks {
namespace {

// The order here is the order in which missing sheets are named to the user.
constexpr std::array<QStringView, 5> RequiredSheets = {workbook::VoucherSheet, workbook::ChartSheet,
                                                       workbook::InfoSheet, workbook::AuxItemSheet,
                                                       workbook::AuxOpeningSheet};

// No sheet, row or flagged cells are set, since these findings concern the file and not a cell.
CheckFinding notice(QString message) {
    CheckFinding finding;
    finding.kind = FindingKind::Notice;
    finding.show = ShowStyle::None;
    finding.message = std::move(message);
    return finding;
}

// The templates the program's own sheets are rebuilt from: the data sheets' templates, and those of the
// ledgers, trial balances, account summary and income statements.
bool requiredTemplate(const workbook::TemplateSheet& sheet) {
    // Data sheet templates are needed without exception. Of the output templates only the listed
    // books and names beginning with the income statement prefix count, so variants with a longer
    // name are included; other uses are left out.
    if (sheet.use == workbook::TemplateUse::DataSheet)
        return true;
    if (sheet.use != workbook::TemplateUse::Output)
        return false;
    static constexpr std::array<QStringView, 5> books = {
        workbook::LedgerTemplate, workbook::QuantityLedgerTemplate, workbook::TrialBalanceTemplate,
        workbook::MonthlyTrialBalanceTemplate, workbook::AccountSummaryTemplate};
    return std::find(books.begin(), books.end(), sheet.name) != books.end() ||
           sheet.name.startsWith(QStringLiteral("利润表模板"));
}

// The suffix is lowered first, so "账套.XLSM" passes as well.
bool keepsMacroPart(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QStringLiteral("xlsm") || suffix == QStringLiteral("xls");
}

}  // namespace

// A null or closed workbook returns at once with spreadsheetReachable false. The other fields then
// hold defaults that were never read from a file, so that flag must be tested before they are
// used.
EnvironmentFacts environmentFacts(spreadsheet::Workbook* workbook, int standard) {
    EnvironmentFacts facts;
    if (workbook == nullptr || !workbook->isOpen())
        return facts;
    facts.spreadsheetReachable = true;
    facts.fileName = workbook->name();
    try {
        facts.macroProject = workbook->macroProject().state();
    } catch (const spreadsheet::SpreadsheetError&) {
        facts.macroProject = spreadsheet::MacroProjectState::Unreadable;  // a refusal counts as code present
    }
    for (QStringView name : RequiredSheets)
        if (workbook->findSheet(name.toString()) == nullptr)
            facts.missingSheets << name.toString();
    for (const QString& name : requiredTemplateSheets(standard))
        if (workbook->findSheet(name) == nullptr)
            facts.missingTemplates << name;
    return facts;
}

QStringList requiredTemplateSheets(int standard) {
    const workbook::StandardCode own = workbook::standardFromCode(standard);
    QStringList names;
    // A template without a standard applies to every account set; one with a standard is taken
    // only when it matches the account set's own.
    for (const workbook::TemplateSheet& sheet : workbook::templateSheets())
        if (requiredTemplate(sheet) && (!sheet.standard || *sheet.standard == own))
            names << sheet.name.toString();
    return names;
}

EnvironmentVerdict checkEnvironment(const EnvironmentFacts& facts) {
    EnvironmentVerdict verdict;
    if (!facts.spreadsheetReachable) {
        verdict.findings.push_back(notice(QStringLiteral(
            "  提示：未能连接到电子表格程序或未找到已打开的账套文件，请先打开账套文件后再运行本检查。")));
        return verdict;
    }
    // Format comes before macro state, and only one of the two is reported: an .xlsx file without
    // macros gets the format notice and no upgrade offer. An unreadable macro part raises no
    // notice.
    if (!keepsMacroPart(facts.fileName)) {
        verdict.findings.push_back(notice(
            QStringLiteral("  提示：当前账套文件 ") + facts.fileName +
            QStringLiteral(
                " 的文件格式不能保存宏代码，请将文件另存为 .xlsm 格式，或使用升级功能升级excel数据文件。")));
    } else if (facts.macroProject == spreadsheet::MacroProjectState::Absent ||
               facts.macroProject == spreadsheet::MacroProjectState::WithoutCode) {
        verdict.findings.push_back(notice(MacroCodeMissingMessage));
        verdict.offerUpgrade = true;
    }
    // The two lists are tested independently of the branch above, so one run can give up to three
    // notices.
    if (!facts.missingSheets.isEmpty())
        verdict.findings.push_back(
            notice(QStringLiteral("  提示：当前账套文件中缺少以下工作表：") +
                   facts.missingSheets.join(QStringLiteral("、")) +
                   QStringLiteral("。请使用升级功能升级excel数据文件以恢复正常使用。")));
    if (!facts.missingTemplates.isEmpty())
        verdict.findings.push_back(
            notice(QStringLiteral("  提示：当前账套文件中缺少以下模板：") +
                   facts.missingTemplates.join(QStringLiteral("、")) +
                   QStringLiteral("。相关报表将无法生成，请使用升级功能升级excel数据文件以恢复正常使用。")));
    return verdict;
}

}  // namespace checks
