#pragma once
// The pieces the guide and service pages are drawn with: a top-level page placed in twips that hears the
// pointer over its own background, labels that wrap inside their given box, link labels that report clicks
// and pointer moves, and buttons.

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

namespace guides {

// A label that reports clicks and pointer moves; a move over it stops at it, so the page's background only
// hears moves over the background itself.
class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    LinkLabel(const QString& name, const QString& text, QWidget* parent);

    void setForeColor(const QColor& colour);
    QColor foreColor() const;
    void setBold(bool bold);
    bool isBold() const { return font().bold(); }

  signals:
    void clicked();
    void mouseMoved();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

class GuidePage : public QWidget {
    Q_OBJECT
  public:
    explicit GuidePage(const QString& name, QWidget* parent = nullptr);

    // What the page does as it opens; every opening runs it again.
    virtual void Form_Load() {}
    // Opens the page (again) in front of the others.
    void open();

  signals:
    // The pointer moved over the page's own background.
    void backgroundMouseMoved();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

    // The client area in twips; the page keeps that size.
    void setClientTwips(int width, int height);
    void setBackground(const QColor& colour);
    void centreOnScreen();

    QLabel* addLabel(const QString& name, const QString& text, int left, int top, int width, int height);
    LinkLabel* addLink(const QString& name, const QString& text, int left, int top, int width, int height);
    QPushButton* addButton(const QString& name, const QString& text, int left, int top, int width,
                           int height);
};

// A VB colour (&HBBGGRR) as the text colour of a label or the face of a button.
void setTextColour(QWidget& widget, std::int64_t vbColour);
void setButtonFace(QPushButton& button, std::int64_t vbColour);

}  // namespace guides
