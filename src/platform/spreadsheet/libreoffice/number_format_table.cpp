/*
 * Translates between number format codes and a document's numeric format keys, asking the office
 * once per code or key and answering from two hashes afterwards. Looking up a key may also store
 * the caller's spelling under that key, and the description step later completes the entry with
 * its date and boolean flags. The queries for code, date and boolean all go through that step, so
 * a format first met in the document is read from the office on demand.
 */
#include "platform/spreadsheet/libreoffice/number_format_table.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/number_format.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// Codes are read and written in the spreadsheet's English notation, whatever the user's locale is.
const css::lang::Locale kCodeLocale("en", "US", "");

bool isGeneralCode(const QString& code) {
    return code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// The office writes date and time letters in capitals; the spreadsheet's codes have them in small letters.
QString spreadsheetLetterCase(const QString& officeCode) {
    QString code = officeCode;
    bool quoted = false;
    int bracket = 0;
    // Quoted text and bracketed parts keep their case, so [RED]YYYY"Y" becomes [RED]yyyy"Y". A
    // closing bracket without an opening one leaves the depth at 0.
    for (QChar& ch : code) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && ch == QLatin1Char('['))
            ++bracket;
        else if (!quoted && ch == QLatin1Char(']') && bracket > 0)
            --bracket;
        else if (!quoted && bracket == 0 && QStringLiteral("YMDHS").contains(ch))
            ch = ch.toLower();
    }
    return code;
}

}  // namespace

NumberFormatTable::NumberFormatTable(const Reference<css::frame::XModel>& document) {
    officeCall(QStringLiteral("读取数字格式"), [&] {
        const Reference<css::util::XNumberFormatsSupplier> supplier(document, UNO_QUERY_THROW);
        formats_ = supplier->getNumberFormats();
    });
}

sal_Int32 NumberFormatTable::key(const QString& code) {
    if (const auto found = keys_.constFind(code); found != keys_.constEnd())
        return *found;
    const sal_Int32 key = officeCall(QStringLiteral("使用数字格式“%1”").arg(code), [&] {
        const rtl::OUString officeCode = toOUString(isGeneralCode(code) ? QStringLiteral("General") : code);
        // A negative answer means the document lacks the format, and only then is one added.
        const sal_Int32 existing = formats_->queryKey(officeCode, kCodeLocale, false);
        return existing >= 0 ? existing : formats_->addNew(officeCode, kCodeLocale);
    });
    keys_.insert(code, key);
    // General and BOOLEAN are left out so that describe() settles their text itself. When two
    // codes lead to one key, the code set last is the one answered.
    if (!isGeneral(key) && code != QLatin1String("BOOLEAN"))
        described_[key].code = code;  // answered as set; the kind is read from the office below
    return key;
}

const NumberFormatTable::Format& NumberFormatTable::describe(sal_Int32 key) {
    // The entry starts empty or holds just the code from key(). The reference points into the
    // hash, where a later insert may move it, so callers read it at once.
    Format& format = described_[key];
    if (!format.described) {
        const auto [officeCode, type] = officeCall(QStringLiteral("读取数字格式"), [&] {
            const Reference<css::beans::XPropertySet> properties = formats_->getByKey(key);
            return std::pair(toQString(properties->getPropertyValue("FormatString").get<rtl::OUString>()),
                             properties->getPropertyValue("Type").get<sal_Int16>());
        });
        // An empty code means key() never stored one for this format. Key 10000, another locale's
        // standard format, gives General here because it divides evenly by 10000.
        if (format.code.isEmpty())
            format.code = isGeneral(key) ? QStringLiteral("General") : spreadsheetLetterCase(officeCode);
        format.boolean = (type & css::util::NumberFormat::LOGICAL) != 0;
        // The office marks truth values with its boolean format; the spreadsheet shows them in General.
        if (format.boolean && format.code.compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0)
            format.code = QStringLiteral("General");
        // Judged on the final code, so the letter case and the General replacement must be settled
        // first. A boolean format is never a date.
        format.date = !format.boolean && spreadsheet::isDateFormat(format.code);
        format.described = true;
    }
    return format;
}

QString NumberFormatTable::code(sal_Int32 key) {
    return describe(key).code;
}

bool NumberFormatTable::isDate(sal_Int32 key) {
    return describe(key).date;
}

bool NumberFormatTable::isBoolean(sal_Int32 key) {
    return describe(key).boolean;
}

}  // namespace libreoffice
