#include "batch_files.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/spreadsheet/embedded/save_temporaries.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

bool renamed(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A copy of `from` at `to`, written beside `to` under a temporary name and renamed over it.
bool copiedInOneRename(const QString& from, const QString& to) {
    const QString temporary = embedded::temporaryNameBeside(to);
    if (QFile::copy(from, temporary) && renamed(temporary, to))
        return true;
    QFile::remove(temporary);
    return false;
}

}  // namespace

bool sameFile(const QString& first, const QString& second) {
    struct stat a {
    }, b{};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

void placeFile(const QString& from, const QString& to, Placement placement) {
    if (sameFile(from, to))
        return;
    const QString failure = QStringLiteral("无法把文件 %1 放到 %2：%3");
    if (QFileInfo::exists(to) && !copiedInOneRename(to, to + QStringLiteral(".bak")))
        throw SpreadsheetError(failure.arg(from, to, QStringLiteral("无法先把原有的文件留作备份")));
    if (placement == Placement::Move && renamed(from, to))
        return;
    // A copy, or a move across file systems.
    if (!copiedInOneRename(from, to))
        throw SpreadsheetError(failure.arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
    if (placement == Placement::Move)
        QFile::remove(from);
}

}  // namespace batch
