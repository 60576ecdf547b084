#pragma once
// The fixed-assets tab's row entries as operations: bind, bring "固定资产表" forward, take the rows of the
// selection and run the row tool; a failure of the spreadsheet is told with the tool's failure message.

#include <QString>

namespace lanhe {
struct Session;
}

namespace vouchers {

void runInsertFixedAssetRows(lanhe::Session& session, const QString& password);
void runDeleteFixedAssetRows(lanhe::Session& session, const QString& password);

}  // namespace vouchers
