#include "platform/spreadsheet/libreoffice/document_selection.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellRange.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <cppuhelper/implbase1.hxx>
#include <optional>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {

using css::uno::Reference;
using css::uno::UNO_QUERY;

// What the office's thread and the program's thread share: the watch, cleared on the program's thread when
// the watch goes, and whether a delivery is already on its way (a drag in the office selects many times).
struct DocumentSelectionWatch::Relay {
    std::atomic<bool> pending{false};
    DocumentSelectionWatch* watch = nullptr;  // read and cleared on the program's thread only
};

namespace {

bool onProgramThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

class SelectionListener final : public cppu::WeakImplHelper1<css::view::XSelectionChangeListener> {
  public:
    explicit SelectionListener(std::weak_ptr<DocumentSelectionWatch::Relay> relay)
        : relay_(std::move(relay)) {}

    void SAL_CALL selectionChanged(const css::lang::EventObject&) override {
        QCoreApplication* application = QCoreApplication::instance();
        // The program's own selecting: the office calls back on the thread that is waiting for it.
        if (!application || onProgramThread())
            return;
        const std::shared_ptr<DocumentSelectionWatch::Relay> relay = relay_.lock();
        if (!relay || relay->pending.exchange(true))
            return;
        QMetaObject::invokeMethod(
            application,
            [weak = relay_] {
                const std::shared_ptr<DocumentSelectionWatch::Relay> relay = weak.lock();
                if (!relay)
                    return;
                relay->pending = false;
                if (DocumentSelectionWatch* watch = relay->watch)
                    watch->deliver();
            },
            Qt::QueuedConnection);
    }

    void SAL_CALL disposing(const css::lang::EventObject&) override {}

  private:
    std::weak_ptr<DocumentSelectionWatch::Relay> relay_;
};

}  // namespace

DocumentSelectionWatch::DocumentSelectionWatch(LibreOfficeWorkbook& workbook)
    : workbook_(workbook), relay_(std::make_shared<Relay>()) {
    relay_->watch = this;
    watchers_.setWatchedChanged([this](bool watched) { listen(watched); });
}

DocumentSelectionWatch::~DocumentSelectionWatch() {
    relay_->watch = nullptr;
    watchers_.setWatchedChanged(nullptr);
    stop();
}

spreadsheet::SelectionSubscription DocumentSelectionWatch::add(spreadsheet::SelectionHandler handler) {
    return watchers_.add(std::move(handler));
}

void DocumentSelectionWatch::listen(bool on) {
    if (!on) {
        stop();
        return;
    }
    if (supplier_.is())
        return;
    // Watching is optional: a document the office shows no window for, or one already gone, tells nothing.
    try {
        const Reference<css::frame::XController> controller = workbook_.model()->getCurrentController();
        const Reference<css::view::XSelectionSupplier> supplier(controller, UNO_QUERY);
        if (!supplier.is())
            return;
        const Reference<css::view::XSelectionChangeListener> listener(new SelectionListener(relay_));
        supplier->addSelectionChangeListener(listener);
        supplier_ = supplier;
        listener_ = listener;
    } catch (const css::uno::Exception&) {
    } catch (const spreadsheet::SpreadsheetError&) {
    }
}

void DocumentSelectionWatch::stop() {
    if (!supplier_.is())
        return;
    const Reference<css::view::XSelectionSupplier> supplier = std::move(supplier_);
    const Reference<css::view::XSelectionChangeListener> listener = std::move(listener_);
    supplier_.clear();
    listener_.clear();
    // A controller closed with its document, or an office that went away, has no listener left to take off.
    try {
        supplier->removeSelectionChangeListener(listener);
    } catch (const css::uno::Exception&) {
    }
}

void DocumentSelectionWatch::deliver() {
    if (!supplier_.is())
        return;
    QString sheetName;
    spreadsheet::RangeAddress selected;
    try {
        const Reference<css::sheet::XSheetCellRange> range(supplier_->getSelection(), UNO_QUERY);
        const Reference<css::sheet::XCellRangeAddressable> addressable(range, UNO_QUERY);
        // Several ranges, a drawing or a chart: no cells the handlers could act on.
        if (!range.is() || !addressable.is())
            return;
        const css::table::CellRangeAddress a = addressable->getRangeAddress();
        selected = {a.StartRow + 1, a.StartColumn + 1, a.EndRow + 1, a.EndColumn + 1};
        sheetName = toQString(
            Reference<css::container::XNamed>(range->getSpreadsheet(), css::uno::UNO_QUERY_THROW)->getName());
    } catch (const css::uno::Exception&) {
        // The document closed or the office went away since the change: there is nothing to tell.
        return;
    }
    try {
        LibreOfficeWorksheet& sheet = workbook_.wrapperFor(sheetName);
        watchers_.notify(sheet, selected);
    } catch (const spreadsheet::SpreadsheetError&) {
        // The sheet went away meanwhile.
    }
}

spreadsheet::SelectionSubscription LibreOfficeWorkbook::watchSelection(
    spreadsheet::SelectionHandler handler) {
    if (!selectionWatch_)
        selectionWatch_ = std::make_unique<DocumentSelectionWatch>(*this);
    return selectionWatch_->add(std::move(handler));
}

}  // namespace libreoffice
