#pragma once
// The settings hub "常用选项或设置": the voucher tools the user needs now and then (protection, paper style,
// renumbering, signatories and taxpayer number, account-name refresh), the two chart tools of the checks,
// the upgrade wizards, and two settings edited in place: the voucher word prefix (info cell C20) and the
// main window's title (C91). One window, created on first use; it never makes itself topmost.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/panel/panel_actions.h"
#include "workbook/info_sheet.h"

class QLineEdit;
class QPushButton;

namespace lanhe {

struct Session;
class PanelLine;

// The main panel's caption when the title box is emptied.
inline const QString DefaultMainWindowTitle = QStringLiteral("澜禾财务软件Excel版");

inline const QString HubGroupMessage = QStringLiteral("点下面的两个按钮");
inline const QString HubTitleMessage = QStringLiteral(
    "提示： "
    "在右侧文本框内输入要自定义的软件标题后，软件标题即按录入的自定义内容显示。清空右侧文本框内容后，软件标题"
    "恢复为默认值。修改后自动保存，标题实时更新。");
inline const QString HubPrefixMessage =
    QStringLiteral("提示： 修改后自动保存，设置后录入时只录入凭证号，凭证字会自动添加。");
inline const QString HubProgramUpgradeMessage = QStringLiteral(
    "本功能是对账务系统文件夹中的澜禾软件（当前软件）进行升级，升级前会自动关闭本软件（excel文件请一直保持打"
    "开状态不要关闭），并打开一个专门的升级界面，请按界面提示进行操作即可。升级完成后有提示，完成后请重新打开"
    "本软件即可使用。");
inline const QString EmptyVoucherPrefixMessage =
    QStringLiteral("提示：凭证字不能为空，请在右侧文本框内输入凭证字（例如“记-”），凭证字未修改。");

// The workbook macro that hands over to the program's upgrade.
inline const QString ProgramUpgradeMacro = QStringLiteral("shengji");

// What the hub reaches beyond the windows of PanelActions.
struct SettingsHubLinks {
    std::function<QWidget&()> mainPanel;  // Form9000, created on first use
    std::function<void()> endProgram;     // after the upgrade macro took over
};

class Form9900 : public QWidget {
    Q_OBJECT
  public:
    Form9900(Session& session, PanelActions& actions, SettingsHubLinks links, QWidget* parent = nullptr);
    ~Form9900() override;

    // Shows the hub, filling its boxes when it was closed since (or never shown), centred on its first
    // showing.
    void showHub();
    bool isLoaded() const { return loaded_; }
    // Places a row of settings below the hub's own controls, the hub growing to hold it.
    void addSettingsRow(QWidget* row);

    // Fills the two boxes from C20 and C91; filling them writes nothing.
    void Form_Load();
    // Shows the main panel again, unless a window the hub opened will do that when it closes.
    void Form_Unload();

    void Command1_Click();   // 关  闭
    void Command2_Click();   // Excel文件升级向导
    void Command3_Click();   // 凭证表保护
    void Command4_Click();   // 凭证打印纸选项
    void Command5_Click();   // 整理凭证号
    void Command6_Click();   // 快速录入说明
    void Command7_Click();   // 凭证操作员设置
    void Command8_Click();   // 纳税人识别号: the same window as Command7
    void Command9_Click();   // 软件标题自定义
    void Command10_Click();  // 自动添加凭证字
    void Command11_Click();  // excel文件备用升级方案: opens beside the hub
    void Command12_Click();  // 财务系统升级向导
    void Command13_Click();  // 澜禾软件升级向导
    void Command14_Click();  // 更新、补全科目名称
    // Public: the import runs it too. Hides the hub (loading it first when needed) and resets the chart's
    // report lines.
    void Command15_Click();
    void Command16_Click();  // 标记是否为已使用科目
    // The user edited a box: the text goes into its cell at once.
    void Text1_Change();
    void Text2_Change();

    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8;
    QPushButton *Command9, *Command10, *Command11, *Command12, *Command13, *Command14, *Command15, *Command16;
    QLineEdit *Text1, *Text2;
    PanelLine *Line1, *Line2, *Line3;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls();
    QPushButton* makeButton(const QString& name, const QString& caption, int left, int top, int width,
                            std::int64_t backColour, const QString& toolTip = {});
    void connectHandlers();
    // Opens a window in the hub's place; a window that does not open leaves the hub showing.
    void openInPlace(PanelAction action);
    // Writes the text into the setting's cell of the bound workbook; false, after telling the user, when
    // that is not possible.
    bool storeSetting(workbook::InfoSetting setting, const QString& text);
    // Writes the edited settings to the workbook's file.
    void saveEdits();
    bool activateVoucherSheet();

    Session& session_;
    PanelActions& actions_;
    SettingsHubLinks links_;
    bool loaded_ = false;
    bool centred_ = false;
    bool editsToSave_ = false;
};

}  // namespace lanhe
