/*
 * Maps format kinds to their readers and to the names and file patterns by which a user picks
 * them. createGeoidReader() is the one place that ties a kind to a reader class; names,
 * extensions, filters and the need for a CRS are asked of a reader built for that one question and
 * then dropped. The filter text also serves as a key: geoidFormatFromFilter() builds the filters
 * anew and compares. File names are matched separately, by suffix, against a fixed list.
 */
#include "tvlgeo/geoid/GeoidFormats.h"

#include "tvlgeo/geoid/ASCII_Grid.h"
#include "tvlgeo/geoid/ASCII_Points.h"
#include "tvlgeo/geoid/HydromagicGeo.h"
#include "tvlgeo/geoid/ICGEMGdf.h"
#include "tvlgeo/geoid/IGN_MNT.h"
#include "tvlgeo/geoid/ISG.h"
#include "tvlgeo/geoid/NGSBin.h"
#include "tvlgeo/geoid/NRCanadaByn.h"
#include "tvlgeo/geoid/QpsBin.h"
#include "tvlgeo/geoid/TrimbleGGF.h"
#include "tvlgeo/geoid/UKOSGM15.h"
#include "tvlgeo/geoid/UK_GRI.h"

#include <QFileInfo>

namespace Tvl::TvlGeo {

namespace {

// Upper end of the loop in geoidFormatKinds(); a kind numbered above it stays out of the filter
// lists even if it has a reader.
constexpr std::uint32_t LastKind = GeoidFormatQpsBin;

} // namespace

std::unique_ptr<IGeoidReader> createGeoidReader(std::uint32_t kind)
{
    switch (kind) {
    case GeoidFormatIgnMnt:
        return std::make_unique<IGN_MNT>();
    case GeoidFormatAsciiGrid:
        return std::make_unique<ASCII_Grid>();
    case GeoidFormatAsciiPoints:
        return std::make_unique<ASCII_Points>();
    case GeoidFormatTrimbleGgf:
        return std::make_unique<TrimbleGGF>();
    case GeoidFormatUkOsgm15:
        return std::make_unique<UKOSGM15>();
    case GeoidFormatNrcanByn:
        return std::make_unique<NRCanadaByn>();
    case GeoidFormatNgsBin:
        return std::make_unique<NGSBin>();
    case GeoidFormatHydromagicGeo:
        return std::make_unique<HydromagicGeo>();
    case GeoidFormatQpsBin:
        return std::make_unique<QpsBin>();
    case GeoidFormatIsg:
        return std::make_unique<ISG>();
    case GeoidFormatIcgemGdf:
        return std::make_unique<ICGEMGdf>();
    case GeoidFormatUkGri:
        return std::make_unique<UK_GRI>();
    default:
        return nullptr;
    }
}

QList<std::uint32_t> geoidFormatKinds()
{
    QList<std::uint32_t> kinds;
    // Starts at 1 because 0 stands for no format, and asks the factory so that a kind without a
    // case is skipped.
    for (std::uint32_t kind = 1; kind <= LastKind; ++kind)
        if (createGeoidReader(kind))
            kinds.append(kind);
    return kinds;
}

QString geoidFormatName(std::uint32_t kind)
{
    const auto reader = createGeoidReader(kind);
    return reader ? reader->description() : QStringLiteral("Unknown");
}

QString geoidFormatExtension(std::uint32_t kind)
{
    const auto reader = createGeoidReader(kind);
    return reader ? reader->extension() : QStringLiteral("txt");
}

// For the gridded text kind this gives "User Definable ASCII (Gridded) (*.txt)", or just "*.txt"
// without the description. A kind without a reader yields the pattern for all files, on which
// geoidFormatFilters() relies for its first entry.
QString geoidFormatFilter(std::uint32_t kind, bool withDescription)
{
    const auto reader = createGeoidReader(kind);
    if (!reader)
        return withDescription ? QStringLiteral("All Files (*.*)") : QStringLiteral("*.*");
    const QString pattern = QStringLiteral("*.") + reader->extension();
    return withDescription
        ? reader->description() + QStringLiteral(" (") + pattern + QLatin1Char(')')
        : pattern;
}

QStringList geoidFormatFilters(bool includeAll, bool withDescription)
{
    QStringList filters;
    if (includeAll)
        filters.append(geoidFormatFilter(GeoidFormatNone, withDescription));
    for (std::uint32_t kind : geoidFormatKinds())
        filters.append(geoidFormatFilter(kind, withDescription));
    return filters;
}

// The full text with its description has to match exactly; a bare pattern or the all-files entry
// gives GeoidFormatNone.
std::uint32_t geoidFormatFromFilter(const QString &filter)
{
    for (std::uint32_t kind : geoidFormatKinds())
        if (geoidFormatFilter(kind, true) == filter)
            return kind;
    return GeoidFormatNone;
}

std::uint32_t geoidFormatFromFileName(const QString &fileName, const QString &selectedFilter)
{
    // Just the part after the last dot counts, in upper case: model.v2.byn gives BYN.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    const auto has = [&suffix](const char *text) { return suffix.contains(QLatin1String(text)); };
    // "contains", first match wins: GEOTXT is a text file, and .txt is never OSGM15.
    if (has("MNT"))
        return GeoidFormatIgnMnt;
    if (has("XYZ"))
        return GeoidFormatAsciiPoints;
    // Two kinds share this suffix, so the selected filter decides; without QINSy in its text the
    // file is taken as GeoidFormatNgsBin.
    if (has("BIN"))
        return selectedFilter.contains(QLatin1String("QINSy")) ? GeoidFormatQpsBin
                                                               : GeoidFormatNgsBin;
    if (has("BYN"))
        return GeoidFormatNrcanByn;
    if (has("TXT"))
        return GeoidFormatAsciiGrid;
    if (has("GGF"))
        return GeoidFormatTrimbleGgf;
    if (has("ISG"))
        return GeoidFormatIsg;
    if (has("GDF"))
        return GeoidFormatIcgemGdf;
    if (has("GRI"))
        return GeoidFormatUkGri;
    if (has("GEO"))
        return GeoidFormatHydromagicGeo;
    return GeoidFormatNone;
}

bool geoidFormatNeedsCrs(std::uint32_t kind)
{
    const auto reader = createGeoidReader(kind);
    return reader && reader->needsCrs();
}

bool isGriddedAsciiFormat(std::uint32_t kind)
{
    return kind == GeoidFormatAsciiGrid;
}

bool isAsciiFormat(std::uint32_t kind)
{
    return kind == GeoidFormatAsciiGrid || kind == GeoidFormatAsciiPoints;
}

// True for 0 to 7, for 10 and for numbers above 12; false for 8, 9, 11 and 12. The comparisons
// rest on the numeric order of the enum, so renumbering the kinds changes the answer.
bool geoidFormatOffersHeightType(std::uint32_t kind)
{
    return kind == GeoidFormatUkGri || kind < GeoidFormatIsg || kind > GeoidFormatQpsBin;
}

} // namespace Tvl::TvlGeo
