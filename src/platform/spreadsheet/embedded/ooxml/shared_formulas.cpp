#include "platform/spreadsheet/embedded/ooxml/shared_formulas.h"

#include <QString>

#include "platform/spreadsheet/common/formula_notation.h"

namespace embedded::ooxml {

void SharedFormulaExpander::addMaster(int sharedIndex, CellReference cell, std::string text) {
    masters_[sharedIndex] = Master{cell, std::move(text)};
}

void SharedFormulaExpander::addFollower(int sharedIndex, CellReference cell) {
    followers_.emplace_back(sharedIndex, cell);
}

void SharedFormulaExpander::expandInto(model::Sheet& sheet) const {
    // The master's formula in relative R1C1 form is the same for every cell of the block.
    std::map<int, QString> relativeForms;
    for (const auto& [index, master] : masters_) {
        const QString a1 = QStringLiteral("=") + QString::fromStdString(master.text);
        relativeForms[index] =
            spreadsheet::formulaToR1C1(a1, spreadsheet::CellAddress{master.cell.row, master.cell.column});
    }
    for (const auto& [index, cell] : followers_) {
        const auto form = relativeForms.find(index);
        if (form == relativeForms.end())
            continue;  // no master: the cell keeps its value, as readers do
        QString a1 = spreadsheet::formulaToA1(form->second, spreadsheet::CellAddress{cell.row, cell.column});
        if (a1.startsWith(QLatin1Char('=')))
            a1.remove(0, 1);
        sheet.setFormula(cell.row, cell.column, model::Formula{a1.toStdString(), {}});
    }
}

}  // namespace embedded::ooxml
