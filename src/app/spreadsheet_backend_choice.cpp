#include "app/spreadsheet_backend_choice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/message_box.h"

namespace lanhe {

QString libreOfficeUnavailableReason(bool backendBuilt, const QString& officeProgram, bool drawsWindows) {
    if (!backendBuilt)
        return QStringLiteral("本程序编译时没有包含 LibreOffice 支持，只能使用内置表格。");
    if (officeProgram.isEmpty())
        return QStringLiteral(
            "没有找到 LibreOffice。请用系统的软件管理器安装 LibreOffice Calc"
            "（Debian/Ubuntu：sudo apt install libreoffice-calc），再回到这里选择。");
    if (!drawsWindows)
        return QStringLiteral(
            "已安装的 LibreOffice 不能显示窗口（无界面版）。请用系统的软件管理器安装 LibreOffice Calc"
            "（Debian/Ubuntu：sudo apt install libreoffice-calc），再回到这里选择。");
    return {};
}

SpreadsheetBackendChoice::SpreadsheetBackendChoice(os::ProgramSettings& settings, QString officeUnavailable,
                                                   std::function<void(os::SpreadsheetBackend)> chosen,
                                                   QWidget* parent)
    : QGroupBox(QStringLiteral("账套在哪个表格程序中打开"), parent),
      settings_(settings),
      chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("SpreadsheetBackendChoice"));
    embeddedOption = new QRadioButton(QStringLiteral("内置表格"), this);
    embeddedOption->setObjectName(QStringLiteral("embeddedOption"));
    libreOfficeOption = new QRadioButton(QStringLiteral("LibreOffice Calc"), this);
    libreOfficeOption->setObjectName(QStringLiteral("libreOfficeOption"));
    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setWordWrap(true);

    auto* options = new QHBoxLayout;
    options->addWidget(embeddedOption);
    options->addWidget(libreOfficeOption);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(noteLabel);

    showStored();
    if (!officeUnavailable.isEmpty()) {
        libreOfficeOption->setEnabled(false);
        libreOfficeOption->setToolTip(officeUnavailable);
        noteLabel->setText(officeUnavailable);
    } else {
        noteLabel->setText(
            QStringLiteral("更改后，可立即在所选表格程序中重新打开当前账套，或在下次打开账套时生效。"));
    }
    connect(embeddedOption, &QRadioButton::clicked, this,
            [this] { choose(os::SpreadsheetBackend::Embedded); });
    connect(libreOfficeOption, &QRadioButton::clicked, this,
            [this] { choose(os::SpreadsheetBackend::LibreOffice); });
}

void SpreadsheetBackendChoice::showStored() {
    const bool libreOffice = settings_.spreadsheetBackend() == os::SpreadsheetBackend::LibreOffice;
    libreOfficeOption->setChecked(libreOffice);
    embeddedOption->setChecked(!libreOffice);
}

void SpreadsheetBackendChoice::choose(os::SpreadsheetBackend backend) {
    if (!settings_.setSpreadsheetBackend(backend)) {
        ui::MessageBox(QStringLiteral("提示：无法保存程序设置文件“%1”，表格程序的选择没有更改。")
                           .arg(settings_.filePath()));
        showStored();
        return;
    }
    if (chosen_)
        chosen_(backend);
}

}  // namespace lanhe
