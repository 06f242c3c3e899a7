/*
 * Turns a numeric device identifier into display text by a binary search of a constant table. An
 * identifier in the table gives its row's text; one that is not gives its own decimal digits, so
 * no input fails or yields an empty string. The table is fixed at compile time and never written,
 * so lookups share no changing state and need no set-up call.
 */
#include "decode/reson/Reson7kDeviceNames.h"

#include <algorithm>
#include <iterator>

namespace Tvl::Decode::Reson7k {

namespace {

struct DeviceName
{
    // The search key. Rows must stay in strictly ascending order, as a binary search over unsorted
    // rows can miss one that is there; a new row goes at its numeric place.
    quint32 identifier;
    // Points at a string literal, so nothing has to free it. Keep the text within Latin-1, the
    // encoding it is read with.
    const char *name;
};

// Ascending by identifier.
constexpr DeviceName names[] = {
    { 20, "Single head SeaBat T20" },
    { 22, "Integrated dual head SeaBat T20R" },
    { 30, "SeaBat F30" },
    { 50, "Single head SeaBat T50" },
    { 52, "Integrated dual head SeaBat T50R" },
    { 100, "Generic Position Sensor(e.g., GPS)" },
    { 101, "Generic Heading Sensor(e.g., Gyro)" },
    { 102, "Generic Attitude Sensor" },
    { 103, "Generic MBES" },
    { 104, "Generic Side - scan Sonar" },
    { 105, "Generic Sub - bottom Profiler" },
    { 1000, "Odom MB1" },
    { 1001, "PCISG" },
    { 1002, "Odom MB2" },
    { 2000, "SMCG" },
    { 2001, "SPG" },
    { 2002, "YS2000 Rotator" },
    { 4013, "TC4013" },
    { 6000, "DiverDat" },
    { 7000, "7k sonar source" },
    { 7001, "7k User Interface" },
    { 7003, "Teledyne PDS" },
    { 7004, "7k Logger" },
    { 7005, "BlueView ProScan" },
    { 7012, "SeaBat 7012" },
    { 7100, "SeaBat 7100" },
    { 7101, "SeaBat 7101" },
    { 7102, "SeaBat 7102" },
    { 7111, "SeaBat 7111" },
    { 7112, "SeaBat 7112" },
    { 7123, "SeaBat 7123" },
    { 7125, "SeaBat 7125" },
    { 7128, "SeaBat 7128" },
    { 7130, "SeaBat 7130" },
    { 7150, "SeaBat 7150" },
    { 7160, "SeaBat 7160" },
    { 8100, "SeaBat 8100" },
    { 8101, "SeaBat 8101" },
    { 8102, "SeaBat 8102" },
    { 8111, "SeaBat 8111" },
    { 8123, "SeaBat 8123" },
    { 8124, "SeaBat 8124" },
    { 8125, "SeaBat 8125" },
    { 8128, "SeaBat 8128" },
    { 8150, "SeaBat 8150" },
    { 8160, "SeaBat 8160" },
    { 9000, "Echotrac E20" },
    { 10000, "DMS 05" },
    { 10001, "335B" },
    { 10002, "332B" },
    { 10010, "SeaBird SBE37" },
    { 10200, "Litton 200" },
    { 11000, "FS-DW Sub-bottom Profiler (SBP)" },
    { 11001, "FS-DW Low frequency side-scan sonar (LFSSS)" },
    { 11002, "FS-DW High frequency side-scan sonar (HFSSS)" },
    { 11100, "BlueFin vehicle controller" },
    { 11200, "Techsas" },
    { 12000, "Simrad RPT319" },
    { 13000, "Reserved for NORBIT" },
    { 13001, "Reserved for NORBIT" },
    { 13002, "NORBIT WBMS FLS 400kHz" },
    { 13003, "NORBIT WBMS Bathy 400kHz" },
    { 13004, "NORBIT iWBMS" },
    { 13005, "NORBIT Bathy 400kHz Compact" },
    { 13006, "Reserved for NORBIT" },
    { 13007, "NORBIT WBMS Bathy 200kHz" },
    { 13008, "NORBIT Bathy 400kHz" },
    { 13009, "NORBIT FLS DeepSea 400k" },
    { 13010, "NORBIT Bathy DeepSea 400k" },
    { 13011, "NORBIT Bathy DeepSea 200k" },
    { 13012, "NORBIT iLIDAR" },
    { 13016, "NORBIT Bathy STX 400kHz" },
    { 13017, "NORBIT Bathy STX 200kHz" },
    { 13018, "NORBIT iWBMSe" },
    { 13019, "Reserved for NORBIT" },
    { 13099, "HydroSweep 3 DS" },
    { 14000, "HydroSweep 3 MD50" },
    { 14001, "HydroSweep 3 MD30" },
};

} // namespace

// The text is for display, not a key: several identifiers share one name, such as 13000 and 13001.
QString deviceName(quint32 identifier)
{
    // Finds the first row not below the identifier: 7002 stops at the row of 7003, and 20000 at
    // the end.
    const auto found = std::lower_bound(std::begin(names), std::end(names), identifier,
        [](const DeviceName &entry, quint32 id) { return entry.identifier < id; });
    // The end test must come first, since the end cannot be dereferenced. The equality test then
    // turns down a mere neighbour, as 7003 is for 7002.
    if (found != std::end(names) && found->identifier == identifier)
        return QString::fromLatin1(found->name);
    return QString::number(identifier);
}

} // namespace Tvl::Decode::Reson7k
