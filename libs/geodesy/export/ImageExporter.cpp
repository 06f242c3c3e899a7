#include "geodesy/export/ImageExporter.h"

#include "geodesy/CrsText.h"
#include "geodesy/GdalDrivers.h"
#include "geodesy/GdalErrorScope.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/GeodesyLog.h"
#include "geodesy/export/StagedOutput.h"
#include "math/ScalarMath.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "util/KmlGroundOverlay.h"
#include "util/ViewPortInfo.h"
#include "util/WorldFile.h"

#include <cpl_string.h>
#include <gdal_priv.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QImage>
#include <QThread>
#include <QtConcurrent>

#include <cmath>

namespace Tvl {
namespace GDALWrapper {

namespace {

// The byte of a 32-bit ARGB pixel in memory that a band of this interpretation takes; bands
// without a colour meaning take red, green, blue and alpha in band order.
int pixelByteFor(GDALColorInterp interpretation, int band)
{
    switch (interpretation) {
    case GCI_RedBand:
        return 2;
    case GCI_GreenBand:
        return 1;
    case GCI_BlueBand:
        return 0;
    case GCI_AlphaBand:
        return 3;
    default:
        return band == 1 ? 2 : band == 2 ? 1 : band == 3 ? 0 : 3;
    }
}

QString resolutionText(int dotsPerMeter)
{
    return QString::number(std::lround(dotsPerMeter * 0.0254));
}

// GDALClose flushes the file, which may take long; the caller's events keep running. Gives
// the failure the close reported, empty when none.
QString closeInBackground(GDALDataset *dataset)
{
    QFuture<QString> closing = QtConcurrent::run([dataset] {
        GdalErrorScope errors;
        GDALClose(dataset);
        return errors.lastError();
    });
    while (!closing.isFinished()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return closing.result();
}

} // namespace

ImageExporter::ImageExporter(
    const QImage *image, const Math::OrientedBox2D &area, const Math::CRSDef &crs)
    : m_image(image)
    , m_area(area)
    , m_crs(crs)
{
    Tvl::GDALWrapper::registerGdalDrivers();
}

ImageExporter::~ImageExporter() = default;

bool ImageExporter::exportTo(const QString &path, Util::IProgress *progress)
{
    m_errorText.clear();
    if (m_image == nullptr || m_image->isNull() || m_image->depth() != 32)
        return false;

    m_usedDriverName = driverName.isEmpty() ? driverForFile(path) : driverName;
    GDALDriver *driver
        = GetGDALDriverManager()->GetDriverByName(m_usedDriverName.toUtf8().constData());
    if (driver == nullptr) {
        m_errorText = QStringLiteral("Unknown Driver Name:") + m_usedDriverName;
        qCDebug(lcGeodesy) << "Unknown Driver Name";
        return false;
    }
    QMap<QString, QString> options = creationOptions;
    if (m_usedDriverName == QLatin1String("GTiff"))
        options.insert(QStringLiteral("BIGTIFF"), QStringLiteral("IF_SAFER"));
    CPLStringList gdalOptions;
    m_usedOptions.clear();
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        gdalOptions.SetNameValue(it.key().toUtf8().constData(), it.value().toUtf8().constData());
        m_usedOptions << it.key() + QLatin1Char('=') + it.value();
    }

    GdalErrorScope errors;
    const int width = m_image->width();
    const int height = m_image->height();
    // Written where an earlier export stays untouched until this one is complete.
    StagedOutput staging(path);
    if (!staging.isValid()) {
        m_errorText = staging.errorString();
        return false;
    }
    const QByteArray target = staging.path().toUtf8();
    // Drivers that only copy (PNG, JPEG) get the pixels in memory first.
    const bool copyAtEnd = driver->GetMetadataItem(GDAL_DCAP_CREATE) == nullptr
        && driver->GetMetadataItem(GDAL_DCAP_CREATECOPY) != nullptr;
    GDALDriver *writer = copyAtEnd ? GetGDALDriverManager()->GetDriverByName("MEM") : driver;
    GDALDataset *dataset = writer == nullptr
        ? nullptr
        : writer->Create(copyAtEnd ? "" : target.constData(), width, height, 4, GDT_Byte,
            copyAtEnd ? nullptr : gdalOptions.List());
    if (dataset == nullptr) {
        m_errorText = errors.lastError();
        qCDebug(lcGeodesy) << "Cannot create" << path << errors.lastError();
        return false;
    }

    dataset->SetMetadataItem(
        "TIFFTAG_XRESOLUTION", resolutionText(m_image->dotsPerMeterX()).toLatin1().constData());
    dataset->SetMetadataItem(
        "TIFFTAG_YRESOLUTION", resolutionText(m_image->dotsPerMeterY()).toLatin1().constData());

    const Math::Point3D origin = m_area.topLeft();
    const double pw = m_area.width() / width;
    const double ph = m_area.length() / height;
    const double h = m_area.heading() * Math::DegToRad;
    double transform[6] = { origin.x, std::cos(h) * pw, -std::sin(h) * ph, origin.y,
        -std::sin(h) * pw, -std::cos(h) * ph };
    dataset->SetGeoTransform(transform);
    if (m_crs.kind != Math::CRSDef::KindNone)
        dataset->SetProjection(crsName(m_crs).toLatin1().constData());

