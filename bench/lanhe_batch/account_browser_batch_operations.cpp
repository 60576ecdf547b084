#include "account_browser_batch_operations.h"
#include "batch_binding.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "browsers/account_browser/account_pick.h"
#include "browsers/account_browser/account_tree.h"
#include "browsers/account_browser/grid_ledger.h"
#include "ledgers/ledger_source_sheets.h"
#include "ledgers/windows/account_list.h"
#include "ledgers/windows/books_tab_sheets.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

void printLine(const QString& line) {
    std::fputs(qPrintable(line), stdout);
    std::fputc('\n', stdout);
}

QString requiredOption(const BatchArguments& arguments, const QString& name, const char* operation) {
    if (!arguments.options.contains(name))
        throw SpreadsheetError(
            QStringLiteral("用法：--op %1 须给出 --%2。").arg(QLatin1String(operation), name));
    return arguments.options.value(name);
}

}  // namespace

const std::vector<BatchOption>& accountBrowserBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"used", nullptr, "account-tree: only the used accounts"},
        {"cell", "D8", "pick-account: the cell of \"凭证表\" the code goes into"},
    };
    return options;
}

void printAccountTree(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                      const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const bool usedOnly = arguments.options.contains(QStringLiteral("used"));
    const spreadsheet::CellBlock chart = lanhe::readChartBlock(workbook);
    lanhe::UsedAccounts used;
    if (usedOnly)
        used = lanhe::markUsedAccounts(chart, lanhe::readVoucherCodes(workbook));
    const browsers::AccountTree tree = browsers::buildAccountTree(
        chart, [&used, usedOnly](int row) { return !usedOnly || used.isUsed(row); });
    std::vector<int> depth(tree.nodes.size(), 0);
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const int parent = tree.nodes[i].parent;
        depth[i] = parent < 0 ? 0 : depth[static_cast<std::size_t>(parent)] + 1;
    }
    // Children follow their parent in the node list, but not always at once: print depth first.
    std::vector<std::vector<int>> children(tree.nodes.size());
    std::vector<int> roots;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const int parent = tree.nodes[i].parent;
        (parent < 0 ? roots : children[static_cast<std::size_t>(parent)]).push_back(static_cast<int>(i));
    }
    const std::function<void(int)> print = [&](int node) {
        const auto index = static_cast<std::size_t>(node);
        printLine(QString(depth[index] * 2, u' ') + tree.nodes[index].text);
        for (const int child : children[index])
            print(child);
    };
    for (const int root : roots)
        print(root);
    if (const QString message = browsers::hierarchyFaultMessage(tree.faults); !message.isEmpty())
        ui::MessageBox(message);
}

void printGridLedger(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                     const BatchArguments& arguments) {
    const QString account = requiredOption(arguments, QStringLiteral("account"), "grid-ledger");
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const lanhe::BindingState& binding = session.binding;
    const auto mode = arguments.options.contains(QStringLiteral("general"))
                          ? browsers::BrowserLedgerMode::General
                          : browsers::BrowserLedgerMode::Detail;
    const auto sheets = ledgers::LedgerSourceSheets::viewFrom(workbook);
    if (!sheets)
        throw SpreadsheetError(sheets.error().message);
    auto outcome = browsers::computeGridLedger(
        browsers::gridLedgerRequest(account, mode, yearsOption(arguments, binding)),
        sheets->sources({binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth},
                        binding.currentUnitName));
    if (const auto* error = std::get_if<workbook::DataError>(&outcome))
        throw SpreadsheetError(error->message);
    const browsers::GridLedger& ledger = std::get<browsers::GridLedger>(outcome);
    printLine(ledger.title);
    printLine(ledger.accountCaption);
    for (int row = 0; row < browsers::gridRowCount(ledger); ++row) {
        QStringList cells;
        for (int column = 0; column < browsers::GridLedgerColumns; ++column)
            cells << browsers::gridCellText(ledger, row, column);
        printLine(cells.join(u'\t'));
    }
}

void pickAccount(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                 const BatchArguments& arguments) {
    const QString account = requiredOption(arguments, QStringLiteral("account"), "pick-account");
    const QString cell = requiredOption(arguments, QStringLiteral("cell"), "pick-account");
    workbook.sheetNamed(QStringLiteral("凭证表")).range(cell).select();
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const browsers::AccountTree tree =
        browsers::buildAccountTree(lanhe::readChartBlock(workbook), [](int) { return true; });
    const auto node =
        std::find_if(tree.nodes.begin(), tree.nodes.end(),
                     [&account](const browsers::AccountTreeNode& n) { return n.code == account; });
    if (node == tree.nodes.end())
        throw SpreadsheetError(QStringLiteral("科目设置表中没有科目“%1”。").arg(account));
    if (const auto refusal =
            browsers::pickAccountIntoVoucherSheet(session.binding, &workbook, {account, !node->hasChildren}))
        throw SpreadsheetError(*refusal);
    workbook.saveAs(arguments.output);
}

}  // namespace batch
