#pragma once
// The cloud service page with links: the service's sign-up and login addresses. While it is open the main
// panel waits minimised in the task bar; closing the page does nothing further.

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace os {
class ProgramSettings;
}

namespace guides {

class Form9016 : public GuidePage {
    Q_OBJECT
  public:
    Form9016(os::ProgramSettings& settings, GuideLinks links, QWidget* parent = nullptr);

    void Form_Load() override;
    void Label2_Click();  // sign-up
    void Label3_Click();  // login
    void Label2_MouseMove();
    void Label3_MouseMove();
    void Form_MouseMove();

    QLabel *Label1, *Label4;
    LinkLabel *Label2, *Label3;

  private:
    os::ProgramSettings& settings_;
    GuideLinks links_;
};

}  // namespace guides
