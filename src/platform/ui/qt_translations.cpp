#include "platform/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {
namespace {

// The file dialog's type column asks the icon provider's context, which Qt's catalogues do not translate
// yet ("Folder", "Drive", "%1 File"); the file dialog's own context holds the same words translated.
class FileTypeTranslator final : public QTranslator {
  public:
    FileTypeTranslator(const QTranslator& qt, QObject* parent) : QTranslator(parent), qt_(qt) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int count) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        const QString own = qt_.translate(context, sourceText, disambiguation, count);
        return own.isEmpty() ? qt_.translate("QFileDialog", sourceText, nullptr, count) : own;
    }
    bool isEmpty() const override { return false; }

  private:
    const QTranslator& qt_;
};

}  // namespace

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
    QCoreApplication::installTranslator(new FileTypeTranslator(*translator, &application));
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
