#include "vouchers/windows/voucher_settings_form9008.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/os/process_list.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "vouchers/windows/print_settings_cells.h"
#include "workbook/cell_readers.h"
#include "workbook/info_cell_io.h"

namespace vouchers {
namespace {

using workbook::InfoSetting;

constexpr InfoSetting kSignatories[] = {InfoSetting::FinanceHeadName, InfoSetting::BookkeeperName,
                                        InfoSetting::ReviewerName, InfoSetting::CashierName,
                                        InfoSetting::VoucherPreparerName};
// The security program on whose computers the switch cannot work.
const QString kSecurityProgram = QStringLiteral("360tray.exe");
// Microsoft Excel 2010.
constexpr double kLowestExcelVersion = 14;

QLabel* makeVoucherSettingsLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                                 int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ui::twipsRect(left, top, width, 300));
    return label;
}

QLineEdit* makeText(QWidget* parent, const char* name, int left, int top, int width) {
    auto* text = new QLineEdit(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setGeometry(ui::twipsRect(left, top, width, 330));
    return text;
}

}  // namespace

Form9008::Form9008(lanhe::Session& session, VoucherSettingsLinks links, QWidget* parent)
    : QWidget(parent), session_(session), links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9008"));
    setWindowTitle(QStringLiteral("凭证设置"));
    setFixedSize(ui::twipsSize(6600, 5400));
    Label7 = makeVoucherSettingsLabel(this, "Label7",
                                      QStringLiteral("凭证设置：  （此设置会出现在要打印的凭证上，选填。）"),
                                      240, 200, 6100);
    const char* labelNames[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    const char* textNames[] = {"Text1", "Text2", "Text3", "Text4", "Text5"};
    const QString captions[] = {QStringLiteral("财务主管"), QStringLiteral("记账"), QStringLiteral("复核"),
                                QStringLiteral("出纳"), QStringLiteral("制单")};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    QLineEdit** texts[] = {&Text1, &Text2, &Text3, &Text4, &Text5};
    for (int index = 0; index < 5; ++index) {
        const int top = 620 + index * 460;
        *labels[index] =
            makeVoucherSettingsLabel(this, labelNames[index], captions[index], 600, top + 15, 1200);
        *texts[index] = makeText(this, textNames[index], 1900, top, 3000);
    }
    Check1 = new QCheckBox(QStringLiteral("取消在生成的打印凭证上带 [澜禾软件] 字样。"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(ui::twipsRect(600, 2980, 5600, 300));
    Label6 = makeVoucherSettingsLabel(this, "Label6", QStringLiteral("纳税人识别号：  "), 240, 3480, 1600);
    Text6 = makeText(this, "Text6", 1900, 3460, 3600);
    Label8 = makeVoucherSettingsLabel(
        this, "Label8", QStringLiteral("（填上后会出现在金三小企业准则格式报表的表头位置，选填。）"), 240,
        3900, 6100);
    Command1 = new QPushButton(QStringLiteral("保存 + 关闭"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(2200, 4500, 2000, 450));
    // A click of the user only: the window sets the box itself without running the tests.
    connect(Check1, &QCheckBox::clicked, this, &Form9008::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &Form9008::Command1_Click);
}

void Form9008::showWindow() {
    Form_Load();
    show();
    raise();
    activateWindow();
}

qint64 Form9008::FindProcessId(const QString& exeName) const {
    return links_.findProcess ? links_.findProcess(exeName) : os::FindProcessId(exeName);
}

void Form9008::setCheckQuietly(bool checked) {
    const QSignalBlocker quiet(Check1);
    Check1->setChecked(checked);
}

void Form9008::Form_Load() {
    std::optional<PrintSettingsCells> cells = PrintSettingsCells::ofBinding(session_);
    QLineEdit* texts[] = {Text1, Text2, Text3, Text4, Text5};
    for (QLineEdit* text : texts)
        text->clear();
    Text6->clear();
    setCheckQuietly(false);
    if (!cells)
        return;
    for (int index = 0; index < 5; ++index)
        texts[index]->setText(cells->read(kSignatories[index]).asText());
    Text6->setText(cells->read(InfoSetting::TaxpayerId).asText());
    // A stored 1 ticks the box as a click would, so its tests run again at every opening.
    if (workbook::wholeNumberFromCell(cells->read(InfoSetting::PrintWithoutBrandText)) == 1) {
        setCheckQuietly(true);
        Check1_Click();
    }
}

void Form9008::Check1_Click() {
    if (FindProcessId(kSecurityProgram) != 0) {
        ui::MessageBox(securityProgramRefusal());
        setCheckQuietly(false);
        writePrintSetting(session_, InfoSetting::PrintWithoutBrandText, spreadsheet::CellValue::number(0));
        return;
    }
    if (const spreadsheet::Application* application = session_.binding.spreadsheetApp) {
        bool isNumber = false;
        const double version = application->version().toDouble(&isNumber);
        if (application->caption().contains(QStringLiteral("Microsoft")) && isNumber &&
            version < kLowestExcelVersion) {
            ui::MessageBox(spreadsheetVersionRefusal());
            return;
        }
    }
    writePrintSetting(session_, InfoSetting::PrintWithoutBrandText,
                      spreadsheet::CellValue::number(Check1->isChecked() ? 1 : 0));
}

void Form9008::Command1_Click() {
    const QLineEdit* texts[] = {Text1, Text2, Text3, Text4, Text5};
    std::vector<std::pair<InfoSetting, spreadsheet::CellValue>> values;
    for (int index = 0; index < 5; ++index)
        values.emplace_back(kSignatories[index], spreadsheet::CellValue::text(texts[index]->text()));
    // Written as text, so every digit of the number stays (the spreadsheet's leading apostrophe).
    values.emplace_back(InfoSetting::TaxpayerId, spreadsheet::CellValue::text(Text6->text()));
    writePrintSettings(session_, values);
    close();
}

void Form9008::Form_Unload() {
    if (links_.showMainPanel)
        links_.showMainPanel();
}

void Form9008::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

QString securityProgramRefusal() {
    return QStringLiteral("    当前功能在安装有360安全卫士的电脑上无法正常运行。");
}

QString spreadsheetVersionRefusal() {
    return QStringLiteral(
        "提示，当前功能需要excel版本为 office2010或以上版本（wps2019以上也可以），才能正常使用。");
}

}  // namespace vouchers
