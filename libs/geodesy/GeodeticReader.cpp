/*
 * Reads a raster's projection text and affine coefficients through GDAL once, during construction,
 * and answers later questions from the stored copies. Both constructors end in readGeoreference,
 * which keeps the raw coefficients for pixelToWorld and the decomposed sizes and rotation for the
 * footprints. No dataset is kept, so the object can outlive the one it was filled from.
 */
#include "geodesy/GeodeticReader.h"

#include "geodesy/GdalDatasetPtr.h"
#include "geodesy/GdalErrorScope.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/GeodesyLog.h"
#include "geodesy/OgrConversions.h"
#include "util/WorldFile.h"

#include <cpl_string.h>
#include <gdal_priv.h>

namespace Tvl {
namespace GDALWrapper {

GeodeticReader::GeodeticReader(const QString &path)
    : m_path(path)
{
    Tvl::GDALWrapper::registerGdalDrivers();
    const GdalDatasetPtr dataset = openGdalReadOnly(path);
    if (!dataset) {
        qCDebug(lcGeodesy, "GeodeticReader - Open failed.\n");
        return;
    }
    m_ok = readGeoreference(dataset.get());
}

GeodeticReader::GeodeticReader(GDALDataset *dataset)
{
    if (dataset == nullptr)
        return;
    // GetFileList hands over a list that the caller must free, hence CSLDestroy below, which also
    // accepts null.
    char **files = dataset->GetFileList();
    if (files != nullptr && files[0] != nullptr)
        m_path = QString::fromUtf8(files[0]);
    CSLDestroy(files);
    m_ok = readGeoreference(dataset);
}

bool GeodeticReader::readGeoreference(GDALDataset *dataset)
{
    if (dataset == nullptr)
        return false;
    // Stored before the transform is read, so a raster with a projection but no transform has
    // hasProjection true and isOk false.
    const char *projection = dataset->GetProjectionRef();
    if (projection != nullptr && projection[0] != '\0')
        m_projection = QString::fromUtf8(projection);

    m_geoTransform.fill(0.0);
    GdalErrorScope quiet;
    if (dataset->GetGeoTransform(m_geoTransform.data()) != CE_None)
        return false;

    // Coefficients 1 and 4 are the x and y step of one column, 2 and 5 those of one row.
    Util::decomposeTransform(m_geoTransform[1], m_geoTransform[4], m_geoTransform[2],
        m_geoTransform[5], m_pixelSizeX, m_pixelSizeY, m_rotation);
    m_originX = m_geoTransform[0];
    m_originY = m_geoTransform[3];
    return true;
}

bool GeodeticReader::hasGeoreference() const
{
    return m_originX != 0.0 || m_originY != 0.0 || m_pixelSizeX != 0.0 || m_pixelSizeY != 0.0;
}

bool GeodeticReader::georeference(double &originX, double &originY, double &pixelSizeX,
    double &pixelSizeY, double &rotation) const
{
    originX = m_originX;
    originY = m_originY;
    pixelSizeX = m_pixelSizeX;
    pixelSizeY = m_pixelSizeY;
    rotation = m_rotation;
    return hasGeoreference();
}

Math::Point3D GeodeticReader::pixelToWorld(double col, double row) const
{
    const std::array<double, 6> &c = m_geoTransform;
    // With coefficients 500000, 2, 0, 4100000, 0, -2, column 10 and row 5 give x 500020 and y
    // 4099990.
    return Math::Point3D(c[0] + col * c[1] + row * c[2], c[3] + col * c[4] + row * c[5], 0.0);
}

Math::OrientedBox2D GeodeticReader::footprint(int width, int height) const
{
    return blockFootprint(0.0, 0.0, width, height);
}

Math::OrientedBox2D GeodeticReader::blockFootprint(
    double col, double row, int width, int height) const
{
    // The box is given the block's middle: column 100 with width 50 gives column 125. The pixel
    // sizes keep their signs, so a north-up raster passes a negative height.
    return Math::OrientedBox2D(pixelToWorld(col + width * 0.5, row + height * 0.5),
        width * m_pixelSizeX, height * m_pixelSizeY, m_rotation);
}

int GeodeticReader::epsgCode() const
{
    return epsgCodeFromWkt(m_projection);
}

} // namespace GDALWrapper
} // namespace Tvl
