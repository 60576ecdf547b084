#pragma once
// One spreadsheet document open in the office. The object holds the document itself, never a position in
// the office's list, so it can only ever act on that document; once the document is closed (here or by the
// user) it refuses every operation.

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <memory>
#include <vector>

#include "platform/spreadsheet/application_settings.h"
#include "platform/spreadsheet/workbook.h"

namespace libreoffice {

class DocumentSelectionWatch;
class FormulaGrammar;
class HiddenView;
class LibreOfficeApplication;
class LibreOfficeWorksheet;
class NumberFormatTable;

class LibreOfficeWorkbook final : public spreadsheet::Workbook {
  public:
    // untitledName names a document never saved ("工作簿1"); empty keeps the title the office gave it.
    LibreOfficeWorkbook(LibreOfficeApplication& application, css::uno::Reference<css::frame::XModel> document,
                        const QString& untitledName);
    ~LibreOfficeWorkbook() override;

    spreadsheet::Application& application() const override;
    QString name() const override;
    QString path() const override;
    QString fullName() const override;
    bool isOpen() const override { return document_.is(); }
    // The file the document was last known to belong to, read without asking the office: still known
    // after the user closed the document in the office. Empty for a document never saved.
    const QString& knownFile() const { return knownFile_; }

    int sheetCount() const override;
    spreadsheet::Worksheet* sheet(int index) const override;
    spreadsheet::Worksheet* findSheet(const QString& name) const override;
    spreadsheet::Worksheet* addSheet(const QString& name, spreadsheet::Worksheet* after) override;
    spreadsheet::Worksheet* activeSheet() const override;
    void activate() override;

    QStringList nameList() const override;
    std::optional<spreadsheet::DefinedName> findName(const QString& name) const override;
    void addName(const QString& name, const QString& refersTo) override;
    void addNameR1C1(const QString& name, const QString& refersToR1C1) override;
    void deleteName(const QString& name) override;

    bool precisionAsDisplayed() const override;
    void setPrecisionAsDisplayed(bool on) override;

    bool hasMacroProject() const override;
    spreadsheet::MacroProject& macroProject() override;
    bool hasUnsavedChanges() const override;
    // Takes the document as unchanged: the program's own settings at opening (calculation, the active
    // sheet) are not the user's changes, and the office should not ask to save them when Calc is closed.
    void markUnchanged();
    void save() override;
    void saveAs(const QString& path) override;
    void close(bool saveChanges) override;

    // Through a listener on the document's controller (document_selection.cpp).
    spreadsheet::SelectionSubscription watchSelection(spreadsheet::SelectionHandler handler) override;

    void calculate() override;
    std::vector<spreadsheet::FormulaCell> unevaluatedFormulas() const override;

    // ---- for the application and the sheets ----
    LibreOfficeApplication& officeApplication() const { return *application_; }
    // The document; throws SpreadsheetError once it is closed.
    const css::uno::Reference<css::frame::XModel>& model() const;
    css::uno::Reference<css::sheet::XSpreadsheetDocument> spreadsheetDocument() const;
    // The document's sheets; throws SpreadsheetError when the office closed the document meanwhile (a
    // closed document answers with no sheets rather than with an error).
    css::uno::Reference<css::sheet::XSpreadsheets> officeSheets() const;
    bool holds(const css::uno::Reference<css::frame::XModel>& document) const;
    QStringList sheetNames() const;
    // The office's sheet of that exact name; throws when there is none.
    css::uno::Reference<css::sheet::XSpreadsheet> officeSheet(const QString& name) const;
    // The sheet object for the sheet of that exact name (made on first use).
    LibreOfficeWorksheet& wrapperFor(const QString& sheetName) const;
    void retireWrapper(LibreOfficeWorksheet& sheet) const;
    FormulaGrammar& formulas() const;
    NumberFormatTable& numberFormats() const;
    // Every change a program makes through the interface; the office marks the document itself.
    void applyCalculation(spreadsheet::CalculationMode mode);
    void lockScreen(bool locked);
    // Closes for good (the application retires the object).
    void release();
    // A document opened hidden: what its view shows is kept in hiddenView(), never asked of the office.
    bool isHidden() const { return hidden_; }
    HiddenView& hiddenView() const { return *hiddenView_; }

  private:
    QString url() const;
    QString untitledName() const;
    void storeTo(const QString& absolutePath, bool asNewFile);

    LibreOfficeApplication* application_;
    css::uno::Reference<css::frame::XModel> document_;
    QString untitledName_;
    mutable QString knownFile_;
    bool screenLocked_ = false;
    bool hidden_ = false;
    std::unique_ptr<HiddenView> hiddenView_;
    mutable std::vector<std::unique_ptr<LibreOfficeWorksheet>> sheets_;
    mutable std::vector<std::unique_ptr<LibreOfficeWorksheet>> retiredSheets_;
    mutable std::unique_ptr<FormulaGrammar> formulas_;
    mutable std::unique_ptr<NumberFormatTable> numberFormats_;
    std::unique_ptr<spreadsheet::MacroProject> macroProject_;
    std::unique_ptr<DocumentSelectionWatch> selectionWatch_;
};

}  // namespace libreoffice
