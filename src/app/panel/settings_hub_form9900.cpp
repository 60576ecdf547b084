#include "app/panel/settings_hub_form9900.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cassert>

#include "app/panel/panel_commands.h"
#include "app/panel/panel_label.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

namespace {

using workbook::InfoSetting;

constexpr int HubWidth = 5745;
constexpr int HubHeight = 6090;
constexpr int ButtonHeight = 375;
constexpr int BoxHeight = 350;
constexpr std::int64_t UpgradeColour = 8438015;  // &H0080C0FF, light orange
constexpr std::int64_t ToolColour = 16744576;    // &H00FF8080, light blue
constexpr std::int64_t StandardColour = -1;      // the system's button face
constexpr std::int64_t BracketColour = 0;        // the design's black lines

spreadsheet::Worksheet& infoSheetOf(spreadsheet::Workbook& workbook) {
    return workbook.sheetNamed(workbook::InfoSheet.toString());
}

// The cell's value as text when the cell shows anything, else empty.
QString settingText(spreadsheet::Worksheet& info, InfoSetting setting) {
    const spreadsheet::CellAddress address = workbook::infoCellAddress(setting);
    const spreadsheet::Range cell = info.cell(address.row, address.column);
    return cell.text().isEmpty() ? QString() : cell.value().asText();
}

}  // namespace

Form9900::Form9900(Session& session, PanelActions& actions, SettingsHubLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), actions_(actions), links_(std::move(links)) {
    assert(links_.mainPanel && links_.endProgram);
    setObjectName(QStringLiteral("Form9900"));
    setWindowTitle(QStringLiteral("  常用选项或设置："));
    setFixedSize(ui::twipsSize(HubWidth, HubHeight));
    createControls();
    connectHandlers();
}

Form9900::~Form9900() = default;

void Form9900::addSettingsRow(QWidget* row) {
    row->setParent(this);
    const int top = height();
    const QRect inner = ui::twipsRect(480, 0, HubWidth - 2 * 480, 0);
    const int rowHeight = row->sizeHint().height();
    row->setGeometry(inner.left(), top, inner.width(), rowHeight);
    row->show();
    setFixedSize(width(), top + rowHeight + inner.left() / 2);
}

QPushButton* Form9900::makeButton(const QString& name, const QString& caption, int left, int top, int width,
                                  std::int64_t backColour, const QString& toolTip) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(ui::twipsRect(left, top, width, ButtonHeight));
    button->setToolTip(toolTip);
    if (backColour != StandardColour) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, ui::vbColor(backColour));
        button->setPalette(palette);
    }
    return button;
}

void Form9900::createControls() {
    Command12 = makeButton("Command12", "财务系统升级向导", 480, 400, 2315, UpgradeColour);
    Command2 = makeButton("Command2", "Excel文件升级向导", 980, 900, 1800, UpgradeColour,
                          "财务系统中的两个文件中的excel数据文件的升级");
    Command11 = makeButton("Command11", "excel文件备用升级方案", 3120, 900, 2055, UpgradeColour);
    Command13 = makeButton("Command13", "澜禾软件升级向导", 980, 1400, 1800, UpgradeColour,
                           "财务系统中的两个文件中的澜禾财务软件的升级");
    Command4 = makeButton("Command4", "凭证打印纸选项", 480, 1900, 2315, ToolColour);
    Command14 = makeButton("Command14", "更新、补全科目名称", 3120, 1900, 2315, ToolColour);
    Command7 = makeButton("Command7", "凭证操作员设置", 480, 2400, 2315, ToolColour);
    Command15 =
        makeButton("Command15", "智能重设报表行次", 3120, 2400, 2315, ToolColour,
                   "恢复科目设置表报表各科目报表行次为默认值，适用于科目修改后与行次不对应时自动修正。");
    Command5 = makeButton("Command5", "整理凭证号", 480, 2900, 2315, ToolColour, "指修改凭证号");
    Command16 = makeButton("Command16", "标记是否为已使用科目", 3120, 2880, 2315, ToolColour,
                           "对科目设置表中已使用过的科目进行标记，方便用户知道哪些科目已经使用过不可以删除，"
                           "哪些科目一直未使用过可以删除。");
    Command3 = makeButton("Command3", "凭证表保护", 480, 3400, 2315, ToolColour,
                          "锁定指定数据，防止误操作。锁定后对未锁定区域仍可操作。");
    Command8 = makeButton("Command8", "纳税人识别号", 480, 3900, 2315, ToolColour);
    Command1 = makeButton("Command1", "关  闭", 3720, 4080, 1695, StandardColour);
    Command6 = makeButton("Command6", "快速录入说明", 480, 4400, 2315, ToolColour);
    Command10 = makeButton("Command10", "自动添加凭证字", 480, 4900, 2315, ToolColour);
    Command9 = makeButton("Command9", "软件标题自定义", 480, 5400, 2315, ToolColour,
                          "软件主界面标题文字可以自行设置，为空时还原为初始值。");

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(ui::twipsRect(3120, 4945, 975, BoxHeight));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(ui::twipsRect(3120, 5400, 2175, BoxHeight));

    // The bracket that joins the upgrade group's header to its two wizards.
    const auto makeLine = [this](const QString& name, int x1, int y1, int x2, int y2) {
        auto* line = new PanelLine(name, this);
        line->setLine(x1, y1, x2, y2);
        line->setColor(BracketColour);
        return line;
    };
    Line1 = makeLine(QStringLiteral("Line1"), 720, 720, 720, 1560);
    Line2 = makeLine(QStringLiteral("Line2"), 720, 1080, 1080, 1080);
    Line3 = makeLine(QStringLiteral("Line3"), 720, 1580, 1080, 1580);
}

