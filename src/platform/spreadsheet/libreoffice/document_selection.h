#pragma once
// The user's selection in the office's window of one document, told to the program's handlers. A listener
// on the document's controller hears each change; it is set up only while somebody watches and only where
// the document has a controller (a document opened without a window may have none, and is never asked
// for one). The office calls the listener on a thread of its own connection, so what it heard reaches the
// handlers on the program's thread; a change the program itself makes while it talks to the office (its
// own selecting) comes on the program's thread and is not the user's.

#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <memory>

#include "platform/spreadsheet/selection_watch.h"

namespace libreoffice {

class LibreOfficeWorkbook;

class DocumentSelectionWatch {
  public:
    explicit DocumentSelectionWatch(LibreOfficeWorkbook& workbook);
    ~DocumentSelectionWatch();
    DocumentSelectionWatch(const DocumentSelectionWatch&) = delete;
    DocumentSelectionWatch& operator=(const DocumentSelectionWatch&) = delete;

    spreadsheet::SelectionSubscription add(spreadsheet::SelectionHandler handler);
    // Whether a listener sits on the document's controller now.
    bool listening() const { return supplier_.is(); }
    // Takes the listener off, as when the document closes; handlers stay and hear nothing more.
    void stop();
    // On the program's thread: reads the document's selection and tells the handlers.
    void deliver();

    struct Relay;

  private:
    void listen(bool on);

    LibreOfficeWorkbook& workbook_;
    spreadsheet::SelectionWatchers watchers_;
    std::shared_ptr<Relay> relay_;
    css::uno::Reference<css::view::XSelectionSupplier> supplier_;
    css::uno::Reference<css::view::XSelectionChangeListener> listener_;
};

}  // namespace libreoffice
