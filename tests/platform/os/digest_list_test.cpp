// The digest list in the layout sha256sum writes: what it takes, what it passes over, and that what it
// writes reads back.

#include <gtest/gtest.h>

#include "platform/os/digest_list.h"

namespace os {
namespace {

const QByteArray Digest =
    QByteArrayLiteral("97f2e0ee82938f79e000ad8eda2de3fef18e25b5460c96a06fc4a6d57d80f6d3");

TEST(DigestListTest, ReadsTextAndBinaryLinesAndPassesOverTheRest) {
    const QByteArray text = Digest + "  01lanheshujubiao2010.xlsm\r\n" + Digest.toUpper() +
                            " *示例账套.xls\n" + Digest.left(63) + "  短的校验值.xlsm\n" + Digest +
                            " 一个空格.xlsm\n" + QByteArray(64, 'g') + "  不是十六进制.xlsm\n\n";
    const DigestList list = DigestList::parse(text);
    EXPECT_EQ(list.digestOf(QStringLiteral("01lanheshujubiao2010.xlsm")), Digest);
    EXPECT_EQ(list.digestOf(QStringLiteral("示例账套.xls")), Digest);  // kept in lower case
    for (const char16_t* passedOver :
         {u"短的校验值.xlsm", u"一个空格.xlsm", u"不是十六进制.xlsm", u"01LANHESHUJUBIAO2010.XLSM"})
        EXPECT_FALSE(list.digestOf(QString::fromUtf16(passedOver)))
            << QString::fromUtf16(passedOver).toStdString();

    const DigestList again = DigestList::parse(list.text());
    EXPECT_EQ(again.text(), list.text());
    EXPECT_EQ(again.digestOf(QStringLiteral("示例账套.xls")), Digest);
}

}  // namespace
}  // namespace os
