#pragma once
// Every message the program shows goes through ui::MessageBox, so that tests can read the texts and script
// the answers instead of a person clicking.

#include <QString>
#include <QStringList>
#include <deque>

namespace ui {

enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Where messages go. The program installs nothing and gets QMessageBox; a test installs a recorder.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual Answer show(const QString& text, const QString& title, Buttons buttons) = 0;
};

// Shows one message and returns the answer. An empty title shows the program's name.
Answer MessageBox(const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {});

// Installs a sink for the lifetime of the guard and puts the previous one back afterwards.
class ScopedMessageSink {
  public:
    explicit ScopedMessageSink(MessageSink& sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

  private:
    MessageSink* previous_;
};

// Test double: records every message and replays scripted answers in order. When the script runs out, a
// question is answered No (the cautious answer) and a notice is answered Ok.
class RecordingMessages : public MessageSink {
  public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
    };

    Answer show(const QString& text, const QString& title, Buttons buttons) override;

    void scriptAnswer(Answer answer) { script_.push_back(answer); }
    const std::deque<Message>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }

  private:
    std::deque<Message> messages_;
    std::deque<Answer> script_;
};

// Prints every message to a stream (stderr) and answers questions No: the batch driver's sink.
class ConsoleMessages : public MessageSink {
  public:
    Answer show(const QString& text, const QString& title, Buttons buttons) override;
};

}  // namespace ui
