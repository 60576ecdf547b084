/*
 * Ties the program together: it holds the settings, the spreadsheet applications, the session and
 * the windows, and registers the handlers behind the panel's actions. The constructor sets up the
 * backends and handlers, while the window accessors create their window on the first call and
 * return the same one afterwards. Windows reach one another through link callbacks that capture
 * this and look up their target when called, so two windows can lead to each other without one
 * having to exist first. Since those callbacks hold this, the context must outlive whatever may
 * still call them.
 */
#include "app/program_context.h"

#include <QCoreApplication>
#include <QListWidget>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "accountset/account_set_opening.h"
#include "accountset/windows/welcome_form9002.h"
#include "app/floating/floating_window_form9001.h"
#include "app/guide_pages.h"
#include "app/panel/balance_report_actions.h"
#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_balance_sheets.h"
#include "app/panel/panel_cash_flow_statements.h"
#include "app/panel/panel_commands.h"
#include "app/panel/panel_ledger_run.h"
#include "app/panel/panel_statements.h"
#include "app/panel/report_export_actions.h"
#include "app/panel/settings_hub_form9900.h"
#include "app/panel/voucher_print_actions.h"
#include "app/panel/voucher_tool_actions.h"
#include "app/shutdown.h"
#include "app/spreadsheet_backend_choice.h"
#include "app/startup.h"
#include "balances/windows/trial_balance_options_form9026.h"
#include "browsers/account_browser/windows/account_browser_form9100.h"
#include "browsers/account_browser/windows/account_picker_form9098.h"
#include "checks/chart_tools.h"
#include "checks/windows/check_repair_form9200.h"
#include "checks/windows/progress_form9800.h"
#include "guides/windows/first_use_wizard_form9009.h"
#include "guides/windows/guide_windows.h"
#include "guides/windows/help_downloads_form9005.h"
#include "guides/windows/macro_module_prompt_form9006.h"
#include "migration/windows/import_staging_form9032.h"
#include "platform/os/program_folder.h"
#include "platform/spreadsheet/embedded/office_converter.h"
#include "platform/spreadsheet/embedded/viewer/sheet_pdf_export.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "vouchers/windows/account_name_refresh_form9914.h"
#include "vouchers/windows/carry_forward_form9902.h"
#include "vouchers/windows/depreciation_form9028.h"
#include "vouchers/windows/paper_style_form9040.h"
#include "vouchers/windows/voucher_protection_form9906.h"
#include "vouchers/windows/voucher_renumbering_form9904.h"
#include "vouchers/windows/voucher_settings_form9008.h"
#ifdef LANHE_WITH_LIBREOFFICE
#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/office_mode.h"
#include "platform/spreadsheet/libreoffice/office_process.h"
#endif

