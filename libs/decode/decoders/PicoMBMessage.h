#pragma once

#include <QtGlobal>

#include <array>

namespace Tvl::Decode {

// The PicoMB message kinds by the identifier word at the start of each message, their
// sizes and the key that groups the messages of one ping.
namespace PicoMBMessage {

constexpr quint32 bathymetry = 0x51C03BE5u;
constexpr quint32 snippets = 0x51C05215u;
constexpr quint32 waterColumn = 0x51C03AC1u;
constexpr quint32 microNavUnit = 0x51C0D5CAu;
constexpr quint32 microNavExternalPort = 0x51C0AC81u;
constexpr quint32 unitStatus = 0x51C057A7u;
constexpr qint64 unitStatusSize = 1152;

// The raw record type of a message identifier; 0 for an unknown one.
qint32 recordType(quint32 identifier);
// 36 + 4 N + N / 4 bytes for N beams.
qint64 bathymetrySize(quint32 beamCount);
// The message is complete: bathymetry of its full size, unit status of at least its size;
// false for the other kinds.
bool hasFullSize(const char *bytes, qint64 count);
// Milliseconds within a GPS week.
qint64 groupKey(quint32 seconds, quint32 microseconds);

// What the unit-status message reports; the meaning of the fields is the maker's.
struct UnitStatus
{
    bool valid = false;
    quint16 word70 = 0;
    quint32 word68 = 0;
    std::array<quint8, 3> bytes80 {};
    // Word i of the message, tagged with i + 1 in its top four bits.
    std::array<quint32, 15> words {};
};

UnitStatus readUnitStatus(const char *bytes, qint64 count);

} // namespace PicoMBMessage

} // namespace Tvl::Decode
