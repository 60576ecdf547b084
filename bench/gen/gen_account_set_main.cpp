// lanhe_gen_account_set --lines N [--seed S] [--standard 0|10|20|30] [--first-year Y] [--years K]
// [--marker-formulas] --out FILE: writes an account set of N voucher lines (.xlsm, or .xlsx by the file's
// extension) made from the template of the standard, for benchmarks and manual tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "gen/account_set_generator.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: lanhe_gen_account_set --lines N [--seed S] [--standard 0|10|20|30] [--first-year Y] "
                 "[--years K] [--marker-formulas] --out FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bench::AccountSetShape shape;
    QString out;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == QLatin1String("--marker-formulas")) {
            shape.markerFormulas = true;
            continue;
        }
        if (i + 1 == arguments.size())
            return usage();
        const QString& value = arguments[++i];
        bool ok = true;
        if (option == QLatin1String("--lines"))
            shape.voucherLines = value.toInt(&ok);
        else if (option == QLatin1String("--seed"))
            shape.seed = value.toULongLong(&ok);
        else if (option == QLatin1String("--standard"))
            shape.standard = workbook::standardFromCode(value.toInt(&ok));
        else if (option == QLatin1String("--first-year"))
            shape.firstYear = value.toInt(&ok);
        else if (option == QLatin1String("--years"))
            shape.years = value.toInt(&ok);
        else if (option == QLatin1String("--out"))
            out = value;
        else
            ok = false;
        if (!ok)
            return usage();
    }
    if (out.isEmpty())
        return usage();
    try {
        QElapsedTimer timer;
        timer.start();
        embedded::EmbeddedApplication spreadsheet;
        spreadsheet::Workbook& workbook = bench::generateAccountSet(spreadsheet, shape);
        const qint64 built = timer.elapsed();
        if (QFile::exists(out) && !QFile::remove(out))
            throw spreadsheet::SpreadsheetError(QStringLiteral("提示：无法替换文件“%1”。").arg(out));
        workbook.saveAs(out);
        std::printf("%d voucher lines: built in %lld ms, saved in %lld ms\n", shape.voucherLines,
                    static_cast<long long>(built), static_cast<long long>(timer.elapsed() - built));
    } catch (const spreadsheet::SpreadsheetError& error) {
        std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
