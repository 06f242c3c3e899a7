#pragma once

#include "math/Rect2D.h"
#include "util/ViewPortInfo.h"

#include <QImage>

#include <memory>

namespace Tvl {
namespace Util {

// One image laid on the ground: the view port's world area is where the image goes, its
// screen size the image size once the image is made.
class Tile
{
public:
    Tile(int x, int y, int level, const Math::Rect2D &ground);

    // A zero-filled image; the view port's screen size becomes the image size.
    void createImage(int width, int height, QImage::Format format = QImage::Format_ARGB32);
    // As createImage, for sizes that may not fit in memory: false when no image was made.
    bool allocateImage(int width, int height, QImage::Format format);

    ViewPortInfo viewPort;
    QImage image;
    int x = 0;
    int y = 0;
    int level = 0;
    double opacity = 1.0;
    double value = 0.0;
    int drawOrder = 0;
};

using Tile_Ptr = std::shared_ptr<Tile>;

} // namespace Util
} // namespace Tvl
