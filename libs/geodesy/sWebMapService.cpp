#include "geodesy/sWebMapService.h"

#include "geodesy/WebMapXmlText.h"

#include <QStringList>

namespace Tvl {
namespace GDALWrapper {

namespace {

constexpr double MercatorHalfExtent = 20037508.34;

QString number(qint64 value)
{
    return QString::number(value);
}

QString coordinate(double value)
{
    return QString::number(value, 'f', 6);
}

QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text);
}

// A value from the service files, escaped for the description.
QString valueElement(const QString &name, const QString &value)
{
    return element(name, escapeWebMapXmlValue(value));
}

bool hasWindow(const sWebMapService &s)
{
    return s.upperLeftX != -1.0 || s.upperLeftY != -1.0 || s.lowerRightX != -1.0
        || s.lowerRightY != -1.0;
}

void appendCorners(QStringList &lines, const sWebMapService &s)
{
    if (!hasWindow(s))
        return;
    lines << element(QStringLiteral("UpperLeftX"), coordinate(s.upperLeftX))
          << element(QStringLiteral("UpperLeftY"), coordinate(s.upperLeftY))
          << element(QStringLiteral("LowerRightX"), coordinate(s.lowerRightX))
          << element(QStringLiteral("LowerRightY"), coordinate(s.lowerRightY));
}

void appendDataWindow(QStringList &lines, const sWebMapService &s)
{
    QStringList window;
    appendCorners(window, s);
    if (s.dataWindowSizeX != -1)
        window << element(QStringLiteral("SizeX"), number(s.dataWindowSizeX));
    if (s.dataWindowSizeY != -1)
        window << element(QStringLiteral("SizeY"), number(s.dataWindowSizeY));
    if (window.isEmpty())
        return;
    lines << QStringLiteral("<DataWindow>") << window << QStringLiteral("</DataWindow>");
}

void appendCommon(QStringList &lines, const sWebMapService &s, const QString &cacheFolder)
{
    if (s.epsg != -1)
        lines << element(QStringLiteral("Projection"), QStringLiteral("EPSG:") + number(s.epsg));
    if (s.blockSizeX != -1)
        lines << element(QStringLiteral("BlockSizeX"), number(s.blockSizeX));
    if (s.blockSizeY != -1)
        lines << element(QStringLiteral("BlockSizeY"), number(s.blockSizeY));
    if (s.bandsCount != -1)
        lines << element(QStringLiteral("BandsCount"), number(s.bandsCount));
    if (s.maxConnections != -1)
        lines << element(QStringLiteral("MaxConnections"), number(s.maxConnections));
    if (!s.username.isEmpty() && !s.password.isEmpty())
        lines << valueElement(
            QStringLiteral("UserPwd"), s.username + QLatin1Char(':') + s.password);
    if (!cacheFolder.isEmpty())
        lines << QStringLiteral("<Cache>") << valueElement(QStringLiteral("Path"), cacheFolder)
              << QStringLiteral("</Cache>");
}

QStringList tmsLines(const sWebMapService &s, int level, const QString &cacheFolder)
{
    const int tileLevel = (s.maxZoomLevel != -1 && s.maxZoomLevel < level) ? s.maxZoomLevel : level;
    QStringList lines { QStringLiteral("<GDAL_WMS>"), QStringLiteral("<Service name=\"TMS\">"),
        valueElement(QStringLiteral("ServerUrl"), s.url), QStringLiteral("</Service>"),
        QStringLiteral("<DataWindow>") };
    appendCorners(lines, s);
    lines << element(QStringLiteral("TileLevel"), number(tileLevel))
          << QStringLiteral("<TileCountX>1</TileCountX>")
          << QStringLiteral("<TileCountY>1</TileCountY>")
          << (s.yOriginTop ? QStringLiteral("<YOrigin>top</YOrigin>")
                           : QStringLiteral("<YOrigin>bottom</YOrigin>"))
          << QStringLiteral("</DataWindow>");
    appendCommon(lines, s, cacheFolder);
    lines << QStringLiteral("</GDAL_WMS>");
    return lines;
}

QStringList wmsLines(
    const sWebMapService &s, const QString &serviceName, const QString &cacheFolder)
{
    QStringList lines { QStringLiteral("<GDAL_WMS>"),
        QStringLiteral("<Service name = \"%1\">").arg(serviceName),
        valueElement(QStringLiteral("ServerUrl"), s.url) };
    if (s.kind != eWebMapVirtualEarth) {
        if (s.epsg != -1)
            lines << element(QStringLiteral("SRS"), QStringLiteral("EPSG:") + number(s.epsg));
        if (s.kind == eWebMapAGS)
            lines << QStringLiteral("<BBoxOrder>xyXY</BBoxOrder>");
        if (!s.layer.isEmpty())
            lines << valueElement(QStringLiteral("Layers"), s.layer);
        lines << QStringLiteral("<ImageFormat>image/png</ImageFormat>");
        if (s.bandsCount == 4)
            lines << QStringLiteral("<Transparent>TRUE</Transparent>");
    }
    lines << QStringLiteral("</Service>");
    appendDataWindow(lines, s);
    appendCommon(lines, s, cacheFolder);
    lines << QStringLiteral("</GDAL_WMS>");
    return lines;
}

QStringList wmtsLines(const sWebMapService &s, int level, const QString &cacheFolder)
{
    QStringList lines { QStringLiteral("<GDAL_WMTS>"),
        valueElement(QStringLiteral("GetCapabilitiesUrl"), s.url) };
    if (!s.layer.isEmpty())
        lines << valueElement(QStringLiteral("Layer"), s.layer);
    if (!s.style.isEmpty())
        lines << valueElement(QStringLiteral("Style"), s.style);
    if (!s.tileMatrixSet.isEmpty())
        lines << valueElement(QStringLiteral("TileMatrixSet"), s.tileMatrixSet);
    lines << element(QStringLiteral("ZoomLevel"), number(level));
    appendCommon(lines, s, cacheFolder);
    lines << QStringLiteral("<ExtendBeyondDateLine>false</ExtendBeyondDateLine>")
          << QStringLiteral("</GDAL_WMTS>");
    return lines;
}

} // namespace

