#pragma once
// Shared formulas: a file may store a formula once for a block of cells ("t=shared"); the model keeps each
// cell's own formula, so every follower gets the master's formula moved to its place.

#include <map>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/sheet.h"
#include "platform/spreadsheet/embedded/ooxml/cell_reference.h"

namespace embedded::ooxml {

class SharedFormulaExpander {
  public:
    void addMaster(int sharedIndex, CellReference cell, std::string text);
    void addFollower(int sharedIndex, CellReference cell);
    // Sets the formula of every follower whose master was seen; followers without a master keep their value.
    void expandInto(model::Sheet& sheet) const;

  private:
    struct Master {
        CellReference cell;
        std::string text;
    };
    std::map<int, Master> masters_;
    std::vector<std::pair<int, CellReference>> followers_;
};

}  // namespace embedded::ooxml
