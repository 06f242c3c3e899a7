/*
 * Turns the drivers registered in GDAL into file-dialog entries and extension lists, one table for
 * raster and one for vector formats. The build step walks the drivers, drops those that lack the
 * wanted capability or are ruled out by name, and takes patterns and extensions from their
 * metadata. Both results are stored once in process-wide tables, after which an atomic flag is
 * raised; the accessors hand out a table only when they see that flag. Drivers must be registered
 * before the first build, since a later call does not rebuild.
 */
#include "geodesy/GdalDriverTable.h"

#include <gdal.h>

#include <QRegularExpression>

#include <atomic>
#include <mutex>

namespace Tvl {
namespace GDALWrapper {

namespace {

GdalDriverTable s_rasterTable;
GdalDriverTable s_vectorTable;
// Raised after both tables are filled and never lowered. The release store pairs with the acquire
// loads in the accessors, so a thread that reads true also sees complete tables.
std::atomic<bool> s_tablesBuilt { false };
std::once_flag s_buildOnce;

// A driver without the item gives a null pointer, which fromUtf8 turns into an empty string, so
// callers need only test for emptiness.
QString metadataItem(GDALDriverH driver, const char *key)
{
    return QString::fromUtf8(GDALGetMetadataItem(driver, key, nullptr));
}

bool isJpeg2000Driver(const QString &name)
{
    return name == QLatin1String("JPEG2000") || name.startsWith(QLatin1String("JP2"));
}

void addEntry(GdalDriverTable &table, const QString &longName, const QString &pattern)
{
    const QString lower = pattern.toLower();
    table.patternLists << lower;
    table.fileFilters << longName.trimmed() + QStringLiteral(" (") + lower + QLatin1Char(')');
}

// Drivers that name no extension but whose files are still recognised by one.
void addDriverWithoutExtensions(
    GdalDriverTable &table, const QString &name, const QString &longName)
{
    QString pattern;
    QString extension;
    if (name.startsWith(QLatin1String("AIG"))) {
        pattern = extension = QStringLiteral("hdr.adf");
    } else if (name.startsWith(QLatin1String("EHdr"))) {
        pattern = QStringLiteral("*.bil");
        extension = QStringLiteral("bil");
    } else if (name == QLatin1String("ERS")) {
        pattern = QStringLiteral("*.ers");
        extension = QStringLiteral("ers");
    } else {
        return;
    }
    table.extensions << extension;
    addEntry(table, longName, pattern);
}

} // namespace

GdalDriverTable GdalDriverTable::build(Kind kind)
{
    GdalDriverTable table;
    if (kind == Raster) {
        table.excludedDrivers = QStringList { QStringLiteral("BIGGIF"), QStringLiteral("ECRGTOC"),
            QStringLiteral("XYZ"), QStringLiteral("GTX") };
    } else {
        table.onlyDrivers = QStringList { QStringLiteral("DXF"), QStringLiteral("DGN"),
            QStringLiteral("GML"), QStringLiteral("KML"), QStringLiteral("ESRI Shapefile") };
    }
    const char *capability = kind == Raster ? GDAL_DCAP_RASTER : GDAL_DCAP_VECTOR;
    // Takes a bracketed end off the long name, because addEntry appends its own: "Some Grid
    // (.abc)" becomes "Some Grid ", and addEntry trims the space.
    static const QRegularExpression parenthesisedTail(QStringLiteral("\\(.*\\)$"));
    bool jpeg2000Seen = false;

    const int count = GDALGetDriverCount();
    for (int i = 0; i < count; ++i) {
        GDALDriverH driver = GDALGetDriver(i);
        if (metadataItem(driver, capability) != QLatin1String("YES"))
            continue;
        const QString name = QString::fromUtf8(GDALGetDescription(driver));
        if (table.excludedDrivers.contains(name))
            continue;
        if (!table.onlyDrivers.isEmpty() && !table.onlyDrivers.contains(name))
            continue;

        const QStringList driverExtensions
            = metadataItem(driver, GDAL_DMD_EXTENSIONS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString longName = metadataItem(driver, GDAL_DMD_LONGNAME);
        longName.remove(parenthesisedTail);

        if (driverExtensions.isEmpty()) {
            if (!longName.isEmpty())
                addDriverWithoutExtensions(table, name, longName);
            continue;
        }
        if (longName.isEmpty())
            continue;

        QString pattern;
        for (const QString &extension : driverExtensions) {
            QString bare = extension;
            bare.remove(QLatin1Char('/')).remove(QLatin1Char('*')).remove(QLatin1Char('.'));
            table.extensions << bare;
            if (!pattern.isEmpty())
                pattern += QLatin1Char(' ');
            // A slash separates alternatives: "abc/xyz" becomes "*.abc *.xyz".
            pattern += QStringLiteral("*.")
                + QString(extension).replace(QLatin1Char('/'), QStringLiteral(" *."));
        }
        // An extension that came with its own dot, such as ".abc", has become "*..abc" by now.
        pattern.replace(QStringLiteral(".."), QStringLiteral("."));

        // The extensions were added above already, so a later JPEG 2000 driver loses its dialog
        // entry but not its extensions.
        if (isJpeg2000Driver(name)) {
            // Several JPEG 2000 drivers read the same files; the dialog lists them once.
            if (jpeg2000Seen)
                continue;
            jpeg2000Seen = true;
            if (!pattern.contains(QLatin1String("j2k"))) {
                pattern += QStringLiteral(" *.j2k");
                table.extensions << QStringLiteral("j2k");
            }
        } else if (name == QLatin1String("VRT")) {
            pattern += QStringLiteral(" *.ovr");
            table.extensions << QStringLiteral("ovr");
        }
        addEntry(table, longName, pattern);
    }
    // Each list is sorted by its own text, so equal positions in the two need not mean the same
    // driver.
    table.patternLists.sort(Qt::CaseSensitive);
    table.fileFilters.sort(Qt::CaseSensitive);
    return table;
}

void buildDriverTablesOnce()
{
    std::call_once(s_buildOnce, [] {
        s_rasterTable = GdalDriverTable::build(GdalDriverTable::Raster);
        s_vectorTable = GdalDriverTable::build(GdalDriverTable::Vector);
        s_tablesBuilt.store(true, std::memory_order_release);
    });
}

const GdalDriverTable *rasterDriverTable()
{
    return s_tablesBuilt.load(std::memory_order_acquire) ? &s_rasterTable : nullptr;
}

const GdalDriverTable *vectorDriverTable()
{
    return s_tablesBuilt.load(std::memory_order_acquire) ? &s_vectorTable : nullptr;
}

} // namespace GDALWrapper
} // namespace Tvl
