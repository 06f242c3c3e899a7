#pragma once

#include <QString>

namespace Tvl {
namespace GDALWrapper {

enum eWebMapKind : qint32
{
    eWebMapUnknown = 0,
    eWebMapTMS = 1,
    eWebMapWMS = 2,
    eWebMapWMTS = 3,
    eWebMapVirtualEarth = 4,
    eWebMapAGS = 5
};

// The kind named by a "Type" text, compared exactly; unknown for any other.
eWebMapKind webMapKindFromText(const QString &text);

// One web map service as its INI group describes it. -1 and empty texts
// mean "not given".
struct sWebMapService
{
    qint32 id = -1;
    eWebMapKind kind = eWebMapUnknown;
    QString description;
    QString url;
    QString layer;
    QString tileMatrixSet;
    QString style;
    QString username;
    QString password;
    qint32 maxZoomLevel = -1;
    qint32 epsg = -1;
    double upperLeftX = -1.0;
    double upperLeftY = -1.0;
    double lowerRightX = -1.0;
    double lowerRightY = -1.0;
    bool yOriginTop = true;
    qint32 dataWindowSizeX = -1;
    qint32 dataWindowSizeY = -1;
    qint32 blockSizeX = -1;
    qint32 blockSizeY = -1;
    qint32 bandsCount = -1;
    qint32 maxConnections = -1;

    // The starting values of a service of that kind.
    void resetForKind(eWebMapKind newKind);
    // The XML service description GDAL's WMS and WMTS drivers open; empty for
    // an unknown kind. Values are escaped for XML, entities kept as stored.
    QString gdalDescription(int level, const QString &cacheFolder) const;
    // The text with the password, as given and as a description writes it, masked: for
    // anything logged or shown that may quote the description.
    QString withoutPassword(const QString &text) const;
};

} // namespace GDALWrapper
} // namespace Tvl
