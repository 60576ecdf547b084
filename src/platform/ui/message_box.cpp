#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace ui {
namespace {

MessageSink* installedSink = nullptr;

QString effectiveTitle(const QString& title) {
    if (!title.isEmpty()) return title;
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

Answer showQMessageBox(const QString& text, const QString& title, Buttons buttons) {
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (buttons) {
        case Buttons::Ok:
            box.setIcon(QMessageBox::Information);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::OkCancel:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNoCancel:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setButtonText(QMessageBox::Ok, QStringLiteral("确定"));
    box.setButtonText(QMessageBox::Yes, QStringLiteral("是"));
    box.setButtonText(QMessageBox::No, QStringLiteral("否"));
    box.setButtonText(QMessageBox::Cancel, QStringLiteral("取消"));
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return buttons == Buttons::Ok ? Answer::Ok : (buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No);
    }
}

}  // namespace

Answer MessageBox(const QString& text, Buttons buttons, const QString& title) {
    if (installedSink) return installedSink->show(text, effectiveTitle(title), buttons);
    return showQMessageBox(text, effectiveTitle(title), buttons);
}

ScopedMessageSink::ScopedMessageSink(MessageSink& sink) : previous_(installedSink) { installedSink = &sink; }
ScopedMessageSink::~ScopedMessageSink() { installedSink = previous_; }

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
    for (const auto& m : messages_) out << m.text;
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
