#pragma once
// A caption fixed at design: a label whose text the program never writes.

#include <QFont>
#include <QImage>
#include <QLabel>

namespace brivanto {

// Paints like a QLabel with plain text, from its glyphs drawn once into an
// image rather than laid out and blended at every paint: a label standing over
// the wall sketch is painted again whenever a bar moves beneath it. Blended
// through the image, a coloured glyph's edge may round one level off.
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
    struct Picture {
        QString text;
        QFont font;
        QSize size;
        QColor ink, etch;
        bool operator==(const Picture&) const = default;
    };

    bool opaque_;
    Picture shown_;
    QImage picture_; // the glyphs alone, on a transparent ground
};

} // namespace brivanto
