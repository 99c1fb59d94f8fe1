#include "DesignLabel.h"

#include <QPainter>
#include <QStyle>

namespace brivanto {

DesignLabel::DesignLabel(const QString& text, bool opaque, QWidget* parent)
    : QLabel(text, parent), opaque_(opaque) {
    setTextFormat(Qt::PlainText);
    caption_.setTextFormat(Qt::PlainText);
}

void DesignLabel::paintEvent(QPaintEvent* event) {
    // Anything beyond a plain caption at the top left is QLabel's to paint.
    const bool plain = alignment() == (Qt::AlignLeft | Qt::AlignTop) && frameShape() == NoFrame &&
                       margin() == 0 && indent() <= 0 && !wordWrap();
    if (!plain) {
        if (opaque_) {
            QPainter painter(this);
            painter.fillRect(rect(), palette().brush(backgroundRole()));
        }
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPalette& colours = palette();
    if (opaque_)
        painter.fillRect(rect(), colours.brush(backgroundRole()));
    if (text().isEmpty())
        return;
    if (caption_.text() != text())
        caption_.setText(text());
    // As the style draws an item's text: disabled text may be etched.
    if (!isEnabled() && style()->styleHint(QStyle::SH_EtchDisabledText, nullptr, this)) {
        painter.setPen(colours.color(QPalette::Light));
        painter.drawStaticText(QPointF(1, 1), caption_);
    }
    painter.setPen(colours.color(foregroundRole()));
    painter.drawStaticText(QPointF(0, 0), caption_);
}

} // namespace brivanto
