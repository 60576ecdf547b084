#pragma once
// The voucher settings window "凭证设置": the five signatories printed at the foot of every voucher (info
// cells C11 to C15), the taxpayer number of the statement headers (C7) and the switch that prints vouchers
// without the maker's name (C17). The switch is stored as soon as it changes; the texts on "保存 + 关闭".
// It works on the workbook of the last binding. Closing it shows the main panel.

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lanhe {
struct Session;
}

namespace vouchers {

struct VoucherSettingsLinks {
    std::function<void()> showMainPanel;
    // The process finder; the window refuses the no-brand switch while "360tray.exe" runs.
    std::function<qint64(const QString&)> findProcess;
};

class Form9008 : public QWidget {
    Q_OBJECT
  public:
    Form9008(lanhe::Session& session, VoucherSettingsLinks links, QWidget* parent = nullptr);

    void showWindow();

    void Form_Load();
    void Check1_Click();
    void Command1_Click();
    void Form_Unload();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QCheckBox* Check1;
    QPushButton* Command1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    qint64 FindProcessId(const QString& exeName) const;
    // Sets the box without running Check1_Click.
    void setCheckQuietly(bool checked);

    lanhe::Session& session_;
    VoucherSettingsLinks links_;
};

// The messages of the no-brand switch.
QString securityProgramRefusal();
QString spreadsheetVersionRefusal();

}  // namespace vouchers
