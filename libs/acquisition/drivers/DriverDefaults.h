#pragma once

#include <QString>

// Which driver serves what a raw file or a system kind needs by default.
namespace Tvl::OrvixShared {

// Raw file types of the file-type registry that have a driver of their own.
namespace RawFileTypes {
constexpr int KongsbergAll = 5;
constexpr int Xtf = 9;
constexpr int Pds = 12;
constexpr int TvlRaw = 14;
constexpr int Wassp = 17;
constexpr int GeoSwath = 18;
constexpr int KongsbergKmAll = 19;
constexpr int S7k = 23;
constexpr int Jsf = 25;
} // namespace RawFileTypes

// The multibeam driver for data of that raw file type; the WASSP driver for any
// type without one of its own.
QString driverFileForFileType(int rawFileType);

// The driver a new device for a system of that kind gets; multibeam systems take
// the driver of the raw file type.
QString defaultDriverForSystemKind(int systemKind, int rawFileType);

} // namespace Tvl::OrvixShared
