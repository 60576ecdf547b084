#pragma once
// Qt's own texts (file dialogs' "Look in", "Open", "Cancel", the standard buttons) in Chinese, from the
// translations Debian's qt6-translations-l10n installs: the system's Chinese when it is Chinese, otherwise
// the program's own Simplified Chinese.

#include <QLocale>

class QCoreApplication;

namespace ui {

// The locale Qt's texts and the program's formats follow: a Chinese system locale stays, anything else
// becomes zh_CN.
QLocale programLocale(const QLocale& system);

// Installs Qt's translations for programLocale(system) on the application and makes that locale the
// default. Returns false when the translations are not installed (Qt's texts then stay English).
bool installQtTranslations(QCoreApplication& application, const QLocale& system = QLocale::system());

// Before the application is made: where the desktop's dates are not Chinese, Qt's own dialogs (the file
// dialog's modification dates) show them as the rest of the program does.
void preferChineseDates();

}  // namespace ui
