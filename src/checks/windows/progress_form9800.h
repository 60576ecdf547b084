#pragma once
// The progress window Form9800 "  数据检查进度提示：": one label that names the step about to run. Chains of
// checks show it modeless, write into Label1 before each step and close it at the end; the voucher list
// uses it as a loading note with its own caption.

#include <QWidget>

class QLabel;

namespace checks {

class Form9800 : public QWidget {
    Q_OBJECT
  public:
    explicit Form9800(QWidget* parent = nullptr);

    // Shows the window centred (first time) and puts the text into Label1, painted at once: the checks
    // that follow do not return to the event loop before they end.
    void showStep(const QString& text);

    QLabel* Label1;
};

}  // namespace checks
