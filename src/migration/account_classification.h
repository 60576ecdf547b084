#pragma once
// The category (chart column D) and balance direction (column E) of an imported account. The chart of the
// account set's standard decides where it knows the first-level code; otherwise the class follows the
// code's first digit (1 assets, 2 liabilities, 3 equity) and, for other digits, keywords of the name.

#include <QHash>
#include <QString>

namespace migration {

struct AccountClass {
    QString category;   // "资产类", "损益类", ... ; empty when nothing decides it
    QString direction;  // "借" or "贷"; empty likewise
    friend bool operator==(const AccountClass&, const AccountClass&) = default;
};

// First-level accounts of the standard's chart template by their four-digit code.
using StandardChart = QHash<QString, AccountClass>;

class AccountClassifier {
  public:
    explicit AccountClassifier(StandardChart standardChart = {}) : standardChart_(std::move(standardChart)) {}
    // Called once per account in source order: a sub-account of a first digit other than 1 to 3 takes the
    // class of the last first-level account classified before it. name is the full name as the source gives
    // it.
    AccountClass classify(const QString& codeDigits, int level, const QString& name);

  private:
    StandardChart standardChart_;
    AccountClass lastFirstLevel_;
};

}  // namespace migration
