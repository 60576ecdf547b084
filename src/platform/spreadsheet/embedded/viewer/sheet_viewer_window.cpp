#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/os/desktop.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"

namespace embedded::viewer {

using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

SheetViewerWindow::SheetViewerWindow(EmbeddedApplication& application, QWidget* parent)
    : QMainWindow(parent),
      application_(application),
      workbooks_(new QComboBox),
      fileState_(new QLabel),
      openInDesktop_(new QPushButton(QStringLiteral("在桌面电子表格程序中打开"))),
      refreshButton_(new QPushButton(QStringLiteral("刷新"))),
      tabs_(new QTabWidget),
      empty_(new QLabel(QStringLiteral("没有打开的工作簿。"))),
      cell_(new QLabel),
      openWithDesktop_(&os::openWithDesktop) {
    setObjectName(QStringLiteral("SheetViewer"));
    workbooks_->setObjectName(QStringLiteral("workbookList"));
    fileState_->setObjectName(QStringLiteral("fileState"));
    openInDesktop_->setObjectName(QStringLiteral("openInDesktop"));
    openInDesktop_->setToolTip(QStringLiteral("用桌面的电子表格程序打开这个文件，以便编辑"));
    refreshButton_->setObjectName(QStringLiteral("refreshButton"));
    tabs_->setObjectName(QStringLiteral("sheetTabs"));
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setDocumentMode(true);
    empty_->setObjectName(QStringLiteral("noWorkbook"));
    empty_->setAlignment(Qt::AlignCenter);
    cell_->setObjectName(QStringLiteral("selectedCell"));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(workbooks_);
    bar->addWidget(fileState_, 1);
    bar->addWidget(refreshButton_);
    bar->addWidget(openInDesktop_);
    layout->addLayout(bar);
    layout->addWidget(tabs_, 1);
    layout->addWidget(empty_, 1);
    setCentralWidget(central);
    statusBar()->addPermanentWidget(cell_);
    resize(1000, 680);

    connect(tabs_, &QTabWidget::currentChanged, this, &SheetViewerWindow::tabChosen);
    connect(workbooks_, &QComboBox::activated, this, &SheetViewerWindow::workbookChosen);
    connect(refreshButton_, &QPushButton::clicked, this, &SheetViewerWindow::refresh);
    connect(openInDesktop_, &QPushButton::clicked, this, &SheetViewerWindow::openInDesktopProgram);
    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this, &SheetViewerWindow::refresh);
    refresh();
}

SheetViewerWindow::~SheetViewerWindow() = default;

void SheetViewerWindow::clearTabs() {
    tabSheets_.clear();
    while (tabs_->count() > 0) {
        QWidget* page = tabs_->widget(0);
        tabs_->removeTab(0);
        delete page;
    }
}

void SheetViewerWindow::refresh() {
    const QScopedValueRollback<bool> quiet(showingState_, true);
    clearTabs();
    workbooks_->clear();
    shown_ = static_cast<EmbeddedWorkbook*>(application_.activeWorkbook());
    for (int index = 1; index <= application_.workbookCount(); ++index) {
        workbooks_->addItem(application_.workbook(index)->name());
        if (application_.workbook(index) == shown_)
            workbooks_->setCurrentIndex(index - 1);
    }
    workbooks_->setVisible(application_.workbookCount() > 1);

    if (shown_ && shown_->isOpen()) {
        const spreadsheet::Worksheet* active = shown_->activeSheet();
        int front = 0;
        for (int index = 1; index <= shown_->sheetCount(); ++index) {
            auto* sheet = static_cast<EmbeddedWorksheet*>(shown_->sheet(index));
            if (sheet->visibility() != spreadsheet::SheetVisibility::Visible)
                continue;
            if (sheet == active)
                front = static_cast<int>(tabSheets_.size());
            tabSheets_.push_back(sheet);
            auto* page = new QWidget;
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            tabs_->addTab(page, sheet->name());
        }
        tabs_->setCurrentIndex(front);
        if (!tabSheets_.empty())
            gridAt(front);
    } else {
        shown_ = nullptr;
    }
    tabs_->setVisible(!tabSheets_.empty());
    empty_->setVisible(tabSheets_.empty());
    updateFileState();
}

