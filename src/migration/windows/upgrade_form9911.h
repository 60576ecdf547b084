#pragma once
// The upgrade window Form9911 " 对EXCEL数据文件进行自动升级（更新到最新版本）": what the upgrade does, its
// two schemes, the data check before it, why one would upgrade, and a help panel with the repair tools for a
// spreadsheet that refuses to open the downloaded template. A completed upgrade ends the program.

#include <QWidget>
#include <functional>

#include "migration/workbook_upgrade.h"

class QFrame;
class QLabel;
class QPushButton;

namespace lanhe {
struct Session;
}

namespace migration {

// One repair tool on the help server: its file there, the name it is saved under, and the SHA-256 it must
// have; a file without a configured digest is not taken.
struct RepairTool {
    QString serverName;
    QString savedName;
    QByteArray sha256;
};

struct Form9911Settings {
    UpgradeSettings upgrade;              // servers and fixed-asset password; `now` is taken at each click
    QString programFolder;                // the repair tools go into its "控件注册02"
    std::vector<RepairTool> repairTools;  // defaults: repairToolFiles()
};

// office2010.txt → office2010.reg, office2013.txt → office2013.reg, 说明20181120.docx → 说明.docx.
std::vector<RepairTool> repairToolFiles();

struct Form9911Links {
    std::function<void()> showMainPanel;    // Form9000, when the window unloads
    std::function<void()> showCheckWindow;  // Form9200, modeless
    std::function<void()> endProgram;       // after a completed upgrade
};

class Form9911 : public QWidget {
    Q_OBJECT
  public:
    Form9911(lanhe::Session& session, Form9911Settings settings, Form9911Links links,
             QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click();  // scheme 1
    void Command3_Click();  // scheme 2
    void Command2_Click();  // data check first
    void Command4_Click();  // help panel in or out of view
    void Command5_Click();  // repair tools
    void Command6_Click();  // their folder
    void Label13_Click();   // why upgrade

    int widthTwips() const { return widthTwips_; }
    int heightTwips() const { return heightTwips_; }
    int line3EndTwips() const { return line3End_; }
    QString repairToolFolder() const;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
        *Label11, *Label12, *Label13, *Label14;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    QFrame *Line1, *Line2, *Line3;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void runUpgrade(UpgradeScheme scheme);
    void setSizeTwips(int width, int height);
    void moveLine3(int endX);
    void placeLines(int y);

    lanhe::Session& session_;
    Form9911Settings settings_;
    Form9911Links links_;
    int widthTwips_ = 0;
    int heightTwips_ = 0;
    int line3End_ = 1600;
    int linesY_ = 6000;
    bool upgradeEnded_ = false;
};

}  // namespace migration
