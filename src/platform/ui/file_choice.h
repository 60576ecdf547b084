#pragma once
// Every file the user picks to open goes through ui::chooseFileToOpen, so that tests can script the choice
// instead of a person clicking through a file dialog.

#include <QString>
#include <QStringList>
#include <deque>

class QWidget;

namespace ui {

// Where the choices come from. The program installs nothing and gets the desktop's file dialog, starting in
// fileDialogFolder(); a test installs a script.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // The chosen file's path, or an empty text when the user cancelled.
    virtual QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter) = 0;
};

QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter);

// Installs a chooser for the lifetime of the guard and puts the previous one back afterwards.
class ScopedFileChooser {
  public:
    explicit ScopedFileChooser(FileChooser& chooser);
    ~ScopedFileChooser();
    ScopedFileChooser(const ScopedFileChooser&) = delete;
    ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

  private:
    FileChooser* previous_;
};

// Test double: answers with the scripted paths in order, then as if the user cancelled, and records the
// title of every dialog.
class ScriptedFileChoices : public FileChooser {
  public:
    QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter) override;

    void scriptChoice(const QString& path) { script_.push_back(path); }
    const QStringList& titles() const { return titles_; }

  private:
    std::deque<QString> script_;
    QStringList titles_;
};

}  // namespace ui
