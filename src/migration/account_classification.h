#pragma once
// The category (chart column D) and balance direction (column E) of an imported account. The class
// follows the code's first digit (1 assets, 2 liabilities, 3 equity) and, for other digits, keywords of the
// name. Where the account set's own chart has the same first-level account (same code and the same name, or
// a name listed as meaning the same account), its category and direction are taken instead: the chart knows
// the classes of its standard (净资产 under the non-profit standard, 收入类 under the government one).
// Another program numbers by its own standard, so a code alone proves nothing: 4001 is 实收资本 under one
// standard and 生产成本 under another.

#include <QHash>
#include <QSet>
#include <QString>

namespace migration {

struct AccountClass {
    QString category;   // "资产类", "损益类", ... ; empty when nothing decides it
    QString direction;  // "借" or "贷"; empty likewise
    friend bool operator==(const AccountClass&, const AccountClass&) = default;
};

// A first-level account of the standard's chart template.
struct StandardAccount {
    QString name;
    AccountClass accountClass;
};

// The first-level accounts of the standard's chart template by their four-digit code.
using StandardChart = QHash<QString, StandardAccount>;

// Whether an imported first-level name is the chart's account of that code: the same name, blanks aside,
// or one of the names older charts and other programs give the same account (现金 for 库存现金).
bool namesSameAccount(const QString& chartName, const QString& importedName);

class AccountClassifier {
  public:
    explicit AccountClassifier(StandardChart standardChart = {}) : standardChart_(std::move(standardChart)) {}
    // Called once per account in source order: a sub-account of a first digit other than 1 to 3 takes the
    // class of the last first-level account classified before it, and a sub-account takes the chart's
    // category only when its first-level account was found in the chart. name is the full name as the
    // source gives it.
    AccountClass classify(const QString& codeDigits, int level, const QString& name);

  private:
    const StandardAccount* chartAccount(const QString& codeDigits, int level, const QString& name);

    StandardChart standardChart_;
    // First-level codes of this source that are the chart's own accounts.
    QSet<QString> matchedFirstLevel_;
    AccountClass lastFirstLevel_;
};

}  // namespace migration
