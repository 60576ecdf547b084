#pragma once
// The copy from an older workbook (Form9910.Command1_Click): the vouchers, chart, information cells,
// fixed-asset register and auxiliary items of an account-set workbook of an earlier template, open beside
// the account set, are copied into the account set. The source is the workbook the user chose and is only
// read; blocks run to where the source's data ends, however far down.

#include <QList>
#include <QString>

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace migration {

inline const QString CopySourceLacksVouchersMessage =
    QStringLiteral("提示：在源数据表中未找到凭证表，请检查文件是否正确。");
inline const QString CopyTargetHasVouchersMessage =
    QStringLiteral("提示：发现当前文件凭证表中有数据，请初始化后重新操作。");
inline const QString CopyDoneMessage =
    QStringLiteral("数据复制完成，现在可以关闭旧数据表，直接在新数据表中操作了。");
inline const QString CopySourceIsTargetMessage =
    QStringLiteral("提示：要导出数据的excel文件不能是当前账套文件本身，请选择另一个已打开的excel文件。");
inline const QString CopySourceClosedMessage =
    QStringLiteral("提示：要导出数据的excel文件已经关闭，请重新打开后再按以上步骤操作。");

// The open workbooks the data may come from: every one but the target, in the order they were opened.
QList<spreadsheet::Workbook*> copySourceCandidates(const spreadsheet::Application& application,
                                                   const spreadsheet::Workbook* target);
// The source offered first: the second open workbook when it is not the target, else the first candidate;
// nullptr when there is none.
spreadsheet::Workbook* defaultCopySource(const spreadsheet::Application& application,
                                         const spreadsheet::Workbook* target);

// Runs the copy and tells the user how it ended. True when the copy ran to its completion message.
bool copyFromOlderWorkbook(spreadsheet::Application& application, spreadsheet::Workbook* source,
                           spreadsheet::Workbook& target, const QString& fixedAssetPassword);

}  // namespace migration
