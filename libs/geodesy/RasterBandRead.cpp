#include "geodesy/RasterBandRead.h"

#include "geodesy/GdalErrorScope.h"

#include <gdal_priv.h>

namespace Tvl {
namespace GDALWrapper {

namespace {

int byteOffset(ImageChannel channel)
{
    // QImage keeps ARGB32 pixels as native 32-bit words.
    const int littleEndian = static_cast<int>(channel);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return littleEndian;
#else
    return 3 - littleEndian;
#endif
}

int CPL_STDCALL relayProgress(double fraction, const char *, void *data)
{
    const auto *progress = static_cast<const BandReadProgress *>(data);
    return (*progress)(fraction) ? TRUE : FALSE;
}

} // namespace

bool readBandIntoImage(GDALRasterBand *band, const QRect &window, QImage &image,
    ImageChannel channel, QString &error, const BandReadProgress &progress)
{
    if (band == nullptr || image.isNull() || image.depth() != 32) {
        error = QStringLiteral("No band or image to read into.");
        return false;
    }
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.eResampleAlg = GRIORA_NearestNeighbour;
    if (progress) {
        extra.pfnProgress = relayProgress;
        extra.pProgressData = const_cast<BandReadProgress *>(&progress);
    }
    GdalErrorScope errors;
    const CPLErr result = band->RasterIO(GF_Read, window.x(), window.y(), window.width(),
        window.height(), image.bits() + byteOffset(channel), image.width(), image.height(),
        GDT_Byte, 4, image.bytesPerLine(), &extra);
    if (result == CE_None)
        return true;
    error = errors.lastError();
    return false;
}

bool colourChannelOf(GDALRasterBand *band, ImageChannel &channel)
{
    switch (band->GetColorInterpretation()) {
    case GCI_RedBand:
        channel = ImageChannel::Red;
        return true;
    case GCI_GreenBand:
        channel = ImageChannel::Green;
        return true;
    case GCI_BlueBand:
        channel = ImageChannel::Blue;
        return true;
    case GCI_AlphaBand:
        channel = ImageChannel::Alpha;
        return true;
    default:
        return false;
    }
}

} // namespace GDALWrapper
} // namespace Tvl
