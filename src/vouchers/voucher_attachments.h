#pragma once
// The attachment folders of vouchers: one sub-folder per voucher, named "yyyy-mm NUMBER", inside the folder
// "附件扫描" beside the account-set workbook. The voucher viewer opens the pictures found there and the
// renumbering moves the folders with their vouchers; both go through this file, so a voucher number taken
// from a cell only ever names a folder directly inside that one base.

#include <QString>
#include <QStringList>

namespace vouchers {

// The name of the folder that holds every voucher's attachment folder.
QString attachmentFolderBaseName();

// "<accountSetFolder>/附件扫描": the one base of all attachment folders of an account set.
QString attachmentBaseFolder(const QString& accountSetFolder);

// True when the voucher number is the voucher word prefix followed by one or more digits 0-9 (the prefix
// compared without regard to letter case) and neither holds a path separator, "..", a control character or a
// character that folder names cannot hold. An empty prefix accepts plain digits.
bool isAttachmentVoucherNumber(const QString& voucherNumber, const QString& prefix);

// "yyyy-mm NUMBER", for example "2023-05 记-12"; empty when the number is not acceptable or the period is
// not a month of a four-digit year.
QString attachmentFolderName(int year, int month, const QString& voucherNumber, const QString& prefix);

// The path the attachment folder of the voucher has under the base (whether or not it exists); empty when
// no folder name can be formed.
QString attachmentFolderPath(const QString& baseFolder, int year, int month, const QString& voucherNumber,
                             const QString& prefix);

// The existing attachment folder of the voucher: the folder of exactly that name, else the one whose name
// equals it without regard to letter case; empty when there is none or no name can be formed.
QString findAttachmentFolder(const QString& baseFolder, int year, int month, const QString& voucherNumber,
                             const QString& prefix);

// True for a file name ending in .jpg, .jpeg, .bmp or .png, in any letter case.
bool isAttachmentPicture(const QString& fileName);

// The full paths of the pictures directly inside the folder, ordered by name; empty for a missing folder.
QStringList attachmentPictures(const QString& folder);

}  // namespace vouchers
