#include "app/panel/period_selectors.h"

#include <algorithm>

namespace lanhe {

namespace {

constexpr int FirstMonthLabel = 14;
constexpr int FirstQuarterLabel = 44;

QString numberedLabel(int number) {
    return QStringLiteral("Label%1").arg(number);
}

std::optional<int> labelNumber(const QString& label) {
    if (!label.startsWith(QStringLiteral("Label")))
        return std::nullopt;
    bool ok = false;
    const int number = label.mid(5).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

}  // namespace

YearRow fillYearRow(std::int32_t firstVoucherYear, std::int32_t lastVoucherYear) {
    const std::int32_t span = std::clamp(lastVoucherYear - firstVoucherYear, 0, YearSlotCount - 1);
    YearRow row;
    for (int slot = 0; slot <= span; ++slot)
        row[slot] = {lastVoucherYear - span + slot, true};
    return row;
}

bool pageYearRowBack(YearRow& row, std::int32_t firstVoucherYear) {
    const YearSlot first = row.front();
    if (!first.visible || first.year <= firstVoucherYear)
        return false;
    for (int slot = 0; slot < YearSlotCount; ++slot) {
        YearSlot& target = row[slot];
        target.year = first.year - YearSlotCount + slot;
        target.visible = slot == YearSlotCount - 1 || target.year >= firstVoucherYear;
    }
    return true;
}

bool pageYearRowForward(YearRow& row, std::int32_t lastVoucherYear) {
    const YearSlot last = row.back();
    if (!last.visible || last.year >= lastVoucherYear)
        return false;
    for (int slot = 0; slot < YearSlotCount; ++slot)
        row[slot] = {last.year + 1 + slot, true};
    return true;
}

QString yearCaption(std::int32_t year) {
    return QStringLiteral("   %1").arg(year);
}

QString monthLabel(int month) {
    return numberedLabel(FirstMonthLabel - 1 + month);
}

QString quarterLabel(int quarter) {
    return numberedLabel(FirstQuarterLabel - 1 + quarter);
}

const std::array<QString, 4>& yearLabels() {
    static const std::array<QString, 4> labels = {"Label26", "Label27", "Label28", "Label48"};
    return labels;
}

QStringList monthAndQuarterLabels() {
    QStringList labels;
    for (int month = 1; month <= 12; ++month)
        labels << monthLabel(month);
    for (int quarter = 1; quarter <= 4; ++quarter)
        labels << quarterLabel(quarter);
    return labels;
}

QStringList selectorLabels() {
    QStringList labels(yearLabels().begin(), yearLabels().end());
    return labels + monthAndQuarterLabels();
}

std::optional<int> monthOfLabel(const QString& label) {
    const std::optional<int> number = labelNumber(label);
    if (!number || *number < FirstMonthLabel || *number > FirstMonthLabel + 11)
        return std::nullopt;
    return *number - FirstMonthLabel + 1;
}

std::optional<int> quarterOfLabel(const QString& label) {
    const std::optional<int> number = labelNumber(label);
    if (!number || *number < FirstQuarterLabel || *number > FirstQuarterLabel + 3)
        return std::nullopt;
    return *number - FirstQuarterLabel + 1;
}

std::optional<int> yearSlotOfLabel(const QString& label) {
    const auto& labels = yearLabels();
    const auto found = std::find(labels.begin(), labels.end(), label);
    if (found == labels.end())
        return std::nullopt;
    return static_cast<int>(found - labels.begin());
}

QStringList hoverNeighbours(const QString& label) {
    QStringList neighbours;
    if (const std::optional<int> month = monthOfLabel(label)) {
        if (*month > 1)
            neighbours << monthLabel(*month - 1);
        if (*month < 12)
            neighbours << monthLabel(*month + 1);
        neighbours << quarterLabel((*month + 2) / 3);
    } else if (const std::optional<int> quarter = quarterOfLabel(label)) {
        if (*quarter > 1)
            neighbours << quarterLabel(*quarter - 1);
        if (*quarter < 4)
            neighbours << quarterLabel(*quarter + 1);
        for (int month = 3 * *quarter - 2; month <= 3 * *quarter; ++month)
            neighbours << monthLabel(month);
    } else if (const std::optional<int> slot = yearSlotOfLabel(label)) {
        if (*slot > 0)
            neighbours << yearLabels()[*slot - 1];
        if (*slot < YearSlotCount - 1)
            neighbours << yearLabels()[*slot + 1];
    }
    return neighbours;
}

}  // namespace lanhe
