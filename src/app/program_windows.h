#pragma once
// The windows that start-up, shutdown and the welcome window hand over to, each created on first use
// and existing once. The program gives its real windows; a test gives stand-ins for the ones it does not
// look at.

#include <QWidget>

namespace lanhe {

class Form9001;

class ProgramWindows {
  public:
    virtual ~ProgramWindows() = default;

    // Form9000.
    virtual QWidget& mainPanel() = 0;
    // The panel's vouchers tab, placed as the panel's load step shows it.
    virtual void layOutVouchersTab() = 0;
    // The panel keeps its Top (twips) from before the load step resized and centred it.
    virtual void rememberPanelTop(int topTwips) = 0;
    virtual Form9001& floatingWindow() = 0;
    // Form9002.
    virtual QWidget& welcomeWindow() = 0;
};

}  // namespace lanhe
