#pragma once
// One connection to an office listening on a UNO pipe: the remote component context and its desktop.
// The UNO runtime of this process is bootstrapped once, on the first connection.

#include <QString>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <memory>

namespace libreoffice {

// The pipe the program's own office listens on ("start a new instance" starts it so): the pipe of the
// office profile of this user's home (officePipeName in office_process.h), so a program run under another
// home neither finds nor drives this one's office and its workbooks.
QString programPipeName();

class OfficeConnection {
  public:
    // The office on that pipe, or nullptr when none answers. Throws SpreadsheetError only when this
    // process cannot load the UNO runtime at all.
    static std::unique_ptr<OfficeConnection> connect(const QString& pipeName);

    const QString& pipeName() const { return pipeName_; }
    const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
    const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }
    // A service of the office ("com.sun.star.sheet.FormulaParser" comes from a document instead).
    css::uno::Reference<css::uno::XInterface> createService(const QString& name) const;
    // Whether the office still answers: false once it exited or the connection broke.
    bool isAlive() const;

  private:
    OfficeConnection(QString pipeName, css::uno::Reference<css::uno::XComponentContext> context,
                     css::uno::Reference<css::frame::XDesktop2> desktop);

    QString pipeName_;
    css::uno::Reference<css::uno::XComponentContext> context_;
    css::uno::Reference<css::frame::XDesktop2> desktop_;
};

}  // namespace libreoffice
