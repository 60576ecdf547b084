/*
 * Generates real account set templates into a temporary folder when constructed, then writes their
 * digests to SHA256SUMS in the same folder. After that the object only hands out ways to reach the
 * folder: an address, a template source made from that address, or a plain file path. The folder
 * goes away with the object, so a test must keep the server alive for as long as it reads from it.
 */
#pragma once
// A template server for the tests: a folder of our own .xlsm templates with their digest list, as the
// installed templates folder holds them, reached by a file:// address.

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <initializer_list>

#include "accountset/template_fetch.h"
#include "platform/os/digest_list.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "templates/generator/account_set_workbook.h"
#include "templates/generator/template_files.h"

namespace accountset::testing {

class TemplateServer {
  public:
    explicit TemplateServer(std::initializer_list<workbook::StandardCode> standards) {
        embedded::EmbeddedApplication app;
        os::DigestList digests;
        for (const workbook::StandardCode standard : standards) {
            const QString name = workbook::templateServerFileName(standard, workbook::WorkbookFormat::Xlsm);
            spreadsheet::Workbook& workbook = templates::generator::buildAccountSetWorkbook(
                app, standard, {}, templates::generator::defaultFixedAssetPassword());
            workbook.saveAs(folder_.filePath(name));
            workbook.close(false);
            // The digest is read back from disk, so it has to come after saveAs and close.
            digests.add(name, *os::sha256OfFile(folder_.filePath(name)));
        }
        // Written last because it needs the digest of each template; the QFile closes when the
        // constructor ends.
        QFile list(folder_.filePath(QStringLiteral("SHA256SUMS")));
        if (list.open(QIODevice::WriteOnly))
            list.write(digests.text());
    }

    QString address() const { return QUrl::fromLocalFile(folder_.path() + QLatin1Char('/')).toString(); }
    TemplateSource source() const { return templateSourceFor(address()); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
};

}  // namespace accountset::testing
