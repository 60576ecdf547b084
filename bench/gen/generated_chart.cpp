#include "gen/generated_chart.h"

#include <algorithm>
#include <map>

#include "gen/seeded_random.h"
#include "templates/data/chart_of_accounts.h"
#include "templates/data/chart_rows.h"
#include "workbook/chart_sheet.h"

namespace bench {
namespace {

using numeric::Decimal;
using templates::ChartAccount;
using workbook::AccountCategory;
using workbook::BalanceDirection;

QString classItemName(int auxClass) {
    switch (auxClass) {
        case 1:
            return QStringLiteral("客户");
        case 2:
            return QStringLiteral("供应商");
        case 3:
            return QStringLiteral("职员");
        default:
            return QStringLiteral("核算类别%1").arg(auxClass);
    }
}

// Openings stand on the side the account's kind keeps: debit for assets, credit for liabilities and equity.
// Contra accounts (累计折旧, 进项税额 ...) start at zero.
bool holdsOpening(const ChartAccount& account) {
    switch (account.category) {
        case AccountCategory::Asset:
            return account.direction == BalanceDirection::Debit;
        case AccountCategory::Liability:
        case AccountCategory::Equity:
            return account.direction == BalanceDirection::Credit;
        default:
            return false;
    }
}

Decimal cents(long long count) {
    return Decimal::fromInteger(count) / Decimal::fromInteger(100);
}

}  // namespace

GeneratedChart::GeneratedChart(workbook::StandardCode standard, std::uint64_t seed) {
    extend(standard);
    addItems();
    addOpenings(seed);
}

QStringView GeneratedChart::keep(QString text) {
    texts_.push_back(std::move(text));
    return texts_.back();
}

std::span<const QStringView> GeneratedChart::itemsOfClass(int auxClass) const {
    if (auxClass < 0 || auxClass >= static_cast<int>(itemsByClass_.size()))
        return {};
    return itemsByClass_[static_cast<std::size_t>(auxClass)];
}

void GeneratedChart::extend(workbook::StandardCode standard) {
    const std::span<const ChartAccount> base = templates::chartOfAccounts(standard);
    std::vector<const ChartAccount*> leaves;
    for (const ChartAccount& account : base) {
        if (templates::isLeafAccount(base, account.code) && account.level() < 6)
            leaves.push_back(&account);
    }
    const int needed = std::max(0, GeneratedChartSize - static_cast<int>(base.size()));
    const int perLeaf =
        leaves.empty() ? 0 : (needed + static_cast<int>(leaves.size()) - 1) / static_cast<int>(leaves.size());
    std::vector<templates::ChartRow> rows;
    for (const ChartAccount* leaf : leaves) {
        for (int detail = 1; detail <= perLeaf && static_cast<int>(rows.size()) < needed; ++detail) {
            const int added = static_cast<int>(rows.size());
            templates::AccountTraits traits = leaf->traits;
            // Some detail assets count quantities, a few are kept in dollars.
            if (leaf->category == AccountCategory::Asset && !traits.isForeignCurrency()) {
                if (added % 23 == 7) {
                    traits = templates::foreignCurrency(u"美元");
                } else if (added % 11 == 3 && !traits.isAuxiliary()) {
                    traits.quantity = true;
                    traits.unit = u"件";
                }
            }
            const QStringView code =
                keep(leaf->code.toString() + QStringLiteral("%1").arg(detail, 2, 10, QChar(u'0')));
            const QStringView name = keep(QStringLiteral("明细%1").arg(detail, 2, 10, QChar(u'0')));
            rows.push_back(templates::sub(code, name, traits));
        }
    }
    accounts_ = templates::extendChart({base.begin(), base.end()}, rows);
    for (const ChartAccount& account : accounts_) {
        if (!templates::isLeafAccount(accounts_, account.code))
            continue;
        const int auxClass =
            account.traits.isAuxiliary() ? workbook::auxItemClass(account.traits.auxClass).value_or(0) : 0;
        posting_.push_back({&account, templates::fullAccountName(accounts_, account.code), auxClass});
    }
}

void GeneratedChart::addItems() {
    std::vector<int> classes;
    for (const PostingAccount& posting : posting_) {
        if (posting.auxClass != 0 &&
            std::find(classes.begin(), classes.end(), posting.auxClass) == classes.end())
            classes.push_back(posting.auxClass);
    }
    std::sort(classes.begin(), classes.end());
    itemsByClass_.resize(10);
    for (const int auxClass : classes) {
        const QString group = classItemName(auxClass);
        items_.push_back({keep(QString::number(auxClass)), 1, keep(group), false});
        for (int item = 1; item <= GeneratedItemsPerClass; ++item) {
            const QStringView code = keep(QStringLiteral("%1%2").arg(auxClass).arg(item, 2, 10, QChar(u'0')));
            items_.push_back(
                {code, 2, keep(QStringLiteral("%1%2").arg(group).arg(item, 2, 10, QChar(u'0'))), false});
            itemsByClass_[static_cast<std::size_t>(auxClass)].push_back(code);
        }
    }
}

void GeneratedChart::addOpenings(std::uint64_t seed) {
    SeededRandom random(seed ^ 0x6F70656E696E67ULL);
    std::map<QStringView, Decimal> leafNet;  // net debit of each leaf that holds an opening
    Decimal assets;
    Decimal claims;
    const PostingAccount* equityLeaf = nullptr;
    for (const PostingAccount& posting : posting_) {
        const ChartAccount& account = *posting.account;
        if (!holdsOpening(account))
            continue;
        if (account.category == AccountCategory::Equity) {
            if (!equityLeaf)
                equityLeaf = &posting;
            continue;
        }
        const bool asset = account.category == AccountCategory::Asset;
        const Decimal amount =
            cents(asset ? random.between(100'000, 20'000'000) : random.between(100'000, 5'000'000));
        (asset ? assets : claims) += amount;
        leafNet[account.code] = asset ? amount : -amount;
    }
    // Equity takes the difference, so the openings balance.
    if (equityLeaf && assets > claims)
        leafNet[equityLeaf->account->code] = claims - assets;

    for (const ChartAccount& account : accounts_) {
        Decimal net;
        bool held = false;
        for (const auto& [code, amount] : leafNet) {
            if (code.startsWith(account.code)) {
                net += amount;
                held = true;
            }
        }
        if (!held)
            continue;
        templates::ChartOpening opening{account.code, {}, {}, {}, {}, {}, {}};
        (account.direction == BalanceDirection::Debit ? opening.debit : opening.credit) =
            account.direction == BalanceDirection::Debit ? net : -net;
        if (leafNet.contains(account.code)) {
            if (account.traits.isForeignCurrency())
                opening.foreignDebit = numeric::roundAmount(net / Decimal::fromInteger(7));
            if (account.traits.quantity)
                opening.quantityDebit = Decimal::fromInteger(static_cast<long long>(net.toDouble() / 100));
        }
        openings_.push_back(opening);
    }

    // An auxiliary account's opening is spread over the first items of its class.
    for (const PostingAccount& posting : posting_) {
        const auto found = leafNet.find(posting.account->code);
        if (posting.auxClass == 0 || found == leafNet.end())
            continue;
        const std::span<const QStringView> items = itemsOfClass(posting.auxClass);
        const int parts = std::min<int>(3, static_cast<int>(items.size()));
        Decimal left = found->second;
        for (int part = 0; part < parts; ++part) {
            const Decimal share =
                part + 1 == parts ? left : numeric::roundAmount(found->second / Decimal::fromInteger(parts));
            left -= share;
            templates::AuxOpening opening{
                posting.account->code, items[static_cast<std::size_t>(part)], {}, {}};
            (share < Decimal() ? opening.credit : opening.debit) = share < Decimal() ? -share : share;
            itemOpenings_.push_back(opening);
        }
    }
}

}  // namespace bench
