#include "guides/windows/navigation_guide_form9007.h"

#include "platform/os/program_settings.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/configured_address.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/operation_frame.h"
#include "workbook/sheet_catalogue.h"

namespace guides {
namespace {

constexpr std::int64_t kHeaderOrange = 0x0080FF;  // RGB(255,128,0)
constexpr std::int64_t kLinkBlue = 0xFF0000;      // RGB(0,0,255)
constexpr int kNumberedLeft = 720;
constexpr int kIndentedLeft = 1800;
constexpr int kRight = 12750;

// Chart columns of the quantity flag and unit (K, L) and of the foreign currency (I, J).
constexpr int kColumnI = 9;
constexpr int kColumnJ = 10;
constexpr int kColumnK = 11;
constexpr int kColumnL = 12;

}  // namespace

Form9007::Form9007(lanhe::Session& session, os::ProgramSettings& settings, GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9007"), parent),
      session_(session),
      settings_(settings),
      links_(std::move(links)) {
    setWindowTitle(QStringLiteral("首次使用功能导航  （新手提示）"));
    setClientTwips(12990, 6660);
    setBackground(Qt::white);

    Label12 = addLabel(QStringLiteral("Label12"), {}, 0, 0, 12990, 720);
    Label12->setAutoFillBackground(true);
    QPalette bar = Label12->palette();
    bar.setColor(QPalette::Window, ui::vbColor(kHeaderOrange));
    Label12->setPalette(bar);
    Label1 = addLabel(QStringLiteral("Label1"), QStringLiteral("    常 用 操 作 导 航"), 240, 120, 8000, 540);
    QFont headerFont(QStringLiteral("宋体"), 18);
    headerFont.setBold(true);
    Label1->setFont(headerFont);
    Label1->setWordWrap(false);
    setTextColour(*Label1, 0xFFFFFF);

    struct Row {
        LinkLabel** link;
        const char* name;
        const char* text;
        int left;
        int top;
        int height;
    };
    const Row rows[] = {
        {&Label2, "Label2",
         "1、会计凭证 __ 录入、修改、删除  __ 在excel账套文件的凭证表中录入、修改或通过删除行来删除凭证 "
         "·······  => 点击转到录入位置\n",
         kNumberedLeft, 900, 420},
        {&Label3, "Label3",
         "2、会计科目 __ 增加、减少、编辑  __ "
         "在excel账套文件的科目设置表中通过插入或删除行实现增加或删除科目 ····  => 点击转到录入位置\n",
         kNumberedLeft, 1320, 420},
        {&Label4, "Label4",
         "__ 录入账套启用年初余额 __ 在科目设置表中的期初借方、期初借方位置录入 ·············  => "
         "点击转到录入位置\n",
         kIndentedLeft, 1740, 420},
        {&Label5, "Label5",
         "__ 设置数量金额核算、外币核算 __ 在科目设置表中的“是否数量金额核算”列、“是否外币核算”列设置   "
         "=> 点击转到设置位置\n",
         kIndentedLeft, 2160, 420},
        {&Label10, "Label10",
         "__ 设置科目的辅助核算功能  ··································   => 点击查看在线帮助\n",
         kIndentedLeft, 2580, 420},
        {&Label6, "Label6",
         "3、明细账、总账  __ 可以按年按多种格式查看 __ "
         "使用本澜禾财务软件的主窗体中账簿标签下科目选择列框点击查看 ·· => 点击转到查看界面\n",
         kNumberedLeft, 3000, 420},
        {&Label7, "Label7",
         "4、余额表、报表  __ 按选择期间点击即可查看 __ "
         "使用本澜禾财务软件的主窗体中报表标签下各功能按钮点击查看 ··· => 点击转到查看界面\n",
         kNumberedLeft, 3420, 420},
        {&Label11, "Label11",
         "5、附件图片上传  __ "
         "可以通过上传对应凭证的附件照片、图片或扫描件，以便在查询凭证时查看电子版附件内容 ···· => "
         "点击转到功能介绍",
         kNumberedLeft, 3840, 660},
        {&Label8, "Label8",
         "6、更多设置选项  __ 使用本澜禾财务软件的主窗体中设置标签下的各种功能 ···················· => "
         "点击转到设置页面",
         kNumberedLeft, 4500, 420},
        {&Label9, "Label9",
         "7、更多软件功能  __ 可以通过下载本软件word版详细使用教程了解 ························ => "
         "点击转到下载页面\n",
         kNumberedLeft, 4920, 420},
    };
    for (const Row& row : rows) {
        *row.link = addLink(QString::fromLatin1(row.name), QString::fromUtf8(row.text), row.left, row.top,
                            kRight - row.left, row.height);
    }
    Label13 = addLabel(QStringLiteral("Label13"),
                       QStringLiteral("8、账套启用年度  __ "
                                      "用户在凭证表中录入的第一张凭证的日期的年度，就是账套启用年度，无需额外"
                                      "设置，未录入时软件默认显示当前年度。"),
                       kNumberedLeft, 5340, kRight - kNumberedLeft, 660);
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("关闭本页"), 10800, 6120, 1800, 375);

    Form_MouseMove();
    setTextColour(*Label13, 0x8000000D);

    connect(Label2, &LinkLabel::clicked, this, &Form9007::Label2_Click);
    connect(Label3, &LinkLabel::clicked, this, &Form9007::Label3_Click);
    connect(Label4, &LinkLabel::clicked, this, &Form9007::Label4_Click);
    connect(Label5, &LinkLabel::clicked, this, &Form9007::Label5_Click);
    connect(Label10, &LinkLabel::clicked, this, &Form9007::Label10_Click);
    connect(Label6, &LinkLabel::clicked, this, &Form9007::Label6_Click);
    connect(Label7, &LinkLabel::clicked, this, &Form9007::Label7_Click);
    connect(Label11, &LinkLabel::clicked, this, &Form9007::Label11_Click);
    connect(Label8, &LinkLabel::clicked, this, &Form9007::Label8_Click);
    connect(Label9, &LinkLabel::clicked, this, &Form9007::Label9_Click);
    for (LinkLabel* link : linkLabels())
        connect(link, &LinkLabel::mouseMoved, this, [this, link] { linkMouseMove(link); });
    connect(this, &GuidePage::backgroundMouseMoved, this, &Form9007::Form_MouseMove);
    connect(Command1, &QPushButton::clicked, this, &Form9007::Command1_Click);
}

void Form9007::Form_Load() {
    centreOnScreen();
}

void Form9007::linkMouseMove(LinkLabel* link) {
    link->setForeColor(ui::vbColor(kLinkBlue));
}

void Form9007::Form_MouseMove() {
    for (LinkLabel* link : linkLabels())
        link->setForeColor(palette().color(QPalette::Highlight));
}

void Form9007::goToChartOrVouchers(const QString& sheetName, const QString& cell, bool widenChartColumns) {
    spreadsheet::Application* application = nullptr;
    {
        // The page works on the account set as last bound: it never binds again.
        lanhe::OperationFrame frame(session_, {.bind = false, .reportMissingWorkbook = true});
        if (!frame.ready())
            return;
        application = &frame.application();
        try {
            spreadsheet::Worksheet& sheet = frame.workbook().sheetNamed(sheetName);
            if (widenChartColumns) {
                spreadsheet::SheetStructure& columns = sheet.structure();
                columns.setColumnWidth(kColumnK, kColumnK, 8);
                columns.setColumnWidth(kColumnL, kColumnL, 8);
                columns.setColumnWidth(kColumnI, kColumnI, 12);
                columns.setColumnWidth(kColumnJ, kColumnJ, 12);
            }
            sheet.activate();
            if (!cell.isEmpty())
                sheet.range(cell).select();
        } catch (const spreadsheet::SpreadsheetError& error) {
            frame.fail();
            ui::MessageBox(error.message());
            return;
        }
    }
    // The embedded spreadsheet's window may be behind the others, or not shown yet.
    application->bringToFront();
}

void Form9007::Label2_Click() {
    showMinimized();
    goToChartOrVouchers(workbook::VoucherSheet.toString());
}
void Form9007::Label3_Click() {
    showMinimized();
    goToChartOrVouchers(workbook::ChartSheet.toString());
}
void Form9007::Label4_Click() {
    showMinimized();
    goToChartOrVouchers(workbook::ChartSheet.toString(), QStringLiteral("P3"));
}
void Form9007::Label5_Click() {
    showMinimized();
    goToChartOrVouchers(workbook::ChartSheet.toString(), QStringLiteral("K3"), true);
}
void Form9007::Label10_Click() {
    showMinimized();
    ui::openConfiguredAddress(settings_.auxAccountingGuideAddress(), QStringLiteral("辅助核算设置说明"));
}
void Form9007::Label6_Click() {
    showMinimized();
    follow(links_.showMainPanel);
    follow(links_.showBooksTab);
}
void Form9007::Label7_Click() {
    showMinimized();
    follow(links_.showMainPanel);
    follow(links_.showReportsTab);
}
void Form9007::Label11_Click() {
    showMinimized();
    ui::openConfiguredAddress(settings_.attachmentFeaturePageAddress(), QStringLiteral("附件图片功能介绍"));
}
void Form9007::Label8_Click() {
    showMinimized();
    follow(links_.showSettingsHub);
}
void Form9007::Label9_Click() {
    showMinimized();
    ui::openConfiguredAddress(settings_.tutorialArchiveAddress(), QStringLiteral("Word版使用教程下载"));
    follow(links_.showFloatingWindow);
}
void Form9007::Command1_Click() {
    close();
}

}  // namespace guides
