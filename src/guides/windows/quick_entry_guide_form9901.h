#pragma once
// The quick-entry guide: tips for entering vouchers in the voucher sheet with the entry aids the account-set
// workbook carries itself. The page only shows them; closing it brings the main panel back.

#include "guides/windows/guide_links.h"
#include "guides/windows/guide_widgets.h"

namespace guides {

class Form9901 : public GuidePage {
    Q_OBJECT
  public:
    explicit Form9901(GuideLinks links, QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload();

    QLabel *Label7, *Label8, *Label9, *Label4, *Label13, *Label14, *Label15, *Label2, *Label3;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    GuideLinks links_;
};

}  // namespace guides
