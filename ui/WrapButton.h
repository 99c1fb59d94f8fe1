#pragma once

#include <QPushButton>

namespace brivanto {

// A push button whose caption wraps onto several lines within its width.
class WrapButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace brivanto
