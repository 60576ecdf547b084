#pragma once
// The files the template server offers: the account-set templates of the four standards in both formats
// ("01lanheshujubiao2010.xlsm" ... "32lanheshujubiao2003.xls") and the sample account set
// ("shilizhangtao.xls"), written into one folder. The .xls files are the .xlsm ones converted by a headless
// LibreOffice.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "workbook/account_set_file.h"
#include "workbook/standard_code.h"

namespace embedded {
class OfficeConverter;
}

namespace templates::generator {

using workbook::templateServerFileName;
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

// The list of SHA-256 digests of every file written, in the folder beside them, so that a program that
// downloads a template can tell it is ours and complete.
inline constexpr QStringView DigestListFileName = u"SHA256SUMS";

// Every file name the request writes, .xlsm files first (the digest list not included).
QStringList templateFileNames(bool withXls);

struct XlsConversion {
    QString xlsm;
    QString xls;
};

// Writes each .xlsm as its .xls in one run of the office. A file that run did not convert is tried once
// more on its own; when that fails too, SpreadsheetError names the file.
void convertToXlsFiles(embedded::OfficeConverter& converter, const std::vector<XlsConversion>& conversions);

// Writes the files into the folder (made when missing), replacing files of the same names, and returns
// their paths. Throws SpreadsheetError with a message that names the file that failed.
QStringList writeTemplateFiles(const TemplateFilesRequest& request);

}  // namespace templates::generator
