/*
 * Rebuilds the tree control from the flat node list in one pass. Clearing the control deletes its
 * old items, so a map returned by an earlier call must be dropped for the new one.
 */
#include "browsers/account_browser/windows/account_tree_items.h"

#include <QTreeWidget>

namespace browsers {

QHash<QString, QTreeWidgetItem*> fillAccountTreeItems(QTreeWidget& control, const AccountTree& tree) {
    control.clear();
    QHash<QString, QTreeWidgetItem*> itemOfCode;
    itemOfCode.reserve(static_cast<qsizetype>(tree.nodes.size()));
    std::vector<QTreeWidgetItem*> items;
    items.reserve(tree.nodes.size());
    QList<QTreeWidgetItem*> roots;
    for (const AccountTreeNode& node : tree.nodes) {
        // items runs parallel to tree.nodes, and parents come before their children, so the
        // parent's item already exists at this index.
        auto* item = node.parent < 0 ? new QTreeWidgetItem()
                                     : new QTreeWidgetItem(items[static_cast<std::size_t>(node.parent)]);
        item->setText(0, node.text);
        item->setData(0, AccountCodeRole, node.code);
        if (node.parent < 0)
            roots.push_back(item);
        items.push_back(item);
        itemOfCode.insert(node.code, item);
    }
    // Added as whole branches, so the control lays itself out once.
    control.addTopLevelItems(roots);
    control.expandAll();
    return itemOfCode;
}

}  // namespace browsers
