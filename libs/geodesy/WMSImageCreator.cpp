#include "geodesy/WMSImageCreator.h"

#include "geodesy/GdalData.h"
#include "geodesy/GdalDatasetPtr.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/GeodesyLog.h"
#include "geodesy/OgrConversions.h"
#include "geodesy/RasterBandRead.h"
#include "geodesy/WebMapServiceList.h"
#include "math/PolyLine3D.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "util/WorldFile.h"

#include <gdal_priv.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRect>
#include <QRgb>
#include <QStandardPaths>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Tvl {
namespace GDALWrapper {

namespace {

constexpr double DegToRad = 0.017453292519943295;
// Ground size of a pixel of the 256-pixel web-mercator pyramid's level 0 on the equator.
constexpr double MetresPerPixelLevel0 = 156543.03392;
constexpr int HighestLevel = 19;
const QString NoData = QStringLiteral("    No Data    ");
// Below this the image is not turned: less than a thousandth of a pixel across any image.
constexpr double NegligibleRotation = 1e-6;

// Pixels the service marked as opaque take the requested opacity; partly transparent ones
// keep theirs.
void applyOpacity(QImage &image, int alpha)
{
    for (int row = 0; row < image.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int col = 0; col < image.width(); ++col) {
            if (qAlpha(line[col]) == 255)
                line[col] = qRgba(qRed(line[col]), qGreen(line[col]), qBlue(line[col]), alpha);
        }
    }
}

bool hasNonEmptyLine(const QStringList &lines)
{
    return std::any_of(
        lines.begin(), lines.end(), [](const QString &line) { return !line.isEmpty(); });
}

} // namespace

QString wmsCacheFolder()
{
    // Per user and private: in a shared temporary folder another local user could plant
    // tiles that would show as the chart background.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        return QString();
    const QString folder = base + QStringLiteral("/gdalwmscache");
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        qCDebug(lcGeodesy).noquote() << "No private web-map cache folder at" << folder;
        return QString();
    }
    return folder;
}

struct WMSImageCreator::RasterWindow
{
    QRect pixels;
    double rotation = 0.0;
};

WMSImageCreator::WMSImageCreator(
    const QSize &imageSize, const Math::CRSDef &crs, const QString &cacheFolder)
    : m_imageSize(imageSize)
    , m_crs(crs)
    , m_cacheFolder(cacheFolder)
{
    initGdalData();
    if (m_cacheFolder.isEmpty())
        m_cacheFolder = wmsCacheFolder();
}

QString WMSImageCreator::errorText(qint32 status)
{
    switch (status) {
    case eNoError:
        return QStringLiteral("No Error.");
    case eServiceNotOpened:
        return QStringLiteral("Driver open failed.");
    case eNoGeoreference:
        return QStringLiteral("No Geo Transform found.");
    case eReadFailed:
        return QStringLiteral("Load image failed. Are you connected to internet?");
    case eImageNotWritten:
        return QStringLiteral("Write image failed.");
    case eWorldFileNotWritten:
        return QStringLiteral("Write tfw file failed.");
    case eEmptyRectangle:
        return QStringLiteral("Input Coordinates are invalid.");
    case eNotTransformable:
    case eNoDetailLevel:
        return NoData;
    default:
        return QString();
    }
}

int WMSImageCreator::zoomLevelFor(const Math::Rect2D &area) const
{
    GeoTransform toGeographic(m_crs, Math::CRSDef::wgs84(), 1);
    Math::Point3D centre = area.center();
    if (!toGeographic.transform(centre))
        return -1;
    const double width = area.right - area.left;
    for (int level = 0; level <= HighestLevel; ++level) {
        const double metresPerPixel
            = std::cos(centre.y * DegToRad) * MetresPerPixelLevel0 / std::pow(2.0, level);
        if (width / metresPerPixel > m_imageSize.width())
            return std::max(level - 1, 1);
    }
    return HighestLevel;
}

QString WMSImageCreator::serviceDescription(int level) const
{
    const std::optional<sWebMapService> service = findWebMapService(serviceId);
    return service ? service->gdalDescription(level, m_cacheFolder) : QString();
}

QSize WMSImageCreator::readSizeFor(const QSize &window, int width, double &factor)
{
    factor = 1.0;
    if (window.width() <= width || width < 1)
        return window;
    factor = double(window.width()) / width;
    return QSize(int(window.width() / factor), int(window.height() / factor));
}

