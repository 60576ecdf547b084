#pragma once
// Every message the program shows goes through ui::MessageBox, so that tests can read the texts and script
// the answers instead of a person clicking.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace ui {

enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Where messages go. The program installs nothing and gets QMessageBox; a test installs a recorder.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual Answer show(const QString& text, const QString& title, Buttons buttons) = 0;
    // The same, told which answer Enter gives; a sink that does not play Enter leaves this as it is.
    virtual Answer showWithDefault(const QString& text, const QString& title, Buttons buttons,
                                   Answer enterAnswer) {
        static_cast<void>(enterAnswer);
        return show(text, title, buttons);
    }
};

// Shows one message and returns the answer. An empty title shows the program's name. Enter gives
// defaultAnswer, the first button's answer when none is named: a question whose Yes deletes, overwrites or
// posts names No, so that Enter keeps the data.
Answer MessageBox(const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {},
                  std::optional<Answer> defaultAnswer = std::nullopt);

// The answer Enter gives on a box of these buttons: defaultAnswer when it is one of theirs, else the first
// button's.
Answer enterAnswer(Buttons buttons, std::optional<Answer> defaultAnswer);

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
// question is answered No (the cautious answer) and a notice is answered Ok. A scripted Enter gives the
// box's default answer.
class RecordingMessages : public MessageSink {
  public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
        Answer enterAnswer = Answer::Ok;
    };

    Answer show(const QString& text, const QString& title, Buttons buttons) override;
    Answer showWithDefault(const QString& text, const QString& title, Buttons buttons,
                           Answer enterAnswer) override;

    void scriptAnswer(Answer answer) { script_.push_back(answer); }
    void scriptEnter() { script_.push_back(std::nullopt); }
    const std::deque<Message>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }

  private:
    std::deque<Message> messages_;
    std::deque<std::optional<Answer>> script_;  // nothing: Enter
};

// Prints every message to a stream (stderr) and answers questions No: the batch driver's sink.
class ConsoleMessages : public MessageSink {
  public:
    Answer show(const QString& text, const QString& title, Buttons buttons) override;
};

}  // namespace ui
