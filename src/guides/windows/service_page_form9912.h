#pragma once
// The service page: what a user who meets a problem does, in order, before turning to after-sales support,
// with a button for every step the program can take itself, and what support does free and what it
// charges for.

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

class QTabWidget;

namespace os {
class ProgramSettings;
}

namespace guides {

class Form9912 : public GuidePage {
    Q_OBJECT
  public:
    Form9912(os::ProgramSettings& settings, GuideLinks links, QWidget* parent = nullptr);

    void Form_Load() override;
    void Command7_Click();   // demonstration videos
    void Command8_Click();   // the manual
    void Command9_Click();   // data check and workbook upgrade
    void Command10_Click();  // the program's new version
    void Command11_Click();  // share
    void Form_Unload();

    QTabWidget* SSTab1;
    QLabel *Label21, *Label22, *Label23, *Label24, *Label25, *Label26, *Label27, *Label28, *Label30, *Label1;
    QLabel *Label2, *Label3;
    QLabel *Label16, *Label17, *Label18, *Label19, *Label20;
    QPushButton *Command7, *Command8, *Command9, *Command10, *Command11;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The page's height that shows every tab's texts whole at the given width.
    int outerHeightFor(int width) const;

    os::ProgramSettings& settings_;
    GuideLinks links_;
};

inline const QString ProgramUpgradeMessage = QStringLiteral(
    "本功能将打开澜禾软件的发布页面，请从页面下载最新版本的澜禾软件，按页面说明安装。安装前请先关闭本软件"
    "（excel文件可以保持打开状态），安装完成后重新打开本软件即可使用。");

}  // namespace guides
