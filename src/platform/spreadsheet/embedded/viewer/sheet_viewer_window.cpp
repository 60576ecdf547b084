/*
 * Shows the application's active workbook with a tab for each visible sheet, and lets the user
 * edit, save and move around in it. refresh() rebuilds the workbook list and the tabs from the
 * application's state, while gridAt() builds a tab's grid only when it is first needed. Edits go
 * through the SheetEditor, whose signals come back to sheetEdited(); a selection made in a grid
 * goes to the sheet through selectionChosen(). tabSheets_ runs parallel to the tabs, and
 * showingState_ keeps the window's own tab changes from being taken for the user's.
 */
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/os/desktop.h"
#include "platform/os/desktop_office.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/viewer/sheet_editor.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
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
      openWithDesktop_(&os::openWithDesktopSpreadsheet),
      editor_(new SheetEditor(this)) {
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
    // The tabs and the notice share this space; refresh() makes just one of them visible.
    layout->addWidget(tabs_, 1);
    layout->addWidget(empty_, 1);
    setCentralWidget(central);
    statusBar()->addPermanentWidget(cell_);
    resize(1000, 680);

    // This signal also comes while refresh() adds and removes tabs; tabChosen() ignores it then by
    // way of showingState_.
    connect(tabs_, &QTabWidget::currentChanged, this, &SheetViewerWindow::tabChosen);
    // Qt emits activated only for a choice by the user, so refresh() can fill the list and set its
    // current entry without setting off workbookChosen().
    connect(workbooks_, &QComboBox::activated, this, &SheetViewerWindow::workbookChosen);
    connect(refreshButton_, &QPushButton::clicked, this, &SheetViewerWindow::refresh);
    connect(openInDesktop_, &QPushButton::clicked, this, &SheetViewerWindow::openInDesktopProgram);
    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this, &SheetViewerWindow::refresh);
    // Must come before refresh(), which builds the front grid with these actions in its context
    // menu and sets which of them are enabled.
    makeCommands();
    connect(editor_, &SheetEditor::changed, this, &SheetViewerWindow::sheetEdited);
    connect(editor_, &SheetEditor::refused, this, [](const QString& message) { ui::MessageBox(message); });
    // modelSheet() is asked after the report, so it tells the state that the program's reaction
    // has left behind.
    connect(editor_, &SheetEditor::entered, this,
            [this](EmbeddedWorksheet* sheet, const RangeAddress& range) {
                // What the program does on an entry may write cells of this workbook: the grids show them.
                if (sheet->embeddedWorkbook().reportUserEntry(*sheet, range) && sheet->modelSheet())
                    sheetEdited(sheet, false);
            });
    refresh();
}

