#pragma once

#include "math/OrientedBox2D.h"
#include "math/Point3D.h"

#include <QString>

#include <array>

class GDALDataset;

namespace Tvl {
namespace GDALWrapper {

// The georeference of a raster: its projection text and affine transform, decomposed into
// origin, pixel sizes and rotation. Filled once at construction; every number stays 0 and
// the texts empty until a read succeeds.
class GeodeticReader
{
public:
    // Opens the file read-only and closes it again.
    explicit GeodeticReader(const QString &path);
    // The dataset stays the caller's; null reads nothing.
    explicit GeodeticReader(GDALDataset *dataset);

    bool isOk() const { return m_ok; }
    QString path() const { return m_path; }
    QString projection() const { return m_projection; }
    bool hasProjection() const { return !m_projection.isEmpty(); }
    // Any of origin and pixel sizes is non-zero.
    bool hasGeoreference() const;
    // The pixel sizes as decomposed (the y size negative for a north-up raster), the
    // rotation in degrees; returns hasGeoreference.
    bool georeference(double &originX, double &originY, double &pixelSizeX, double &pixelSizeY,
        double &rotation) const;
    // GDAL's coefficients: x = c0 + col c1 + row c2, y = c3 + col c4 + row c5.
    const std::array<double, 6> &geoTransform() const { return m_geoTransform; }

    // Pixel positions count from the top-left corner of the top-left pixel; z is 0.
    Math::Point3D pixelToWorld(double col, double row) const;
    // The ground of the raster's first width x height pixels, oriented along its rotation.
    Math::OrientedBox2D footprint(int width, int height) const;
    // The ground of a block of pixels anywhere in the raster.
    Math::OrientedBox2D blockFootprint(double col, double row, int width, int height) const;
    // The EPSG code named last in the projection text; 0 when none.
    int epsgCode() const;

private:
    bool readGeoreference(GDALDataset *dataset);

    QString m_path;
    bool m_ok = false;
    QString m_projection;
    std::array<double, 6> m_geoTransform {};
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_pixelSizeX = 0.0;
    double m_pixelSizeY = 0.0;
    double m_rotation = 0.0;
};

} // namespace GDALWrapper
} // namespace Tvl
