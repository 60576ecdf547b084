#pragma once
// Small workbook files for the embedded backend's tests, written by the backend itself.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace backend_test {

// A workbook whose first sheet "账页" holds value in A1.
inline void writeWorkbook(const QString& path, double value) {
    embedded::EmbeddedApplication writer;
    spreadsheet::Workbook* workbook = writer.addWorkbook();
    workbook->sheet(1)->setName(QStringLiteral("账页"));
    workbook->sheet(1)->range(QStringLiteral("A1")).setValue(value);
    workbook->saveAs(path);
}

inline QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Every entry of the folder, hidden ones too.
inline QStringList folderEntries(const QString& folder) {
    QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    entries.sort();
    return entries;
}

// The A1 value of the first sheet of a workbook file, read by a fresh application.
inline double firstValueIn(const QString& path) {
    embedded::EmbeddedApplication reader;
    return reader.open(path)->sheet(1)->range(QStringLiteral("A1")).value().toNumber();
}

}  // namespace backend_test
