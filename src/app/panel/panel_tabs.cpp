/*
 * Holds the layout of the panel's tabs as tables of control names: the label of each tab, the
 * controls that belong to it, and where those controls go. The tables are built on first use and
 * handed out by reference, so callers share one unchanging copy. Groups and placements are found
 * by the tab's numeric value, tab labels by a search. Controls are known here only by name, so a
 * name must match its control's exactly.
 */
#include "app/panel/panel_tabs.h"

#include <algorithm>
#include <cassert>

namespace lanhe {

namespace {

using Visibility = Placement::Visibility;

// Joins the parts in the order given and keeps duplicates.
QStringList concat(std::initializer_list<QStringList> parts) {
    QStringList all;
    for (const QStringList& part : parts)
        all += part;
    return all;
}

std::vector<Placement> vouchersPlacements() {
    return {
        {"Label5", 720, 1000},   {"Label41", 720, 1360},  {"Label42", 720, 1720}, {"Label53", 720, 2080},
        {"Label58", 720, 2440},  {"Label71", 720, 2800},  {"Label77", 720, 3160}, {"Label80", 2880, 1000},
        {"Label81", 2880, 1360}, {"Label82", 2880, 1720}, {"Label60", 4620, 950}, {"Label62", 4620, 1670},
        {"Label63", 4620, 2030}, {"Image6", 4620, 2390},  {"Text9", 4640, 3315},  {"Text6", 4665, 3405},
        {"Label78", 6320, 3315}, {"Label67", 4950, 3850},
    };
}

// Label74 keeps its left beyond the panel's right edge, so the user never sees it.
std::vector<Placement> booksPlacements() {
    return {
        {"List1", 840, 960},      {"Label49", 5160, 1080}, {"Label50", 5160, 1440}, {"Label52", 5160, 1800},
        {"Label59", 5160, 2160},  {"Label1", 5160, 2520},  {"Label70", 6240, 2520}, {"Text7", 5140, 3075},
        {"Text8", 5165, 3145},    {"Label39", 840, 3820},  {"Label64", 2830, 3820}, {"Label69", 4800, 3820},
        {"Label74", 14040, 1020},
    };
}

std::vector<Placement> reportsPlacements() {
    std::vector<Placement> placements = {
        {"Label12", 720, 1100},    {"Label13", 720, 1600}, {"Label4", 720, 2100},    {"Label9", 720, 2600},
        {"Label10", 720, 3100},    {"Label11", 720, 3600}, {"Command2", 2000, 2040}, {"Command8", 3360, 2040},
        {"Command19", 4720, 2040}, {"Image3", 6080, 2040},
    };
    // Months are Label14 to Label25, 360 apart: month 1 stands at 2000 and month 12 at 2000 + 360
    // * 11 = 5960.
    for (int month = 1; month <= 12; ++month)
        placements.push_back({labelName(13 + month), 2000 + 360 * (month - 1), 1447});
    // Quarters are Label44 to Label47. Their step of 1080 is three month steps, so each quarter
    // starts under its first month: quarter 2 and month 4 both stand at 3080.
    for (int quarter = 1; quarter <= 4; ++quarter) {
        placements.push_back({labelName(43 + quarter), 2000 + 1080 * (quarter - 1), 1725});
    }
    // Spelled out because the fourth year label, Label48, does not follow on from Label28.
    const std::array<QString, 4> years = {"Label26", "Label27", "Label28", "Label48"};
    // The years use the same step as the quarters, so slot 3 stands at 2000 + 1080 * 3 = 5240,
    // level with quarter 4.
    for (int slot = 0; slot < 4; ++slot)
        placements.push_back({years[slot], 2000 + 1080 * slot, 1080});
    placements.push_back({"Label65", 1640, 1080});
    placements.push_back({"Label66", 6340, 1080});
    return placements;
}

std::vector<Placement> settingsPlacements() {
    // Label33 is placed but hidden, so opening this tab does not bring it up.
    return {
        {"Label29", 720, 1220},
        {"Label30", 720, 1700},
        {"Label31", 720, 2175},
        {"Label32", 720, 2660},
        {"Text1", 2400, 1100},
        {"Text2", 2400, 1580},
        {"Text3", 2400, 2060},
        {"Text4", 2400, 2540},
        {"Label75", 2920, 3140},
        {"Command3", 700, 3480},
        {"Command5", 2400, 3480},
        {"Command7", 4100, 3480},
        {"Label33", 2400, 4200, Visibility::Hide},
        {"Text5", 5800, 1100},
    };
}

std::vector<Placement> fixedAssetPlacements() {
    return {{"Label55", 720, 1100}, {"Label56", 720, 1460}, {"Label57", 720, 1820}};
}

// The contact picture is only moved: it shows when Label40 asked for it.
std::vector<Placement> helpPlacements() {
    // Label60 also belongs to the vouchers tab, where it stands at 4620, 950. Its place therefore
    // depends on the tab whose placements were applied last.
    return {
        {"Label43", 720, 1460},
        {"Label40", 720, 1820},
        {"Label51", 720, 2180},
        {"Label60", 720, 2900},
        {"Image1", 720, 3000, Visibility::Keep},
        {"WebBrowser2", 3800, 850},
    };
}

std::size_t indexOf(PanelTab tab) {
    // Used as an array index without a range check, so PanelTab's values must run from 0 to 5.
    return static_cast<std::size_t>(tab);
}

}  // namespace

QString labelName(int number) {
    return QStringLiteral("Label%1").arg(number);
}

QStringList labelRange(int first, int last) {
    QStringList names;
    // Both ends are included, and a first number above the last gives an empty list.
    for (int number = first; number <= last; ++number)
        names << labelName(number);
    return names;
}

const std::vector<TabLabelLayout>& tabLabels() {
    // Each entry names its own tab, so the order here may differ from the enum's without upsetting
    // tabLabel.
    static const std::vector<TabLabelLayout> labels = {
        {PanelTab::Vouchers, "Label2", " 凭证", 720},      {PanelTab::Books, "Label7", " 账簿", 2040},
        {PanelTab::Reports, "Label6", " 报表", 3405},      {PanelTab::Settings, "Label8", " 设置", 4800},
        {PanelTab::FixedAssets, "Label54", " 固资", 6120}, {PanelTab::Help, "Label3", " 帮助", 7470},
    };
    return labels;
}

const TabLabelLayout& tabLabel(PanelTab tab) {
    const auto& labels = tabLabels();
    const auto found = std::find_if(labels.begin(), labels.end(), [tab](const TabLabelLayout& labelLayout) {
        return labelLayout.tab == tab;
    });
    // Every PanelTab value passed in needs an entry in tabLabels; the assert checks this in debug
    // builds only.
    assert(found != labels.end());
    return *found;
}

const QStringList& tabGroup(PanelTab tab) {
    // The lists must stand in the order of PanelTab's values, because the position is the only
    // link to the tab. A group may name more controls than its tab places: Line10 to Line13 and
    // Label79 of the books tab, or Command1 of the reports tab, have no entry in the placements. A
    // control added to a placement list belongs in the group of the same tab too.
    static const std::array<QStringList, 6> groups = {
        QStringList{"Label5", "Label80", "Label41", "Label81", "Label42", "Label82", "Label53", "Label58",
                    "Label71", "Label77", "Label60", "Label62", "Label63", "Image6", "Text9", "Text6",
                    "Label78", "Label67"},
        QStringList{"List1", "Label49", "Label50", "Label52", "Label59", "Label1", "Label70", "Label39",
                    "Label64", "Label69", "Label74", "Text7", "Text8", "Line10", "Line11", "Line12", "Line13",
                    "Label79"},
        concat({{"Command1", "Command2", "Command4", "Command6", "Command8", "Command9", "Command10",
                 "Command12", "Command13", "Command14", "Command15", "Command17", "Command19", "Command22",
                 "Image3", "Label4"},
                labelRange(9, 28),
                labelRange(44, 48),
                {"Label65", "Label66"}}),
        concat({{"Command3", "Command5", "Command7"},
                labelRange(29, 33),
                {"Text1", "Text2", "Text3", "Text4", "Text5", "Label75"}}),
        QStringList{"Label55", "Label56", "Label57"},
        QStringList{"Label60", "Label43", "Label40", "Label51", "Image1", "WebBrowser2"},
    };
    return groups[indexOf(tab)];
}

const QStringList& progressCaptions() {
    // Label34 to Label37 are kept apart from the tab groups, none of which contains them.
    static const QStringList captions = labelRange(34, 37);
    return captions;
}

const std::vector<Placement>& tabPlacements(PanelTab tab) {
    // Same order as the groups above; a new tab needs an entry in both arrays, and their size of 6
    // raised.
    static const std::array<std::vector<Placement>, 6> placements = {
        vouchersPlacements(), booksPlacements(),      reportsPlacements(),
        settingsPlacements(), fixedAssetPlacements(), helpPlacements(),
    };
    return placements[indexOf(tab)];
}

}  // namespace lanhe
