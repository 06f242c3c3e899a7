#include "modules/remoting/RecordAuthenticator.h"
#include "modules/remoting/RemoteMessage.h"
#include "modules/remoting/RemoteRecordReader.h"
#include "testing/ReferenceTool.h"

#include <QBuffer>
#include <QDataStream>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Remoting::RemoteMessage;
using Remoting::RemoteRecordReader;

QByteArray wireBytes(RemoteMessage record, int level)
{
    record.setCompression(level);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(RemoteMessage::StreamVersion);
    EXPECT_TRUE(record.write(stream));
    return bytes;
}

quint32 wordAt(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData()) + offset);
}

// Feeds bytes in as a socket would and collects what the reader delivers.
struct Connection
{
    QByteArray arrived;
    QBuffer device { &arrived };
    RemoteRecordReader reader { &device, 1024 };

    Connection() { device.open(QIODevice::ReadOnly); }
    std::vector<RemoteMessage> receive(const QByteArray &bytes)
    {
        arrived.append(bytes);
        return reader.readAvailable();
    }
};

TEST(RemoteMessageTest, NullPayloadRecordLayout)
{
    RemoteMessage record(7);
    record.type = 502;
    const QByteArray bytes = wireBytes(record, 0);
    ASSERT_EQ(bytes.size(), 46);
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("543f4d45524c5654"));
    EXPECT_EQ(wordAt(bytes, 8), 1u);
    EXPECT_EQ(wordAt(bytes, 12), 502u);
    EXPECT_EQ(wordAt(bytes, 20), 7u);
    EXPECT_EQ(wordAt(bytes, 36), 0u);
    EXPECT_EQ(wordAt(bytes, 40), 0xFFFFFFFFu);

    Connection c;
    const auto received = c.receive(bytes);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].payload.isEmpty());
    EXPECT_EQ(received[0].clientId, 7);
    EXPECT_EQ(received[0].type, 502);
}

TEST(RemoteMessageTest, ChecksumIsTheX25CrcOfThePayload)
{
    // CRC-16/X.25 of "123456789" is 0x906E (the catalogue's check value).
    RemoteMessage record;
    record.payload = QByteArray("123456789");
    const QByteArray bytes = wireBytes(record, 0);
    ASSERT_EQ(bytes.size(), 46 + 9);
    EXPECT_EQ(bytes.right(2).toHex(), QByteArray("906e"));
}

TEST(RemoteMessageTest, GridRequestAtDefaultLevelCarriesFourZeroBytes)
{
    RemoteMessage record;
    record.type = RemoteMessage::GridRequest;
    const QByteArray bytes = wireBytes(record, -1);
    EXPECT_EQ(wordAt(bytes, 32), 0xFFFFFFFFu); // level -1
    EXPECT_EQ(wordAt(bytes, 36), 4u);
    EXPECT_EQ(bytes.mid(44, 4), QByteArray(4, '\0'));
    Connection c;
    const auto received = c.receive(bytes);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].compressionLevel, 0);
    EXPECT_TRUE(received[0].payload.isEmpty());
}

TEST(RemoteMessageTest, CompressedPayloadInflatesWithZlib)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        TVL_MISSING_TOOL("python3 not installed");
    RemoteMessage record;
    record.type = 101;
    for (int i = 0; i < 200; ++i)
        record.payload.append(char('a' + i % 7));
    const QByteArray bytes = wireBytes(record, 9);
    const int size = int(wordAt(bytes, 36));
    const QByteArray compressed = bytes.mid(44, size);
    EXPECT_EQ(wordAt(compressed, 0), 200u); // big-endian length first

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("payload.bin")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(compressed.mid(4));
    file.close();
    QProcess inflate;
    inflate.start(python, { QStringLiteral("-c"),
                              QStringLiteral("import sys,zlib;sys.stdout.buffer.write("
                                             "zlib.decompress(open(sys.argv[1],'rb').read()))"),
                              file.fileName() });
    ASSERT_TRUE(inflate.waitForFinished(10000));
    EXPECT_EQ(inflate.readAllStandardOutput(), record.payload);
}

TEST(RemoteMessageTest, RecordsAreCutOutOfTheStream)
{
    RemoteMessage first;
    first.type = 101;
    first.payload = QByteArray("first");
    RemoteMessage second;
    second.type = 102;
    second.payload = QByteArray("second");
    const QByteArray a = wireBytes(first, 0);
    const QByteArray b = wireBytes(second, 2);

    // Two records in one segment: both in one pass.
    {
        Connection c;
        const auto received = c.receive(a + b);
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[1].payload, QByteArray("second"));
    }
    // Split over segments: delivered with its last byte, not before.
    {
        Connection c;
        EXPECT_TRUE(c.receive(a.left(10)).empty());
        EXPECT_TRUE(c.receive(a.mid(10, a.size() - 11)).empty());
        ASSERT_EQ(c.receive(a.right(1)).size(), 1u);
    }
    // An altered checksum drops that record only.
    {
        QByteArray bad = a;
        bad[bad.size() - 1] = char(bad[bad.size() - 1] ^ 0x55);
        Connection c;
        const auto received = c.receive(bad + b);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].type, 102);
    }
    // Eight bytes of noise are stepped over.
    {
        Connection c;
        const auto received = c.receive(QByteArray("NOISE!!!") + a);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_FALSE(c.reader.overrun());
    }
}

TEST(RemoteMessageTest, HugeSizeWordOverrunsTheConnection)
{
    RemoteMessage record;
    record.payload = QByteArray(2000, 'x'); // the test connection takes 1024
    const QByteArray bytes = wireBytes(record, 0);
    Connection c;
    EXPECT_TRUE(c.receive(bytes.left(60)).empty());
    EXPECT_TRUE(c.reader.overrun());

    RemoteMessage fits;
    fits.payload = QByteArray(1000, 'y');
    Connection ok;
    EXPECT_EQ(ok.receive(wireBytes(fits, 0)).size(), 1u);
    EXPECT_FALSE(ok.reader.overrun());
}

TEST(RemoteMessageTest, AnAuthenticatedStreamStopsForGoodAtItsFirstBadRecord)
{
    const QByteArray key(32, 'k');
    Remoting::RecordAuthenticator sending(key);
    RemoteMessage item;
    item.type = 101;
    item.payload = QByteArray("item");
    const QByteArray first = wireBytes(item, 0);
    const QByteArray signedFirst = first + sending.sign(first);
    const QByteArray signedSecond = first + sending.sign(first);
    Connection c;
    c.reader.authenticate(std::make_unique<Remoting::RecordAuthenticator>(key));
    // Noise is no longer stepped over: what comes behind it is not read.
    ASSERT_EQ(c.receive(signedFirst + QByteArray("NOISE!!!") + signedSecond).size(), 1u);
    EXPECT_EQ(c.reader.failure(), QStringLiteral("a record came without its header"));
    EXPECT_TRUE(c.receive(signedSecond).empty());
    // A record without its trailer waits for it.
    Connection waiting;
    Remoting::RecordAuthenticator other(key);
    waiting.reader.authenticate(std::make_unique<Remoting::RecordAuthenticator>(key));
    const QByteArray trailer = other.sign(first);
    EXPECT_TRUE(waiting.receive(first + trailer.left(39)).empty());
    EXPECT_TRUE(waiting.reader.failure().isEmpty());
    ASSERT_EQ(waiting.receive(trailer.right(1)).size(), 1u);
}

} // namespace
