#pragma once
// Small bridges between the program's types and UNO's: strings, file addresses, and the office's exceptions
// turned into the one error the spreadsheet interface throws.

#include <QString>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <rtl/ustring.hxx>
#include <utility>

#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {

inline QString toQString(const rtl::OUString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}
inline rtl::OUString toOUString(const QString& text) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), text.size());
}

// A named argument of an office call ("Hidden", true).
inline css::beans::PropertyValue property(const char* name, const css::uno::Any& value) {
    css::beans::PropertyValue result;
    result.Name = rtl::OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

// "file:///home/会计/账套.xlsx" (percent-encoded, as the office expects) and back; empty for other URLs.
rtl::OUString fileUrl(const QString& path);
QString localPath(const rtl::OUString& url);

// How an office call failed: the document or the office went away, the office broke down, or it refused.
enum class OfficeFailure { Closed, Broken, Refused };
QString describeOfficeFailure(OfficeFailure kind, const rtl::OUString& detail, const QString& action);

// Runs an office call; an office exception becomes SpreadsheetError whose message names the action.
template <typename Call>
auto officeCall(const QString& action, Call&& call) -> decltype(call()) {
    try {
        return std::forward<Call>(call)();
    } catch (const css::lang::DisposedException& failure) {
        throw spreadsheet::SpreadsheetError(
            describeOfficeFailure(OfficeFailure::Closed, failure.Message, action));
    } catch (const css::uno::RuntimeException& failure) {
        throw spreadsheet::SpreadsheetError(
            describeOfficeFailure(OfficeFailure::Broken, failure.Message, action));
    } catch (const css::uno::Exception& failure) {
        throw spreadsheet::SpreadsheetError(
            describeOfficeFailure(OfficeFailure::Refused, failure.Message, action));
    }
}

}  // namespace libreoffice
