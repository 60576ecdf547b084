/*
 * Decides an account's category and balance direction from its code digits, level and name. Codes
 * starting with 1, 2 or 3 are settled by that digit; other first-level accounts go by the chart or
 * by keywords, and their sub-accounts inherit the result. The classifier remembers the last such
 * first-level class and the first-level codes matched to the chart, so accounts must arrive with
 * parents before children, and one classifier should serve one source.
 */
#include "migration/account_classification.h"

#include <initializer_list>

#include "workbook/account_code.h"

namespace migration {
namespace {

const QString Debit = QStringLiteral("借");
const QString Credit = QStringLiteral("贷");

bool containsAny(const QString& name, std::initializer_list<const char16_t*> keywords) {
    for (const char16_t* keyword : keywords)
        if (name.contains(QString::fromUtf16(keyword)))
            return true;
    return false;
}

// The groups are tried in order and the first hit wins: equity, then cost, then profit and loss
// for whatever is left. In that last group 营业外收入 becomes credit through 收入, while 管理费用 has no such
// word and becomes debit.
AccountClass byKeywords(const QString& name) {
    if (containsAny(name, {u"实收资本", u"股本", u"资本公积", u"盈余公积", u"本年利润", u"利润分配"}))
        return {QStringLiteral("权益类"), Credit};
    if (containsAny(name, {u"生产成本", u"制造费用", u"劳务成本", u"研发支出", u"工程施工", u"工程结算",
                           u"开发成本", u"开发间接费", u"间接费用"}))
        return {QStringLiteral("成本类"), Debit};
    return {QStringLiteral("损益类"), containsAny(name, {u"收入", u"收益", u"损益"}) ? Credit : Debit};
}

// Two names of one first-level account under the charts of different years and programs.
struct SameAccount {
    QStringView current;
    QStringView older;
};
// Whole names are compared, in both directions, so the chart may carry either the newer or the
// older name.
constexpr SameAccount kSameAccount[] = {
    {u"库存现金", u"现金"},
    {u"应交税费", u"应交税金"},
    {u"应付职工薪酬", u"应付工资"},
    {u"税金及附加", u"营业税金及附加"},
};

QString withoutBlanks(const QString& name) {
    QString plain;
    for (const QChar c : name)
        if (!c.isSpace())
            plain += c;
    return plain;
}

}  // namespace

bool namesSameAccount(const QString& chartName, const QString& importedName) {
    const QString chart = withoutBlanks(chartName);
    const QString imported = withoutBlanks(importedName);
    // Two blank names would compare equal below, but a missing name is no evidence of a match.
    if (chart.isEmpty() || imported.isEmpty())
        return false;
    if (chart == imported)
        return true;
    for (const SameAccount& names : kSameAccount) {
        if ((chart == names.current && imported == names.older) ||
            (chart == names.older && imported == names.current))
            return true;
    }
    return false;
}

// A first-level account whose code and name both fit is recorded; its sub-accounts then find the
// record by their leading digits. A sub-account classified before its parent, or under a parent
// whose name differed, gets nullptr.
const StandardAccount* AccountClassifier::chartAccount(const QString& codeDigits, int level,
                                                       const QString& name) {
    const QString firstLevel = codeDigits.left(workbook::FirstLevelCodeDigits);
    const auto known = standardChart_.constFind(firstLevel);
    if (known == standardChart_.constEnd())
        return nullptr;
    if (level == 1 && namesSameAccount(known->name, name))
        matchedFirstLevel_.insert(firstLevel);
    return matchedFirstLevel_.contains(firstLevel) ? &*known : nullptr;
}

AccountClass AccountClassifier::classify(const QString& codeDigits, int level, const QString& name) {
    const QChar firstDigit = codeDigits.isEmpty() ? QChar() : codeDigits.front();
    const StandardAccount* known = chartAccount(codeDigits, level, name);
    AccountClass result;
    // The branches for 1 to 3 leave lastFirstLevel_ alone, so it keeps the last first-level
    // account with another first digit.
    if (firstDigit == QLatin1Char('1')) {
        result = {QStringLiteral("资产类"), containsAny(name, {u"准备", u"摊销", u"折旧"}) ? Credit : Debit};
    } else if (firstDigit == QLatin1Char('2')) {
        result = {QStringLiteral("负债类"), Credit};
    } else if (firstDigit == QLatin1Char('3')) {
        result = {QStringLiteral("权益类"), Credit};
    } else if (level == 1) {
        result = known != nullptr ? known->accountClass : byKeywords(name);
        lastFirstLevel_ = result;
        return result;
    } else {
        // After 6603 财务费用 has given profit and loss with debit, a sub-account 利息收入 keeps that
        // category but turns to credit. Before any such first-level account the inherited class is
        // empty.
        result = lastFirstLevel_;
        if (name.contains(QStringLiteral("利息收入")))
            result.direction = Credit;
    }
    // The chart's own account keeps its standard's category (and, first-level, its direction).
    if (known != nullptr && !known->accountClass.category.isEmpty()) {
        // A sub-account takes the category but not the direction, since its own name may have
        // reversed it, as 折旧 does under an asset.
        result.category = known->accountClass.category;
        if (level == 1 && !known->accountClass.direction.isEmpty())
            result.direction = known->accountClass.direction;
    }
    return result;
}

}  // namespace migration
