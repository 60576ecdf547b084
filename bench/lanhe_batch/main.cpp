// lanhe_batch WORKBOOK --op OPERATION --out FILE: runs one operation of the program on a workbook with the
// embedded spreadsheet, without windows, for benchmarks and scripted checks.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "batch_operations.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "print_vouchers_batch_operation.h"

namespace {

// Builds one line per operation, for the help text and the usage errors. Name and description go
// into a single arg call, so a "%1" inside either of them would not be replaced again.
QString operationList() {
    QStringList names;
    for (const batch::BatchOperation& operation : batch::batchOperations())
        names.append(QStringLiteral("  %1  %2")
                         .arg(QLatin1String(operation.name), QString::fromUtf8(operation.description)));
    return names.join(QLatin1Char('\n'));
}

// Operations that paint pages need fonts, so they run as a GUI application, off screen unless told otherwise.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    // The raw arguments are scanned because the kind of application depends on the operation, and
    // the parser below reads its arguments from an application that already exists. The loop ends
    // one short of argc so that argv[index + 1] is a real argument.
    for (int index = 1; index + 1 < argc; ++index) {
        if (std::strcmp(argv[index], "--op") != 0)
            continue;
        if (batch::operationPaints(QString::fromLocal8Bit(argv[index + 1]))) {
            // Has to be set before the QGuiApplication is constructed, since Qt picks its platform
            // plugin then. A value already in the environment is kept.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    // Qt keeps the reference to argc for the application's lifetime. That is why argc is handed
    // through by reference from main; a parameter taken by value would be gone when this function
    // returns.
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Sends the text through the installed message sink and gives the exit status, so a caller can
// write "return fail(...)".
int fail(const QString& message) {
    ui::MessageBox(message);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lanhe_batch"));
    // The sink is installed before the first possible call of fail, which depends on it. The
    // console object is declared first so that it outlives the sink.
    ui::ConsoleMessages console;
    ui::ScopedMessageSink sink(console);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs one operation on a workbook.\nOperations:\n") +
                                     operationList());
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("workbook"), QStringLiteral("the workbook to open"));
    const QCommandLineOption operationOption(QStringLiteral("op"), QStringLiteral("the operation to run"),
                                             QStringLiteral("name"));
    const QCommandLineOption outputOption(QStringLiteral("out"), QStringLiteral("where to save the result"),
                                          QStringLiteral("file"));
    const QCommandLineOption staleLockOption(
        QStringLiteral("ignore-stale-lock"),
        QStringLiteral(
            "remove a lock file left by an office that no longer runs instead of refusing to save"));
    parser.addOption(operationOption);
    parser.addOption(outputOption);
    parser.addOption(staleLockOption);
    // Option names have to be unique across all operations, because the parser refuses a name it
    // already has. An option with a value name consumes an argument; a flag does not.
    for (const batch::BatchOption& option : batch::batchOptions()) {
        parser.addOption(
            option.valueName != nullptr
                ? QCommandLineOption(QLatin1String(option.name), QString::fromUtf8(option.description),
                                     QLatin1String(option.valueName))
                : QCommandLineOption(QLatin1String(option.name), QString::fromUtf8(option.description)));
    }
    // parse only reports an error, whereas process would print it and exit on its own. This way
    // errors go through the message sink, and --help has to be handled below.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    // Answered before --op is required, so --help alone succeeds with status 0.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    if (!parser.isSet(operationOption))
        return fail(QStringLiteral("用法：lanhe_batch 工作簿 --op 操作 --out 输出文件\n操作：\n") +
                    operationList());
    const QString operationName = parser.value(operationOption);
    const batch::BatchOperation* operation = batch::findBatchOperation(operationName);
    if (!operation)
        return fail(
            QStringLiteral("没有名为“%1”的操作。可用的操作：\n%2").arg(operationName, operationList()));
    // An operation that opens no workbook takes no positional argument at all: a file name given
    // to it leads to the usage text, just as a second file name does for the others.
    const bool opensWorkbook = operation->runWithoutWorkbook == nullptr;
    if (positional.size() != (opensWorkbook ? 1 : 0) ||
        (operation->needsOutput && !parser.isSet(outputOption)))
        return fail(QStringLiteral("用法：lanhe_batch 工作簿 --op 操作 --out 输出文件\n操作：\n") +
                    operationList());

    // The output path is empty when the operation does not need one and --out was left out.
    batch::BatchArguments arguments{
        opensWorkbook ? positional.front() : QString(), parser.value(outputOption), {}};
    // Only options really given enter the map. The operations rely on this: contains() detects a
    // flag, and value() with a fallback, as in the check's "all", applies only when the option is
    // absent.
    for (const batch::BatchOption& option : batch::batchOptions()) {
        const QString name = QLatin1String(option.name);
        if (parser.isSet(name))
            arguments.options.insert(name, option.valueName != nullptr ? parser.value(name) : QString());
    }
    // Declared outside the try block, so the application is still alive while an error from it is
    // being reported.
    embedded::EmbeddedApplication spreadsheetApplication;
    spreadsheetApplication.setDisplayAlerts(false);
    spreadsheetApplication.setRemoveStaleLocks(parser.isSet(staleLockOption));
    try {
        if (!opensWorkbook) {
            operation->runWithoutWorkbook(arguments);
            return 0;
        }
        // The unchecked cast below holds because this workbook comes from the embedded
        // application; another kind of application here would make it invalid.
        spreadsheet::Workbook* workbook = spreadsheetApplication.open(arguments.workbook);
        // With alerts off the spreadsheet says nothing of a file read only in part: the batch says it.
        const auto* opened = static_cast<const embedded::EmbeddedWorkbook*>(workbook);
        // Empty texts are skipped. The notices are shown before the operation runs, so they appear
        // even if it fails, and they do not change the exit status.
        for (const QString& notice : {opened->damageMessage(), opened->skippedNotice()})
            if (!notice.isEmpty())
                ui::MessageBox(notice);
        operation->run(spreadsheetApplication, *workbook, arguments);
    } catch (const spreadsheet::SpreadsheetError& error) {
        // Operations signal failure by throwing; a plain return from run leads to status 0 below.
        return fail(error.message());
    }
    return 0;
}
