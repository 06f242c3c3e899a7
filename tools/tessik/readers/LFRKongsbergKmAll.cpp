#include "tessik/readers/LFRKongsbergKmAll.h"

#include "tessik/readers/RecordLimits.h"

#include "util/ByteReader.h"

LFRKongsbergKmAll::LFRKongsbergKmAll()
    : FramedFileReader(true)
{ }

bool LFRKongsbergKmAll::readPacket(QFile &file, LogPacket &packet)
{
    const QByteArray sizeField = readExactly(file, 4);
    if (sizeField.isEmpty())
        return false;
    const quint32 size = Tvl::Util::ByteReader(sizeField).u32();
    if (size < 4 || size > maximumRecordBytes)
        return false;
    // A datagram cut off by the end of the file keeps its size, the tail zero.
    packet.bytes = sizeField + file.read(size - 4);
    packet.bytes.append(QByteArray(static_cast<int>(size) - packet.bytes.size(), '\0'));
    return true;
}
