#pragma once
// Building the controls of the account-set windows from their twips layout, each with its given name as
// objectName, and the pointer effects of their link labels and buttons.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace accountset {

class LinkLabel;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                  int height);
// A label that reacts to clicks (links, and the notes that lead somewhere).
LinkLabel* makeLinkLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                         int width, int height);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                        int width, int height);
QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, int left, int top,
                         int width, int height);
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height);
QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height);
QLineEdit* makeTextBox(QWidget* parent, const char* name, int left, int top, int width, int height);
// A horizontal line of the given VB colour.
QFrame* makeLine(QWidget* parent, const char* name, int left, int top, int width,
                 std::int64_t colour = 0x808080);

void setTextColour(QWidget* widget, const QColor& colour);
void setBackColour(QWidget* widget, const QColor& colour);

// Calls onEnter when the pointer comes over one of the watched widgets, and onBackground when it moves over
// the window's own background (the resting look comes back there).
class PointerEffects : public QObject {
  public:
    PointerEffects(QWidget* window, std::function<void()> onBackground);
    void watch(QWidget* widget, std::function<void()> onEnter);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    std::function<void()> onBackground_;
    QList<QPair<QWidget*, std::function<void()>>> watched_;
};

}  // namespace accountset
