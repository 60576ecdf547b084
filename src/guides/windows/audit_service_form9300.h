#pragma once
// The audit service page: the audit, capital-verification and construction-cost consulting of the
// accounting firm behind the program. Closing it brings the main panel back.

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace os {
class ProgramSettings;
}

namespace guides {

class Form9300 : public GuidePage {
    Q_OBJECT
  public:
    Form9300(os::ProgramSettings& settings, GuideLinks links, QWidget* parent = nullptr);

    void Form_Load() override;
    void Label67_Click();  // the local office's page
    void Form_Unload();

    QLabel* Label1;
    QList<QLabel*> descriptions;  // the ten lines about the firm, top to bottom
    LinkLabel* Label67;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    os::ProgramSettings& settings_;
    GuideLinks links_;
};

}  // namespace guides
