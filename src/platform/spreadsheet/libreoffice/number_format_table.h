#pragma once
// A document's number formats by the codes the program uses. The office keeps formats under numeric keys and
// rewrites codes in its own letter case ("yyyy-mm-dd" reads back as "YYYY-MM-DD"), so the table remembers the
// code each key was made from and answers with it.

#include <QHash>
#include <QString>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>

namespace libreoffice {

class NumberFormatTable {
  public:
    explicit NumberFormatTable(const css::uno::Reference<css::frame::XModel>& document);

    // The key for a code, added to the document when missing. "General" is the standard format.
    sal_Int32 key(const QString& code);
    QString code(sal_Int32 key);
    // Every locale's standard format ("General", "G/通用格式") sits at the start of its block of keys.
    static bool isGeneral(sal_Int32 key) { return key % 10000 == 0; }
    bool isDate(sal_Int32 key);
    bool isBoolean(sal_Int32 key);
    sal_Int32 dateKey() { return key(QStringLiteral("yyyy-mm-dd")); }
    sal_Int32 booleanKey() { return key(QStringLiteral("BOOLEAN")); }

  private:
    struct Format {
        QString code;
        bool date = false;
        bool boolean = false;
        bool described = false;
    };
    const Format& describe(sal_Int32 key);

    css::uno::Reference<css::util::XNumberFormats> formats_;
    QHash<QString, sal_Int32> keys_;
    QHash<sal_Int32, Format> described_;
};

}  // namespace libreoffice
