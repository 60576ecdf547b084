#pragma once
// The generated sample account set, copied into a test's folder and opened in an application of its own
// with a session bound to it; and the comparison of two sheets cell by cell.

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/binding.h"
#include "session/session.h"
#include "support/account_set_builder.h"

namespace statements::testing {

inline QString copyOfSample(const QTemporaryDir& folder, const QString& name) {
    const QString copy = folder.filePath(name);
    QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/shilizhangtao.xlsm"), copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

inline QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

inline QStringList sheetNames(const spreadsheet::Workbook& workbook) {
    QStringList names;
    for (int index = 1; index <= workbook.sheetCount(); ++index)
        names.append(workbook.sheet(index)->name());
    return names;
}

// One application with the sample account set open, bound in its session.
struct BoundSample {
    embedded::EmbeddedApplication application;
    lanhe::Session session;
    spreadsheet::Workbook* workbook = nullptr;

    BoundSample(const QString& path) {
        lanhe::testing::registerSpreadsheet(session, application);
        workbook = application.open(path);
        lanhe::AttachWorkbook(session);
    }
};

// Every cell's value of the used ranges of both sheets, as "row,column: value" of the first difference.
inline QString firstDifference(spreadsheet::Worksheet& actual, spreadsheet::Worksheet& expected) {
    actual.workbook().calculate();
    expected.workbook().calculate();
    const spreadsheet::CellBlock a = actual.usedRange().values();
    const spreadsheet::CellBlock e = expected.usedRange().values();
    const int rows = std::max(a.rows(), e.rows());
    const int columns = std::max(a.columns(), e.columns());
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const spreadsheet::CellValue av =
                row <= a.rows() && column <= a.columns() ? a.at(row, column) : spreadsheet::CellValue();
            const spreadsheet::CellValue ev =
                row <= e.rows() && column <= e.columns() ? e.at(row, column) : spreadsheet::CellValue();
            if (!(av == ev))
                return QStringLiteral("%1,%2: %3 != %4").arg(row).arg(column).arg(av.asText(), ev.asText());
        }
    }
    return {};
}

}  // namespace statements::testing
