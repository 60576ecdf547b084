#include "platform/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

QLocale programLocale(const QLocale& system) {
    if (system.language() != QLocale::Chinese)
        return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    return system;
}

bool installQtTranslations(QCoreApplication& application, const QLocale& system) {
    const QLocale locale = programLocale(system);
    QLocale::setDefault(locale);
    auto* translator = new QTranslator(&application);
    // "qt_" gathers the catalogues of every Qt module installed (qtbase_ among them).
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void preferChineseDates() {
    // LC_ALL overrides every other choice: a desktop that sets it keeps its dates.
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        return;
    const QByteArray dates = qEnvironmentVariableIsEmpty("LC_TIME") ? qgetenv("LANG") : qgetenv("LC_TIME");
    if (!dates.startsWith("zh"))
        qputenv("LC_TIME", "zh_CN.UTF-8");
}

}  // namespace ui
