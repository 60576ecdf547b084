#pragma once
// The two options of the trial-balance window, as the session holds them. They live in memory only: both
// are off when the program starts. The reports tab turns the item detail back on each time it opens; the
// cumulative option serves one trial-balance sheet and is switched off again after it.

namespace workbook {

struct TrialBalanceOptions {
    // Auxiliary accounts are followed by the rows of their items and their "未分类" row.
    bool showAuxDetail = false;
    // The year columns run over every year up to the period instead of from January.
    bool cumulativeAcrossYears = false;

    friend bool operator==(const TrialBalanceOptions&, const TrialBalanceOptions&) = default;
};

}  // namespace workbook
