#include "tessik/readers/LFRKongsbergAll.h"

#include "tessik/readers/RecordLimits.h"

#include "util/ByteReader.h"

LFRKongsbergAll::LFRKongsbergAll()
    : FramedFileReader(true)
{ }

bool LFRKongsbergAll::readPacket(QFile &file, LogPacket &packet)
{
    const QByteArray prefix = readExactly(file, 4);
    if (prefix.isEmpty())
        return false;
    const quint32 length = Tvl::Util::ByteReader(prefix).u32();
    if (length == 0 || length > maximumRecordBytes)
        return false;
    // A datagram cut off by the end of the file keeps its length, the tail zero.
    packet.bytes = file.read(length);
    packet.bytes.append(QByteArray(static_cast<int>(length) - packet.bytes.size(), '\0'));
    return true;
}
