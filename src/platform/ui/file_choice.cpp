#include "platform/ui/file_choice.h"

#include <QFileDialog>

#include "platform/ui/file_dialog_folder.h"

namespace ui {
namespace {

FileChooser* installedChooser = nullptr;

}  // namespace

QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter) {
    if (installedChooser != nullptr)
        return installedChooser->chooseFileToOpen(parent, title, filter);
    const QString path = QFileDialog::getOpenFileName(parent, title, fileDialogFolder(), filter);
    rememberFileDialogChoice(path);
    return path;
}

ScopedFileChooser::ScopedFileChooser(FileChooser& chooser) : previous_(installedChooser) {
    installedChooser = &chooser;
}

ScopedFileChooser::~ScopedFileChooser() {
    installedChooser = previous_;
}

QString ScriptedFileChoices::chooseFileToOpen(QWidget*, const QString& title, const QString&) {
    titles_ << title;
    if (script_.empty())
        return {};
    QString path = script_.front();
    script_.pop_front();
    return path;
}

}  // namespace ui
