/*
 * Converts between "&" codes and the content of an office text object. Writing walks the codes
 * once, gathers plain characters in a buffer and empties it before each field, so that text and
 * fields keep their order. Reading goes through the paragraphs and their portions and turns fields
 * back into codes. Both directions share one table of fields, while formatting codes are dropped
 * on writing and so do not come back on reading.
 */
#include "platform/spreadsheet/libreoffice/header_footer_fields.h"

#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/text/textfield/Type.hpp>

#include <array>

#include "platform/spreadsheet/libreoffice/uno_support.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
namespace FieldType = css::text::textfield::Type;

struct FieldCode {
    char16_t code;
    const char* service;
    sal_Int32 type;
};

// Writing looks a row up by its code and creates the service; reading looks it up by type. A new
// field therefore needs all three values to survive a round trip.
constexpr std::array<FieldCode, 6> kFields = {{
    {u'P', "com.sun.star.text.TextField.PageNumber", FieldType::PAGE},
    {u'N', "com.sun.star.text.TextField.PageCount", FieldType::PAGES},
    {u'D', "com.sun.star.text.TextField.Date", FieldType::DATE},
    {u'T', "com.sun.star.text.TextField.Time", FieldType::TIME},
    {u'A', "com.sun.star.text.TextField.SheetName", FieldType::TABLE},
    {u'F', "com.sun.star.text.TextField.FileName", FieldType::EXTENDED_FILE},
}};

const FieldCode* fieldForCode(QChar code) {
    for (const FieldCode& field : kFields)
        if (field.code == code.unicode())
            return &field;
    return nullptr;
}

// How many characters after the "&" a formatting code takes: &"宋体,加粗", &12, &KFF0000, &B ...
qsizetype formattingCodeLength(const QString& codes, qsizetype at) {
    const QChar code = codes[at];
    if (code == QLatin1Char('"')) {
        // The length includes both quotes; without a closing quote the whole rest of the text is
        // taken as the font name.
        const qsizetype closing = codes.indexOf(QLatin1Char('"'), at + 1);
        return closing < 0 ? codes.size() - at : closing - at + 1;
    }
    if (code.isDigit()) {
        qsizetype end = at;
        while (end < codes.size() && codes[end].isDigit())
            ++end;
        return end - at;
    }
    // The K and six colour digits make 7, cut short where the text ends earlier.
    if (code == QLatin1Char('K'))
        return std::min<qsizetype>(7, codes.size() - at);
    // Any other character is taken as a one-letter code, so unknown codes vanish from the text
    // too.
    return 1;
}

QString codeFor(const Reference<css::text::XTextField>& field) {
    const Reference<css::beans::XPropertySet> properties(field, UNO_QUERY);
    if (properties.is()) {
        try {
            sal_Int32 type = 0;
            if (properties->getPropertyValue("TextFieldType") >>= type)
                for (const FieldCode& known : kFields)
                    if (known.type == type)
                        return QStringLiteral("&") + QChar(known.code);
        } catch (const css::beans::UnknownPropertyException&) {
            // A field of a kind without a code: it is read as the text it shows, below.
        }
    }
    // The argument false asks for the text shown and not for the field's command. Its ampersands
    // are doubled so that writing the result again does not take them for codes: "A&B" becomes
    // "A&&B".
    return toQString(field->getPresentation(false)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void writeHeaderFooterCodes(const Reference<css::text::XText>& text, const QString& codes,
                            const Reference<css::lang::XMultiServiceFactory>& factory) {
    text->setString({});
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            text->insertString(text->getEnd(), toOUString(pending), false);
        pending.clear();
    };
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // An ampersand at the very end has no code after it and is kept as text.
        if (codes[i] != QLatin1Char('&') || i + 1 >= codes.size()) {
            pending.append(codes[i]);
            continue;
        }
        const QChar code = codes[i + 1];
        if (code == QLatin1Char('&')) {
            pending.append(code);
            ++i;
        } else if (const FieldCode* field = fieldForCode(code)) {
            // The text gathered so far must go in first, or in "第 &P 页" the page number would land
            // before "第 ".
            flush();
            const Reference<css::text::XTextContent> content(
                factory->createInstance(rtl::OUString::createFromAscii(field->service)), UNO_QUERY_THROW);
            text->insertTextContent(text->getEnd(), content, false);
            ++i;
        } else {
            // This stops on the code's last character and the loop's own step moves past it: in
            // "&12X" with i at 0 the length is 2, i becomes 2, and the next turn reads the X.
            i += formattingCodeLength(codes, i + 1);
        }
    }
    // Writes the text after the last field, or all of it when there was no field.
    flush();
}

QString readHeaderFooterCodes(const Reference<css::text::XText>& text) {
    QString codes;
    const Reference<css::container::XEnumerationAccess> paragraphs(text, UNO_QUERY_THROW);
    const Reference<css::container::XEnumeration> eachParagraph = paragraphs->createEnumeration();
    bool firstParagraph = true;
    while (eachParagraph->hasMoreElements()) {
        // The line break goes between paragraphs only, so a single paragraph reads back without
        // one.
        if (!firstParagraph)
            codes += QLatin1Char('\n');
        firstParagraph = false;
        const Reference<css::container::XEnumerationAccess> portions(eachParagraph->nextElement(),
                                                                     UNO_QUERY_THROW);
        const Reference<css::container::XEnumeration> eachPortion = portions->createEnumeration();
        while (eachPortion->hasMoreElements()) {
            const Reference<css::beans::XPropertySet> portion(eachPortion->nextElement(), UNO_QUERY_THROW);
            rtl::OUString kind;
            portion->getPropertyValue("TextPortionType") >>= kind;
            if (kind == "TextField") {
                Reference<css::text::XTextField> field;
                portion->getPropertyValue("TextField") >>= field;
                // A field portion that hands out no field adds nothing to the codes.
                if (field.is())
                    codes += codeFor(field);
                continue;
            }
            const Reference<css::text::XTextRange> range(portion, UNO_QUERY_THROW);
            codes += toQString(range->getString()).replace(QLatin1Char('&'), QStringLiteral("&&"));
        }
    }
    return codes;
}

}  // namespace libreoffice
