#pragma once
// The line tables of each statement family, kept in one file per family and gathered by statement_lines.cpp.

#include "templates/data/statement_lines.h"

namespace templates::statement_tables {

// Shorthands for the tables: a balance-sheet line on the asset side or the claims side, an income line.
constexpr StatementLine asset(int number, QStringView label, LineKind kind = LineKind::Accounts) {
    return {number, label, kind, StatementSide::Left};
}
constexpr StatementLine claim(int number, QStringView label, LineKind kind = LineKind::Accounts) {
    return {number, label, kind, StatementSide::Right};
}
constexpr StatementLine line(int number, QStringView label, LineKind kind = LineKind::Accounts) {
    return {number, label, kind, StatementSide::Left};
}
inline constexpr LineKind Total = LineKind::Total;
inline constexpr LineKind Part = LineKind::Breakdown;

// Enterprise forms: the current enterprise format (01), the older system (02), the small-enterprise
// standard of 2013 used for tax filing (03) and income statement 04.
std::span<const StatementLine> balanceSheet01();
std::span<const StatementLine> incomeStatement01();
std::span<const StatementLine> balanceSheet02();
std::span<const StatementLine> incomeStatement02();
std::span<const StatementLine> balanceSheet03();
std::span<const StatementLine> incomeStatement03();
std::span<const StatementLine> incomeStatement04();

// Non-profit organisations (10; the 业务活动表 with restricted columns shares the line numbers), the
// government system of 2019 (20) and village collectives (30).
std::span<const StatementLine> balanceSheet10();
std::span<const StatementLine> activityStatement10();
std::span<const StatementLine> balanceSheet20();
std::span<const StatementLine> incomeExpenseStatement20();
std::span<const StatementLine> balanceSheet30();
std::span<const StatementLine> incomeStatement30();

}  // namespace templates::statement_tables
