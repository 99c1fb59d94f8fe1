#pragma once
// A caption fixed at design: a label whose text the program never writes.

#include <QLabel>
#include <QStaticText>

namespace brivanto {

// Paints like a QLabel with plain text at the top left, from a text laid out
// once rather than at every paint. A label standing over the wall sketch is
// painted again whenever a bar moves beneath it.
//
// An opaque caption fills its own background instead of asking Qt to: Qt then
// still paints the sketch beneath it, so that a repaint of the sketch stays
// one rectangle, which fills far faster than one with the captions cut out.
class DesignLabel : public QLabel {
public:
    DesignLabel(const QString& text, bool opaque, QWidget* parent);

    // Whether the caption hides what lies beneath it.
    bool isOpaque() const { return opaque_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool opaque_;
    QStaticText caption_;
};

} // namespace brivanto
