#pragma once
// The account browser: the account tree beside the ledger of the clicked account, opened maximised by the
// main panel's view switch.

#include "browsers/account_browser/windows/account_tree_window.h"

namespace browsers {

class Form9100 : public AccountTreeWindow {
    Q_OBJECT
  public:
    Form9100(lanhe::Session& session, AccountTreeWindowLinks links)
        : AccountTreeWindow(session, std::move(links), AccountTreeTwin::Browser) {
        setObjectName(QStringLiteral("Form9100"));
    }
};

}  // namespace browsers
