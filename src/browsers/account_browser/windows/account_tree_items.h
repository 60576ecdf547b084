#pragma once
// The account tree's nodes as items of the tree control: each item shows the node's text and keeps its
// code, under its parent's item.

#include "browsers/account_browser/account_tree.h"

#include <QHash>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace browsers {

// The role under which an item keeps its account code.
inline constexpr int AccountCodeRole = Qt::UserRole;

// Replaces the control's items with the tree's nodes, every node expanded; returns the item of each code.
QHash<QString, QTreeWidgetItem*> fillAccountTreeItems(QTreeWidget& control, const AccountTree& tree);

}  // namespace browsers
