#pragma once

#include "math/CRSDef.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace Tvl {
namespace Util {
class IProgress;
}

namespace GDALWrapper {

// The folder GDAL keeps downloaded web-map tiles in: private, in the user's cache folder;
// empty (no cache) when it cannot be made.
QString wmsCacheFolder();

// Makes one georeferenced image of a world rectangle from a web map service. Built for one
// request and discarded after it; every run has its own creator, so requests may run in pool
// threads side by side.
class WMSImageCreator
{
public:
    enum eStatus : qint32
    {
        eNoError = 0,
        eServiceNotOpened = 1,
        eNoGeoreference = 2,
        eReadFailed = 3,
        eImageNotWritten = 4,
        eWorldFileNotWritten = 5,
        eEmptyRectangle = 6,
        eNotTransformable = 7,
        eNoDetailLevel = 8
    };

    // When no image can be made, the image is a transparent one carrying the failure text.
    struct sResult
    {
        qint32 status = eNoError;
        QImage image;
        // World units per image pixel, both positive.
        double pixelSizeX = 0.0;
        double pixelSizeY = 0.0;
        // The image's top-left corner in the creator's reference system; z is 0.
        Math::Point3D topLeft;
    };

    // The width is the pixel budget of the image; an empty folder takes wmsCacheFolder.
    WMSImageCreator(
        const QSize &imageSize, const Math::CRSDef &crs, const QString &cacheFolder = QString());

    // Never null. The sink is asked only when reportProgress is set.
    std::shared_ptr<sResult> createImage(const Math::Rect2D &area, Util::IProgress *progress);
    // The image file and a world file (suffix tfw) beside it.
    qint32 createImageFile(
        const QString &path, const Math::Rect2D &area, Util::IProgress *progress);

    static QString errorText(qint32 status);
    // 1 to 19, or -1 when the area's centre has no geographic position.
    int zoomLevelFor(const Math::Rect2D &area) const;
    // Empty when the service list holds no service of that id.
    QString serviceDescription(int level) const;
    // Never wider than the width, keeping the window's aspect ratio; a narrower window is read
    // one to one (factor 1).
    static QSize readSizeFor(const QSize &window, int width, double &factor);

    // The lines repeated over a transparent image (1000 x 1000 pixels unless the result has
    // one) georeferenced on the area; lines that are all empty draw "    No Data    ".
    static void drawNoDataImage(sResult &result, QStringList lines, const Math::Rect2D &area);

    QString cacheFolder() const { return m_cacheFolder; }

    // 0 to 255; values outside are held to that range.
    qint32 alpha = 255;
    bool reportProgress = true;
    qint32 serviceId = 1;

private:
    struct RasterWindow;

    bool computeRasterWindow(const Math::Rect2D &area, const QString &datasetWkt,
        RasterWindow &window, sResult &result) const;
    void setFailure(
        sResult &result, qint32 status, const QString &message, const Math::Rect2D &area) const;
    static void rotateInPlace(QImage &image, double rotation);

    std::array<double, 6> m_geoTransform {};
    QSize m_imageSize;
    Math::CRSDef m_crs;
    QString m_cacheFolder;
};

} // namespace GDALWrapper
} // namespace Tvl