// The window is rounded to whole dataset pixels, and the result's corner and pixel sizes are
// those of the pixels read, so that the image and its world file agree.
bool WMSImageCreator::computeRasterWindow(const Math::Rect2D &area, const QString &datasetWkt,
    RasterWindow &window, sResult &result) const
{
    GeoTransform toDataset(m_crs, Math::CRSDef::fromProj4(wktToProj4(datasetWkt)), 1);
    Math::PolyLine3D corners(area);
    for (uint32_t i = 0; i < corners.count(); ++i) {
        if (!toDataset.transform(corners[i]))
            return false;
    }
    const Math::Rect2D covered = corners.boundingRect();

    const std::array<double, 6> &g = m_geoTransform;
    const auto pixelEdge = [](double position) { return int(std::floor(position + 0.5)); };
    const int left = pixelEdge((covered.left - g[0]) / g[1]);
    const int top = pixelEdge((covered.top - g[3]) / g[5]);
    const int right = pixelEdge((covered.right - g[0]) / g[1]);
    const int bottom = pixelEdge((covered.bottom - g[3]) / g[5]);
    window.pixels = QRect(left, top, std::max(right - left, 1), std::max(bottom - top, 1));

    const auto datasetPoint = [&g](int col, int row) {
        return Math::Point3D(g[0] + col * g[1], g[3] + row * g[5], 0.0);
    };
    const Math::Point3D topLeft = datasetPoint(left, top);
    const Math::Point3D topRight = datasetPoint(left + window.pixels.width(), top);
    Math::Point3D backTopLeft = topLeft;
    Math::Point3D backTopRight = topRight;
    Math::Point3D backBottomLeft = datasetPoint(left, top + window.pixels.height());
    if (!toDataset.inverseTransform(backTopLeft) || !toDataset.inverseTransform(backTopRight)
        || !toDataset.inverseTransform(backBottomLeft))
        return false;

    result.topLeft = Math::Point3D(backTopLeft.x, backTopLeft.y, 0.0);
    result.pixelSizeX = (backTopRight.x - backTopLeft.x) / window.pixels.width();
    result.pixelSizeY = (backTopLeft.y - backBottomLeft.y) / window.pixels.height();
    window.rotation = topLeft.bearingTo(topRight) - backTopLeft.bearingTo(backTopRight);
    return true;
}

std::shared_ptr<WMSImageCreator::sResult> WMSImageCreator::createImage(
    const Math::Rect2D &area, Util::IProgress *progress)
{
    auto result = std::make_shared<sResult>();
    if (area.isNull()) {
        setFailure(*result, eEmptyRectangle, QString(), area);
        return result;
    }
    const int level = zoomLevelFor(area);
    if (level == -1) {
        setFailure(*result, eNoDetailLevel, QString(), area);
        return result;
    }

    QString openError;
    const GdalDatasetPtr dataset = openGdalReadOnly(serviceDescription(level), &openError);
    // GDAL may quote the description it was given, password and all.
    const std::optional<sWebMapService> service = findWebMapService(serviceId);
    const auto masked = [&service](const QString &text) {
        return service ? service->withoutPassword(text) : text;
    };
    openError = masked(openError);
    if (!dataset) {
        qCDebug(lcGeodesy).noquote() << openError;
        setFailure(*result, eServiceNotOpened, openError, area);
        return result;
    }
    m_geoTransform.fill(0.0);
    if (dataset->GetGeoTransform(m_geoTransform.data()) != CE_None) {
        setFailure(*result, eNoGeoreference, QString(), area);
        return result;
    }
    RasterWindow window;
    if (!computeRasterWindow(
            area, QString::fromUtf8(dataset->GetProjectionRef()), window, *result)) {
        setFailure(*result, eNotTransformable, QString(), area);
        return result;
    }

    double factor = 1.0;
    const QSize readSize = readSizeFor(window.pixels.size(), m_imageSize.width(), factor);
    result->pixelSizeX *= factor;
    result->pixelSizeY *= factor;
    result->image = QImage(readSize, QImage::Format_ARGB32);
    const int opacity = std::clamp(alpha, 0, 255);
    result->image.fill(qRgba(255, 255, 255, opacity));

    BandReadProgress readProgress;
    if (reportProgress && progress != nullptr) {
        readProgress = [progress](double fraction) {
            return !progress->setProgress(int(fraction * 100.0 + 0.5));
        };
    }
    QStringList errors;
    bool hasAlphaBand = false;
    const int bands = std::min(dataset->GetRasterCount(), 4);
    for (int index = 1; index <= bands; ++index) {
        GDALRasterBand *band = dataset->GetRasterBand(index);
        ImageChannel channel = ImageChannel::Blue;
        if (!colourChannelOf(band, channel))
            continue;
        hasAlphaBand = hasAlphaBand || channel == ImageChannel::Alpha;
        QString error;
        if (!readBandIntoImage(band, window.pixels, result->image, channel, error, readProgress)) {
            error = masked(error);
            qCDebug(lcGeodesy).noquote() << error;
            errors << error;
        }
    }
    if (hasAlphaBand && opacity != 255)
        applyOpacity(result->image, opacity);

    if (!errors.isEmpty()) {
        result->status = eReadFailed;
        drawNoDataImage(*result, errors, area);
    } else if (!result->image.isNull() && std::fabs(window.rotation) > NegligibleRotation) {
        rotateInPlace(result->image, window.rotation);
    }
    return result;
}

