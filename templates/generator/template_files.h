#pragma once
// The files the template server offers: the account-set templates of the four standards in both formats
// ("01lanheshujubiao2010.xlsm" ... "32lanheshujubiao2003.xls") and the sample account set
// ("shilizhangtao.xls"), written into one folder. The .xls files are the .xlsm ones converted by a headless
// LibreOffice.

#include <QString>
#include <QStringList>
#include <QStringView>

#include "workbook/account_set_file.h"
#include "workbook/standard_code.h"

namespace templates::generator {

// "01lanheshujubiao2010.xlsm" for the small-enterprise .xlsm, "32lanheshujubiao2003.xls" for the village
// collective .xls, ...
QString templateServerFileName(workbook::StandardCode standard, workbook::WorkbookFormat format);
// The sample as the welcome window downloads it, and the .xlsm it is converted from.
inline constexpr QStringView SampleServerFileName = u"shilizhangtao.xls";
inline constexpr QStringView SampleWorkbookFileName = u"shilizhangtao.xlsm";

// The password "固定资产表" is protected with unless the implementer's settings say otherwise.
QString defaultFixedAssetPassword();

struct TemplateFilesRequest {
    QString folder;
    bool withXls = true;  // also the .xls conversions (needs LibreOffice)
    QString fixedAssetPassword = defaultFixedAssetPassword();
};

// Every file name the request writes, .xlsm files first.
QStringList templateFileNames(bool withXls);

// Writes the files into the folder (made when missing), replacing files of the same names, and returns
// their paths. Throws SpreadsheetError with a message that names the file that failed.
QStringList writeTemplateFiles(const TemplateFilesRequest& request);

}  // namespace templates::generator
