/*
 * Maps between driver names, file suffixes and file-dialog filters, and answers which extensions
 * GDAL can handle. Two kinds of source serve the queries: fixed pair tables, searched in order by
 * firstContained, and the process-wide driver tables, which are fetched anew on each query. The
 * fixed lookups therefore work at any time, while the others depend on the tables having been
 * built. Nothing here changes shared state.
 */
#include "geodesy/GdalDrivers.h"

#include "geodesy/GdalDriverTable.h"

#include <QFileInfo>

#include <utility>

namespace Tvl {
namespace GDALWrapper {

namespace {

using TextPair = std::pair<const char *, const char *>;

// Substring matches: the order decides ("KMLSUPEROVERLAY" before "KML").
const TextPair extensionByDriver[] = {
    { "AAIGrid", "asc" },
    { "ARG", "arg" },
    { "DTED", "dted" },
    { "HFA", "img" },
    { "LCP", "lcp" },
    { "GTiff", "tif" },
    { "GIF", "gif" },
    { "EHdr", "hdr" },
    { "PDF", "pdf" },
    { "HF2", "hf2" },
    { "JPEG", "jpg" },
    { "KMLSUPEROVERLAY", "kml" },
    { "NITF", "nitf" },
    { "PNG", "png" },
    { "BLX", "blx" },
    { "SAGA", "sdat" },
    { "GSAG", "grd" },
    { "GSBG", "grd" },
    { "GS7BG", "grd" },
    { "HFF2", "HKV" },
    { "DXF", "DXF" },
    { "CSV", "CSV" },
    { "GML", "GML" },
    { "KML", "KML" },
    { "DGN", "DGN" },
    { "ESRI Shapefile", "SHP" },
};

// Not the exact reverse of the table above: three drivers there give "grd", but a "grd" file is
// given to "GSAG" alone.
const TextPair driverBySuffix[] = {
    { "asc", "AAIGrid" },
    { "arg", "ARG" },
    { "dted", "DTED" },
    { "img", "HFA" },
    { "lcp", "LCP" },
    { "tif", "GTiff" },
    { "gif", "GIF" },
    { "hdr", "EHdr" },
    { "pdf", "PDF" },
    { "hf2", "HF2" },
    { "jpg", "JPEG" },
    { "kml", "KMLSUPEROVERLAY" },
    { "nitf", "NITF" },
    { "png", "PNG" },
    { "blx", "BLX" },
    { "sdat", "SAGA" },
    { "grd", "GSAG" },
    { "hkv", "HFF2" },
};

// Keys are upper case because vectorDriverForFilter raises the pattern's case before the search.
const TextPair vectorDriverByPattern[] = {
    { "DXF", "DXF" },
    { "GML", "GML" },
    { "KML", "KML" },
    { "DGN", "DGN" },
    { "SHP", "ESRI Shapefile" },
};

// Tests whether the text contains the key, not whether they are equal, and is case-sensitive. Thus
// "tiff" finds "tif" and gives "GTiff", whereas "jpeg" does not contain "jpg" and gives an empty
// string.
template <std::size_t N> QString firstContained(const TextPair (&table)[N], const QString &text)
{
    for (const TextPair &row : table) {
        if (text.contains(QLatin1String(row.first)))
            return QString::fromLatin1(row.second);
    }
    return QString();
}

bool tableHasExtension(const GdalDriverTable *table, const QString &extension)
{
    return table != nullptr && table->extensions.contains(extension.toLower());
}

// A prefix is put only before file-dialog entries; pattern lists are returned without it.
QStringList entries(const GdalDriverTable *table, bool filters, const QString &prefix)
{
    if (table == nullptr)
        return QStringList();
    if (filters && !prefix.isEmpty()) {
        QStringList result;
        for (const QString &filter : table->fileFilters)
            result << prefix + filter;
        return result;
    }
    return filters ? table->fileFilters : table->patternLists;
}

} // namespace

bool isImageExportDriver(const QString &driver)
{
    static const QStringList names { QStringLiteral("GTiff"), QStringLiteral("GIF"),
        QStringLiteral("JPEG"), QStringLiteral("PNG"), QStringLiteral("KMLSUPEROVERLAY") };
    return names.contains(driver);
}

// Matches parts of names, so "KMLSUPEROVERLAY" counts as well as "KML".
bool isGmlOrKml(const QString &driver)
{
    return driver.contains(QLatin1String("GML")) || driver.contains(QLatin1String("KML"));
}

bool isDxfDriver(const QString &driver)
{
    return driver == QLatin1String("DXF");
}

bool isNotShapefileDriver(const QString &driver)
{
    return driver != QLatin1String("ESRI Shapefile");
}

bool isInternalDriver(const QString &driver)
{
    return driver == QLatin1String("MEM") || driver == QLatin1String("VRT");
}

// The same five names as onlyDrivers in GdalDriverTable::build. Nothing links the two lists, so a
// change to one has to be made in the other.
QStringList vectorDriverNames()
{
    return QStringList { QStringLiteral("DXF"), QStringLiteral("DGN"), QStringLiteral("GML"),
        QStringLiteral("KML"), QStringLiteral("ESRI Shapefile") };
}

QString driverExtension(const QString &driver)
{
    return firstContained(extensionByDriver, driver);
}

QString driverForFile(const QString &path)
{
    return firstContained(driverBySuffix, QFileInfo(path).suffix().toLower());
}

QString vectorDriverForFilter(const QString &filter)
{
    // Only the text between the last dot and the last bracket counts: "AutoCAD DXF (*.dxf)" yields
    // "dxf", while "All Files (*.*)" yields "*", which matches no driver. An entry with several
    // patterns is judged by its last one.
    const int dot = filter.lastIndexOf(QLatin1Char('.'));
    const int close = filter.lastIndexOf(QLatin1Char(')'));
    if (dot < 0 || close < 0 || close <= dot)
        return QString();
    return firstContained(vectorDriverByPattern, filter.mid(dot + 1, close - dot - 1).toUpper());
}

bool isKnownGdalExtension(const QString &extension)
{
    return tableHasExtension(rasterDriverTable(), extension);
}

bool isKnownGdalFile(const QString &path)
{
    return isKnownGdalExtension(QFileInfo(path).suffix());
}

bool isKnownVectorExtension(const QString &extension)
{
    return tableHasExtension(vectorDriverTable(), extension);
}

bool isKnownVectorFile(const QString &path)
{
    return isKnownVectorExtension(QFileInfo(path).suffix());
}

QStringList gdalExtensionList(bool filters, const QString &prefix)
{
    return entries(rasterDriverTable(), filters, prefix);
}

QStringList vectorFileFilters(bool filters, bool allFiles, const QString &prefix)
{
    QStringList result = entries(vectorDriverTable(), filters, prefix);
    // Without a table the list stays empty instead of offering "All Files" alone.
    if (prefix.isEmpty() && allFiles && vectorDriverTable() != nullptr)
        result.prepend(QStringLiteral("All Files (*.*)"));
    return result;
}

QString driverFileFilter(bool filters, bool allFiles, const QString &prefix)
{
    // Qt's file dialogs expect ";;" between filters.
    return vectorFileFilters(filters, allFiles, prefix).join(QStringLiteral(";;"));
}

} // namespace GDALWrapper
} // namespace Tvl
