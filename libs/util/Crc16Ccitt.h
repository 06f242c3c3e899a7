#pragma once

#include <QtGlobal>

namespace Tvl::Util {

// CRC-16 of polynomial 0x1021, most significant bit first, no final inversion. Seed 0 is the
// XMODEM form (Septentrio SBF blocks), seed 0xFFFF the CCITT-FALSE form (Advanced Navigation
// packets).
quint16 crc16Ccitt(const quint8 *data, qint64 count, quint16 seed);

} // namespace Tvl::Util
