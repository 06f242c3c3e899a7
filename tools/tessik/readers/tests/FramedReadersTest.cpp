/*
 * Checks the readers that cut binary files into records, on small files written to a scratch
 * folder. readAll() opens a file, drains it and checks that neither port nor time is set; the
 * tests then compare the number, size and bytes of the packets. Several tests use one reader for
 * more than one file, which also covers opening again after the end of a file.
 */
#include "tessik/readers/LFRBinaryFile.h"
#include "tessik/readers/LFREdgeTechJSF.h"
#include "tessik/readers/LFRGeoSwathRDF.h"
#include "tessik/readers/LFRKongsbergAll.h"
#include "tessik/readers/LFRKongsbergKmAll.h"
#include "tessik/readers/LFRReson7K.h"
#include "tessik/readers/LFRWasspWmbf.h"

#include "ReaderFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives an empty list both for a file that does not open and for one without packets.
std::vector<QByteArray> readAll(ILogFileReader &reader, const QString &path)
{
    std::vector<QByteArray> packets;
    if (!reader.open(path).opened)
        return packets;
    LogPacket packet;
    // A port that is not expected from these readers, so that the check in the loop fails if
    // readNext() leaves the old value in place.
    packet.portId = 9;
    while (reader.readNext(packet)) {
        EXPECT_EQ(0, packet.portId);
        EXPECT_EQ(0.0, packet.time);
        packets.push_back(packet.bytes);
    }
    return packets;
}

// Builds a 16-byte header, with the marker in bytes 0 and 1 and the size in bytes 12 to 15, then
// the body. A negative size is stored as it is but adds no body.
QByteArray jsfMessage(quint16 marker, qint32 size, char fill)
{
    QByteArray header = le16(marker) + QByteArray(10, '\0') + le32(static_cast<quint32>(size));
    return header + QByteArray(std::max(size, 0), fill);
}

} // namespace

TEST(FramedReadersTest, BinaryFileInChunksOfHundred)
{
    ScratchFiles files;
    LFRBinaryFile reader;
    const std::vector<QByteArray> packets
        = readAll(reader, files.write("a.bin", QByteArray(250, 'x')));
    // 250 bytes make two chunks of 100 and a last one of 50, which is not padded.
    ASSERT_EQ(3u, packets.size());
    EXPECT_EQ(100, packets[0].size());
    EXPECT_EQ(100, packets[1].size());
    EXPECT_EQ(50, packets[2].size());
    EXPECT_FALSE(reader.open(files.dir.filePath("missing.bin")).opened);
    EXPECT_FALSE(reader.open(files.dir.filePath("missing.bin")).hasTimeTags);
    LogPacket packet;
    EXPECT_FALSE(reader.readNext(packet));
}

TEST(FramedReadersTest, JsfStopsAtAWrongMarker)
{
    ScratchFiles files;
    LFREdgeTechJSF reader;
    // The third message is well formed, yet it must not be read: a wrong marker ends the file,
    // with no search for the next header.
    const QByteArray first = jsfMessage(0x1601, 8, 'a');
    const std::vector<QByteArray> packets = readAll(reader,
        files.write("a.jsf", first + jsfMessage(0x1602, 8, 'b') + jsfMessage(0x1601, 4, 'c')));
    ASSERT_EQ(1u, packets.size());
    EXPECT_EQ(first, packets[0]);
    // A negative size sends the header alone.
    const std::vector<QByteArray> headerOnly
        = readAll(reader, files.write("b.jsf", jsfMessage(0x1601, -1, 'z')));
    ASSERT_EQ(1u, headerOnly.size());
    EXPECT_EQ(16, headerOnly[0].size());
}

