/*
 * Turns a voucher's period and number into the name of its attachment folder, and finds that
 * folder and its pictures on disk. The path functions go through attachmentFolderName, which
 * accepts a number when it is the prefix plus digits, so a separator or ".." never becomes part of
 * a folder name. Unacceptable input gives an empty result, not an error. Nothing here creates or
 * changes a folder.
 */
#include "vouchers/voucher_attachments.h"

#include <QDir>
#include <QFileInfo>

namespace vouchers {
namespace {

// Characters that a folder name may not hold on any desktop the account set may travel to.
bool isForbiddenInFolderName(QChar c) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

bool isSafeFolderText(const QString& text) {
    if (text.contains(QLatin1String("..")))
        return false;
    for (const QChar c : text)
        if (isForbiddenInFolderName(c))
            return false;
    return true;
}

// Compares with 0 to 9 directly, because QChar::isDigit would also accept digits of other scripts,
// such as full-width ones.
bool isDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

QString attachmentFolderBaseName() {
    return QStringLiteral("附件扫描");
}

QString attachmentBaseFolder(const QString& accountSetFolder) {
    return QDir(accountSetFolder).filePath(attachmentFolderBaseName());
}

bool isAttachmentVoucherNumber(const QString& voucherNumber, const QString& prefix) {
    if (!isSafeFolderText(prefix) || !isSafeFolderText(voucherNumber))
        return false;
    // With the prefix 记-, the number 记- stops here for want of digits, 记-12 leaves 12 and passes,
    // and 记-12a fails at the last test.
    if (voucherNumber.size() <= prefix.size())
        return false;
    if (QStringView(voucherNumber).left(prefix.size()).compare(prefix, Qt::CaseInsensitive) != 0)
        return false;
    return isDigits(QStringView(voucherNumber).mid(prefix.size()));
}

QString attachmentFolderName(int year, int month, const QString& voucherNumber, const QString& prefix) {
    if (year < 1000 || year > 9999 || month < 1 || month > 12)
        return {};
    if (!isAttachmentVoucherNumber(voucherNumber, prefix))
        return {};
    // The month is padded to two digits, 5 becoming 05. The voucher number is filled in last, so a
    // percent sign in its prefix cannot be taken for a marker.
    return QStringLiteral("%1-%2 %3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(voucherNumber);
}

QString attachmentFolderPath(const QString& baseFolder, int year, int month, const QString& voucherNumber,
                             const QString& prefix) {
    const QString name = attachmentFolderName(year, month, voucherNumber, prefix);
    // An empty base is refused because QDir would take it for the current directory.
    if (name.isEmpty() || baseFolder.isEmpty())
        return {};
    return QDir(baseFolder).filePath(name);
}

QString findAttachmentFolder(const QString& baseFolder, int year, int month, const QString& voucherNumber,
                             const QString& prefix) {
    const QString name = attachmentFolderName(year, month, voucherNumber, prefix);
    if (name.isEmpty() || baseFolder.isEmpty())
        return {};
    const QDir base(baseFolder);
    if (QFileInfo(base.filePath(name)).isDir())
        return base.filePath(name);
    // Reached when the exact name is no folder, as can happen on a case-sensitive file system.
    // Hidden folders count too, and of several names differing in case the first in name order is
    // taken.
    const QStringList folders = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& folder : folders)
        if (folder.compare(name, Qt::CaseInsensitive) == 0)
            return base.filePath(folder);
    return {};
}

bool isAttachmentPicture(const QString& fileName) {
    static const QStringList extensions = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                           QStringLiteral(".bmp"), QStringLiteral(".png")};
    // A name that is just the extension, such as .jpg, is no picture.
    for (const QString& extension : extensions)
        if (fileName.size() > extension.size() && fileName.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

QStringList attachmentPictures(const QString& folder) {
    QStringList pictures;
    if (folder.isEmpty())
        return pictures;
    const QDir dir(folder);
    if (!dir.exists())
        return pictures;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& file : files)
        if (isAttachmentPicture(file))
            pictures.append(dir.filePath(file));
    return pictures;
}

}  // namespace vouchers