eWebMapKind webMapKindFromText(const QString &text)
{
    if (text == QLatin1String("TMS"))
        return eWebMapTMS;
    if (text == QLatin1String("WMS"))
        return eWebMapWMS;
    if (text == QLatin1String("WMTS"))
        return eWebMapWMTS;
    if (text == QLatin1String("VirtualEarth"))
        return eWebMapVirtualEarth;
    if (text == QLatin1String("AGS"))
        return eWebMapAGS;
    return eWebMapUnknown;
}

void sWebMapService::resetForKind(eWebMapKind newKind)
{
    *this = sWebMapService();
    switch (newKind) {
    case eWebMapTMS:
        kind = eWebMapTMS;
        epsg = 3857;
        upperLeftX = -MercatorHalfExtent;
        upperLeftY = MercatorHalfExtent;
        lowerRightX = MercatorHalfExtent;
        lowerRightY = -MercatorHalfExtent;
        blockSizeX = blockSizeY = 256;
        bandsCount = 3;
        break;
    case eWebMapWMS:
        kind = eWebMapWMS;
        epsg = 4326;
        upperLeftX = -180.0;
        upperLeftY = 90.0;
        lowerRightX = 180.0;
        lowerRightY = -90.0;
        dataWindowSizeX = dataWindowSizeY = 100000;
        blockSizeX = blockSizeY = 512;
        bandsCount = 3;
        break;
    case eWebMapWMTS:
        kind = eWebMapWMTS;
        bandsCount = 4;
        break;
    case eWebMapVirtualEarth:
        kind = eWebMapVirtualEarth;
        maxConnections = 4;
        break;
    default:
        break;
    }
}

QString sWebMapService::withoutPassword(const QString &text) const
{
    if (password.isEmpty())
        return text;
    QString masked = text;
    for (const QString &form : { escapeWebMapXmlValue(password), password })
        masked.replace(form, QStringLiteral("********"));
    return masked;
}

QString sWebMapService::gdalDescription(int level, const QString &cacheFolder) const
{
    QStringList lines;
    switch (kind) {
    case eWebMapTMS:
        lines = tmsLines(*this, level, cacheFolder);
        break;
    case eWebMapWMS:
        lines = wmsLines(*this, QStringLiteral("WMS"), cacheFolder);
        break;
    case eWebMapAGS:
        lines = wmsLines(*this, QStringLiteral("AGS"), cacheFolder);
        break;
    case eWebMapVirtualEarth:
        lines = wmsLines(*this, QStringLiteral("VirtualEarth"), cacheFolder);
        break;
    case eWebMapWMTS:
        lines = wmtsLines(*this, level, cacheFolder);
        break;
    default:
        return QString();
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace GDALWrapper
} // namespace Tvl