TEST(FramedReadersTest, KongsbergLengthsWithAndWithoutThePrefix)
{
    ScratchFiles files;
    const QByteArray datagram(60, 'k');
    LFRKongsbergAll all;
    EXPECT_TRUE(all.open(files.dir.filePath("none.all")).hasTimeTags);
    // Here the length leaves out its own 4 bytes: 60 bytes of datagram and 4 of "tail" make 64,
    // and the packet comes without the prefix.
    std::vector<QByteArray> packets
        = readAll(all, files.write("a.all", le32(64) + datagram + "tail"));
    ASSERT_EQ(1u, packets.size());
    EXPECT_EQ(datagram + "tail", packets[0]);

    LFRKongsbergKmAll kmall;
    // Here the length counts itself, 4 + 60 = 64, and the packet keeps the prefix.
    packets = readAll(kmall, files.write("a.kmall", le32(64) + datagram + le32(64) + "cut"));
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ(le32(64) + datagram, packets[0]);
    // Cut off by the end: the size is kept, the tail zero.
    EXPECT_EQ(64, packets[1].size());
    // 4 bytes of length, 3 of "cut" and 57 zeros make up the stated 64.
    EXPECT_EQ(le32(64) + "cut" + QByteArray(57, '\0'), packets[1]);
    EXPECT_TRUE(readAll(kmall, files.write("b.kmall", le32(3) + "abc")).empty());
    // A length past any sane record is damage, not an allocation.
    EXPECT_TRUE(readAll(all, files.write("c.all", le32(0xFFFFFFF0) + "abc")).empty());
}

TEST(FramedReadersTest, ResonRecordBehindItsNetworkFrame)
{
    ScratchFiles files;
    QByteArray record(1000, '\0');
    // The record states its size at offset 8. The pattern filled in from byte 64 on shows up a
    // shifted copy.
    record.replace(8, 4, le32(1000));
    for (int i = 64; i < 1000; ++i)
        record[i] = static_cast<char>(i);
    LFRReson7K reader;
    const std::vector<QByteArray> packets = readAll(reader, files.write("data.S7K", record));
    ASSERT_EQ(1u, packets.size());
    const QByteArray &packet = packets[0];
    // A frame of 36 bytes ahead of the 1000-byte record.
    ASSERT_EQ(1036, packet.size());
    EXPECT_EQ(5u, qFromLittleEndian<quint16>(packet.constData()));
    EXPECT_EQ(36u, qFromLittleEndian<quint16>(packet.constData() + 2));
    EXPECT_EQ(1u, readLe32(packet, 4));
    EXPECT_EQ(1u, qFromLittleEndian<quint16>(packet.constData() + 8));
    EXPECT_EQ(1036u, readLe32(packet, 12));
    // Total size: the record without the frame, as the 7k driver reads it.
    EXPECT_EQ(1000u, readLe32(packet, 16));
    EXPECT_EQ(7000u, readLe32(packet, 24));
    EXPECT_EQ(0u, readLe32(packet, 32));
    EXPECT_EQ(record, packet.mid(36));
    QByteArray small(64, '\0');
    small.replace(8, 4, le32(63));
    EXPECT_TRUE(readAll(reader, files.write("bad.s7k", small)).empty());
}

TEST(FramedReadersTest, WmbfRecordsFromTheirSyncWord)
{
    ScratchFiles files;
    const QByteArray sync = QByteArray::fromHex("a1b2c3d4");
    const QByteArray record = sync + le32(12) + "data";
    LFRWasspWmbf reader;
    // The 8 leading bytes are two whole 4-byte steps, so the search lands on the sync word.
    std::vector<QByteArray> packets
        = readAll(reader, files.write("a.wmbf", QByteArray(8, 'g') + record + record));
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ(record, packets[0]);
    // Two bytes of garbage put the sync word off the 4-byte steps.
    EXPECT_TRUE(readAll(reader, files.write("b.wmbf", "gg" + record)).empty());
}

TEST(FramedReadersTest, RdfPingDataInFullBlocks)
{
    ScratchFiles files;
    QByteArray pingHeader(64, 'p');
    // The ping header states the size of its data at offset 16.
    pingHeader.replace(16, 4, le32(2500));
    const QByteArray data(2500, 'd');
    LFRGeoSwathRDF reader;
    const std::vector<QByteArray> packets
        = readAll(reader, files.write("a.rdf", QByteArray(544, 'h') + pingHeader + data));
    // File header, ping header and three data blocks: 2500 bytes fill two blocks of 1024 and leave
    // 452, so 572 zeros pad the last.
    ASSERT_EQ(5u, packets.size());
    EXPECT_EQ(544, packets[0].size());
    EXPECT_EQ(pingHeader, packets[1]);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(1024, packets[i].size());
    EXPECT_EQ(QByteArray(452, 'd') + QByteArray(572, '\0'), packets[4]);

    // Rewound, the file header comes again.
    LogPacket packet;
    ASSERT_TRUE(reader.rewind());
    ASSERT_TRUE(reader.readNext(packet));
    EXPECT_EQ(544, packet.bytes.size());
}
