#pragma once
// What a .xls file says about itself, to tell a full reading by LibreOffice from a partial recovery of a
// damaged file: the sheets its workbook lists, and whether its data runs past the end of the file.

#include <QString>

namespace embedded {

struct LegacyXlsContent {
    int sheets = -1;       // worksheets and chart sheets the workbook lists; -1 when it cannot be told
    bool damaged = false;  // the file is cut short or its workbook stream is broken
};

LegacyXlsContent inspectLegacyXls(const QString& path);

// The message when a reading of the .xls at path that found readSheets sheets is not the whole file; empty
// when the reading is whole.
QString legacyXlsRecoveryMessage(const QString& fileName, const LegacyXlsContent& content, int readSheets);

}  // namespace embedded
