/*
 * Checks the stream form of Message_SurveyConfig, which carries the configuration XML compressed
 * together with a file path, a change counter and change flags. Written bytes are compared field
 * by field, and streams built by hand cover what the writer does not produce, such as version 1
 * and damaged payloads. A refused read must leave the item as empty as clear() does.
 */
#include "StreamBytes.h"

#include "acquisition/items/Message_SurveyConfig.h"
#include "data/ItemId.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::Message_SurveyConfig;

namespace {

const QByteArray sampleXml = QByteArrayLiteral("<Tarvelin><Vehicles/></Tarvelin>");

// Builds a stream by hand: version, flags, [counter,] path, payload bytes.
QByteArray handStream(
    qint32 version, qint32 flags, qint32 counter, const QString &path, const QByteArray &payload)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << version << flags;
    // Versions below 2 have no counter field, so the counter argument is ignored for them.
    if (version >= 2)
        stream << counter;
    // The payload goes in as it is, behind its length. Callers compress it themselves, which lets
    // them pass broken data.
    stream << path << payload;
    return bytes;
}

// The state shared by a cleared item and one whose read failed: flags and counter 0, path and XML
// empty.
void expectCleared(const Message_SurveyConfig &item)
{
    EXPECT_EQ(item.changeFlags(), 0);
    EXPECT_EQ(item.changeCounter(), 0);
    EXPECT_TRUE(item.filePath().isEmpty());
    EXPECT_TRUE(item.configurationXml().isEmpty());
}

} // namespace

TEST(Message_SurveyConfigTest, ItemQueries)
{
    const Message_SurveyConfig item(QStringLiteral("/s/a.xml"), sampleXml, 4, -1);
    EXPECT_EQ(item.getKind(), 200);
    EXPECT_EQ(item.getSourceId(), 0);
    EXPECT_EQ(item.getTime(), 0.0);
    EXPECT_EQ(item.getTimeTag(), 0.0);
    EXPECT_EQ(item.getDecodedTime(), 0.0);
    EXPECT_EQ(item.getTimeRange(0.0), std::make_pair(0.0, 0.0));
    EXPECT_TRUE(item.isValid());
    std::vector<Tvl::Data::ItemId> ids;
    EXPECT_FALSE(item.getItemIds(ids));
    EXPECT_EQ(item.changeCounter(), 4);
    // The item was built with flags of -1, so AllChanged has to equal -1, with all bits set.
    EXPECT_EQ(item.changeFlags(), Message_SurveyConfig::AllChanged);
}

TEST(Message_SurveyConfigTest, WritesVersionTwoByFieldTable)
{
    const Message_SurveyConfig item(QStringLiteral("a"), sampleXml, 7, 0x8);
    bool ok = false;
    const QByteArray bytes = StreamBytes::written(item, &ok);
    EXPECT_TRUE(ok);
    // version 2, flags 8, counter 7, path "a"
    const QByteArray header = StreamBytes::hex("00000002 00000008 00000007 00000002 0061");
    // The 8 extra bytes are the array length and the uncompressed size, so some zlib data must
    // follow them.
    ASSERT_GT(bytes.size(), header.size() + 8);
    EXPECT_EQ(bytes.left(header.size()), header);

    // Then the compressed XML as a byte array: its length, the uncompressed size, zlib data.
    QDataStream rest(bytes.mid(header.size()));
    QByteArray compressed;
    rest >> compressed;
    EXPECT_EQ(rest.status(), QDataStream::Ok);
    // Nothing may follow the payload.
    EXPECT_TRUE(rest.atEnd());
    EXPECT_EQ(compressed.left(4), StreamBytes::int32(sampleXml.size()));
    EXPECT_EQ(qUncompress(compressed), sampleXml);
}

TEST(Message_SurveyConfigTest, RoundTripCarriesTheSendersFilePath)
{
    const Message_SurveyConfig item(QStringLiteral("C:/Surveys/Harbour.xml"), sampleXml, 12, 0x21);
    Message_SurveyConfig read;
    ASSERT_TRUE(StreamBytes::read(read, StreamBytes::written(item)));
    EXPECT_EQ(read.filePath(), QStringLiteral("C:/Surveys/Harbour.xml"));
    EXPECT_EQ(read.configurationXml(), sampleXml);
    EXPECT_EQ(read.changeCounter(), 12);
    EXPECT_EQ(read.changeFlags(), 0x21);
}

TEST(Message_SurveyConfigTest, VersionOneStreamReadsWithCounterZero)
{
    const QByteArray bytes = handStream(1, -1, 0, QStringLiteral("/old.xml"), qCompress(sampleXml));
    // Filled beforehand with counter 9 and flags 3. The old stream has no counter, so the reader
    // must set 0 itself instead of keeping the 9.
    Message_SurveyConfig read(QStringLiteral("x"), QByteArrayLiteral("<x/>"), 9, 3);
    ASSERT_TRUE(StreamBytes::read(read, bytes));
    EXPECT_EQ(read.changeCounter(), 0);
    EXPECT_EQ(read.changeFlags(), -1);
    EXPECT_EQ(read.filePath(), QStringLiteral("/old.xml"));
    EXPECT_EQ(read.configurationXml(), sampleXml);
}

TEST(Message_SurveyConfigTest, RefusedStreamsLeaveTheItemCleared)
{
    QByteArray corrupt = qCompress(sampleXml);
    // qCompress puts a 4-byte size before the 2-byte zlib header, so index 8 lies inside the
    // compressed data and both headers stay intact.
    corrupt[8] = char(corrupt.at(8) ^ 0x55);
    // Claims 256 MiB of XML from a handful of bytes.
    const QByteArray oversized = StreamBytes::hex("10000000 789c 0300 0000 0001");
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // The truncated case keeps 20 bytes: 12 for version, flags and counter, 6 for the path "p",
    // and 2 of the 4 bytes of the payload length. The last two cases are refused for lack of XML,
    // not for a bad header.
    const Case cases[] = {
        { "version 3", handStream(3, 1, 1, QStringLiteral("p"), qCompress(sampleXml)) },
        { "version 0", handStream(0, 1, 1, QStringLiteral("p"), qCompress(sampleXml)) },
        { "truncated", handStream(2, 1, 1, QStringLiteral("p"), qCompress(sampleXml)).left(20) },
        { "corrupt payload", handStream(2, 1, 1, QStringLiteral("p"), corrupt) },
        { "oversized payload", handStream(2, 1, 1, QStringLiteral("p"), oversized) },
        { "no payload", handStream(2, 1, 1, QStringLiteral("p"), QByteArray()) },
        { "empty XML", handStream(2, 1, 1, QStringLiteral("p"), qCompress(QByteArray())) },
    };
    for (const Case &c : cases) {
        // Each case starts from a filled item, so leftovers of the old path, XML, counter or flags
        // would fail expectCleared.
        Message_SurveyConfig item(QStringLiteral("/keep.xml"), sampleXml, 5, 6);
        EXPECT_FALSE(StreamBytes::read(item, c.bytes)) << c.what;
        expectCleared(item);
    }
}

TEST(Message_SurveyConfigTest, ClearGoesBackToTheDefault)
{
    Message_SurveyConfig item(QStringLiteral("/a.xml"), sampleXml, 5, 6);
    item.clear();
    expectCleared(item);
}
