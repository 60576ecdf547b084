#pragma once
// The spreadsheet's find pattern (* ? and ~ as escape) compiled once and applied to cell texts.

#include <QRegularExpression>
#include <QString>
#include <optional>

#include "platform/spreadsheet/sheet_editing.h"

namespace spreadsheet {

class FindPattern {
  public:
    FindPattern(const QString& pattern, FindMatch lookAt, bool matchCase);

    bool matches(const QString& text) const;
    // The text with every match replaced literally; for a whole match, the replacement when text matches.
    // Returns std::nullopt when nothing matched.
    std::optional<QString> replaced(const QString& text, const QString& replacement) const;

  private:
    QRegularExpression expression_;
    FindMatch lookAt_;
};

}  // namespace spreadsheet
