#include "accountset/form9002.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "workbook/binding.h"
#include "workbook/session.h"

namespace lanhe {

namespace {

constexpr int kWidth = 7875;
constexpr int kHeight = 6210;
constexpr std::int64_t kButtonFace = 0xE0E0E0;  // RGB(224,224,224)
constexpr std::int64_t kNoteOrange = 0x0080FF;  // RGB(255,128,0)

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, QRect twipsGeometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(
        ui::twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(), twipsGeometry.height()));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ui::vbColor(kButtonFace));
    button->setPalette(palette);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, QRect twipsGeometry) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(
        ui::twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(), twipsGeometry.height()));
    return label;
}

// Workbooks are the files whose extension begins with "x" (.xls, .xlsx, .xlsm); the lock files another
// program keeps beside an open workbook are not workbooks.
bool isListedWorkbook(const QFileInfo& file) {
    const QString name = file.fileName();
    if (name.startsWith(QLatin1String("~$")) || name.startsWith(QLatin1String(".~lock.")))
        return false;
    return file.suffix().startsWith(QLatin1Char('x'), Qt::CaseInsensitive);
}

QString notAnAccountSetMessage(const QString& path) {
    return QStringLiteral(
               "提示：文件“%"
               "1”不是账套文件，其中没有工作表“凭证表”和“账套基础信息表”。请选择账套文件后再打开。")
        .arg(QFileInfo(path).fileName());
}

}  // namespace

Form9002::Form9002(Session& session, WelcomeHandOver handOver, QString programFolder,
                   QString preferredBackend, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      handOver_(std::move(handOver)),
      programFolder_(std::move(programFolder)),
      preferredBackend_(std::move(preferredBackend)) {
    setObjectName(QStringLiteral("Form9002"));
    setWindowTitle(QStringLiteral("欢迎使用最简单最好用的澜禾财务软件"));
    setFixedSize(ui::twipsSize(kWidth, kHeight));

    Label5 = makeLabel(this, QStringLiteral("Label5"), QStringLiteral("澜禾财务软件Excel版"),
                       {600, 300, 6600, 600});
    QFont titleFont(QStringLiteral("楷体"), 18);
    titleFont.setBold(true);
    Label5->setFont(titleFont);
    QPalette titlePalette = Label5->palette();
    titlePalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    Label5->setPalette(titlePalette);

    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("选择文件（当前文件夹）"),
                       {600, 1140, 4000, 300});
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(ui::twipsRect(600, 1500, 6675, 3000));

    Command1 =
        makeButton(this, QStringLiteral("Command1"), QStringLiteral("打开选中账套"), {600, 4740, 2200, 495});
    chooseFileButton = makeButton(this, QStringLiteral("chooseFileButton"),
                                  QStringLiteral("选择其他账套文件…"), {3000, 4740, 2400, 495});

    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("绿色版 免安装  单文件 打开即用"),
                       {240, 5700, 4000, 300});
    QPalette notePalette = Label1->palette();
    notePalette.setColor(QPalette::WindowText, ui::vbColor(kNoteOrange));
    Label1->setPalette(notePalette);

    connect(Command1, &QPushButton::clicked, this, &Form9002::Command1_Click);
    connect(chooseFileButton, &QPushButton::clicked, this, &Form9002::chooseFileButton_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Form9002::Command1_Click);

    chooseFile = [folder = programFolder_](QWidget* parentWindow) {
        return QFileDialog::getOpenFileName(parentWindow, QStringLiteral("选择账套文件"), folder,
                                            QStringLiteral("Excel 账套文件 (*.xlsm *.xlsx *.xls)"));
    };
}

void Form9002::Form_Load() {
    loaded_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // A little above the middle, where the eye falls first.
        move(area.x() + (area.width() - width()) / 2,
             area.y() + static_cast<int>((area.height() - height()) / 2.9));
    }
    List1->clear();
    const QFileInfoList files = QDir(programFolder_).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        if (isListedWorkbook(file))
            List1->addItem(file.fileName());
    }
}

void Form9002::showEvent(QShowEvent* event) {
    if (!loaded_)
        Form_Load();
    QWidget::showEvent(event);
}

void Form9002::closeEvent(QCloseEvent* event) {
    // The welcome window is the program's last window when nothing else carries it on.
    const bool carriedOn = handOver_.programWindowVisible && handOver_.programWindowVisible();
    QWidget::closeEvent(event);
    if (!carriedOn && handOver_.endProgram)
        handOver_.endProgram();
}

void Form9002::Command1_Click() {
    const QListWidgetItem* selected = List1->currentItem();
    if (selected == nullptr || selected->text().isEmpty()) {
        ui::MessageBox(QStringLiteral("提示，请先选择要打开的账套文件。"));
        return;
    }
    OpenAccountSetWorkbook(QDir(programFolder_).filePath(selected->text()));
}

void Form9002::chooseFileButton_Click() {
    const QString path = chooseFile ? chooseFile(this) : QString();
    if (path.isEmpty())
        return;  // the user cancelled the dialog
    OpenAccountSetWorkbook(path);
}

bool Form9002::OpenAccountSetWorkbook(const QString& path) {
    hide();
    // On any failure the welcome window comes back, so the user can pick another file.
    auto stayHere = [this](const QString& message) {
        ui::MessageBox(message);
        show();
        return false;
    };

    try {
        // A backend that cannot start says why in its error; that is the user's one message.
        spreadsheet::Application* application = session_.spreadsheetBackends.startNew(preferredBackend_);
        if (application == nullptr) {
            return stayHere(QStringLiteral("提示：无法启动电子表格程序，账套文件“%1”未能打开。")
                                .arg(QFileInfo(path).fileName()));
        }
        spreadsheet::Workbook* workbook = application->open(path);
        workbook->activate();
    } catch (const spreadsheet::SpreadsheetError& error) {
        return stayHere(error.message());
    }

    // The embedded spreadsheet loads the whole workbook before open() returns and runs no workbook
    // macros, so there is nothing to wait for before binding.
    const AttachResult attach = AttachWorkbook(session_);
    if (!attach.bound()) {
        return stayHere(attach.failure == AttachFailure::UnreadableData ? attach.message
                                                                        : notAnAccountSetMessage(path));
    }

    if (handOver_.showFloatingWindow)
        handOver_.showFloatingWindow();
    if (handOver_.showMainPanel)
        handOver_.showMainPanel();
    return true;
}

}  // namespace lanhe
