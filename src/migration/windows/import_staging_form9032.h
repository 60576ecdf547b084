#pragma once
// The import staging window: explains how the other program's trial balance and journal become the
// staging sheets, copies them from the exported workbook in front, and starts the import.

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/os/program_settings.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace lanhe {
struct Session;
}

namespace migration {

class Form9033;

struct ImportStagingLinks {
    // The main panel, hidden while this window is open, comes back when it closes.
    std::function<void()> showMainPanel;
};

class Form9032 : public QWidget {
    Q_OBJECT
  public:
    Form9032(lanhe::Session& session, const os::ProgramSettings& settings, ImportStagingLinks links,
             QWidget* parent = nullptr);
    ~Form9032() override;

    void Form_Load();
    void Command1_Click();  // 开始导入
    void Command2_Click();  // 复制 序时账
    void Command3_Click();  // 复制 科目余额表
    void Label2_Click();    // 导入说明
    void Label11_Click();   // 演示视频
    void Label14_Click();

    // Set when the window hides itself for the import, so its closing does not bring the panel back.
    bool closedForImport = false;

    QLabel *Label2, *Label11, *Label14;
    QLabel *Label1, *Label3, *Label4, *Label5, *Label6, *Label31, *Label33, *Label7, *Label32, *Label8,
        *Label10, *Label9, *Label12, *Label13;
    QGroupBox* Frame1;
    QPushButton *Command1, *Command2, *Command3;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void stage(int kind);
    void openDemoVideo();
    lanhe::Session& session_;
    const os::ProgramSettings& settings_;
    ImportStagingLinks links_;
    std::unique_ptr<Form9033> notes_;
};

}  // namespace migration