qint32 WMSImageCreator::createImageFile(
    const QString &path, const Math::Rect2D &area, Util::IProgress *progress)
{
    const std::shared_ptr<sResult> result = createImage(area, progress);
    if (result->status != eNoError)
        return result->status;
    // An earlier image stays until the new one is whole on the disk.
    if (!Util::saveImageFile(result->image, path))
        return eImageNotWritten;
    // A world file names the centre of the top-left pixel.
    const double x = result->topLeft.x + result->pixelSizeX / 2.0;
    const double y = result->topLeft.y - result->pixelSizeY / 2.0;
    const QString worldFile = Util::withExtension(path, QStringLiteral("tfw"), false);
    return Util::writeWorldFile(worldFile, x, y, result->pixelSizeX, result->pixelSizeY, 0.0)
        ? eNoError
        : eWorldFileNotWritten;
}

void WMSImageCreator::rotateInPlace(QImage &image, double rotation)
{
    const int width = image.width();
    const int height = image.height();
    QTransform turn;
    turn.rotate(-rotation);
    const QImage rotated = image.transformed(turn, Qt::FastTransformation);
    const int x = rotation > 0.0 ? 0 : rotated.width() - width;
    const int y = rotation > 0.0 ? rotated.height() - height : 0;
    image = rotated.copy(x, y, width, height);
}

void WMSImageCreator::setFailure(
    sResult &result, qint32 status, const QString &message, const Math::Rect2D &area) const
{
    result.status = status;
    QStringList lines { errorText(status) };
    if (!message.isEmpty())
        lines << message;
    drawNoDataImage(result, lines, area);
}

void WMSImageCreator::drawNoDataImage(sResult &result, QStringList lines, const Math::Rect2D &area)
{
    if (result.image.isNull())
        result.image = QImage(1000, 1000, QImage::Format_ARGB32);
    result.image.fill(Qt::transparent);
    result.topLeft = Math::Point3D(area.left, area.top, 0.0);
    result.pixelSizeX = (area.right - area.left) / result.image.width();
    result.pixelSizeY = (area.top - area.bottom) / result.image.height();

    // Fonts need a GUI application; without one the image stays blank.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return;
    // A failure without any text still says that there is nothing to show.
    if (!hasNonEmptyLine(lines))
        lines = QStringList { NoData };
    QPainter painter(&result.image);
    const QFontMetrics metrics(painter.font());
    const int h = std::max(metrics.height(), 1);
    int w = 1;
    for (const QString &line : lines)
        w = std::max(w, metrics.horizontalAdvance(line));
    const int blockHeight = h * (lines.size() + 1);
    const int columns = result.image.width() / w + 1;
    const int rows = result.image.height() / blockHeight + 1;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const int x = h + col * w;
            const int y = h + row * blockHeight;
            for (int k = 0; k < lines.size(); ++k)
                painter.drawText(x, y + 2 * k * h, lines.at(k));
        }
    }
}

} // namespace GDALWrapper
} // namespace Tvl
