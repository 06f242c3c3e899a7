#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace Tvl::TvlGeo {

class IGeoidReader;

// Format kinds of the geoid readers; 0 is no format.
enum GeoidFormatKind : std::uint32_t
{
    GeoidFormatNone = 0,
    GeoidFormatIgnMnt = 1,
    GeoidFormatAsciiGrid = 2,
    GeoidFormatAsciiPoints = 3,
    GeoidFormatTrimbleGgf = 4,
    GeoidFormatUkOsgm15 = 5,
    GeoidFormatNrcanByn = 6,
    GeoidFormatNgsBin = 7,
    GeoidFormatIsg = 8,
    GeoidFormatIcgemGdf = 9,
    GeoidFormatUkGri = 10,
    GeoidFormatHydromagicGeo = 11,
    GeoidFormatQpsBin = 12
};

// Null for a kind without reader.
std::unique_ptr<IGeoidReader> createGeoidReader(std::uint32_t kind);
// The kinds that have a reader, ascending.
QList<std::uint32_t> geoidFormatKinds();
QString geoidFormatName(std::uint32_t kind);
QString geoidFormatExtension(std::uint32_t kind);
QString geoidFormatFilter(std::uint32_t kind, bool withDescription);
// Kinds 0 (all files) to 12 with includeAll, else the readers' kinds.
QStringList geoidFormatFilters(bool includeAll, bool withDescription);
std::uint32_t geoidFormatFromFilter(const QString &filter);
std::uint32_t geoidFormatFromFileName(const QString &fileName, const QString &selectedFilter);
bool geoidFormatNeedsCrs(std::uint32_t kind);
bool isGriddedAsciiFormat(std::uint32_t kind);
bool isAsciiFormat(std::uint32_t kind);
// Whether the user may say the file holds inverted corrections.
bool geoidFormatOffersHeightType(std::uint32_t kind);

} // namespace Tvl::TvlGeo
