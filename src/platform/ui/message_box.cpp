#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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

Answer showQMessageBox(const QString& text, const QString& title, Buttons buttons) {
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setIcon(buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Question);

    struct Choice {
        QString caption;
        QMessageBox::ButtonRole role;
        Answer answer;
    };
    std::vector<Choice> choices;
    switch (buttons) {
        case Buttons::Ok:
            choices = {{QStringLiteral("确定"), QMessageBox::AcceptRole, Answer::Ok}};
            break;
        case Buttons::YesNo:
            choices = {{QStringLiteral("是"), QMessageBox::YesRole, Answer::Yes},
                       {QStringLiteral("否"), QMessageBox::NoRole, Answer::No}};
            break;
        case Buttons::OkCancel:
            choices = {{QStringLiteral("确定"), QMessageBox::AcceptRole, Answer::Ok},
                       {QStringLiteral("取消"), QMessageBox::RejectRole, Answer::Cancel}};
            break;
        case Buttons::YesNoCancel:
            choices = {{QStringLiteral("是"), QMessageBox::YesRole, Answer::Yes},
                       {QStringLiteral("否"), QMessageBox::NoRole, Answer::No},
                       {QStringLiteral("取消"), QMessageBox::RejectRole, Answer::Cancel}};
            break;
    }
    std::vector<QAbstractButton*> added;
    for (const Choice& choice : choices)
        added.push_back(box.addButton(choice.caption, choice.role));
    box.setDefaultButton(static_cast<QPushButton*>(added.front()));
    box.setEscapeButton(added.back());
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i])
            return choices[i].answer;
    return choices.back().answer;  // closed without a choice: the last (cautious) answer
}

}  // namespace

Answer MessageBox(const QString& text, Buttons buttons, const QString& title) {
    if (installedSink)
        return installedSink->show(text, effectiveTitle(title), buttons);
    return showQMessageBox(text, effectiveTitle(title), buttons);
}

ScopedMessageSink::ScopedMessageSink(MessageSink& sink) : previous_(installedSink) {
    installedSink = &sink;
}
ScopedMessageSink::~ScopedMessageSink() {
    installedSink = previous_;
}

Answer RecordingMessages::show(const QString& text, const QString& title, Buttons buttons) {
    messages_.push_back({text, title, buttons});
    if (!script_.empty()) {
        const Answer answer = script_.front();
        script_.pop_front();
        return answer;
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
