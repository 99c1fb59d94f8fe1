// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows .ico files: each image an uncompressed bitmap with its AND mask,
// either 8 bits per pixel with a 256-colour palette or 32 bits with alpha.

#include <QByteArray>
#include <QImage>

#include <vector>

namespace brivanto::icons {

struct IcoImage {
    QImage picture;   // any format; converted as the depth asks
    int bitsPerPixel; // 8 or 32
};

// The whole file, images in the order given.
QByteArray icoFile(const std::vector<IcoImage>& images);

} // namespace brivanto::icons
