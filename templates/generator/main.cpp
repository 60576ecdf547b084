// lanhe_template_gen --out FOLDER [--no-xls] [--password TEXT]: writes the account-set template workbooks
// and the sample account set that the template server offers. The build runs it into
// share/lanhe/templates.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "templates/generator/template_files.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    templates::generator::TemplateFilesRequest request;
    bool understood = true;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--out") && i + 1 < arguments.size())
            request.folder = arguments[++i];
        else if (arguments[i] == QLatin1String("--password") && i + 1 < arguments.size())
            request.fixedAssetPassword = arguments[++i];
        else if (arguments[i] == QLatin1String("--no-xls"))
            request.withXls = false;
        else
            understood = false;
    }
    if (!understood || request.folder.isEmpty()) {
        std::fprintf(stderr, "usage: lanhe_template_gen --out FOLDER [--no-xls] [--password TEXT]\n");
        return 2;
    }
    try {
        for (const QString& path : templates::generator::writeTemplateFiles(request))
            std::printf("%s\n", path.toLocal8Bit().constData());
    } catch (const spreadsheet::SpreadsheetError& error) {
        std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception& error) {
        // A fault of the generator's own tables (an unbalanced sample voucher, ...).
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