    int pixelByte[5] = { 0, 2, 1, 0, 3 };
    for (int band = 1; band <= 4; ++band)
        pixelByte[band]
            = pixelByteFor(dataset->GetRasterBand(band)->GetColorInterpretation(), band);

    int errorSum = 0;
    bool cancelled = false;
    for (int row = 0; row < height; ++row) {
        uchar *line = const_cast<uchar *>(m_image->constScanLine(row));
        for (int band = 1; band <= 4; ++band) {
            errorSum += dataset->GetRasterBand(band)->RasterIO(GF_Write, 0, row, width, 1,
                line + pixelByte[band], width, 1, GDT_Byte, 4, 4 * width, nullptr);
        }
        if (progress != nullptr && progress->setProgress(int(qint64(row) * 100 / height))) {
            cancelled = true;
            break;
        }
        // What the disk refused cannot be moved in; the rest would only fill memory.
        if (staging.writeRefused())
            break;
    }

    if (copyAtEnd) {
        GDALDataset *copy = driver->CreateCopy(
            target.constData(), dataset, FALSE, gdalOptions.List(), nullptr, nullptr);
        GDALClose(dataset);
        if (copy == nullptr) {
            m_errorText = errors.lastError();
            qCDebug(lcGeodesy) << "Cannot write" << path << errors.lastError();
            return false;
        }
        dataset = copy;
    }
    const QString closeError = closeInBackground(dataset);
    // A cancel keeps the rows written so far; a failed write keeps the earlier file. A write the
    // disk refused is told by moveIn() with the disk's reason.
    if (!staging.writeRefused() && (errorSum != 0 || !closeError.isEmpty())) {
        m_errorText = !closeError.isEmpty() ? closeError : errors.lastError();
        if (m_errorText.isEmpty())
            m_errorText = QStringLiteral("The image could not be written");
        return false;
    }
    // The side files are written beside the staged image and moved in with it, so that the
    // folder holds the earlier export's set or this one's whole. A cancel keeps the rows written
    // so far, without side files; an image the disk refused is told by moveIn() with its reason.
    const QString stagedImage = staging.folderPath();
    const bool sideFiles = !cancelled && !staging.writeRefused();
    QString reason;
    if (sideFiles && writeWorldFileEnabled && !writeWorldFile(stagedImage, &reason)) {
        m_errorText = QStringLiteral("The world file %1 could not be written: %2")
                          .arg(Util::withExtension(path, QStringLiteral("tfw"), false), reason);
        return false;
    }
    // No overlay where the area has no place on the globe; only a refused write is told.
    if (sideFiles && writeKmlEnabled && m_crs.kind != Math::CRSDef::KindNone && !writeKml(stagedImage, &reason)
        && !reason.isEmpty()) {
        m_errorText = QStringLiteral("The KML file %1 could not be written: %2")
                          .arg(Util::withExtension(path, QStringLiteral("kml"), false), reason);
        return false;
    }
    return staging.moveIn(&m_errorText) && !cancelled;
}

bool ImageExporter::writeWorldFile(const QString &path, QString *error) const
{
    const int width = m_image->width();
    const int height = m_image->height();
    const Util::ViewPortInfo viewPort(m_area, QSize(width, height));
    const QPointF centre = viewPort.screenToWorld().map(QPointF(0.5, 0.5));
    const bool badImage = width < 0 || height < 0;
    const double pixelX
        = badImage || width == 0 || m_area.width() == 0.0 ? 0.0 : m_area.width() / width;
    const double pixelY
        = badImage || height == 0 || m_area.length() == 0.0 ? 0.0 : m_area.length() / height;
    return Util::writeWorldFile(Util::withExtension(path, QStringLiteral("tfw"), false), centre.x(),
        centre.y(), pixelX, pixelY, viewPort.rotation(), error);
}

bool ImageExporter::writeKml(const QString &path, QString *error) const
{
    const QString kmlPath = Util::withExtension(path, QStringLiteral("kml"), false);
    if (kmlPath == path || m_crs.kind == Math::CRSDef::KindNone)
        return false;
    GeoTransform toCrs(Math::CRSDef::wgs84(), m_crs, 1);

    const Math::Point3D c = m_area.center();
    const double halfWidth = m_area.width() / 2.0;
    const double halfLength = m_area.length() / 2.0;
    Math::Point3D north(c.x, c.y + halfLength);
    Math::Point3D south(c.x, c.y - halfLength);
    Math::Point3D east(c.x + halfWidth, c.y);
    Math::Point3D west(c.x - halfWidth, c.y);

    const double convergence = toCrs.gridConvergence(&east, true);
    for (Math::Point3D *point : { &north, &south, &east, &west }) {
        if (!toCrs.inverseTransform(*point))
            return false;
    }
    const double rotation = -Math::normalizeAngle360(m_area.heading() + convergence);
    return Util::writeKmlGroundOverlay(kmlPath, path, north.y, east.x, south.y, west.x, rotation, error);
}

} // namespace GDALWrapper
} // namespace Tvl
