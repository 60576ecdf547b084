/*
 * Turns a finding and its column number into plain text for listings.
 */
#include "checks/check_finding.h"

namespace checks {

// Letters come out last first, with no zero digit, hence the minus one: 28 gives B, then A, so
// "AB". A column of 0 gives an empty text.
QString columnLetters(int column) {
    QString letters;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        letters.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

QString findingLine(const CheckFinding& finding) {
    QString message = finding.message;
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    const QString row = finding.row > 0 ? QString::number(finding.row) : QStringLiteral("-");
    const QString column = finding.column > 0 ? columnLetters(finding.column) : QStringLiteral("-");
    return finding.sheet + u'\t' + row + u'\t' + column + u'\t' + message;
}

}  // namespace checks
