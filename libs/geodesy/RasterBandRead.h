#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class GDALRasterBand;

namespace Tvl {
namespace GDALWrapper {

// The colour channels of a 32-bit ARGB image as bytes of its pixels.
enum class ImageChannel
{
    Blue,
    Green,
    Red,
    Alpha
};

// Called with the completed fraction; false stops the read.
using BandReadProgress = std::function<bool(double fraction)>;

// Reads a window of the band as bytes straight into one channel of a 32-bit image, scaled
// (nearest neighbour) to the image size. False with GDAL's message on failure.
bool readBandIntoImage(GDALRasterBand *band, const QRect &window, QImage &image,
    ImageChannel channel, QString &error, const BandReadProgress &progress = BandReadProgress());

// Red, green, blue and alpha bands by their colour interpretation; false for any other.
bool colourChannelOf(GDALRasterBand *band, ImageChannel &channel);

} // namespace GDALWrapper
} // namespace Tvl