void Form9900::connectHandlers() {
    const auto onClick = [this](QPushButton* button, void (Form9900::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    onClick(Command1, &Form9900::Command1_Click);
    onClick(Command2, &Form9900::Command2_Click);
    onClick(Command3, &Form9900::Command3_Click);
    onClick(Command4, &Form9900::Command4_Click);
    onClick(Command5, &Form9900::Command5_Click);
    onClick(Command6, &Form9900::Command6_Click);
    onClick(Command7, &Form9900::Command7_Click);
    onClick(Command8, &Form9900::Command8_Click);
    onClick(Command9, &Form9900::Command9_Click);
    onClick(Command10, &Form9900::Command10_Click);
    onClick(Command11, &Form9900::Command11_Click);
    onClick(Command12, &Form9900::Command12_Click);
    onClick(Command13, &Form9900::Command13_Click);
    onClick(Command14, &Form9900::Command14_Click);
    onClick(Command15, &Form9900::Command15_Click);
    onClick(Command16, &Form9900::Command16_Click);
    // Only the user's own edits reach the cells: filling the boxes on loading writes nothing.
    connect(Text1, &QLineEdit::textEdited, this, &Form9900::Text1_Change);
    connect(Text2, &QLineEdit::textEdited, this, &Form9900::Text2_Change);
    connect(Text1, &QLineEdit::editingFinished, this, &Form9900::saveEdits);
    connect(Text2, &QLineEdit::editingFinished, this, &Form9900::saveEdits);
}

void Form9900::showHub() {
    if (!loaded_)
        Form_Load();
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
    }
    show();
    activateWindow();
}

void Form9900::Form_Load() {
    loaded_ = true;
    Text1->clear();
    Text2->clear();
    // Without an account set the launchers still serve; the boxes wait for one.
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    const bool bound = workbook != nullptr && workbook->isOpen();
    Text1->setEnabled(bound);
    Text2->setEnabled(bound);
    if (!bound)
        return;
    try {
        spreadsheet::Worksheet& info = infoSheetOf(*workbook);
        const QString prefix = settingText(info, InfoSetting::VoucherWordPrefix);
        const QString title = settingText(info, InfoSetting::MainWindowTitle);
        Text1->setText(prefix);
        Text2->setText(title);
    } catch (const spreadsheet::SpreadsheetError& error) {
        Text1->setEnabled(false);
        Text2->setEnabled(false);
        ui::MessageBox(error.message());
    }
}

void Form9900::Form_Unload() {
    saveEdits();
    loaded_ = false;
    // These windows show the main panel themselves when they close.
    for (PanelAction window :
         {PanelAction::CarryForward, PanelAction::VoucherPaperStyle, PanelAction::OlderWorkbookCopy}) {
        if (actions_.isWindowVisible(window))
            return;
    }
    links_.mainPanel().show();
}

void Form9900::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

void Form9900::openInPlace(PanelAction action) {
    launchWindow(actions_, action, *this, LaunchOrder::OpenThenHide);
}

void Form9900::Command1_Click() {
    links_.mainPanel().show();
    close();
}

// The wizard arranges the windows itself as it loads, so the hub makes way first.
void Form9900::Command2_Click() {
    launchWindow(actions_, PanelAction::WorkbookUpgrade, *this, LaunchOrder::HideThenOpen);
}

void Form9900::Command3_Click() {
    openInPlace(PanelAction::VoucherProtection);
}
void Form9900::Command4_Click() {
    openInPlace(PanelAction::VoucherPaperStyle);
}
void Form9900::Command5_Click() {
    openInPlace(PanelAction::VoucherRenumbering);
}
void Form9900::Command6_Click() {
    openInPlace(PanelAction::QuickEntryGuide);
}
void Form9900::Command7_Click() {
    openInPlace(PanelAction::VoucherPrintSettings);
}
void Form9900::Command8_Click() {
    openInPlace(PanelAction::VoucherPrintSettings);
}
void Form9900::Command9_Click() {
    ui::MessageBox(HubTitleMessage);
}
void Form9900::Command10_Click() {
    ui::MessageBox(HubPrefixMessage);
}
void Form9900::Command11_Click() {
    launchWindow(actions_, PanelAction::OlderWorkbookCopy, *this, LaunchOrder::StayOpen);
}
void Form9900::Command12_Click() {
    ui::MessageBox(HubGroupMessage);
}

void Form9900::Command13_Click() {
    ui::MessageBox(HubProgramUpgradeMessage);
    spreadsheet::Application* application = session_.binding.spreadsheetApp;
    if (application == nullptr) {
        ui::MessageBox(MissingWorkbookMessage);
        return;
    }
    // The macro hands over to the upgrade, which replaces this program: it must not keep running.
    if (runWorkbookMacro(*application, ProgramUpgradeMacro))
        links_.endProgram();
}

bool Form9900::activateVoucherSheet() {
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    if (workbook == nullptr || !workbook->isOpen()) {
        ui::MessageBox(MissingWorkbookMessage);
        return false;
    }
    try {
        workbook->sheetNamed(workbook::VoucherSheet.toString()).activate();
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
        return false;
    }
    return true;
}

// The refresh works on the voucher sheet the user then sees in front.
void Form9900::Command14_Click() {
    const bool wasVisible = isVisible();
    hide();
    if (activateVoucherSheet() &&
        launchWindow(actions_, PanelAction::AccountNameRefresh, *this, LaunchOrder::StayOpen)) {
        return;
    }
    if (wasVisible)
        show();
}

void Form9900::Command15_Click() {
    if (!loaded_)
        Form_Load();
    launchWindow(actions_, PanelAction::ReportLineReset, *this, LaunchOrder::HideThenOpen);
}

void Form9900::Command16_Click() {
    launchWindow(actions_, PanelAction::UsedAccountMarks, *this, LaunchOrder::HideThenOpen);
}

bool Form9900::storeSetting(InfoSetting setting, const QString& text) {
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    if (workbook == nullptr || !workbook->isOpen()) {
        ui::MessageBox(MissingWorkbookMessage);
        return false;
    }
    try {
        // What the user typed stays text: a leading "=" never becomes a formula.
        writeInfoCell(infoSheetOf(*workbook), setting, spreadsheet::CellValue::text(text));
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(QStringLiteral("提示：设置未能写入工作表“%1”：%2")
                           .arg(workbook::InfoSheet.toString(), error.message()));
        return false;
    }
    editsToSave_ = true;
    return true;
}

void Form9900::saveEdits() {
    if (!editsToSave_)
        return;
    editsToSave_ = false;
    // The frame writes the changed workbook to its file as it ends.
    OperationFrame frame(session_, {.bind = false});
}

// Every voucher the program generates carries the prefix, so an empty one is refused and C20 keeps the
// last prefix; the box stays as the user left it, ready for the new prefix.
void Form9900::Text1_Change() {
    const QString prefix = Text1->text();
    if (prefix.isEmpty()) {
        ui::MessageBox(EmptyVoucherPrefixMessage);
        return;
    }
    storeSetting(InfoSetting::VoucherWordPrefix, prefix);
}

void Form9900::Text2_Change() {
    const QString title = Text2->text();
    if (!storeSetting(InfoSetting::MainWindowTitle, title))
        return;
    links_.mainPanel().setWindowTitle(title.isEmpty() ? DefaultMainWindowTitle : title);
}

}  // namespace lanhe
