#pragma once

#include <QtGlobal>

namespace Tvl::Decode {

// The 32-bit CRC of NovAtel logs: reflected polynomial 0xEDB88320, initial value 0, no final
// inversion. Other protocols on the same table start the register elsewhere.
quint32 novatelCrc32(const quint8 *data, qint64 count, quint32 crc = 0);

// ASCII logs ("#...*hhhhhhhh"; a trailing line end is ignored) and binary logs (CRC in the
// last four bytes, little-endian). An empty or null packet fails.
bool novatelChecksumOk(const char *bytes, qint64 count);

} // namespace Tvl::Decode
