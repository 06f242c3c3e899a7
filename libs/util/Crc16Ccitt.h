#pragma once

#include <QtGlobal>

namespace Tvl::Util {

// CRC-16 of polynomial 0x1021, most significant bit first, no final inversion. Seed 0 is the
// XMODEM form (Septentrio SBF blocks), seed 0xFFFF the CCITT-FALSE form (Advanced Navigation
// packets).
quint16 crc16Ccitt(const quint8 *data, qint64 count, quint16 seed);

// CRC-16 of polynomial 0x1021, least significant bit first, seed 0xFFFF and final inversion
// (the X.25 form, as qChecksum gives it), eight bytes a step.
quint16 crc16X25(const char *data, qint64 count);

} // namespace Tvl::Util
