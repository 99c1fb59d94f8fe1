// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line label that never shows a cut text as if it were whole.

#include <QLabel>

namespace brivanto {

// Shows its whole text when it fits; otherwise the end of it after "…", so
// that a number cut at its left cannot be read as another number. The text
// itself stays whole: text(), the accessible name and, while cut, the
// tooltip all give it.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // What the label shows of its text at its present size.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where QLabel lays out its text: inside the frame, the margin and the
    // indent on the side the text is aligned to.
    QRect textRect() const;
};

} // namespace brivanto
