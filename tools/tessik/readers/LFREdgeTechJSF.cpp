#include "tessik/readers/LFREdgeTechJSF.h"

#include "tessik/readers/RecordLimits.h"

#include "util/ByteReader.h"

namespace {
constexpr int headerBytes = 16;
constexpr quint16 startMarker = 0x1601;
} // namespace

LFREdgeTechJSF::LFREdgeTechJSF()
    : FramedFileReader(false)
{ }

bool LFREdgeTechJSF::readPacket(QFile &file, LogPacket &packet)
{
    const QByteArray header = readExactly(file, headerBytes);
    if (header.isEmpty())
        return false;
    Tvl::Util::ByteReader reader(header);
    if (reader.u16() != startMarker)
        return false;
    reader.seek(12);
    const qint32 size = reader.i32();
    if (size == 0 || size > maximumRecordBytes)
        return false;
    if (size < 0) {
        packet.bytes = header;
        return true;
    }
    const QByteArray data = readExactly(file, size);
    if (data.isEmpty())
        return false;
    packet.bytes = header + data;
    return true;
}
