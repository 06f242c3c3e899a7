#pragma once

#include <QImage>
#include <QRgb>

#include <unordered_set>

namespace Tvl::Testing {

// How many different colours a picture holds: a blank or unpainted window has one or two, a
// drawn one with text, frames and icons many more.
inline int distinctColours(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::unordered_set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            colours.insert(line[x] & 0xffffffu);
    }
    return int(colours.size());
}

} // namespace Tvl::Testing
