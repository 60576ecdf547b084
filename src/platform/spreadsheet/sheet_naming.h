#pragma once
// Names the spreadsheet gives to sheets it makes: "Sheet4" for a new sheet, "科目余额表模板 (2)" for a copy.

#include <QString>
#include <functional>

namespace spreadsheet {

using NameTaken = std::function<bool(const QString&)>;

// "<base> (n)" with the smallest n from 2 not taken, where base is the name without a " (n)" it already
// ends with; the base is shortened so that the whole name keeps to 31 characters.
QString copyName(const QString& sourceName, const NameTaken& taken);

// "Sheet<n>" with the smallest n from `from` not taken.
QString newSheetName(int from, const NameTaken& taken);

}  // namespace spreadsheet
