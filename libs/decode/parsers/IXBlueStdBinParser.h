#pragma once

#include "decode/parsers/IXBlueNavRecord.h"

#include <QtGlobal>

namespace Tvl::Decode {

// Reads one telegram of the iXblue standard binary navigation output (versions 2 to 5,
// big-endian) into a flat record. Only the geoidal separation of the latest external GNSS
// block carries over from one telegram to the next.
class IXBlueStdBinParser
{
public:
    IXBlueNavRecord parse(const char *bytes, qint64 length);

    // Bytes of a data block; 0 for blocks this reader does not know.
    static qint32 blockSize(qint32 blockId);
    // The plain 32-bit sum of all bytes before the last four equals those four (big-endian).
    static bool checksumOk(const char *bytes, qint64 length);

    double lastGeoidSeparation() const { return m_lastGeoidSeparation; }

private:
    void decodeBlock(IXBlueNavRecord &record, qint32 blockId, const char *block);
    void decodeGnss(IXBlueNavRecord &record, const char *block);

    double m_lastGeoidSeparation = 0.0;
};

} // namespace Tvl::Decode
