#include "migration/account_classification.h"

#include <initializer_list>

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

AccountClass byKeywords(const QString& name) {
    if (containsAny(name, {u"实收资本", u"股本", u"资本公积", u"盈余公积", u"本年利润", u"利润分配"}))
        return {QStringLiteral("权益类"), Credit};
    if (containsAny(name, {u"生产成本", u"制造费用", u"劳务成本", u"研发支出", u"工程施工", u"工程结算",
                           u"开发成本", u"开发间接费", u"间接费用"}))
        return {QStringLiteral("成本类"), Debit};
    return {QStringLiteral("损益类"), containsAny(name, {u"收入", u"收益", u"损益"}) ? Credit : Debit};
}

}  // namespace

AccountClass AccountClassifier::classify(const QString& codeDigits, int level, const QString& name) {
    const QChar firstDigit = codeDigits.isEmpty() ? QChar() : codeDigits.front();
    const auto known = standardChart_.constFind(codeDigits.left(4));
    AccountClass result;
    if (firstDigit == QLatin1Char('1')) {
        result = {QStringLiteral("资产类"), containsAny(name, {u"准备", u"摊销", u"折旧"}) ? Credit : Debit};
    } else if (firstDigit == QLatin1Char('2')) {
        result = {QStringLiteral("负债类"), Credit};
    } else if (firstDigit == QLatin1Char('3')) {
        result = {QStringLiteral("权益类"), Credit};
    } else if (level == 1) {
        result = known != standardChart_.constEnd() ? *known : byKeywords(name);
        lastFirstLevel_ = result;
        return result;
    } else {
        result = lastFirstLevel_;
        if (name.contains(QStringLiteral("利息收入")))
            result.direction = Credit;
    }
    // The standard's own chart knows the category of its first-level codes better than the first digit
    // does (4001 is capital under one standard and production cost under another).
    if (known != standardChart_.constEnd() && !known->category.isEmpty()) {
        result.category = known->category;
        if (level == 1 && !known->direction.isEmpty())
            result.direction = known->direction;
    }
    return result;
}

}  // namespace migration
