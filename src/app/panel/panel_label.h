#pragma once
// A label of the main panel with the display properties the panel's design works with: back colour and
// back style (opaque or transparent), text colour and bold type, all kept as VB colour values so that the
// panel can test them as it sets them. Clicks and mouse moves come out as signals; a mouse move over a
// label stops at the label, so the panel's background only hears moves over the background itself.

#include <QLabel>
#include <cstdint>

namespace lanhe {

class PanelLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PanelLabel(const QString& name, QWidget* parent);

    std::int64_t backColor() const { return backColor_; }
    void setBackColor(std::int64_t vbColour);
    // Opaque shows the back colour; transparent lets the panel show through.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque);

    std::int64_t foreColor() const { return foreColor_; }
    void setForeColor(std::int64_t vbColour);

    bool isBold() const { return font().bold(); }
    void setBold(bool bold);

  signals:
    void clicked();
    void mouseMoved();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void applyColours();

    std::int64_t backColor_;
    std::int64_t foreColor_;
    bool opaque_ = false;
};

// A straight line of the panel's design (horizontal or vertical), from one point to another in twips.
class PanelLine : public QWidget {
    Q_OBJECT
  public:
    PanelLine(const QString& name, QWidget* parent);

    void setLine(int x1, int y1, int x2, int y2);
    void setColor(std::int64_t vbColour);
    std::int64_t color() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::int64_t colour_ = 0;
};

}  // namespace lanhe
