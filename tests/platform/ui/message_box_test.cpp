#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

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

TEST(MessageBox, ScriptedEnterGivesTheDefaultAnswer) {
    ui::RecordingMessages messages;
    ui::ScopedMessageSink scope(messages);
    messages.scriptEnter();
    messages.scriptEnter();
    messages.scriptEnter();
    EXPECT_EQ(ui::MessageBox(QStringLiteral("删除？"), ui::Buttons::YesNo, {}, ui::Answer::No),
              ui::Answer::No);
    EXPECT_EQ(ui::MessageBox(QStringLiteral("继续？"), ui::Buttons::YesNo), ui::Answer::Yes);
    // A default the box has no button for gives the first button's answer.
    EXPECT_EQ(ui::MessageBox(QStringLiteral("打印？"), ui::Buttons::OkCancel, {}, ui::Answer::No),
              ui::Answer::Ok);
    EXPECT_EQ(messages.messages()[0].enterAnswer, ui::Answer::No);
}

// The box a person sees: Enter presses the button of the default answer.
TEST(MessageBox, EnterOnTheShownBoxPressesTheDefaultButton) {
    const struct {
        ui::Buttons buttons;
        std::optional<ui::Answer> named;
        ui::Answer enter;
    } cases[] = {
        {ui::Buttons::YesNo, std::nullopt, ui::Answer::Yes},
        {ui::Buttons::YesNo, ui::Answer::No, ui::Answer::No},
        {ui::Buttons::YesNoCancel, ui::Answer::No, ui::Answer::No},
        {ui::Buttons::OkCancel, std::nullopt, ui::Answer::Ok},
        {ui::Buttons::Ok, std::nullopt, ui::Answer::Ok},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.enter));
        std::function<void()> pressEnter = [&pressEnter] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) {
                QTimer::singleShot(10, pressEnter);
                return;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        };
        QTimer::singleShot(0, pressEnter);
        EXPECT_EQ(ui::MessageBox(QStringLiteral("提示：是否删除？"), each.buttons, QStringLiteral("测试"),
                                 each.named),
                  each.enter);
    }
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
