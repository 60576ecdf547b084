#pragma once
// The full name of an account as voucher column E holds it (the level names joined by "-"): taken from
// the hidden filter sheet "kemushaixuan" that the import keeps, and built from the chart for a code the
// filter sheet lacks, since no workbook macro fills column E after the program writes a line.

#include "platform/spreadsheet/cell_block.h"

#include <QHash>
#include <QString>

namespace vouchers {

class FullAccountNames {
  public:
    // filterSheet: "kemushaixuan" from A1 (may be empty); chart: "科目设置表" from A1.
    FullAccountNames(const spreadsheet::CellBlock& filterSheet, const spreadsheet::CellBlock& chart);

    // Empty when neither sheet knows the code.
    QString of(const QString& codeDigits) const;

  private:
    QHash<QString, QString> filterNames_;
    QHash<QString, QString> chartNames_;  // this level's name by code digits
};

}  // namespace vouchers
