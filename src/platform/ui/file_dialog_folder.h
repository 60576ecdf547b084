#pragma once
// Where the program's file dialogs start: the folder of the file last chosen in this run, else the user's
// documents folder, else the home folder (never the folder the program happens to run in).

#include <QString>

namespace ui {

QString fileDialogFolder();
// After a dialog: the folder of the chosen file is where the next one starts. An empty path changes nothing.
void rememberFileDialogChoice(const QString& chosenFile);

}  // namespace ui
