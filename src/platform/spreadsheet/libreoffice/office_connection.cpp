#include "platform/spreadsheet/libreoffice/office_connection.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <csignal>
#include <cstdlib>

#include "platform/spreadsheet/libreoffice/uno_support.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// The UNO runtime of this process. Without URE_BOOTSTRAP pointing at the office's fundamentalrc the runtime
// finds no types and the first desktop call crashes, so it is set before bootstrapping.
Reference<css::uno::XComponentContext> localContext() {
    static Reference<css::uno::XComponentContext>* const context = [] {
        ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" LANHE_LIBREOFFICE_PROGRAM_DIR "/fundamentalrc", 1);
        // A pipe the office closes under a write must reach us as the bridge's DisposedException, not end
        // the process with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        try {
            // Kept for the life of the process: the runtime does not survive being torn down and rebuilt.
            return new Reference<css::uno::XComponentContext>(
                cppu::defaultBootstrap_InitialComponentContext());
        } catch (const css::uno::Exception& failure) {
            throw spreadsheet::SpreadsheetError(
                QStringLiteral(
                    "提示：本程序无法加载 LibreOffice 的 UNO 组件（%1）。请确认已安装 LibreOffice。")
                    .arg(toQString(failure.Message)));
        }
    }();
    return *context;
}

}  // namespace

OfficeConnection::OfficeConnection(QString pipeName, Reference<css::uno::XComponentContext> context,
                                   Reference<css::frame::XDesktop2> desktop)
    : pipeName_(std::move(pipeName)), context_(std::move(context)), desktop_(std::move(desktop)) {}

std::unique_ptr<OfficeConnection> OfficeConnection::connect(const QString& pipeName) {
    const Reference<css::uno::XComponentContext> local = localContext();
    try {
        const Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
        const Reference<css::uno::XComponentContext> remote(
            resolver->resolve(
                toOUString(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName))),
            UNO_QUERY_THROW);
        Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(remote);
        return std::unique_ptr<OfficeConnection>(new OfficeConnection(pipeName, remote, std::move(desktop)));
    } catch (const css::connection::NoConnectException&) {
        return nullptr;  // nobody listens on the pipe: no office of ours runs
    } catch (const css::uno::Exception&) {
        return nullptr;  // an office that is starting or going away does not answer either
    }
}

Reference<css::uno::XInterface> OfficeConnection::createService(const QString& name) const {
    return officeCall(QStringLiteral("创建服务 %1").arg(name), [&] {
        return context_->getServiceManager()->createInstanceWithContext(toOUString(name), context_);
    });
}

bool OfficeConnection::isAlive() const {
    try {
        return desktop_.is() && desktop_->getFrames().is();
    } catch (const css::uno::Exception&) {
        return false;
    }
}

}  // namespace libreoffice

#ifdef __SANITIZE_ADDRESS__
// The UNO runtime keeps its type descriptions, and the objects of its bridge threads, until the process
// ends: not ours to fix. Every program that can bootstrap it links this file, so its leak reports stay quiet
// however it is run (tests/lsan.supp says the same for scripts/test).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libuno_cppu.so\nleak:libuno_sal.so\nleak:libuno_salhelpergcc3.so\nleak:libbinaryurplo.so\n";
}
#endif
