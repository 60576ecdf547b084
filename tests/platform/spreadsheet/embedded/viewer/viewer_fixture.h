#pragma once
// A workbook of the embedded spreadsheet built in memory for the viewer's tests, and the few gestures the
// tests make on the viewer's widgets.

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace viewer_test {

struct ViewerFixture {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& book = *application.addWorkbook();

    spreadsheet::Worksheet& first() { return *book.sheet(1); }
    spreadsheet::Worksheet& add(const QString& name) { return *book.addSheet(name); }
    static embedded::model::Sheet& modelOf(spreadsheet::Worksheet& sheet) {
        return *static_cast<embedded::EmbeddedWorksheet&>(sheet).modelSheet();
    }
    // Puts an element into the sheet's XML as a file would carry it ("sheetViews"), in place of the one the
    // sheet has (selecting a cell gives it a view).
    static void carry(spreadsheet::Worksheet& sheet, const char* name, const char* xml) {
        auto& elements = modelOf(sheet).preserved();
        std::erase_if(elements, [&](const auto& element) { return element.name == name; });
        elements.push_back({name, xml});
    }
};

// A left click on a point of a widget, as the mouse gives it.
inline void clickAt(QWidget& widget, QPoint point) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}

inline void clickCell(QAbstractItemView& view, int row, int column) {
    const QRect cell = view.visualRect(view.model()->index(row - 1, column - 1));
    clickAt(*view.viewport(), cell.center());
}

inline void key(QWidget& widget, int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(&widget, &release);
    QApplication::processEvents();
}

// Where the keys go: the open cell editor, else the grid.
inline QWidget& keyTarget(embedded::viewer::SheetTableView& view) {
    for (QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>())
        if (!editor->isHidden())
            return *editor;
    return view;
}

// Types the text into the current cell and ends it with the key (Tab or Enter).
inline void typeCell(embedded::viewer::SheetTableView& view, const QString& text, int endKey) {
    for (const QChar character : text)
        key(keyTarget(view), character.isDigit() ? Qt::Key_0 + character.digitValue() : Qt::Key_A,
            QString(character));
    key(keyTarget(view), endKey);
}

}  // namespace viewer_test
