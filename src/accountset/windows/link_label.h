#pragma once
// A label that reacts to a click, as the account-set windows' links and notes do.

#include <QLabel>

namespace accountset {

class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace accountset
