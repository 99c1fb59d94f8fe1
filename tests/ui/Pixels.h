// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures compared pixel by pixel, as the window tests compare them.

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace brivanto::testing {

// Where `painted` first differs from `expected` by more than `levels` in any
// colour channel; empty when it nowhere does.
inline QString firstDifference(const QImage& painted, const QImage& expected, int levels = 0) {
    if (painted.size() != expected.size())
        return QStringLiteral("sizes differ");
    const QImage a = painted.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int off = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q))});
            if (off > levels)
                return QStringLiteral("differs at %1,%2").arg(x).arg(y);
        }
    return {};
}

} // namespace brivanto::testing
