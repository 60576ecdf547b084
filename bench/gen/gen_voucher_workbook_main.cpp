// lanhe_gen_voucher_workbook --rows N --out FILE: writes a voucher workbook of N lines (.xlsx, or .xlsm by
// the file's extension) for benchmarks and manual tests.
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "gen/voucher_workbook.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    long rows = -1;
    QString out;
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--rows"))
            rows = arguments[i + 1].toLong();
        else if (arguments[i] == QLatin1String("--out"))
            out = arguments[i + 1];
    }
    if (rows < 0 || rows > 1048575 || out.isEmpty() || arguments.size() != 5) {
        std::fprintf(stderr, "usage: lanhe_gen_voucher_workbook --rows N --out FILE  (0 <= N <= 1048575)\n");
        return 2;
    }
    const auto workbook = bench::makeVoucherWorkbook(static_cast<int>(rows));
    const auto format = QFileInfo(out).suffix().compare(QLatin1String("xlsm"), Qt::CaseInsensitive) == 0
                            ? embedded::ooxml::FileFormat::Xlsm
                            : embedded::ooxml::FileFormat::Xlsx;
    QString error;
    if (!embedded::ooxml::saveWorkbook(*workbook, out, format, &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
