#pragma once
// The cloud service page with pictures: the outside firm's cloud bookkeeping, its introduction to download
// and its free sign-up. Each picture link opens its address and brings up the floating window, the way back
// to the main panel; closing the page does nothing further.

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace os {
class ProgramSettings;
}

namespace guides {

class Form9010 : public GuidePage {
    Q_OBJECT
  public:
    Form9010(os::ProgramSettings& settings, GuideLinks links, QWidget* parent = nullptr);

    void Form_Load() override;
    void Image2_Click();  // the introduction
    void Image3_Click();  // free sign-up

    QLabel* Image1;
    LinkLabel *Image2, *Image3;

  private:
    os::ProgramSettings& settings_;
    GuideLinks links_;
};

}  // namespace guides
