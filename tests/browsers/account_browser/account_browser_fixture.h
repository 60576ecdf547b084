/*
 * Prepares a workbook, a session and a message recorder for each test, and opens account tree
 * windows on them. Construction fills in the chart's levels; the test then calls bind() to connect
 * the workbook to the session, and open() to create a window and show its picker view. Binding is
 * a separate step, so a test can edit the sheets first. The helpers read the tree as text and
 * click its nodes.
 */
#pragma once
// An account browser window over a small account set: a bank with two sub-accounts and its vouchers, a
// receivable used only through its opening cell, an unused account, with the chart's levels, bound as the
// program's start-up binds it, and the messages the window shows recorded.

#include "browsers/account_browser/windows/account_browser_form9100.h"
#include "browsers/account_browser/windows/account_picker_form9098.h"
#include "ledger_workbook.h"
#include "platform/spreadsheet/range.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"

#include <gtest/gtest.h>
#include <QTreeWidget>
#include <memory>

namespace browsers::testing {

using ledgers::testing::Book;

// Built once and handed out as const, so tests share this data while their edits go to their own
// LedgerWorkbook.
inline const Book& browserBook() {
    static const Book book({{1001, "库存现金", "借"},
                            {1002, "银行存款", "借", 1000.0},
                            {100201, "工商银行", "借"},
                            {100202, "建设银行", "借"},
                            {1122, "应收账款", "借"},
                            {112201, "甲公司", "借", 300.0},
                            {2202, "应付账款", "贷"}},
                           {{"2024-01-05", 100201, 2000.5, {}, "收货款", "记-1"},
                            {"2024-01-20", 100202, {}, 3500, "付房租", "记-2"},
                            {"2025-03-02", 100201, 499.5, {}, "收回", "记-9"}});
    return book;
}

class AccountBrowserTest : public ::testing::Test {
  protected:
    AccountBrowserTest() : books(browserBook()), sink_(messages) {
        spreadsheet::Worksheet& chart = books.sheet(QStringLiteral("科目设置表"));
        for (int row = 3; row <= chart.lastUsedRow(); ++row) {
            // A level is two digits after a four-digit first one: 1001 gives 4 / 2 - 1 = 1 and
            // 100201 gives 2.
            const int level = chart.cell(row, 1).value().asText().size() / 2 - 1;
            chart.cell(row, 2).setValue(level);
        }
    }

    void bind() { books.bind(session); }

    // The fixture owns the window, so the reference lasts until the next open() or the end of the
    // test. Any showMainPanel passed in is replaced by the counter.
    template <typename Window>
    Window& open(AccountTreeWindowLinks links = {}) {
        links.showMainPanel = [this] { ++mainPanelShown; };
        auto window = std::make_unique<Window>(session, std::move(links));
        Window& opened = *window;
        window_ = std::move(window);
        opened.openPickerView();
        return opened;
    }

    spreadsheet::Worksheet& info() { return books.sheet(QStringLiteral("账套基础信息表")); }
    spreadsheet::Worksheet& vouchers() { return books.sheet(QStringLiteral("凭证表")); }

    // The texts of the tree's nodes, depth first, indented by two blanks per level.
    QStringList treeTexts(const AccountTreeWindow& window) const {
        QStringList texts;
        const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            texts << QString(depth * 2, u' ') + item->text(0);
            for (int child = 0; child < item->childCount(); ++child)
                walk(item->child(child), depth + 1);
        };
        for (int root = 0; root < window.TreeView1->topLevelItemCount(); ++root)
            walk(window.TreeView1->topLevelItem(root), 0);
        return texts;
    }

    void clickAccount(AccountTreeWindow& window, const char* code) {
        QTreeWidgetItem* item = window.nodeOfCode(QString::fromUtf8(code));
        ASSERT_NE(item, nullptr) << code;
        // The handler is called directly and receives no node, so the current item must be set
        // first.
        window.TreeView1->setCurrentItem(item);
        window.TreeView1_Click();
    }

    ledgers::testing::LedgerWorkbook books;
    lanhe::Session session;
    ui::RecordingMessages messages;
    int mainPanelShown = 0;

  private:
    ui::ScopedMessageSink sink_;
    // Declared last and so destroyed first, while the session, the sink and the counter its
    // callback uses still exist.
    std::unique_ptr<AccountTreeWindow> window_;
};

}  // namespace browsers::testing