namespace lanhe {
namespace {

#ifdef LANHE_WITH_LIBREOFFICE
// The build choice as a value, so that code outside the conditional blocks can pass it on, as
// guideWindows() does for the installation check.
constexpr bool libreOfficeBuilt = true;
#else
constexpr bool libreOfficeBuilt = false;
#endif

// Why the LibreOffice backend cannot serve here; empty when it can.
QString libreOfficeUnavailable() {
#ifdef LANHE_WITH_LIBREOFFICE
    // The installed office is looked up at each call, so the answer reflects the machine at that
    // moment.
    return libreOfficeUnavailableReason(true, libreoffice::findOfficeProgram(),
                                        libreoffice::installedOfficeDrawsWindows());
#else
    // This build has no office code to ask, so the two office facts are passed as empty and false.
    return libreOfficeUnavailableReason(false, {}, false);
#endif
}

// The voucher print sheet as a PDF file, written by the spreadsheet that holds it.
int writeSheetPdf(spreadsheet::Worksheet& sheet, const QString& path) {
#ifdef LANHE_WITH_LIBREOFFICE
    // The real type of the sheet decides, not the backend chosen in the settings: a sheet still
    // held by the embedded spreadsheet goes to printSheetToPdf below even when LibreOffice is the
    // current choice.
    if (auto* office = dynamic_cast<libreoffice::LibreOfficeWorksheet*>(&sheet)) {
        office->exportPdf(path);
        return 0;  // the office does not tell how many pages it wrote
    }
#endif
    return embedded::viewer::printSheetToPdf(sheet, path);
}

}  // namespace

ProgramContext::ProgramContext()
    : ProgramContext(os::ProgramSettings(), os::programFolder(), os::documentsFolder()) {}

// The fallback for an empty documents folder reads the member programFolder_, because the
// parameter has been moved from by then. This requires programFolder_ to be declared before
// documentsFolder_ in the class.
ProgramContext::ProgramContext(os::ProgramSettings settings, QString programFolder, QString documentsFolder)
    : settings_(std::move(settings)),
      programFolder_(std::move(programFolder)),
      documentsFolder_(documentsFolder.isEmpty() ? programFolder_ : std::move(documentsFolder)) {
    // Reads the chosen backend from settings_, which the initialiser list has already filled.
    registerBackends();
    // The sheets take the screen at the left of the panel's column (a little more for its frame).
    embeddedWindow_.reserveScreenRight(ui::twips(PanelWidthTwips) + 16);
    // Both limits are read from the settings here, once, when the context is built.
    embedded_.setBackupGenerations({settings_.keptBackups(), settings_.backupDays()});
    // The handlers below call the accessors when they run, so providing them creates none of those
    // windows yet.
    actions_.provide(PanelAction::FloatingWindow, [this] { floatingWindow().showFloating(session_); });
    actions_.provide(PanelAction::SettingsHub, [this] { form9900().showHub(); });
    // The three ledger actions share one run function; this one takes its default profile, the
    // next two name theirs.
    actions_.provide(PanelAction::LedgerBuilder, [this] { runPanelLedger(session_, form9000(), *this); });
    actions_.provide(PanelAction::EarlierLedgerBuilder, [this] {
        runPanelLedger(session_, form9000(), *this, ledgers::LedgerBuilderProfile::earlierBuilder());
    });
    actions_.provide(PanelAction::BackupLedgerBuilder, [this] {
        runPanelLedger(session_, form9000(), *this, ledgers::LedgerBuilderProfile::backupBuilder());
    });
    // *this is handed over while the constructor is still running. accountSetWindows_,
    // voucherBrowsers_ and upgradeWindows_ are not set yet, so these functions may keep the
    // reference for their handlers but must not reach those objects during the call.
    provideIncomeStatements(actions_, session_, *this);
    provideBalanceSheets(actions_, session_, *this, dataCheckLinks());
    provideCashFlowStatements(actions_, session_, *this);
    provideReportExport(actions_, session_, *this, dataCheckLinks());
    provideBalanceReports(actions_, session_,
                          {.mainPanel = [this]() -> QWidget& { return form9000(); },
                           .showFloatingWindow = [this] { floatingWindow().showFloating(session_); },
                           .optionsWindow = [this]() -> balances::Form9026& { return form9026(); },
                           .checks = dataCheckLinks()});
    provideVoucherTools(actions_, session_, settings_,
                        {.carryForwardWindow = [this]() -> vouchers::Form9902& { return form9902(); },
                         .depreciationWindow = [this]() -> vouchers::Form9028& { return form9028(); },
                         .renumberingWindow = [this]() -> vouchers::Form9904& { return form9904(); },
                         .protectionWindow = [this]() -> vouchers::Form9906& { return form9906(); },
                         .nameRefreshWindow = [this]() -> vouchers::Form9914& { return form9914(); }});
    actions_.provide(PanelAction::ReportLineReset, [this] { checks::runReportLineReset(session_); });
    actions_.provide(PanelAction::UsedAccountMarks, [this] {
        checks::runUsedAccountMarking(session_, [this] { floatingWindow().showFloating(session_); });
    });
    // Creates accountSetWindows_, which the welcome window and the guide links dereference without
    // a null test, so it has to exist before one of them is used.
    provideAccountSetWindows();
    actions_.provide(PanelAction::AccountBrowser, [this] { form9100().openLedgerView(); });
    actions_.provide(PanelAction::AccountPicker, [this] { form9098().openPickerView(); });
    voucherBrowsers_ = std::make_unique<VoucherBrowserWindows>(
        session_, VoucherBrowserLinks{.mainPanel = [this]() -> QWidget& { return form9000(); },
                                      .progressWindow = [this]() -> checks::Form9800& { return form9800(); },
                                      .minimiseAccountBrowser =
                                          [this] {
                                              // The pointers are tested directly because
                                              // form9100() and form9098() would create a window
                                              // that was never opened. The visibility test matters
                                              // too: showMinimized() would bring a hidden window
                                              // back to the taskbar.
                                              if (accountBrowser_ && accountBrowser_->isVisible())
                                                  accountBrowser_->showMinimized();
                                              if (accountPicker_ && accountPicker_->isVisible())
                                                  accountPicker_->showMinimized();
                                          }});
    voucherBrowsers_->provide(actions_);
    // Its callback dereferences voucherBrowsers_, which is why the voucher browsers are created
    // first.
    selectionBehaviours_ = std::make_unique<SelectionBehaviours>(
        session_, SelectionBehaviourLinks{.showVoucher = [this](const QDate& date, const QString& number) {
            voucherBrowsers_->showVoucher(date, number);
        }});
    provideVoucherPrinting(actions_, session_,
                           {.voucherSettingsWindow = [this]() -> vouchers::Form9008& { return form9008(); },
                            .paperStyleWindow = [this]() -> vouchers::Form9040& { return form9040(); },
                            .foldAwayPanel =
                                [this] {
                                    form9000().showMinimized();
                                    floatingWindow().showFloating(session_);
                                },
                            .writePdf = writeSheetPdf,
                            .pdfFolder =
                                [this] {
                                    // Asked anew for each save, so the offered folder follows the
                                    // account set bound at that time; with none bound it is the
                                    // program folder.
                                    return session_.binding.accountWorkbook != nullptr
                                               ? session_.binding.accountWorkbook->path()
                                               : programFolder_;
                                }});
    // show() alone leaves a window that is already open where it is, possibly behind others;
    // raise() brings it to the front.
    actions_.provide(PanelAction::ImportFromOtherProgram, [this] {
        form9032().show();
        form9032().raise();
    });
    actions_.provide(PanelAction::CheckAndRepair, [this] {
        form9200().show();
        form9200().raise();
    });
    // The guide windows are passed as a function, so they are created when a guide page is first
    // asked for.
    provideGuidePages(actions_, [this]() -> guides::GuideWindows& { return guideWindows(); });
    // The check window is reached through its registered action and not directly, so it is shown
    // and raised just as from the panel.
    upgradeWindows_ = std::make_unique<UpgradeWindows>(
        session_, settings_,
        UpgradeWindowLinks{.showMainPanel = [this] { form9000().show(); },
                           .showCheckWindow = [this] { actions_.run(PanelAction::CheckAndRepair); },
                           .showFloatingWindow = [this] { floatingWindow().showFloating(session_); }});
    upgradeWindows_->provide(actions_);
}

// The trial balance's chain runs the checks of Form9200 without showing it, announced in Form9800.
balances::DataCheckLinks ProgramContext::dataCheckLinks() {
    balances::DataCheckLinks links;
    // The button numbers do not follow the order of the checks: for the chart, the repair is
    // Command2 and the check Command1, while for the vouchers they are Command3 and Command4. The
    // calls go to the button handlers themselves, so a change to one of those handlers also
    // changes this chain.
    links.chartFormatRepair = [this] { form9200().Command2_Click(); };
    links.chartDataCheck = [this] { form9200().Command1_Click(); };
    links.voucherFormatRepair = [this] { form9200().Command3_Click(); };
    links.voucherDataCheck = [this] { form9200().Command4_Click(); };
    links.voucherBalanceCheck = [this] { form9200().Command5_Click(); };
    links.environmentCheck = [this] { form9200().Command8_Click(); };
    // Both progress links go through form9800(), so a close without an earlier step creates the
    // window before closing it.
    links.showProgress = [this](const QString& caption) { form9800().showStep(caption); };
    links.closeProgress = [this] { form9800().close(); };
    return links;
}

// Defined here, where the full window types are included, because destroying the unique_ptr
// members needs them.
ProgramContext::~ProgramContext() = default;

void ProgramContext::registerBackends() {
    // The name is handed over before a backend is added, so choose() must accept one that is not
    // registered yet.
    session_.spreadsheetBackends.choose(spreadsheetBackendName());
    // The embedded spreadsheet counts as running once it holds a workbook, as an office application
    // would only answer binding with a document open.
    session_.spreadsheetBackends.add({
        .name = EmbeddedBackendName,
        .running = [this]() -> spreadsheet::Application* {
            return embedded_.workbookCount() > 0 ? &embedded_ : nullptr;
        },
        .start = [this]() -> spreadsheet::Application* { return &embedded_; },
    });
#ifdef LANHE_WITH_LIBREOFFICE
    // An office on the program's pipe answers binding once it has a workbook open, like the embedded one.
    auto office = std::make_unique<libreoffice::LibreOfficeApplication>();
    // The raw pointer keeps the concrete type for the callbacks. Moving the unique_ptr does not
    // move the object, so the pointer stays valid for as long as libreOffice_ owns it.
    libreoffice::LibreOfficeApplication* libreOffice = office.get();
    libreOffice_ = std::move(office);
    session_.spreadsheetBackends.add({
        .name = LibreOfficeBackendName,
        .running = [libreOffice]() -> spreadsheet::Application* {
            // The workbook count is asked only after a successful attach. The result is kept
            // because it is still needed further down, when the user declines to reconnect.
            const bool answering = libreOffice->attach() && libreOffice->workbookCount() > 0;
            // The ordinary case ends here, without a question: the application when it answers
            // with a workbook open, nullptr otherwise.
            if (!libreOffice->officeLost())
                return answering ? libreOffice : nullptr;
            // An office that went away under the program, or the account set closed in it: one question,
            // and on yes the office and the account set again, and the command goes on.
            if (ui::MessageBox(libreOffice->lostOfficeQuestion(), ui::Buttons::YesNo) != ui::Answer::Yes) {
                // After a No the office can still be returned, namely when it answers and holds
                // some other workbook.
                libreOffice->forgetLostOffice();
                return answering ? libreOffice : nullptr;
            }
            try {
                // A SpreadsheetError is shown here and turned into nullptr, so the caller finds no
                // running spreadsheet and has no second message to show. The start callback below
                // differs and lets the error through.
                libreOffice->reconnect();
            } catch (const spreadsheet::SpreadsheetError& error) {
                ui::MessageBox(error.message());
                return nullptr;
            }
            return libreOffice;
        },
        // A failure to start throws its reason on to the caller, which shows it as its one message. The
        // caller opens the account set next, so the office shows no empty document beside it.
        .start = [libreOffice]() -> spreadsheet::Application* {
            libreOffice->startOffice({}, true);
            return libreOffice;
        },
    });
#endif
}

Form9000& ProgramContext::form9000() {
    if (!panel_) {
        panel_ = std::make_unique<Form9000>(session_, settings_, actions_);
        // The panel is also the connection's context object, so the connection ends with it. When
        // the panel unloads, the column widths are kept first and the shutdown follows.
        QObject::connect(panel_.get(), &Form9000::formUnload, panel_.get(), [this] {
            // Account tree windows still open keep their column widths, as their closing would.
            for (browsers::AccountTreeWindow* tree :
                 {static_cast<browsers::AccountTreeWindow*>(accountBrowser_.get()),
                  static_cast<browsers::AccountTreeWindow*>(accountPicker_.get())}) {
                // Both entries may be null, as a tree window exists only once it has been opened;
                // one that is not loaded is left out as well. The casts above give the two
                // different pointers one common type for the loop.
                if (tree != nullptr && tree->isLoaded())
                    tree->keepGridWidths();
            }
            // floatingWindow() creates the window if it was not used before, so the shutdown gets
            // a valid reference in either case.
            shutDownProgram(session_, floatingWindow());
        });
    }
    return *panel_;
}

// Asking for the panel creates it when it does not exist yet, so this is no way to test whether it
// is open.
QWidget& ProgramContext::mainPanel() {
    return form9000();
}

void ProgramContext::layOutVouchersTab() {
    form9000().layOutVouchersTabAtLoad();
}

void ProgramContext::rememberPanelTop(int topTwips) {
    // Clamping comes before the cast, which would otherwise wrap round: 40000 is stored as 32767
    // instead of turning into -25536.
    form9000().t29 =
        static_cast<std::int16_t>(std::clamp(topTwips, int{std::numeric_limits<std::int16_t>::min()},
                                             int{std::numeric_limits<std::int16_t>::max()}));
}

Form9001& ProgramContext::floatingWindow() {
    if (!floating_) {
        floating_ = std::make_unique<Form9001>();
        // The links fetch the panel when they are used, so creating the floating window does not
        // create the panel.
        floating_->setLinks({
            .mainPanel = [this]() -> QWidget& { return form9000(); },
            .accountListCount = [this] { return form9000().List1->count(); },
            .openLedger =
                [this](const HotkeyLedger& ledger) {
                    Form9000& panel = form9000();
                    // The ledger has to be in place before List1_Click runs; the other way round,
                    // the click would work with the previous value.
                    panel.hotkeyLedger = ledger;
                    panel.List1_Click();
                },
            .findProcess = {},
        });
    }
    return *floating_;
}

Form9900& ProgramContext::form9900() {
    if (!settingsHub_) {
        settingsHub_ =
            std::make_unique<Form9900>(session_, actions_,
                                       SettingsHubLinks{
                                           .mainPanel = [this]() -> QWidget& { return form9000(); },
                                           .endProgram = [] { QCoreApplication::exit(0); },
                                       });
        // The row is built together with the hub, so the reason LibreOffice cannot be used is
        // worked out once and an office installed later does not change the text passed here.
        settingsHub_->addSettingsRow(
            new SpreadsheetBackendChoice(settings_, libreOfficeUnavailable(), [this](os::SpreadsheetBackend) {
                // The callback's argument is ignored and the choice read back from settings_, so
                // the row must have stored it before calling. The session learns the new backend
                // first, and then the open account set is offered for reopening.
                session_.spreadsheetBackends.choose(spreadsheetBackendName());
                offerReopeningInChosenSpreadsheet();
            }));
    }
    return *settingsHub_;
}

balances::Form9026& ProgramContext::form9026() {
    // The panel is passed as a function, so it is looked up when the options window needs it.
    if (!trialBalanceOptions_)
        trialBalanceOptions_ = std::make_unique<balances::Form9026>(session_, [this] { return &form9000(); });
    return *trialBalanceOptions_;
}

checks::Form9200& ProgramContext::form9200() {
    if (!checkRepair_) {
        // The workbook upgrade is started through its action, and the upgrade windows return here
        // the same way. Neither needs a pointer to the other.
        checkRepair_ = std::make_unique<checks::Form9200>(
            session_, checks::Form9200Links{
                          .showMainPanel = [this] { form9000().show(); },
                          .openWorkbookUpgrade = [this] { actions_.run(PanelAction::WorkbookUpgrade); },
                      });
    }
    return *checkRepair_;
}

checks::Form9800& ProgramContext::form9800() {
    // One progress window serves both the data checks and the voucher browsers, so the two share
    // whatever it currently shows.
    if (!checkProgress_)
        checkProgress_ = std::make_unique<checks::Form9800>();
    return *checkProgress_;
}

guides::GuideWindows& ProgramContext::guideWindows() {
    if (!guides_) {
        // showMacroModulePrompt is left empty here, whereas the welcome and account-set links fill
        // it with form9006 of these same guide windows.
        guides::GuideLinks links{
            .showMainPanel =
                [this] {
                    // show() does not restore a minimised panel, so showNormal() follows.
                    form9000().show();
                    form9000().showNormal();
                },
            .hideMainPanel = [this] { form9000().hide(); },
            .minimiseMainPanel = [this] { form9000().showMinimized(); },
            .showBooksTab = [this] { form9000().Label7_Click(); },
            .showReportsTab = [this] { form9000().Label6_Click(); },
            .showSettingsHub = [this] { actions_.run(PanelAction::SettingsHub); },
            .showFloatingWindow = [this] { floatingWindow().showFloating(session_); },
            .showCheckWindow = [this] { actions_.run(PanelAction::CheckAndRepair); },
            .showWelcomeWindow = [this] { form9002().show(); },
            .showNewAccountSet = [this] { accountSetWindows_->showNewAccountSet(); },
            .showMacroModulePrompt = {},
        };
        // guides_ stays null until the constructor returns. A constructor that used a link leading
        // back to guideWindows() would therefore start a second creation; links may be stored
        // during construction but not called.
        guides_ = std::make_unique<guides::GuideWindows>(
            session_, settings_,
            guides::InstallationCheckSetup{.programFolder = programFolder_,
                                           .libreOfficeBackendBuilt = libreOfficeBuilt,
                                           .findOfficeProgram = embedded::findOfficeOnPath},
            std::move(links));
    }
    return *guides_;
}

// A double-click on a grid-ledger line opens its voucher in the voucher viewer.
browsers::AccountTreeWindowLinks ProgramContext::accountTreeLinks() {
    // Both account tree windows get their own copy of these links, and both lead to the same panel
    // and voucher viewer.
    return {.showMainPanel = [this] { form9000().show(); },
            .showYearRangeWindow = [this] { form9000().showYearRangeBesideAccountTree(); },
            .openVoucher = [this](const QDate& date,
                                  const QString& number) { voucherBrowsers_->showVoucher(date, number); }};
}

browsers::Form9100& ProgramContext::form9100() {
    // accountBrowser_ stays null until this first call; the minimising link and the panel's unload
    // handler rely on that to tell whether the window was ever opened.
    if (!accountBrowser_)
        accountBrowser_ = std::make_unique<browsers::Form9100>(session_, accountTreeLinks());
    return *accountBrowser_;
}

browsers::Form9098& ProgramContext::form9098() {
    // Like accountBrowser_, the pointer is tested elsewhere to see whether the picker was opened.
    if (!accountPicker_)
        accountPicker_ = std::make_unique<browsers::Form9098>(session_, accountTreeLinks());
    return *accountPicker_;
}

Form9002& ProgramContext::form9002() {
    if (!welcome_) {
        WelcomeHandOver handOver{
            .showFloatingWindow = [this] { floatingWindow().showFloating(session_); },
            .showMainPanel =
                [this] {
                    // The opening has shown the account set; the panel comes up above it.
                    form9000().show();
                    form9000().showNormal();
                    form9000().raise();
                },
            .programWindowVisible =
                [this] {
                    // panel_ is tested directly because form9000() would create the panel just to
                    // answer the question. The window for creating an account set counts as a
                    // program window too.
                    return (panel_ && panel_->isVisible()) || accountSetWindows_->creationWindowVisible();
                },
            .endProgram = [] { QCoreApplication::exit(0); },
            .showNewAccountSet = [this] { accountSetWindows_->showNewAccountSet(); },
            .showFirstUseWizard = [this] { guideWindows().form9009().open(); },
            .showHelpDownloads = [this] { guideWindows().form9005().open(); },
            .showWorkbookUpgrade = [this] { actions_.run(PanelAction::WorkbookUpgrade); },
            .showMacroModulePrompt = [this] { guideWindows().form9006().open(); },
            .pause = pauseForSpreadsheet,
            .accountSetOpened = [this](const QString& path) { rememberAccountSet(path); },
            .recentAccountSets = [this] { return settings_.recentAccountSets(); },
        };
        // The last argument points at a string held by accountSetWindows_, so the welcome window
        // and the new-account-set windows share one path and accountSetWindows_ must stay alive
        // while the welcome window uses it.
        welcome_ = std::make_unique<Form9002>(
            session_, std::move(handOver), programFolder_, QString(),  // the backend chosen when it opens
            WelcomeSources{accountSetWindows_->templateSource(), settings_.demoVideoAddress()},
            &accountSetWindows_->newWorkbookPath());
        // documentsFolder_ already holds the program folder when no documents folder was given, so
        // no further fallback is needed here.
        welcome_->sampleFolder = [this] { return documentsFolder_; };
    }
    return *welcome_;
}

void ProgramContext::offerReopeningInChosenSpreadsheet() {
    spreadsheet::Workbook* current = session_.binding.accountWorkbook;
    // The try also covers the questions put to the workbook, not just closing and opening, so a
    // SpreadsheetError from one of them ends in a message too.
    try {
        // Without a bound, open workbook that has a file on disk there is nothing to reopen. An
        // empty path means it was not saved yet.
        if (current == nullptr || !current->isOpen() || current->path().isEmpty())
            return;
        const bool chosenEmbedded = settings_.spreadsheetBackend() == os::SpreadsheetBackend::Embedded;
        // Two booleans are compared: held by the embedded spreadsheet, and embedded chosen. With
        // the set in the embedded one and LibreOffice chosen this is true against false, so the
        // offer goes on; equal values mean no move is needed.
        if ((&current->application() == &embedded_) == chosenEmbedded)
            return;  // the account set is already where the user wants it
        // Taken before the workbook is closed, since current should not be asked for anything
        // afterwards.
        const QString path = current->fullName();
        const QString question =
            QStringLiteral("提示：要现在在%1中重新打开账套“%2”吗？%3\n选择“否”则下次打开账套时生效。")
                .arg(chosenEmbedded ? QStringLiteral("内置表格") : QStringLiteral(" LibreOffice Calc "),
                     current->name(),
                     current->hasUnsavedChanges() ? QStringLiteral("账套中未保存的修改会先保存。")
                                                  : QString());
        // A No leaves the account set open where it is, while the session already has the new
        // backend chosen, so the choice counts from the next opening.
        if (ui::MessageBox(question, ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
        // The old copy is saved and closed before the new opening, so that the file is not open in
        // two spreadsheets at once and the new one reads the latest contents.
        current->close(true);
        accountset::OpeningLinks links;
        links.showMainPanel = [this] { form9000().show(); };
        links.showFloatingWindow = [this] { floatingWindow().showFloating(session_); };
        links.accountSetOpened = [this](const QString& opened) { rememberAccountSet(opened); };
        // The backend is named explicitly, so the opening does not depend on which spreadsheet
        // held the set before.
        accountset::OpenAccountSetWorkbook(
            session_, {path, accountset::OpeningVariant::List, spreadsheetBackendName()}, links);
    } catch (const spreadsheet::SpreadsheetError& error) {
        // An error from the opening arrives after the old workbook was closed; no attempt is made
        // to open it again in the former spreadsheet.
        ui::MessageBox(error.message());
    }
}

// The welcome window, the new-account-set windows and the reopening above all report an opened
// account set here.
void ProgramContext::rememberAccountSet(const QString& path) {
    // The list of recent sets is a convenience: a settings file that cannot be written keeps the old list.
    (void)settings_.rememberAccountSet(path);
}

QString ProgramContext::spreadsheetBackendName() const {
    // A setting other than LibreOffice gives the embedded backend. The name is worked out at each
    // call, so it follows a change in the settings.
    return settings_.spreadsheetBackend() == os::SpreadsheetBackend::LibreOffice ? LibreOfficeBackendName
                                                                                 : EmbeddedBackendName;
}

// The new-account-set windows and re-initialisation; the panel's "新建账套" opens the gate.
void ProgramContext::provideAccountSetWindows() {
    // The welcome window is linked as a function, which matters because creating it reads the
    // template source and the new workbook's path from accountSetWindows_, still being built here.
    accountSetWindows_ = std::make_unique<AccountSetWindows>(
        session_, settings_, programFolder_, documentsFolder_,
        QString(),  // the backend chosen when an account set opens
        AccountSetWindowLinks{
            .mainPanel = [this]() -> QWidget& { return form9000(); },
            .showFloatingWindow = [this] { floatingWindow().showFloating(session_); },
            .welcomeWindow = [this]() -> Form9002& { return form9002(); },
            .endProgram = [] { QCoreApplication::exit(0); },
            .showMacroModulePrompt = [this] { guideWindows().form9006().open(); },
            .accountSetOpened = [this](const QString& path) { rememberAccountSet(path); },
        });
    actions_.provide(PanelAction::Reinitialisation,
                     [this] { accountSetWindows_->showReinitialisationGate(); });
}

QWidget& ProgramContext::welcomeWindow() {
    return form9002();
}

migration::Form9032& ProgramContext::form9032() {
    // The staging window has a single way back, to the main panel, which is created then if
    // necessary.
    if (!importStaging_)
        importStaging_ = std::make_unique<migration::Form9032>(
            session_, settings_,
            migration::ImportStagingLinks{.showMainPanel = [this] { form9000().show(); }});
    return *importStaging_;
}

vouchers::Form9902& ProgramContext::form9902() {
    // The window gets its own set of check links, but they lead to the same Form9200 and Form9800
    // that the trial balance uses.
    if (!carryForward_)
        carryForward_ = std::make_unique<vouchers::Form9902>(
            session_, vouchers::CarryForwardWindowLinks{.showMainPanel = [this] { form9000().show(); },
                                                        .checks = dataCheckLinks()});
    return *carryForward_;
}

vouchers::Form9028& ProgramContext::form9028() {
    // This window's callback shows the floating window, whereas the renumbering and name-refresh
    // windows below get the main panel as their way back.
    if (!depreciation_)
        depreciation_ = std::make_unique<vouchers::Form9028>(
            session_, [this] { floatingWindow().showFloating(session_); });
    return *depreciation_;
}

vouchers::Form9904& ProgramContext::form9904() {
    if (!voucherRenumbering_)
        voucherRenumbering_ = std::make_unique<vouchers::Form9904>(session_, [this] { form9000().show(); });
    return *voucherRenumbering_;
}

vouchers::Form9906& ProgramContext::form9906() {
    // Besides showing the main panel, this window can hide it, so it receives two callbacks.
    if (!voucherProtection_)
        voucherProtection_ = std::make_unique<vouchers::Form9906>(
            session_, vouchers::ProtectionWindowLinks{.showMainPanel = [this] { form9000().show(); },
                                                      .hideMainPanel = [this] { form9000().hide(); }});
    return *voucherProtection_;
}

vouchers::Form9914& ProgramContext::form9914() {
    if (!accountNameRefresh_)
        accountNameRefresh_ = std::make_unique<vouchers::Form9914>(session_, [this] { form9000().show(); });
    return *accountNameRefresh_;
}

vouchers::Form9008& ProgramContext::form9008() {
    // findProcess is left empty, as it is in the links of the floating window.
    if (!voucherSettings_)
        voucherSettings_ = std::make_unique<vouchers::Form9008>(
            session_, vouchers::VoucherSettingsLinks{.showMainPanel = [this] { form9000().show(); },
                                                     .findProcess = {}});
    return *voucherSettings_;
}

vouchers::Form9040& ProgramContext::form9040() {
    if (!paperStyle_)
        paperStyle_ = std::make_unique<vouchers::Form9040>(
            session_, vouchers::PaperStyleLinks{.showMainPanel = [this] { form9000().show(); },
                                                .openShopPage =
                                                    [this] {
                                                        // The address is read from the settings when the
                                                        // page is opened, not when the window is created.
                                                        openConfiguredAddress(
                                                            settings_.voucherPaperShopAddress(),
                                                            QStringLiteral("凭证打印纸购买"));
                                                    }});
    return *paperStyle_;
}

}  // namespace lanhe
