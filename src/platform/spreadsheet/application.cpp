#include "platform/spreadsheet/application.h"

#include "platform/spreadsheet/workbook.h"

namespace spreadsheet {

QList<Workbook*> Application::workbooks() const {
    QList<Workbook*> all;
    for (int i = 1; i <= workbookCount(); ++i)
        all.append(workbook(i));
    return all;
}

}  // namespace spreadsheet
