#include "geodesy/Tile.h"

namespace Tvl {
namespace Util {

Tile::Tile(int column, int row, int levelIndex, const Math::Rect2D &ground)
    : x(column)
    , y(row)
    , level(levelIndex)
{
    viewPort.setArea(ground);
}

void Tile::createImage(int width, int height, QImage::Format format)
{
    image = QImage(width, height, format);
    image.fill(0);
    viewPort.setScreenSize(image.size(), false);
}

bool Tile::allocateImage(int width, int height, QImage::Format format)
{
    image = QImage(width, height, format);
    if (!image.isNull())
        image.fill(0);
    viewPort.setScreenSize(image.size(), false);
    return !image.isNull();
}

} // namespace Util
} // namespace Tvl
