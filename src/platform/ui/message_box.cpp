#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace ui {
namespace {

MessageSink* installedSink = nullptr;

QString effectiveTitle(const QString& title) {
    if (!title.isEmpty())
        return title;
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

struct Choice {
    QString caption;
    QMessageBox::ButtonRole role;
    Answer answer;
};

// The buttons of a box from left to right; the last is the cautious one that closing the box gives.
std::vector<Choice> choicesOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {{QStringLiteral("确定"), QMessageBox::AcceptRole, Answer::Ok}};
        case Buttons::YesNo:
            return {{QStringLiteral("是"), QMessageBox::YesRole, Answer::Yes},
                    {QStringLiteral("否"), QMessageBox::NoRole, Answer::No}};
        case Buttons::OkCancel:
            return {{QStringLiteral("确定"), QMessageBox::AcceptRole, Answer::Ok},
                    {QStringLiteral("取消"), QMessageBox::RejectRole, Answer::Cancel}};
        case Buttons::YesNoCancel:
            return {{QStringLiteral("是"), QMessageBox::YesRole, Answer::Yes},
                    {QStringLiteral("否"), QMessageBox::NoRole, Answer::No},
                    {QStringLiteral("取消"), QMessageBox::RejectRole, Answer::Cancel}};
    }
    return {};
}

Answer showQMessageBox(const QString& text, const QString& title, Buttons buttons, Answer enter) {
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setIcon(buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Question);

    const std::vector<Choice> choices = choicesOf(buttons);
    std::vector<QAbstractButton*> added;
    for (const Choice& choice : choices)
        added.push_back(box.addButton(choice.caption, choice.role));
    for (std::size_t i = 0; i < added.size(); ++i)
        if (choices[i].answer == enter)
            box.setDefaultButton(static_cast<QPushButton*>(added[i]));
    box.setEscapeButton(added.back());
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i])
            return choices[i].answer;
    return choices.back().answer;  // closed without a choice: the last (cautious) answer
}

}  // namespace

Answer enterAnswer(Buttons buttons, std::optional<Answer> defaultAnswer) {
    const std::vector<Choice> choices = choicesOf(buttons);
    if (defaultAnswer && std::any_of(choices.begin(), choices.end(),
                                     [&](const Choice& choice) { return choice.answer == *defaultAnswer; }))
        return *defaultAnswer;
    return choices.front().answer;
}

Answer MessageBox(const QString& text, Buttons buttons, const QString& title,
                  std::optional<Answer> defaultAnswer) {
    const Answer enter = enterAnswer(buttons, defaultAnswer);
    if (installedSink)
        return installedSink->showWithDefault(text, effectiveTitle(title), buttons, enter);
    return showQMessageBox(text, effectiveTitle(title), buttons, enter);
}

ScopedMessageSink::ScopedMessageSink(MessageSink& sink) : previous_(installedSink) {
    installedSink = &sink;
}
ScopedMessageSink::~ScopedMessageSink() {
    installedSink = previous_;
}

Answer RecordingMessages::show(const QString& text, const QString& title, Buttons buttons) {
    return showWithDefault(text, title, buttons, enterAnswer(buttons, std::nullopt));
}

Answer RecordingMessages::showWithDefault(const QString& text, const QString& title, Buttons buttons,
                                          Answer enter) {
    messages_.push_back({text, title, buttons, enter});
    if (!script_.empty()) {
        const std::optional<Answer> answer = script_.front();
        script_.pop_front();
        return answer.value_or(enter);
    }
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return Answer::Cancel;
        default:
            return Answer::No;
    }
}

QStringList RecordingMessages::texts() const {
    QStringList out;
    for (const auto& m : messages_)
        out << m.text;
    return out;
}

Answer ConsoleMessages::show(const QString& text, const QString& title, Buttons buttons) {
    std::fprintf(stderr, "[%s] %s\n", title.toUtf8().constData(), text.toUtf8().constData());
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return Answer::Cancel;
        default:
            return Answer::No;
    }
}

}  // namespace ui
