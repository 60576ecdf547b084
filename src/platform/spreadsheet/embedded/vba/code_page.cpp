#include "platform/spreadsheet/embedded/vba/code_page.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace embedded::vba {

namespace {

QByteArray converterName(std::uint16_t codePage) {
    switch (codePage) {
        case 932:
            return "Shift_JIS";
        case 936:
            return "GBK";
        case 949:
            return "windows-949";
        case 950:
            return "Big5";
        case 1200:
            return "UTF-16LE";
        case 10000:
            return "macintosh";
        case 20127:
            return "US-ASCII";
        case 28591:
            return "ISO-8859-1";
        case 65001:
            return "UTF-8";
        default:
            break;
    }
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "windows-" + QByteArray::number(codePage);
    return "cp" + QByteArray::number(codePage);
}

QByteArray bytesOf(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

bool canConvertCodePage(std::uint16_t codePage) {
    return QStringDecoder(converterName(codePage).constData()).isValid();
}

QString decodeCodePage(std::uint16_t codePage, std::string_view bytes) {
    QStringDecoder decoder(converterName(codePage).constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return decoder.decode(bytesOf(bytes));
}

QString decodeName(std::uint16_t codePage, std::string_view bytes) {
    if (!canConvertCodePage(codePage))
        return QLatin1Char('<') + QString::fromLatin1(bytesOf(bytes).toHex().toUpper()) + QLatin1Char('>');
    return decodeCodePage(codePage, bytes);
}

std::optional<std::string> encodeCodePage(std::uint16_t codePage, const QString& text) {
    QStringEncoder encoder(converterName(codePage).constData());
    if (!encoder.isValid())
        return std::nullopt;
    const QByteArray encoded = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return encoded.toStdString();
}

}  // namespace embedded::vba
