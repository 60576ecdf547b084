#pragma once
// The first-use navigation page: the everyday operations, each with a short explanation and a link that
// takes the user to where it is done: a sheet or cell of the open account set, a tab of the main panel,
// the settings hub or a web page. Each link minimises the page, so the user can come back to it from the
// task bar for the next one.

#include <array>

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace os {
class ProgramSettings;
}

namespace lanhe {
struct Session;
}

namespace guides {

class Form9007 : public GuidePage {
    Q_OBJECT
  public:
    Form9007(lanhe::Session& session, os::ProgramSettings& settings, GuideLinks links,
             QWidget* parent = nullptr);

    void Form_Load() override;

    void Label2_Click();   // the voucher sheet
    void Label3_Click();   // the chart sheet
    void Label4_Click();   // the chart's opening balances, P3
    void Label5_Click();   // the chart's quantity and foreign-currency columns, K3
    void Label10_Click();  // auxiliary accounting, on the web
    void Label6_Click();   // the panel's books tab
    void Label7_Click();   // the panel's reports tab
    void Label11_Click();  // attachment pictures, on the web
    void Label8_Click();   // the settings hub
    void Label9_Click();   // the tutorial
    void Command1_Click();

    // The pointer over one link colours it; over the page's background every link rests again.
    void linkMouseMove(LinkLabel* link);
    void Form_MouseMove();

    QLabel *Label1, *Label12, *Label13;
    LinkLabel *Label2, *Label3, *Label4, *Label5, *Label10, *Label6, *Label7, *Label11, *Label8, *Label9;
    QPushButton* Command1;

    std::array<LinkLabel*, 10> linkLabels() const {
        return {Label2, Label3, Label4, Label5, Label10, Label6, Label7, Label11, Label8, Label9};
    }

  private:
    // Brings a sheet of the bound account set to the front, then the cell when one is given.
    void goToChartOrVouchers(const QString& sheetName, const QString& cell = {},
                             bool widenChartColumns = false);

    lanhe::Session& session_;
    os::ProgramSettings& settings_;
    GuideLinks links_;
};

}  // namespace guides
