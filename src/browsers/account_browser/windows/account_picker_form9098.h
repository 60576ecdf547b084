#pragma once
// The picker twin of the account browser: a narrow window at the screen's right edge that stays on top of
// the spreadsheet; a double-click on a leaf account writes its code into the selected voucher cell.

#include "browsers/account_browser/windows/account_tree_window.h"

namespace browsers {

class Form9098 : public AccountTreeWindow {
    Q_OBJECT
  public:
    Form9098(lanhe::Session& session, AccountTreeWindowLinks links)
        : AccountTreeWindow(session, std::move(links), AccountTreeTwin::Picker) {
        setObjectName(QStringLiteral("Form9098"));
    }
};

}  // namespace browsers
