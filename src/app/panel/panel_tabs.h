#pragma once
// The six tabs of the main panel: the label that selects each, the controls that belong to it (every other
// tab hides them) and the places the tab switch gives the controls it shows. Plain tables, so that which
// control belongs where is tested without a window.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace lanhe {

enum class PanelTab { Vouchers, Books, Reports, Settings, FixedAssets, Help };

inline constexpr std::array<PanelTab, 6> AllPanelTabs = {PanelTab::Vouchers,    PanelTab::Books,
                                                         PanelTab::Reports,     PanelTab::Settings,
                                                         PanelTab::FixedAssets, PanelTab::Help};

// The tab strip: each tab's label, its caption and where it stands (twips; all at top 165, 1200 x 360).
struct TabLabelLayout {
    PanelTab tab;
    QString name;
    QString caption;
    int left;
};
inline constexpr int TabLabelTop = 165;
inline constexpr int TabLabelWidth = 1200;
inline constexpr int TabLabelHeight = 360;
const std::vector<TabLabelLayout>& tabLabels();
const TabLabelLayout& tabLabel(PanelTab tab);

// Every control of the tab's group, by object name. Label60 belongs to the vouchers and the help tab.
const QStringList& tabGroup(PanelTab tab);
// The progress captions that every switch hides and the operations that use them show.
const QStringList& progressCaptions();

// What the switch does with one control of the chosen tab: show it at its place, place it and hide it, or
// place it and leave its visibility as it is.
struct Placement {
    enum class Visibility { Show, Hide, Keep };
    QString control;
    int left;
    int top;
    Visibility visibility = Visibility::Show;
};
// The controls the switch lays out for the tab. The reports tab adds its standard's buttons and fills its
// year row afterwards; the books tab its first-use hint.
const std::vector<Placement>& tabPlacements(PanelTab tab);

// "Label" followed by the number, for the runs of labels the tables name by range.
QString labelName(int number);
QStringList labelRange(int first, int last);

}  // namespace lanhe
