#pragma once
// The first-use wizard: a user without any account set watches the demonstration, downloads the tutorial
// and then creates the account set, in that order. Each step unlocks the next; a skip link unlocks it too.

#include <cstdint>

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace os {
class ProgramSettings;
}

namespace guides {

class Form9009 : public GuidePage {
    Q_OBJECT
  public:
    Form9009(os::ProgramSettings& settings, GuideLinks links, QWidget* parent = nullptr);

    // Every opening starts again at step one.
    void Form_Load() override;
    void Command1_Click();  // the demonstration
    void Label2_Click();    // skip the demonstration
    void Command2_Click();  // the tutorial
    void Label3_Click();    // skip the tutorial
    void Command3_Click();  // create the account set
    void Form_QueryUnload();

    // 1 once the user took step three: the wizard then closes without going back to the welcome window.
    std::int16_t x134 = 0;

    QLabel* Label1;
    LinkLabel *Label2, *Label3;
    QPushButton *Command1, *Command2, *Command3;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    os::ProgramSettings& settings_;
    GuideLinks links_;
};

}  // namespace guides
