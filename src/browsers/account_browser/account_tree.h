#pragma once
// The account tree of the account browser: one node per chart account, each under the account whose code
// is its own less the last two digits, in the chart's row order. A chart whose codes do not nest (a
// sub-account above its parent, a parent that does not exist, a code twice) is reported row by row in one
// message, and every account that can be placed still shows.

#include "platform/spreadsheet/cell_block.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace browsers {

struct AccountTreeNode {
    QString key;      // "A" followed by the code
    QString code;     // the code's digits (the text as written when it holds other characters)
    QString text;     // the code, two blanks and the name of chart column C
    int parent = -1;  // index of the parent node; -1 for a first-level account
    int chartRow = 0;
    bool hasChildren = false;
};

enum class HierarchyFaultKind {
    ParentMissing,  // no account above the row has the code less its last two digits
    CodeRepeated,   // an account above the row has the same code
};

struct HierarchyFault {
    int chartRow = 0;
    QString code;
    HierarchyFaultKind kind = HierarchyFaultKind::ParentMissing;
};

struct AccountTree {
    std::vector<AccountTreeNode> nodes;  // parents before their children
    std::vector<HierarchyFault> faults;  // in row order
};

// "A1001" for the code 1001, and back.
QString accountNodeKey(QStringView code);
QString codeOfNodeKey(QStringView key);

// The tree of chart rows 3 to the end of the block (row 1 of the block is sheet row 1). `shown` says which
// rows the user wants (all, or the used accounts); the accounts above a shown row show with it. A code
// shorter than four characters, an empty one included, makes no node. The sub-accounts of a faulty row
// cannot be placed either; they are left out without a fault of their own.
AccountTree buildAccountTree(const spreadsheet::CellBlock& chart,
                             const std::function<bool(int chartRow)>& shown);

// One message for every fault of a tree; empty when there is none.
QString hierarchyFaultMessage(const std::vector<HierarchyFault>& faults);

}  // namespace browsers
