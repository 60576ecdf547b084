#pragma once
// While a large block goes into a document, the office neither fits the row heights to every new text nor
// copies the old cells for undo: on a voucher sheet each costs more than the write itself. Both settings go
// back as they were when the scope ends. The document's undo history is gone then, as the spreadsheet drops
// it whenever a program changes cells.

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XModel.hpp>

namespace libreoffice {

class BlockWriteScope {
  public:
    // Throws the office's exception when the document does not answer.
    explicit BlockWriteScope(const css::uno::Reference<css::frame::XModel>& document);
    ~BlockWriteScope();
    BlockWriteScope(const BlockWriteScope&) = delete;
    BlockWriteScope& operator=(const BlockWriteScope&) = delete;

  private:
    css::uno::Reference<css::beans::XPropertySet> settings_;
    bool heightsLocked_ = false;
    bool undoSwitchedOff_ = false;
};

}  // namespace libreoffice
