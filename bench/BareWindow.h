#pragma once
// The floor the main window is measured against: a plain Qt Widgets main window
// of the same size, with a two-item menu bar and one label where the result
// label stands, and nothing else.

#include <QMainWindow>

class QLabel;

namespace brivanto::bench {

class BareWindow : public QMainWindow {
public:
    BareWindow();
    QLabel* label() const { return label_; }

private:
    QLabel* label_ = nullptr;
};

} // namespace brivanto::bench
