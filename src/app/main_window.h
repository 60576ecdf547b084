#pragma once
// The program's first window until the main panel takes its place.

#include <QMainWindow>

namespace lanhe {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace lanhe
