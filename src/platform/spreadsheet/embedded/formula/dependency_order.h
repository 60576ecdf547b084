#pragma once
// The order in which formulas are calculated: every formula after the formulas whose cells it reads.
// Formulas that read each other in a circle form one group, which the caller marks instead of
// calculating. The walk keeps its own stack, so a chain of a million running balances is no problem.

#include <functional>
#include <span>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/formula/calculation.h"

namespace embedded::formula {

// Cells a formula reads.
struct Precedent {
    int sheet = 0;
    spreadsheet::RangeAddress range;
};

// Calls step once per group of formulas (indexes into positions) in calculation order; circular is true
// for a group on a cycle (including a formula that reads its own cell).
void forEachCalculationStep(std::span<const CellPosition> positions,
                            std::span<const std::vector<Precedent>> precedents,
                            const std::function<void(std::span<const int> formulas, bool circular)>& step);

}  // namespace embedded::formula
