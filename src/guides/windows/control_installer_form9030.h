#pragma once
// The control installer page: where the windows that hold a grid, tree or tab send a user when they could
// not open. On this platform those controls are part of the program, so the page downloads and registers
// nothing: it checks the program's surroundings (spreadsheet backend, Chinese fonts, templates, program
// folder) and says what to put right, opens the templates folder, and links to further solutions.

#include <QString>
#include <functional>

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace os {
class ProgramSettings;
}

namespace guides {

struct InstallationCheckSetup {
    QString programFolder;
    bool libreOfficeBackendBuilt = false;
    std::function<QString()> findOfficeProgram;  // the LibreOffice program on the PATH, empty when none
};

class Form9030 : public GuidePage {
    Q_OBJECT
  public:
    Form9030(os::ProgramSettings& settings, InstallationCheckSetup setup, GuideLinks links,
             QWidget* parent = nullptr);

    void Form_Load() override;
    void Command2_Click();  // check the surroundings
    void Command4_Click();  // open the templates folder
    void Command3_Click();  // further solutions
    void Command1_Click();  // close the page

    QLabel *Label1, *Label3, *Label4, *Label5, *Label6, *Label7;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QWidget* Line1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    os::ProgramSettings& settings_;
    InstallationCheckSetup setup_;
    GuideLinks links_;
};

inline const QString FolderMissingMessage = QStringLiteral("文件夹不存在");

}  // namespace guides
