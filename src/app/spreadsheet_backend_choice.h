#pragma once
// The choice of the spreadsheet an account set opens in: "内置表格" (the program's own) or "LibreOffice
// Calc". The choice is stored in the program settings at once and takes effect at the next opening of an
// account set. Without a usable office the LibreOffice choice is disabled, the reason shown beside it.

#include <QGroupBox>
#include <QString>
#include <functional>

#include "platform/os/program_settings.h"

class QLabel;
class QRadioButton;

namespace lanhe {

// Why LibreOffice cannot be the spreadsheet here; empty when it can. An office that draws no windows
// (libreoffice-calc-nogui) would keep the account set out of the user's sight.
QString libreOfficeUnavailableReason(bool backendBuilt, const QString& officeProgram, bool drawsWindows);

class SpreadsheetBackendChoice : public QGroupBox {
    Q_OBJECT
  public:
    // chosen hears every choice the settings kept.
    SpreadsheetBackendChoice(os::ProgramSettings& settings, QString officeUnavailable,
                             std::function<void(os::SpreadsheetBackend)> chosen, QWidget* parent = nullptr);

    QRadioButton* embeddedOption;
    QRadioButton* libreOfficeOption;
    QLabel* noteLabel;

  private:
    void choose(os::SpreadsheetBackend backend);
    void showStored();

    os::ProgramSettings& settings_;
    std::function<void(os::SpreadsheetBackend)> chosen_;
};

}  // namespace lanhe
