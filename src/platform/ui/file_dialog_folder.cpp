#include "platform/ui/file_dialog_folder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/os/program_folder.h"

namespace ui {
namespace {

QString& lastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString fileDialogFolder() {
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    return os::documentsFolder();
}

void rememberFileDialogChoice(const QString& chosenFile) {
    if (!chosenFile.isEmpty())
        lastFolder() = QFileInfo(chosenFile).absolutePath();
}

}  // namespace ui
