#pragma once
// Header and footer texts of an office page style in the spreadsheet's codes: "第 &P 页，共 &N 页" is
// written as text with page-number and page-count fields, and read back as those codes.

#include <QString>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XText.hpp>

namespace libreoffice {

// Replaces the text's content. &P, &N, &D, &T, &A and &F become fields, "&&" an ampersand; font, size and
// colour codes are not carried over (the office styles header text in its own way).
void writeHeaderFooterCodes(const css::uno::Reference<css::text::XText>& text, const QString& codes,
                            const css::uno::Reference<css::lang::XMultiServiceFactory>& factory);
QString readHeaderFooterCodes(const css::uno::Reference<css::text::XText>& text);

}  // namespace libreoffice
