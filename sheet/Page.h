// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on an A4 page of the sheet in millimetres from its top-left corner:
// the fonts, made once for the device, and the few shapes the pages use.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace brivanto::sheet {

// A font of the sheet with its measures on the sheet's device, made once.
struct PageFont {
    PageFont(const QStringList& families, QFont::StyleHint hint, double points, bool bold,
             QPaintDevice* device);
    QFont font;
    QFontMetricsF metrics;
};

// Every font the pages use.
struct PageFonts {
    explicit PageFonts(QPaintDevice* device);
    PageFont title, heading, failure, headline;
    PageFont serif12, serif11, serif11Bold, serif10;
    PageFont sans10, sans10Bold, sans9, sans9Bold, sans8, sans8Bold, sans7;
};

inline constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr int kRightMiddle = Qt::AlignRight | Qt::AlignVCenter;
inline constexpr int kCentre = Qt::AlignCenter;

// The page's frame, in millimetres.
inline constexpr double kLeft = 20;
inline constexpr double kRight = 190;
inline constexpr double kWidth = kRight - kLeft;
inline constexpr double kFooter = 282;

inline const QColor kInk = Qt::black;
inline const QColor kGrey(90, 90, 90);
inline const QColor kRule(150, 150, 150);

class Page {
public:
    Page(QPainter& painter, const PageFonts& pageFonts);

    const PageFonts& fonts;

    QPainter& painter() { return painter_; }
    double unit() const { return unit_; }
    QPointF point(double x, double y) const { return {x * unit_, y * unit_}; }
    QRectF rect(double x, double y, double width, double height) const {
        return {x * unit_, y * unit_, width * unit_, height * unit_};
    }

    // One line of text in its box, elided when it does not fit; a number in E
    // notation keeps its exponent.
    void text(double x, double y, double width, double height, int flags, const QString& text,
              const PageFont& font, const QColor& colour = kInk);

    // Text wrapped at blanks within its box.
    void paragraph(double x, double y, double width, double height, const QString& text,
                   const PageFont& font, const QColor& colour = kInk);

    void line(double x1, double y1, double x2, double y2, double width = 0.2,
              const QColor& colour = kRule, Qt::PenStyle style = Qt::SolidLine);

    // A filled box with its outline centred on its edges.
    void box(double x, double y, double width, double height, const QColor& fill,
             double outline = 0.3);

    // How wide `text` is in `font`, mm.
    double advance(const QString& text, const PageFont& font) const;

private:
    // The painter resolves a font it is given anew each time: only a change is
    // given to it.
    void use(const PageFont& font, const QColor& colour);

    QPainter& painter_;
    double unit_;
    const PageFont* font_ = nullptr;
};

// `text` as it fits in `room` device units: whole, else elided at its end, or
// for a number in E notation ("1,234E-05") elided before its exponent.
QString fitted(const QString& text, const QFontMetricsF& metrics, double room);

} // namespace brivanto::sheet
