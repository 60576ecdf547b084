#include "platform/ui/file_dialog_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFolder, DocumentsFirstThenTheFolderLastChosen) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString first = ui::fileDialogFolder();
    EXPECT_TRUE(first == documents || first == QDir::homePath()) << first.toStdString();
    EXPECT_NE(first, QDir::currentPath() + QStringLiteral("/CMakeFiles"));

    QTemporaryDir folder;
    ui::rememberFileDialogChoice(folder.filePath(QStringLiteral("账套.xlsm")));
    EXPECT_EQ(ui::fileDialogFolder(), folder.path());
    ui::rememberFileDialogChoice(QString());  // a cancelled dialog
    EXPECT_EQ(ui::fileDialogFolder(), folder.path());
}

}  // namespace
