/*
 * Lets the user confirm which open or chosen workbook to copy from, then runs the copy into the
 * account workbook. A click on Label7 collects the candidates into sources_, fills Combo1 in the
 * same order and reveals the lower part of the window; Command1 then copies from the entry
 * selected there. If there is no candidate, a file is opened read-only and owned by chosenFile_.
 * Closing the window releases that file and hides the lower part again, so Command1_Click takes
 * the file over before it closes.
 */
#include "migration/windows/older_workbook_copy_form9910.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "migration/older_workbook_copy.h"
#include "migration/read_only_workbook.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/session.h"

namespace migration {

// Qt::Window makes this a separate window even when a parent is given; the parent then still owns
// it.
Form9910::Form9910(lanhe::Session& session, QString fixedAssetPassword, Form9910Links links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      fixedAssetPassword_(std::move(fixedAssetPassword)),
      links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9910"));
    setWindowTitle(QStringLiteral("Form9910"));
    const auto label = [this](const char* name, const char* text, int top, int height) {
        auto* control = new QLabel(QString::fromUtf8(text), this);
        control->setObjectName(QString::fromUtf8(name));
        control->setWordWrap(true);
        control->setGeometry(ui::twipsRect(480, top, 8400, height));
        return control;
    };
    Label1 = label("Label1",
                   "提示：本窗口的功能是，如果在使用当前版本的Excel数据文件之前已经在本财务系统的较早版本的Ex"
                   "cel数据文件中"
                   "录入了数据，可以使用本功能将已经录入的数据导入到当前Excel文件中。",
                   240, 720);
    Label3 =
        label("Label3", "即将导入的数据包括凭证表中的所有数据、科目设置表中的所有数据等 全部财务基础数据。",
              1020, 480);
    Label4 = label("Label4", "操作步骤：", 1560, 255);
    Label5 = label(
        "Label5",
        "1、确保要导入数据的excel文件已经初始化并打开，同时本软件处于打开状态。【关闭其他无关excel文件】 "
        "然后执行下一步。",
        1860, 480);
    Label6 = label("Label6",
                   "2、再打开要导出数据的excel文件【保持两个excel文件同时打开，注意打开顺序，文件存放路径随意"
                   "。不打开第二"
                   "个excel文件的关联exe程序。】",
                   2400, 480);
    Label7 = label("Label7",
                   "3、点击要导入数据的文件使用其处于活动状态，选中本窗体使其处于要导入数据的excel文件之上，"
                   "点击本行文字，"
                   "按下方出现的提示操作。",
                   2940, 480);
    Label7->setCursor(Qt::PointingHandCursor);
    // A QLabel reports no clicks, so its mouse events pass through eventFilter of this form.
    Label7->installEventFilter(this);
    const auto frame = [this](const char* name, int left, int top, int width, int height) {
        auto* control = new QFrame(this);
        control->setObjectName(QString::fromUtf8(name));
        // The longer side decides the shape: 8640 by 30 becomes a horizontal line, 30 by 2190 a
        // vertical one.
        control->setFrameShape(width > height ? QFrame::HLine : QFrame::VLine);
        control->setGeometry(ui::twipsRect(left, top, width, height));
        return control;
    };
    Line1 = frame("Line1", 360, 3540, 8640, 30);
    Line2 = frame("Line2", 360, 5700, 8640, 30);
    Line4 = frame("Line4", 360, 3540, 30, 2190);
    Line5 = frame("Line5", 8970, 3540, 30, 2190);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(ui::twipsRect(600, 3660, 8160, 330));
    Label8 = label("Label8", "", 4080, 255);
    Label9 = label("Label9", "", 4440, 255);
    for (QLabel* blue : {Label8, Label9})
        blue->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
    Label10 = label("Label10", "核对无误请按开始，有问题请重新执行以上步骤。", 4800, 255);
    Command1 = new QPushButton(QStringLiteral("开始复制"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(3720, 5160, 1800, 375));
    setFixedSize(ui::twipsSize(9360, 6120));
    connect(Command1, &QPushButton::clicked, this, &Form9910::Command1_Click);
    // Keeps the file name in Label8 in step with the selection whenever the user picks another
    // entry.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { nameSource(); });
    Form_Load();
}

Form9910::~Form9910() = default;

void Form9910::Form_Load() {
    showConfirmation(false);
}

void Form9910::showConfirmation(bool shown) {
    for (QWidget* each : std::initializer_list<QWidget*>{Line1, Line2, Line4, Line5, Combo1, Label8, Label9,
                                                         Label10, Command1})
        each->setVisible(shown);
}

// Item i of Combo1 stands for sources_[i], so the two must be filled together and in the same
// order. An empty or unselected box has index -1, which the range test turns into nullptr.
spreadsheet::Workbook* Form9910::chosenSource() const {
    const int index = Combo1->currentIndex();
    return index >= 0 && index < static_cast<int>(sources_.size()) ? sources_[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

void Form9910::nameSource() {
    spreadsheet::Workbook* source = chosenSource();
    // The user may have closed the workbook since the list was made; its name is then left out.
    Label8->setText(QStringLiteral("即将从文件;  ") +
                    (source && source->isOpen() ? source->name() : QString()) +
                    QStringLiteral("  中凭证表、科目表等"));
}

bool Form9910::openChosenFile(spreadsheet::Application& application) {
    const QString path = ui::chooseFileToOpen(this, QStringLiteral("选择要导出数据的较早版本excel账套文件"),
                                              QStringLiteral("Excel 账套文件 (*.xlsm *.xlsx *.xls)"));
    if (path.isEmpty())
        return false;
    // The file chosen earlier is released before the next one is opened, so the form holds at most
    // one. If opening fails, chosenFile_ stays empty.
    chosenFile_.reset();
    try {
        chosenFile_ = std::make_unique<ReadOnlyWorkbook>(application, path);
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
        return false;
    }
    return true;
}

void Form9910::Label7_Click() {
    spreadsheet::Application* application = session_.binding.spreadsheetApp;
    spreadsheet::Workbook* target = session_.binding.accountWorkbook;
    if (application == nullptr || target == nullptr || !target->isOpen())
        return;
    // The file dialog appears when no open workbook qualifies. If the user cancels it or the file
    // fails to open, the window stays as it was.
    if (copySourceCandidates(*application, target).isEmpty() && !openChosenFile(*application))
        return;
    // Asked again because a file opened just above was not yet there for the first call.
    const QList<spreadsheet::Workbook*> candidates = copySourceCandidates(*application, target);
    if (candidates.isEmpty())
        return;
    sources_.assign(candidates.begin(), candidates.end());
    // Clearing and filling the box changes its current index, and each change would call
    // nameSource on a half-filled list. Signals stay blocked until the function ends, which is why
    // nameSource is called by hand below.
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    for (spreadsheet::Workbook* each : sources_) {
        // The workbook opened from the dialog is listed under the path the user chose, with a
        // read-only mark, in place of its own full name.
        const bool chosenAsFile = chosenFile_ && &chosenFile_->workbook() == each;
        Combo1->addItem(chosenAsFile ? chosenFile_->originalPath() + QStringLiteral("（只读）")
                                     : each->fullName());
    }
    // If the default is not among the candidates, indexOf gives -1 and the box shows no selection;
    // chosenSource then returns nullptr.
    Combo1->setCurrentIndex(static_cast<int>(candidates.indexOf(defaultCopySource(*application, target))));
    nameSource();
    Label9->setText(QStringLiteral("复制数据到;  ") + target->name() +
                    QStringLiteral("  中的凭证表、科目设置表"));
    showConfirmation(true);
}

void Form9910::Command1_Click() {
    // Read before the window closes, while the list and the selection are as the user confirmed
    // them.
    spreadsheet::Workbook* source = chosenSource();
    // A file chosen for the copy stays open until the copy ends, then goes without a trace.
    const std::unique_ptr<ReadOnlyWorkbook> chosenFile = std::move(chosenFile_);
    // closeEvent resets chosenFile_, so the file had to be moved to the local variable first;
    // otherwise the source would be closed before it was copied. Closing also calls showMainPanel,
    // so the panel is asked for before the copy starts.
    close();
    spreadsheet::Application* application = session_.binding.spreadsheetApp;
    spreadsheet::Workbook* target = session_.binding.accountWorkbook;
    if (application == nullptr || target == nullptr)
        return;
    // The source may be nullptr here and is passed on as it is. The floating window follows when
    // the copy reports success.
    if (copyFromOlderWorkbook(*application, source, *target, fixedAssetPassword_) &&
        links_.showFloatingWindow)
        links_.showFloatingWindow();
}

void Form9910::closeEvent(QCloseEvent* event) {
    event->accept();
    chosenFile_.reset();  // a file chosen but not copied from is closed again
    // The form object may be shown again after closing, so it goes back to the first step with the
    // confirmation part hidden.
    Form_Load();
    if (links_.showMainPanel)
        links_.showMainPanel();
}

bool Form9910::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label7 && event->type() == QEvent::MouseButtonRelease) {
        Label7_Click();
        // The release is used up here; other events of the label, and those of other objects, go
        // to the base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace migration
