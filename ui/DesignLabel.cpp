#include "ui/DesignLabel.h"

#include <QPainter>
#include <QStyle>

namespace brivanto {

DesignLabel::DesignLabel(const QString& text, bool opaque, QWidget* parent)
    : QLabel(text, parent), opaque_(opaque) {
    setTextFormat(Qt::PlainText);
}

void DesignLabel::paintEvent(QPaintEvent* event) {
    // Anything beyond a plain caption in its whole rectangle is QLabel's to paint.
    const bool plain = frameShape() == NoFrame && margin() == 0 && indent() <= 0 && !wordWrap();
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
    // As the style draws an item's text: disabled text may be etched.
    const QColor ink = colours.color(foregroundRole());
    const QColor etch =
        !isEnabled() && style()->styleHint(QStyle::SH_EtchDisabledText, nullptr, this)
            ? colours.color(QPalette::Light)
            : QColor();
    const Picture wanted{text(), font(), size(), ink, etch};
    if (picture_.isNull() || wanted != shown_) {
        // Laid out and drawn as the style draws an item's text, once.
        shown_ = wanted;
        picture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        QPainter onPicture(&picture_);
        onPicture.setFont(font());
        if (etch.isValid()) {
            onPicture.setPen(etch);
            onPicture.drawText(rect().adjusted(1, 1, 1, 1), int(alignment()), text());
        }
        onPicture.setPen(ink);
        onPicture.drawText(rect(), int(alignment()), text());
    }
    painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace brivanto
