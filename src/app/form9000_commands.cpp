// The panel's entries into the windows and operations of other subsystems. Each goes through PanelActions,
// where a subsystem that is not built yet answers with one message; a window that really opened takes the
// panel's place on the screen.

#include "app/form9000.h"

namespace lanhe {

void Form9000::Label5_Click() {
    openWindowHidingPanel(PanelAction::SettingsHub);
}
void Form9000::Label41_Click() {
    actions_.run(PanelAction::PrintPreviewVouchers);
}
void Form9000::Label42_Click() {
    openWindowHidingPanel(PanelAction::AccountPicker);
}
void Form9000::Label53_Click() {
    openWindowHidingPanel(PanelAction::CarryForward);
}
void Form9000::Label58_Click() {
    openWindowHidingPanel(PanelAction::CheckAndRepair);
}
void Form9000::Label71_Click() {
    actions_.run(PanelAction::PrintVouchers);
}
void Form9000::Label77_Click() {
    openWindowHidingPanel(PanelAction::ImportFromOtherProgram);
}
void Form9000::Label80_Click() {
    actions_.run(PanelAction::VoucherSheetOptions);
}
void Form9000::Label81_Click() {
    openWindowHidingPanel(PanelAction::CloudServiceAdvert);
}
// The voucher list opens beside the panel.
void Form9000::Label82_Click() {
    actions_.run(PanelAction::VoucherList);
}
void Form9000::Label60_Click() {
    openWindowHidingPanel(PanelAction::ServicePage);
}
void Form9000::Label62_Click() {
    openWindowHidingPanel(PanelAction::AuditServicePage);
}
void Form9000::Label63_Click() {
    actions_.run(PanelAction::WebLink);
}
void Form9000::Label78_Click() {
    actions_.run(PanelAction::VoucherSearch);
}
void Form9000::Image6_Click() {
    openWindowHidingPanel(PanelAction::CloudServicePictureAdvert);
}

void Form9000::Label55_Click() {
    actions_.run(PanelAction::InsertFixedAssetRows);
}
void Form9000::Label56_Click() {
    actions_.run(PanelAction::DeleteFixedAssetRows);
}
void Form9000::Label57_Click() {
    openWindowHidingPanel(PanelAction::DepreciationVoucher);
}

void Form9000::Label43_Click() {
    actions_.run(PanelAction::WebLink);
}
void Form9000::Image1_Click() {
    actions_.run(PanelAction::WebLink);
}
void Form9000::Image2_Click() {
    openWindowHidingPanel(PanelAction::FloatingWindow);
}

void Form9000::Label70_Click() {
    openWindowHidingPanel(PanelAction::ControlInstaller);
}
void Form9000::Label74_Click() {
    actions_.run(PanelAction::WebLink);
}

}  // namespace lanhe
