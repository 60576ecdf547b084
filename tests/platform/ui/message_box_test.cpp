#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, RecorderKeepsTextsAndReplaysScriptedAnswers) {
    ui::RecordingMessages messages;
    ui::ScopedMessageSink scope(messages);
    messages.scriptAnswer(ui::Answer::Yes);

    EXPECT_EQ(ui::MessageBox(QStringLiteral("提示：是否继续？"), ui::Buttons::YesNo), ui::Answer::Yes);
    // Script exhausted: questions get the cautious No, notices Ok.
    EXPECT_EQ(ui::MessageBox(QStringLiteral("提示：再问一次？"), ui::Buttons::YesNo), ui::Answer::No);
    EXPECT_EQ(ui::MessageBox(QStringLiteral("完成"), ui::Buttons::Ok, QStringLiteral("标题")),
              ui::Answer::Ok);

    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("提示：是否继续？"),
                                             QStringLiteral("提示：再问一次？"), QStringLiteral("完成")}));
    EXPECT_EQ(messages.messages()[2].title, QStringLiteral("标题"));
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
}

TEST(MessageBox, NestedSinksAreRestored) {
    ui::RecordingMessages outer;
    ui::ScopedMessageSink outerScope(outer);
    {
        ui::RecordingMessages inner;
        ui::ScopedMessageSink innerScope(inner);
        ui::MessageBox(QStringLiteral("inner"));
        EXPECT_EQ(inner.texts().size(), 1);
    }
    ui::MessageBox(QStringLiteral("outer"));
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("outer")});
}

}  // namespace
