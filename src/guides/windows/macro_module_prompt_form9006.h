#pragma once
// The macro module prompt: the four steps that let an account-set workbook's macros run in the WPS
// spreadsheet, with the link to the module's installer. However it closes, the floating window shows.

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace os {
class ProgramSettings;
}

namespace guides {

class Form9006 : public GuidePage {
    Q_OBJECT
  public:
    Form9006(os::ProgramSettings& settings, GuideLinks links, QWidget* parent = nullptr);

    void Form_Load() override;
    void Label10_Click();
    void Label10_MouseMove();
    void Form_MouseMove();
    void Command1_Click();
    void Form_QueryUnload();

    QLabel *Label16, *Label15, *Label14, *Label13, *Label12, *Label11;
    LinkLabel* Label10;
    QPushButton* Command1;
    // What the steps above mean on this computer.
    QLabel* macroFreeNote;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    os::ProgramSettings& settings_;
    GuideLinks links_;
};

}  // namespace guides
