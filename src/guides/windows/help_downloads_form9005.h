#pragma once
// The help downloads page of the welcome window: the tutorial, an office-suite installer and the macro
// module of the WPS spreadsheet. Each link hands an address to the browser; the page downloads nothing.

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace os {
class ProgramSettings;
}

namespace guides {

class Form9005 : public GuidePage {
    Q_OBJECT
  public:
    Form9005(os::ProgramSettings& settings, GuideLinks links, QWidget* parent = nullptr);

    void Label3_Click();  // the tutorial
    void Label1_Click();  // the office-suite installer
    void Label4_Click();  // the macro module prompt

    void linkMouseMove(LinkLabel* link);
    void Form_MouseMove();

    LinkLabel *Label3, *Label1, *Label4, *Label5;
    // What the Office and vba downloads mean on this computer.
    QLabel* macroFreeNote;

  private:
    os::ProgramSettings& settings_;
    GuideLinks links_;
};

}  // namespace guides
