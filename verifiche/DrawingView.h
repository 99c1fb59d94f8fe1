// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The section of the element with its temperature line, or its Glaser
// diagram, drawn on the window by the functions that draw them on the sheet.

#include "physics/Evaluation.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace brivanto::verifiche {

class DrawingView : public QWidget {
public:
    enum class Kind { Section, Glaser };
    DrawingView(Kind kind, QWidget* parent = nullptr);

    // What to draw; the evaluation must outlive the next paint or call.
    void show(const physics::Evaluation* evaluation);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the drawing ends, mm, across `width` mm.
    double draw(QPainter* painter, double width) const;
    // The drawing across `width` pixels, painted with `painter` (or only
    // measured, without one), and its height in pixels.
    int drawAcross(QPainter* painter, int width) const;
    // The drawing for `width` pixels and its height, made into `into`.
    int render(int width, QImage& into) const;
    // The rows of the shown drawing that `drawn` changes.
    QRect changed(const QImage& drawn) const;

    Kind kind_;
    const physics::Evaluation* evaluation_ = nullptr;
    // The drawing shown, for the width and pixel ratio it was made at, and
    // its height: a layout asks for it again and again. Its image, once made:
    // a paint only copies it, and an edit repaints only the rows it changed.
    mutable QImage image_;
    mutable int drawnWidth_ = -1;
    mutable double drawnRatio_ = 0;
    mutable int drawnHeight_ = 0;
    // The heights last measured for other widths than the drawing's, at the
    // resolution each was measured at, the latest first.
    struct Measured {
        int width = -1;
        int dpi = 0;
        int height = 0;
    };
    mutable std::array<Measured, 4> measured_{};
};

} // namespace brivanto::verifiche
