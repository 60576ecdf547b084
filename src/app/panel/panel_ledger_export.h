#pragma once
// The books tab's "导出电子账本" (Form9000.Label69_Click): asks once, lists the used accounts of the
// bound account set, exports their ledgers into a new print workbook beside it with a progress window, and
// leaves that workbook open in front. The account set itself is only read.

#include "session/session.h"

#include <QString>

class QWidget;

namespace lanhe {

// The prompt shown before the export, OK to go on.
QString ledgerExportPrompt();
inline const QString LedgerExportPromptTitle = QStringLiteral("一键生成全部打印用明细账操作说明：");

void runPanelLedgerExport(Session& session, QWidget* parent);

}  // namespace lanhe