void SheetViewerWindow::makeCommands() {
    auto* bar = addToolBar(QStringLiteral("编辑"));
    bar->setObjectName(QStringLiteral("editBar"));
    bar->setMovable(false);
    // The object name is the key by which command() finds an action again, and the action must be
    // a direct child of the window for that. The window shortcut context lets the keys work
    // wherever in the window the focus is.
    const auto add = [&](QAction* action, const QString& name, const QList<QKeySequence>& keys) {
        action->setObjectName(name);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        bar->addAction(action);
        return action;
    };
    // The name box: a cell or range typed there (Ctrl+G comes to it) is where the grid goes.
    nameBox_ = new QLineEdit;
    nameBox_->setObjectName(QStringLiteral("nameBox"));
    nameBox_->setPlaceholderText(QStringLiteral("定位 Ctrl+G"));
    nameBox_->setToolTip(QStringLiteral("输入单元格（如 D120 或 A3:G20）后按回车，转到该处"));
    nameBox_->setMaximumWidth(120);
    bar->addWidget(nameBox_);
    add(new QAction(QStringLiteral("定位"), this), QStringLiteral("goTo"),
        {QKeySequence(Qt::CTRL | Qt::Key_G)});
    bar->addSeparator();
    add(new QAction(QStringLiteral("保存"), this), QStringLiteral("save"), {QKeySequence::Save});
    bar->addSeparator();
    // The undo stack enables and disables these two itself, which is why updateFileState() does
    // not list them.
    QAction* undo = editor_->history().createUndoAction(this, QStringLiteral("撤销"));
    QAction* redo = editor_->history().createRedoAction(this, QStringLiteral("恢复"));
    add(undo, QStringLiteral("undo"), {QKeySequence::Undo});
    add(redo, QStringLiteral("redo"), {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    bar->addSeparator();
    add(new QAction(QStringLiteral("复制"), this), QStringLiteral("copy"), {QKeySequence::Copy});
    add(new QAction(QStringLiteral("粘贴"), this), QStringLiteral("paste"), {QKeySequence::Paste});
    add(new QAction(QStringLiteral("清除内容"), this), QStringLiteral("clear"), {QKeySequence::Delete});
    bar->addSeparator();
    // Two sequences, because on many keyboards the plus sign is itself typed with Shift.
    add(new QAction(QStringLiteral("插入行"), this), QStringLiteral("insertRows"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    add(new QAction(QStringLiteral("删除行"), this), QStringLiteral("deleteRows"),
        {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(command(QStringLiteral("goTo")), &QAction::triggered, this, [this] {
        nameBox_->setFocus();
        nameBox_->selectAll();
    });
    connect(nameBox_, &QLineEdit::returnPressed, this, [this] { goToCells(nameBox_->text()); });
    connect(command(QStringLiteral("save")), &QAction::triggered, this, &SheetViewerWindow::saveShown);
    connect(command(QStringLiteral("copy")), &QAction::triggered, this, &SheetViewerWindow::copySelection);
    connect(command(QStringLiteral("paste")), &QAction::triggered, this,
            &SheetViewerWindow::pasteAtSelection);
    connect(command(QStringLiteral("clear")), &QAction::triggered, this, &SheetViewerWindow::clearSelection);
    connect(command(QStringLiteral("insertRows")), &QAction::triggered, this,
            &SheetViewerWindow::insertRowsAtSelection);
    connect(command(QStringLiteral("deleteRows")), &QAction::triggered, this,
            &SheetViewerWindow::deleteSelectedRows);
}

// Returns false and leaves the grid alone if the text is no address or reaches outside the grid.
// Addresses count from 1, so the row equal to rowCount() is still inside: with 100 rows, A100 is
// accepted and D120 refused. Upper-casing lets d120 pass as D120.
bool SheetViewerWindow::goToCells(const QString& typed) {
    SheetGrid* grid = currentGrid();
    const std::optional<RangeAddress> range = spreadsheet::parseA1Range(typed.trimmed().toUpper());
    if (!grid || !range || range->lastRow > grid->model().rowCount() ||
        range->lastColumn > grid->model().columnCount()) {
        statusBar()->showMessage(
            QStringLiteral("“%1”不是本表的单元格，请输入如 D120 或 A3:G20 的地址。").arg(typed));
        return false;
    }
    grid->showSelection(*range);
    // Passes the range on to the sheet and the cell display, as a selection made in the grid is.
    selectionChosen(grid->worksheet(), *range);
    grid->view().setFocus();
    return true;
}

// Null if no action has this name, so callers that cannot be sure test the result.
QAction* SheetViewerWindow::command(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// The editing commands start here and do nothing without a result: when no tab is open, the sheet
// has no model or nothing is selected.
std::optional<std::pair<EmbeddedWorksheet*, RangeAddress>> SheetViewerWindow::frontSelection() {
    SheetGrid* grid = currentGrid();
    if (!grid || !grid->worksheet().modelSheet())
        return std::nullopt;
    const std::optional<RangeAddress> range = grid->selectedRange();
    if (!range)
        return std::nullopt;
    return std::make_pair(&grid->worksheet(), *range);
}

void SheetViewerWindow::copySelection() {
    if (const auto selected = frontSelection()) {
        try {
            QGuiApplication::clipboard()->setText(SheetEditor::copy(*selected->first, selected->second));
        } catch (const SpreadsheetError& error) {
            statusBar()->showMessage(error.message());
        }
    }
}

void SheetViewerWindow::pasteAtSelection() {
    // Only the selection's first cell is passed on: with B3:D9 selected the paste starts at row 3,
    // column 2, and the size of the selection plays no part.
    if (const auto selected = frontSelection())
        editor_->paste(*selected->first, {selected->second.firstRow, selected->second.firstColumn},
                       QGuiApplication::clipboard()->text());
}

void SheetViewerWindow::clearSelection() {
    if (const auto selected = frontSelection())
        editor_->clear(*selected->first, selected->second);
}

// As many rows go in as are selected, at the first of them: A3:A5 asks for 3 rows at row 3.
void SheetViewerWindow::insertRowsAtSelection() {
    if (const auto selected = frontSelection())
        editor_->insertRows(*selected->first, selected->second.firstRow, selected->second.rows());
}

void SheetViewerWindow::deleteSelectedRows() {
    if (const auto selected = frontSelection())
        editor_->deleteRows(*selected->first, selected->second.firstRow, selected->second.rows());
}

// With rows set, the grids are thrown away and built again; otherwise the existing ones only read
// their cells anew. Both ways end by updating the file state, since an edit can leave unsaved
// changes.
void SheetViewerWindow::sheetEdited(EmbeddedWorksheet* sheet, bool rows) {
    if (rows) {
        // Rows came or went: the grids are laid out afresh, the same cell current.
        const int tab = tabs_->currentIndex();
        // Tab and selection are noted before refresh(), which deletes the grids that hold them.
        std::optional<RangeAddress> at;
        if (SheetGrid* grid = currentGrid())
            at = grid->selectedRange();
        refresh();
        // The refresh may leave fewer tabs than before, so the old number is checked again.
        if (tab >= 0 && tab < tabs_->count()) {
            {
                // Keeps tabChosen() from activating the sheet and from overwriting the cell
                // display with its stored selection. The grid is then built by the gridAt() call
                // below.
                const QScopedValueRollback<bool> quiet(showingState_, true);
                tabs_->setCurrentIndex(tab);
            }
            if (SheetGrid* grid = gridAt(tab); grid && at)
                grid->showSelection(*at);
        }
    } else {
        // A change on one sheet can show on another through formulas, so every grid already built
        // is told. findChild() is used because gridAt() would build the missing ones.
        for (int tab = 0; tab < tabs_->count(); ++tab)
            if (auto* grid = tabs_->widget(tab)->findChild<SheetGrid*>(QString(), Qt::FindDirectChildrenOnly))
                grid->model().cellsChanged();
        // The display at the bottom belongs to the front tab, so an edit on another sheet leaves
        // it alone.
        if (SheetGrid* grid = currentGrid(); grid && &grid->worksheet() == sheet)
            if (const std::optional<RangeAddress> range = grid->selectedRange())
                showCell(*sheet, *range);
    }
    updateFileState();
}

// True only when the workbook has been written. A workbook without a file takes the same way out
// as a failed save: the exception is caught below and shown in a message box.
bool SheetViewerWindow::saveShown() {
    if (!shown_)
        return false;
    // A cell being typed into goes in first, as the spreadsheet takes it before it saves.
    if (SheetGrid* grid = currentGrid())
        grid->view().commitEditing();
    bool replacedEarlier = false;
    try {
        if (shown_->filePath().isEmpty())
            throw SpreadsheetError(
                QStringLiteral("提示：工作簿“%1”还没有对应的文件，请先在程序中另存为一个文件。")
                    .arg(shown_->name()));
        // Has to be asked before save(), after which the file exists in either case.
        replacedEarlier = QFileInfo::exists(shown_->filePath());
        shown_->save();
    } catch (const SpreadsheetError& error) {
        ui::MessageBox(error.message());
        // Needed after a failure as well, because the cell committed above may have changed the
        // workbook.
        updateFileState();
        return false;
    }
    showSaved(shown_->filePath(), replacedEarlier);
    return true;
}

// The message has three forms: a new file has no earlier version, a file saved with no backup
// generations names only the .bak, and otherwise the backup folder beside the file is named too.
// For Report.xlsx the first name is Report.xlsx.bak.
void SheetViewerWindow::showSaved(const QString& path, bool replacedEarlier) {
    const QFileInfo file(path);
    const embedded::BackupGenerations& kept = application_.backupGenerations();
    const QString backups = QDir::toNativeSeparators(file.dir().filePath(QStringLiteral("备份")));
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    // Every sentence gets its values in a single arg() call before it is joined on, so a %1 inside
    // a file name is not taken for a placeholder.
    QString message = QStringLiteral("%1 已保存“%2”。").arg(time, file.fileName());
    if (!replacedEarlier)
        message += QStringLiteral("这是新文件，没有更早的版本需要备份。");
    else if (kept.none())
        message += QStringLiteral("保存前的文件留在“%1.bak”。").arg(file.fileName());
    else
        message += QStringLiteral("保存前的文件留在“%1.bak”和“%2”文件夹（%3）。")
                       .arg(file.fileName(), backups, describeGenerations(kept));
    statusBar()->showMessage(message);
    updateFileState();
}

SheetViewerWindow::~SheetViewerWindow() = default;

void SheetViewerWindow::clearTabs() {
    // Emptied first: if a tab change is signalled during the loop, gridAt() finds no sheet and
    // builds nothing.
    tabSheets_.clear();
    while (tabs_->count() > 0) {
        QWidget* page = tabs_->widget(0);
        // removeTab() only takes the page out of the tabs, so it is deleted here, and the grid
        // goes with it as its child.
        tabs_->removeTab(0);
        delete page;
    }
}

// Safe to repeat at any time in the sense that nothing is carried over but the editing history; a
// caller that wants its tab or selection back must note them first, as sheetEdited() does.
void SheetViewerWindow::refresh() {
    const QScopedValueRollback<bool> quiet(showingState_, true);
    clearTabs();
    workbooks_->clear();
    shown_ = static_cast<EmbeddedWorkbook*>(application_.activeWorkbook());
    // The editing history belongs to the workbook it edited: another one, one closed or one read again
    // from its file (changed in another program) starts afresh.
    const void* contents = shown_ && shown_->isOpen() ? static_cast<const void*>(&shown_->model()) : nullptr;
    // The model's address stands for its contents and is only compared. An open workbook with the
    // same address keeps its history; a closed one gives null.
    if (shown_ != edited_ || contents != editedContents_) {
        editor_->history().clear();
        edited_ = shown_;
        editedContents_ = contents;
    }
    // Workbooks count from 1 and list entries from 0, so workbook 3 is entry 2.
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
            // Hidden sheets get no tab, so tab numbers and sheet numbers can differ.
            if (sheet->visibility() != spreadsheet::SheetVisibility::Visible)
                continue;
            // The size before the push is the index that this sheet will get. With sheet 2 of 3
            // hidden and sheet 3 active, front is 1. If the active sheet is hidden, front stays 0.
            if (sheet == active)
                front = static_cast<int>(tabSheets_.size());
            tabSheets_.push_back(sheet);
            // The page is left empty; gridAt() puts the grid in when the tab is first needed.
            auto* page = new QWidget;
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            tabs_->addTab(page, sheet->name());
        }
        tabs_->setCurrentIndex(front);
        // tabChosen() is silenced here, so the front grid has to be built by this call.
        if (!tabSheets_.empty())
            gridAt(front);
    } else {
        // A closed workbook counts as none, so the other methods need only test shown_ for null.
        shown_ = nullptr;
    }
    tabs_->setVisible(!tabSheets_.empty());
    empty_->setVisible(tabSheets_.empty());
    updateFileState();
}

// The width aims to show all used columns, but at least 640 pixels. The window then goes to the
// left beside the reserved strip, is maximized, or is centred, in that order of choice.
void SheetViewerWindow::placeOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    int wanted = 640;
    if (SheetGrid* grid = currentGrid(); grid && grid->worksheet().modelSheet()) {
        // Kept between 1 and the grid's column count, so that an empty sheet still gives a valid
        // section below.
        const int lastColumn = std::min(std::max(grid->worksheet().modelSheet()->usedRange().lastColumn, 1),
                                        grid->model().columnCount());
        const QHeaderView& columns = *grid->view().horizontalHeader();
        // The right edge of the last used column is its position plus its size. If that is 800 and
        // the row header is 40 wide, the window wants 800 + 40 + 60 = 900.
        wanted =
            std::max(wanted, columns.sectionPosition(lastColumn - 1) + columns.sectionSize(lastColumn - 1) +
                                 grid->view().verticalHeader()->sizeHint().width() + 60);
    }
    // Beside the program's own windows when the screen has room for both, so they never cover the rows.
    if (reservedRight_ > 0 && available.width() - reservedRight_ >= 640) {
        // Before the window is first shown its frame is not known yet: a title bar's height stands in.
        const int frame = isVisible() ? std::max(0, frameGeometry().height() - height()) : 32;
        // With 1920 pixels available and 700 reserved, 1220 remain: a wish for 900 is met, one for
        // 1500 is cut to 1220. The frame is taken off because resize() sets the size without it.
        resize(std::min(wanted, available.width() - reservedRight_), available.height() - frame);
        move(available.topLeft());
        return;
    }
    // On a screen 1920 wide the limit is 1728 pixels; from there on the window is maximized.
    if (wanted >= available.width() * 9 / 10) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(wanted, available.height() * 85 / 100);
    // Comes after resize(), since rect() must already have the new size for the window to land in
    // the middle.
    move(available.center() - rect().center());
}

void SheetViewerWindow::bringToFront() {
    // Goes first so that placeOnScreen() can measure the columns of the grid now in front.
    refresh();
    // Placed only once, so the position and size the user gives the window later are kept.
    if (!placed_) {
        placed_ = true;
        placeOnScreen();
    }
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// Compares without regard to case, and gives -1 if no tab has the name, which is also the result
// for a hidden sheet.
int SheetViewerWindow::tabOf(const QString& sheetName) const {
    for (std::size_t tab = 0; tab < tabSheets_.size(); ++tab)
        if (tabSheets_[tab]->name().compare(sheetName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(tab);
    return -1;
}

SheetGrid* SheetViewerWindow::currentGrid() {
    return tabs_->currentIndex() < 0 ? nullptr : gridAt(tabs_->currentIndex());
}

// Null for a number without a sheet, -1 included. A grid built earlier is found as the page's
// direct child and returned as it stands, so the connections below are made once for each grid.
SheetGrid* SheetViewerWindow::gridAt(int tab) {
    if (tab < 0 || tab >= static_cast<int>(tabSheets_.size()))
        return nullptr;
    QWidget* page = tabs_->widget(tab);
    if (auto* built = page->findChild<SheetGrid*>(QString(), Qt::FindDirectChildrenOnly))
        return built;
    // The connections below hold this reference, so the sheet has to outlive the grid.
    EmbeddedWorksheet& sheet = *tabSheets_[static_cast<std::size_t>(tab)];
    auto* grid = new SheetGrid(sheet, page);
    page->layout()->addWidget(grid);
    grid->model().setEditor(editor_);
    grid->view().allowEditing();
    grid->view().setContextMenuPolicy(Qt::ActionsContextMenu);
    // The same action objects serve the toolbar, the shortcuts and this menu, so enabling or
    // disabling one takes effect in all three.
    for (const char* name : {"undo", "redo", "copy", "paste", "clear", "insertRows", "deleteRows"})
        grid->view().addAction(command(QLatin1String(name)));
    connect(&grid->model(), &SheetTableModel::problemFound, this,
            [this](const QString& message) { statusBar()->showMessage(message); });
    // A problem met while the grid was being built came before the connection above, so it is
    // fetched here.
    if (!grid->model().lastProblem().isEmpty())
        statusBar()->showMessage(grid->model().lastProblem());
    connect(grid, &SheetGrid::selectionChosen, this,
            [this, &sheet](const RangeAddress& range) { selectionChosen(sheet, range); });
    connect(grid, &SheetGrid::linkClicked, this,
            [this, &sheet](const SheetLink& link) { followLink(link, sheet); });
    if (sheet.modelSheet()) {
        grid->showKeptSelection(sheet.selectionAddress());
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
        // refresh() chooses the front tab by the active sheet, so the user's choice has to be
        // passed on to the workbook.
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
    // Also runs after a failed activation, and then sets the list back to the workbook that is
    // really active.
    refresh();
}

void SheetViewerWindow::selectionChosen(EmbeddedWorksheet& sheet, const RangeAddress& range) {
    if (showingState_)
        return;
    // The sheet takes the selection before the program is told of it, and a selection that fails
    // is not reported at all.
    try {
        sheet.range(range).select();
        showCell(sheet, range);
    } catch (const SpreadsheetError& error) {
        statusBar()->showMessage(error.message());
        return;
    }
    // What the program does on a selection may write cells of this workbook: the grids show them.
    if (sheet.embeddedWorkbook().reportUserSelection(sheet, range) && sheet.modelSheet())
        sheetEdited(&sheet, false);
}

// A single cell shows its address followed by its text, if it has any; a larger range such as
// A3:G20 shows the address alone.
void SheetViewerWindow::showCell(EmbeddedWorksheet& sheet, const RangeAddress& range) {
    QString text = spreadsheet::a1(range);
    if (range.cellCount() == 1 && sheet.modelSheet())
        if (const QString shown = sheet.cell(range.firstRow, range.firstColumn).text(); !shown.isEmpty())
            text += QStringLiteral("    ") + shown;
    cell_->setText(text);
}

void SheetViewerWindow::followLink(const SheetLink& link, EmbeddedWorksheet& from) {
    // An address takes precedence: such a link is finished here, and its location is not looked
    // at.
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
        // Checked before select(), so a refused jump leaves the selection as it was. The exception
        // joins the other failures in the message box below.
        if (sheet.visibility() != spreadsheet::SheetVisibility::Visible)
            throw SpreadsheetError(
                QStringLiteral("提示：链接指向的工作表“%1”已隐藏，无法跳转。").arg(sheet.name()));
        target.select();
        const int tab = tabOf(sheet.name());
        {
            // select() above has already told the workbook, so tabChosen() must not act on this
            // change as well.
            const QScopedValueRollback<bool> quiet(showingState_, true);
            tabs_->setCurrentIndex(tab);
        }
        // Builds the grid if the target tab has not been visited yet, which the silenced
        // tabChosen() did not do.
        if (SheetGrid* grid = gridAt(tab))
            grid->showSelection(target.address());
        showCell(sheet, target.address());
    } catch (const SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

void SheetViewerWindow::updateFileState() {
    for (const char* name : {"copy", "paste", "clear", "insertRows", "deleteRows"})
        if (QAction* action = command(QLatin1String(name)))
            action->setEnabled(shown_ != nullptr);
    // Saving needs a file path on top of a workbook, whereas the commands above need only a
    // workbook.
    if (QAction* save = command(QStringLiteral("save")))
        save->setEnabled(shown_ && !shown_->filePath().isEmpty());
    if (!shown_) {
        setWindowTitle(application_.caption());
        setWindowModified(false);
        fileState_->setText(QString());
        openInDesktop_->setEnabled(false);
        return;
    }
    // Qt replaces [*] with its mark for unsaved changes while the window is set as modified, and
    // with nothing otherwise.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(shown_->name(), application_.caption()));
    const bool unsaved = shown_->hasUnsavedChanges();
    setWindowModified(unsaved);
    // A missing file is tested first, so a workbook without one is described that way even when it
    // also has unsaved changes.
    const QString state = shown_->filePath().isEmpty() ? QStringLiteral("尚未保存为文件")
                          : unsaved                    ? QStringLiteral("有尚未保存的更改")
                                                       : QStringLiteral("已保存");
    fileState_->setText(QStringLiteral("%1（%2）").arg(shown_->fullName(), state));
    openInDesktop_->setEnabled(!shown_->filePath().isEmpty());
}

void SheetViewerWindow::openInDesktopProgram() {
    if (!shown_ || shown_->filePath().isEmpty())
        return;
    // Without unsaved changes the question is skipped; any answer but Yes leaves everything as it
    // is.
    if (shown_->hasUnsavedChanges() &&
        ui::MessageBox(
            QStringLiteral("提示：工作簿“%1”还有尚未保存的更改，桌面电子表格程序打开的是磁盘上的文件，"
                           "看不到这些更改。仍要打开吗？")
                .arg(shown_->name()),
            ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // Called through a member that the constructor points at the system's opener, so a different
    // function can stand in its place.
    if (!openWithDesktop_(shown_->filePath())) {
        ui::MessageBox(
            QStringLiteral(
                "提示：无法用桌面的电子表格程序打开文件“%1”：电脑上没有安装能显示窗口的电子表格程序"
                "（只装了无界面的 LibreOffice 时也是这样）。请用系统的软件管理器安装 LibreOffice Calc"
                "（Debian/Ubuntu：sudo apt install libreoffice-calc）后再试，或继续在本窗口中编辑。")
                .arg(shown_->filePath()));
        return;
    }
    statusBar()->showMessage(
        QStringLiteral("已在桌面电子表格程序中打开“%1”。在那里保存后，本程序会重新读入这个文件。")
            .arg(shown_->name()));
}

void SheetViewerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back to the window: a workbook closed meanwhile is no longer shown; the saved state is news.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The event comes on losing the focus as well, which isActiveWindow() rules out. isOpen()
        // is tested before the model is asked for, as in refresh(). A model at another address
        // means the contents were read again and the tabs must be rebuilt; otherwise updating the
        // file state is enough and the grids stay.
        if (shown_ && (!shown_->isOpen() || &shown_->model() != editedContents_))
            refresh();
        else
            updateFileState();
    }
}

}  // namespace embedded::viewer
