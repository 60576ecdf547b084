#pragma once
// "导入说明：": what the import does, what it needs and where it stops; labels only.

#include <QWidget>

namespace migration {

class Form9033 : public QWidget {
    Q_OBJECT
  public:
    explicit Form9033(QWidget* parent = nullptr);
};

}  // namespace migration
