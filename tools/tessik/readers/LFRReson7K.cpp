#include "tessik/readers/LFRReson7K.h"

#include "tessik/readers/RecordLimits.h"

#include "util/ByteReader.h"
#include "util/ByteWriter.h"

namespace {
constexpr int recordHeadBytes = 64;
constexpr quint32 frameBytes = 36;
constexpr quint32 destinationDevice = 7000;
} // namespace

LFRReson7K::LFRReson7K()
    : FramedFileReader(true)
{ }

bool LFRReson7K::readPacket(QFile &file, LogPacket &packet)
{
    const QByteArray head = readExactly(file, recordHeadBytes);
    if (head.isEmpty())
        return false;
    Tvl::Util::ByteReader reader(head);
    reader.seek(8);
    const quint32 size = reader.u32();
    if (size < recordHeadBytes || size > maximumRecordBytes)
        return false;
    const QByteArray rest
        = size > recordHeadBytes ? readExactly(file, size - recordHeadBytes) : QByteArray();
    if (size > recordHeadBytes && rest.isEmpty())
        return false;

    QByteArray frameBuffer;
    Tvl::Util::ByteWriter frame(frameBuffer);
    frame.u16(5); // protocol version
    frame.u16(frameBytes); // offset of the record
    frame.u32(1); // total packets
    frame.u16(1); // total records
    frame.u16(0); // transmission identifier
    frame.u32(size + frameBytes); // packet size
    // The data bytes of the transmission, the frame left out, as 7k receivers read it: with
    // the frame counted in, a receiver waits for 36 bytes of the next record.
    frame.u32(size); // total size
    frame.u32(0); // sequence number
    frame.u32(destinationDevice);
    frame.u16(0); // destination enumerator
    frame.u16(0); // source enumerator
    frame.u32(0); // source device identifier
    packet.bytes = frameBuffer + head + rest;
    return true;
}
