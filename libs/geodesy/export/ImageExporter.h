#pragma once

#include "math/CRSDef.h"
#include "math/OrientedBox2D.h"

#include <QMap>
#include <QString>

class QImage;

namespace Tvl {
namespace Util {
class IProgress;
}

namespace GDALWrapper {

// Writes a rendered image as a georeferenced raster through a GDAL driver (GeoTIFF unless
// told otherwise), with a world file and a KML ground overlay beside it. The image width
// spans the area's width, its height the area's length, and its up direction is the area's
// heading.
class ImageExporter
{
public:
    // The image (32-bit ARGB, not owned) must outlive the exporter.
    ImageExporter(const QImage *image, const Math::OrientedBox2D &area, const Math::CRSDef &crs);
    virtual ~ImageExporter();

    ImageExporter(const ImageExporter &) = delete;
    ImageExporter &operator=(const ImageExporter &) = delete;

    // True when every row was written without a GDAL error and nobody cancelled. A cancel
    // keeps the rows written so far and writes no side files. A failed write leaves the file
    // at path as it was, and errorText() tells why.
    bool exportTo(const QString &path, Util::IProgress *progress);
    QString errorText() const { return m_errorText; }

    // False with the reason in error when the file could not be written (the old one stays).
    bool writeWorldFile(const QString &path, QString *error = nullptr) const;
    // Writes nothing when the image is itself a ".kml" file or the CRS has no kind; error is
    // set only when the file could not be written.
    bool writeKml(const QString &path, QString *error = nullptr) const;

    // Empty: chosen from the path's extension.
    QString driverName;
    QMap<QString, QString> creationOptions;
    bool writeWorldFileEnabled = true;
    bool writeKmlEnabled = true;

    // The driver the last export resolved.
    QString usedDriverName() const { return m_usedDriverName; }
    // The creation options the last export handed to GDAL, as NAME=VALUE.
    QStringList usedCreationOptions() const { return m_usedOptions; }

private:
    const QImage *m_image;
    Math::OrientedBox2D m_area;
    Math::CRSDef m_crs;
    QString m_usedDriverName;
    QStringList m_usedOptions;
    QString m_errorText;
};

} // namespace GDALWrapper
} // namespace Tvl
