#pragma once

#include "geodesy/WebMapServiceList.h"
#include "geodesy/sWebMapService.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QVector>

// A web-mercator tile pyramid of 256-pixel PNG tiles in a scratch folder, reached as a
// file:// TMS service. Tile (z, x, y) has red = pixel column, green = pixel row and
// blue = 16 z + 4 x + y; with transparency, the first eight columns of every tile are clear.
class LocalTileTree
{
public:
    static constexpr int TileSize = 256;
    static constexpr double HalfWorld = 20037508.34;

    LocalTileTree(int levels, bool transparent)
        : m_transparent(transparent)
    {
        for (int z = 0; z < levels && m_ok; ++z) {
            for (int x = 0; x < (1 << z); ++x) {
                for (int y = 0; y < (1 << z); ++y)
                    m_ok = m_ok && writeTile(z, x, y);
            }
        }
    }

    bool isOk() const { return m_ok && m_dir.isValid(); }
    QString cacheFolder() const { return m_dir.filePath(QStringLiteral("cache")); }

    static QRgb pixel(int z, int x, int y, int col, int row, bool transparent)
    {
        return qRgba(col, row, 16 * z + 4 * x + y, transparent && col < 8 ? 0 : 255);
    }

    Tvl::GDALWrapper::sWebMapService service(qint32 id, qint32 maxZoomLevel) const
    {
        Tvl::GDALWrapper::sWebMapService s;
        s.resetForKind(Tvl::GDALWrapper::eWebMapTMS);
        s.id = id;
        s.description = QStringLiteral("Local tiles");
        s.url = QUrl::fromLocalFile(m_dir.path()).toString()
            + QStringLiteral("/tiles/${z}/${x}/${y}.png");
        s.maxZoomLevel = maxZoomLevel;
        s.bandsCount = m_transparent ? 4 : 3;
        return s;
    }

    // The ground of tile (z, x, y), rows counted from the top.
    static void tileBounds(
        int z, int x, int y, double &left, double &top, double &right, double &bottom)
    {
        const double size = 2.0 * HalfWorld / (1 << z);
        left = -HalfWorld + x * size;
        right = left + size;
        top = HalfWorld - y * size;
        bottom = top - size;
    }

private:
    bool writeTile(int z, int x, int y)
    {
        const QString folder = m_dir.filePath(QStringLiteral("tiles/%1/%2").arg(z).arg(x));
        if (!QDir().mkpath(folder))
            return false;
        QImage image(
            TileSize, TileSize, m_transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int row = 0; row < TileSize; ++row) {
            for (int col = 0; col < TileSize; ++col)
                image.setPixel(col, row, pixel(z, x, y, col, row, m_transparent));
        }
        return image.save(QStringLiteral("%1/%2.png").arg(folder).arg(y), "PNG");
    }

    QTemporaryDir m_dir;
    bool m_transparent = false;
    bool m_ok = true;
};

// Puts a service list in place for one test and restores the previous one.
class ScopedWebMapServices
{
public:
    explicit ScopedWebMapServices(const QVector<Tvl::GDALWrapper::sWebMapService> &services)
        : m_previous(Tvl::GDALWrapper::webMapServices())
    {
        Tvl::GDALWrapper::setWebMapServices(services);
    }
    ~ScopedWebMapServices() { Tvl::GDALWrapper::setWebMapServices(m_previous); }

    ScopedWebMapServices(const ScopedWebMapServices &) = delete;
    ScopedWebMapServices &operator=(const ScopedWebMapServices &) = delete;

private:
    QVector<Tvl::GDALWrapper::sWebMapService> m_previous;
};
