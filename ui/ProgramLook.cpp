#include "ui/ProgramLook.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace brivanto {
namespace {

// The Windows style with its sunken two-pixel panels drawn as solid strips:
// the same pixels as its polylines for a fraction of the cost, which matters
// on every keystroke, since the typed box and the result label are both such
// panels. Anything else is the Windows style's own.
class ProgramStyle : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle* windows) : QProxyStyle(windows) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const bool sunkenPanel = element == PE_Frame &&
                                 qstyleoption_cast<const QStyleOptionFrame*>(option) &&
                                 (option->state & State_Sunken) && !(option->state & State_Raised);
        if (sunkenPanel && option->rect.width() > 4 && option->rect.height() > 4 &&
            painter->device() && painter->device()->devicePixelRatio() == 1.0) {
            drawSunkenPanel(painter, option->rect, option->palette);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // Two shades a side, outer then inner, as the Windows style lays them:
    // the top and left lines stop a pixel short of the far corners, and the
    // inner lower right takes the window's colour.
    static void drawSunkenPanel(QPainter* painter, const QRect& r, const QPalette& colours) {
        const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
        const QColor dark = colours.dark().color();
        painter->fillRect(QRect(x, y, 1, h - 1), dark);
        painter->fillRect(QRect(x, y, w - 1, 1), dark);
        const QColor light = colours.light().color();
        painter->fillRect(QRect(x, y + h - 1, w, 1), light);
        painter->fillRect(QRect(x + w - 1, y, 1, h), light);
        const QColor shadow = colours.shadow().color();
        painter->fillRect(QRect(x + 1, y + 1, 1, h - 3), shadow);
        painter->fillRect(QRect(x + 1, y + 1, w - 3, 1), shadow);
        const QColor window = colours.window().color();
        painter->fillRect(QRect(x + 1, y + h - 2, w - 2, 1), window);
        painter->fillRect(QRect(x + w - 2, y + 1, 1, h - 2), window);
    }
};

} // namespace

bool useProgramLook() {
    QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"));
    if (!windows)
        return false;
    QApplication::setStyle(new ProgramStyle(windows));
    return true;
}

} // namespace brivanto