void SheetViewerWindow::bringToFront() {
    refresh();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

int SheetViewerWindow::tabOf(const QString& sheetName) const {
    for (std::size_t tab = 0; tab < tabSheets_.size(); ++tab)
        if (tabSheets_[tab]->name().compare(sheetName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(tab);
    return -1;
}

SheetGrid* SheetViewerWindow::currentGrid() {
    return tabs_->currentIndex() < 0 ? nullptr : gridAt(tabs_->currentIndex());
}

SheetGrid* SheetViewerWindow::gridAt(int tab) {
    if (tab < 0 || tab >= static_cast<int>(tabSheets_.size()))
        return nullptr;
    QWidget* page = tabs_->widget(tab);
    if (auto* built = page->findChild<SheetGrid*>(QString(), Qt::FindDirectChildrenOnly))
        return built;
    EmbeddedWorksheet& sheet = *tabSheets_[static_cast<std::size_t>(tab)];
    auto* grid = new SheetGrid(sheet, page);
    page->layout()->addWidget(grid);
    connect(&grid->model(), &SheetTableModel::problemFound, this,
            [this](const QString& message) { statusBar()->showMessage(message); });
    if (!grid->model().lastProblem().isEmpty())
        statusBar()->showMessage(grid->model().lastProblem());
    connect(grid, &SheetGrid::selectionChosen, this,
            [this, &sheet](const RangeAddress& range) { selectionChosen(sheet, range); });
    connect(grid, &SheetGrid::linkClicked, this,
            [this, &sheet](const SheetLink& link) { followLink(link, sheet); });
    if (sheet.modelSheet()) {
        grid->showSelection(sheet.selectionAddress());
        showCell(sheet, sheet.selectionAddress());
    }
    return grid;
}

void SheetViewerWindow::tabChosen(int tab) {
    // While the window lays out the spreadsheet's state, tabs come and go; only the front one is built.
    if (showingState_)
        return;
    SheetGrid* grid = gridAt(tab);
    if (!grid)
        return;
    EmbeddedWorksheet& sheet = grid->worksheet();
    try {
        sheet.activate();
        showCell(sheet, sheet.selectionAddress());
    } catch (const SpreadsheetError& error) {
        statusBar()->showMessage(error.message());
    }
}

void SheetViewerWindow::workbookChosen(int index) {
    spreadsheet::Workbook* chosen = application_.workbook(index + 1);
    if (!chosen || chosen == shown_)
        return;
    try {
        chosen->activate();
    } catch (const SpreadsheetError& error) {
        statusBar()->showMessage(error.message());
    }
    refresh();
}

void SheetViewerWindow::selectionChosen(EmbeddedWorksheet& sheet, const RangeAddress& range) {
    if (showingState_)
        return;
    try {
        sheet.range(range).select();
        showCell(sheet, range);
    } catch (const SpreadsheetError& error) {
        statusBar()->showMessage(error.message());
    }
}

void SheetViewerWindow::showCell(EmbeddedWorksheet& sheet, const RangeAddress& range) {
    QString text = spreadsheet::a1(range);
    if (range.cellCount() == 1 && sheet.modelSheet())
        if (const QString shown = sheet.cell(range.firstRow, range.firstColumn).text(); !shown.isEmpty())
            text += QStringLiteral("    ") + shown;
    cell_->setText(text);
}

void SheetViewerWindow::followLink(const SheetLink& link, EmbeddedWorksheet& from) {
    if (!link.address.isEmpty()) {
        // Only web pages go out of the program: a link to a file could start anything.
        if (!os::isOpenableWebAddress(link.address))
            ui::MessageBox(
                QStringLiteral("提示：链接“%1”不是网页地址，内置表格不打开它。").arg(link.address));
        else if (!os::openWebAddress(link.address))
            ui::MessageBox(QStringLiteral("提示：无法在浏览器中打开“%1”。").arg(link.address));
        return;
    }
    if (!shown_)
        return;
    try {
        const spreadsheet::Range target = resolveLocation(*shown_, from, link.location);
        auto& sheet = static_cast<EmbeddedWorksheet&>(target.worksheet());
        if (sheet.visibility() != spreadsheet::SheetVisibility::Visible)
            throw SpreadsheetError(
                QStringLiteral("提示：链接指向的工作表“%1”已隐藏，无法跳转。").arg(sheet.name()));
        target.select();
        const int tab = tabOf(sheet.name());
        {
            const QScopedValueRollback<bool> quiet(showingState_, true);
            tabs_->setCurrentIndex(tab);
        }
        if (SheetGrid* grid = gridAt(tab))
            grid->showSelection(target.address());
        showCell(sheet, target.address());
    } catch (const SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

void SheetViewerWindow::updateFileState() {
    if (!shown_) {
        setWindowTitle(application_.caption());
        setWindowModified(false);
        fileState_->setText(QString());
        openInDesktop_->setEnabled(false);
        return;
    }
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(shown_->name(), application_.caption()));
    const bool unsaved = shown_->hasUnsavedChanges();
    setWindowModified(unsaved);
    const QString state = shown_->filePath().isEmpty() ? QStringLiteral("尚未保存为文件")
                          : unsaved                    ? QStringLiteral("有尚未保存的更改")
                                                       : QStringLiteral("已保存");
    fileState_->setText(QStringLiteral("%1（%2）").arg(shown_->fullName(), state));
    openInDesktop_->setEnabled(!shown_->filePath().isEmpty());
}

void SheetViewerWindow::openInDesktopProgram() {
    if (!shown_ || shown_->filePath().isEmpty())
        return;
    if (shown_->hasUnsavedChanges() &&
        ui::MessageBox(
            QStringLiteral("提示：工作簿“%1”还有尚未保存的更改，桌面电子表格程序打开的是磁盘上的文件，"
                           "看不到这些更改。仍要打开吗？")
                .arg(shown_->name()),
            ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    if (!openWithDesktop_(shown_->filePath()))
        ui::MessageBox(
            QStringLiteral("提示：无法用桌面的电子表格程序打开文件“%1”，请确认电脑上装有电子表格程序。")
                .arg(shown_->filePath()));
}

void SheetViewerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back to the window: a workbook closed meanwhile is no longer shown; the saved state is news.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (shown_ && !shown_->isOpen())
            refresh();
        else
            updateFileState();
    }
}

}  // namespace embedded::viewer
