#include "Records7k.h"

#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/decoders/DecodeResonSeabat7K.h"
#include "decode/decoders/T20Records7k.h"

#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::Decode;
using Tvl::Data::RawDataSbe;
using Tvl::Data::RawDataSbp;

namespace {

constexpr qint32 deviceId = 6;
constexpr double headerTimeTag = 500.25;
constexpr double recordTimeTag = 600.75;
// 2023-02-15 01:02:03 UTC, the header's time.
constexpr double headerSeconds = 1676422923.0;
const Records7k::Time headerTime { 2023, 46, 3.0f, 1, 2 };

QStringList &debugLines()
{
    static QStringList lines;
    return lines;
}

void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines() << message;
}

struct Detection
{
    float value;
    float intensity;
    quint32 flags;
};

Records7k::Body bathymetry(
    quint32 pingNumber, float soundVelocity, float draft, const std::vector<Detection> &detections)
{
    Records7k::Body b(int(48 + 32 * detections.size()));
    b.u32(0, pingNumber).u32(8, quint32(detections.size())).f32(16, soundVelocity);
    b.f32(40, draft);
    for (std::size_t k = 0; k < detections.size(); ++k) {
        const int at = int(48 + 32 * k);
        b.f32(at, detections[k].value).f32(at + 8, detections[k].intensity);
        b.u32(at + 24, detections[k].flags);
    }
    return b;
}

Records7k::Body samples(quint32 pingNumber, quint32 bits, quint32 count, float startTime,
    float sampleRate, const QByteArray &data)
{
    Records7k::Body b(40);
    b.u32(0, pingNumber).f32(8, 1480.5f).f32(16, sampleRate).f32(24, startTime);
    b.u32(28, bits).u32(36, count);
    for (int i = 0; i < data.size(); ++i)
        b.u8(40 + i, quint8(data.at(i)));
    return b;
}

class Decoder7kT20Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        debugLines().clear();
        previousHandler = qInstallMessageHandler(collect);
    }
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    DecodeResult send(const QByteArray &bytes, double timeTag)
    {
        return Records7k::decode(decoder, bytes, timeTag, deviceId);
    }
    DecodeResult send(quint32 type, const Records7k::Body &body, quint16 enumerator,
        double timeTag = recordTimeTag, const Records7k::Time &time = {})
    {
        Records7k::Frame frame;
        frame.systemEnumerator = enumerator;
        frame.time = time;
        return send(Records7k::packet(type, body, frame), timeTag);
    }
    void storeHeader(
        quint16 enumerator, quint32 pingNumber, float draft = 0.0f, float draftOffset = 0.0f)
    {
        const DecodeResult result
            = send(10000, Records7k::t20Header(pingNumber, 200000.5f, draft, draftOffset),
                enumerator, headerTimeTag, headerTime);
        ASSERT_EQ(result.messageId, 10520);
        ASSERT_EQ(result.keepFlag, 1);
        ASSERT_EQ(result.groupId, pingNumber);
        ASSERT_TRUE(result.items.empty());
    }
    std::shared_ptr<RawDataSbe> sounding(const DecodeResult &result)
    {
        if (result.items.size() != 1)
            return nullptr;
        return std::dynamic_pointer_cast<RawDataSbe>(result.items.front());
    }

    DecodeResonSeabat7K decoder { false, false, true };
    QtMessageHandler previousHandler = nullptr;
};

} // namespace

TEST_F(Decoder7kT20Test, BathymetryTakesTheLastBottomDetection)
{
    storeHeader(3, 21);
    const DecodeResult result = send(10027,
        bathymetry(21, 1490.5f, 1.5f,
            { { 10.0f, 5.0f, 2 }, { 99.0f, 1.0f, 1 }, { 12.25f, 7.5f, 3 }, { 50.0f, 2.0f, 0 } }),
        3);
    EXPECT_EQ(result.messageId, 10522);
    EXPECT_EQ(result.groupId, 21);
    EXPECT_EQ(result.status, 0);
    const auto sbe = sounding(result);
    ASSERT_NE(sbe, nullptr);
    EXPECT_EQ(sbe->getSource(), RawDataSbe::Source(deviceId, 3));
    EXPECT_DOUBLE_EQ(sbe->getDecodedTime(), headerSeconds);
    EXPECT_DOUBLE_EQ(sbe->getTimeTag(), headerTimeTag);
    EXPECT_EQ(sbe->getPingNumber(), 21u);
    EXPECT_DOUBLE_EQ(sbe->getDraft(), 1.5);
    EXPECT_DOUBLE_EQ(sbe->getDepth(), 13.75);
    EXPECT_DOUBLE_EQ(sbe->getIntensity(), 7.5);
    EXPECT_DOUBLE_EQ(sbe->getSoundVelocity(), 1490.5);
}

TEST_F(Decoder7kT20Test, DraftFromTheHeaderWhenItHasOne)
{
    struct Case
    {
        float headerDraft;
        float headerOffset;
        std::vector<Detection> detections;
        double draft;
        double depth;
    };
    const Case cases[] = {
        { 2.0f, 0.5f, { { 10.0f, 1.0f, 2 } }, 2.0, 11.5 },
        { 0.0f, 0.25f, { { 10.0f, 1.0f, 2 } }, 0.0, 9.75 },
        { 0.0f, 0.0f, {}, 1.5, 1.5 },
        { 2.0f, 0.5f, { { 10.0f, 1.0f, 1 } }, 2.0, 1.5 },
    };
    for (const Case &c : cases) {
        storeHeader(1, 8, c.headerDraft, c.headerOffset);
        const auto sbe = sounding(send(10027, bathymetry(8, 1500.0f, 1.5f, c.detections), 1));
        ASSERT_NE(sbe, nullptr);
        EXPECT_DOUBLE_EQ(sbe->getDraft(), c.draft) << c.headerDraft << " " << c.headerOffset;
        EXPECT_DOUBLE_EQ(sbe->getDepth(), c.depth) << c.headerDraft << " " << c.headerOffset;
    }
}

// The header keeps only what its record's size says it holds.
TEST_F(Decoder7kT20Test, HeaderBeyondItsSizeStaysZero)
{
    QByteArray bytes = Records7k::packet(10000, Records7k::t20Header(4, 1.0f, 2.0f, 0.5f));
    Tvl::Util::ByteWriter sizeField(bytes);
    sizeField.seek(36 + 8);
    sizeField.u32(64 + 20 + 4);
    ASSERT_EQ(send(bytes, headerTimeTag).messageId, 10520);
    const auto sbe = sounding(send(10027, bathymetry(4, 1500.0f, 1.5f, {}), 0));
    ASSERT_NE(sbe, nullptr);
    EXPECT_DOUBLE_EQ(sbe->getDraft(), 1.5);
}

TEST_F(Decoder7kT20Test, MissingOrOtherHeaderIsReported)
{
    EXPECT_TRUE(send(10027, bathymetry(8, 1500.0f, 1.5f, {}), 2).items.empty());
    storeHeader(1, 8);
    const DecodeResult other = send(10018, samples(8, 8, 0, 0.0f, 1.0f, {}), 2);
    EXPECT_EQ(other.messageId, 0);
    EXPECT_TRUE(other.items.empty());
    const DecodeResult mismatch = send(10027, bathymetry(9, 1500.0f, 1.5f, {}), 1);
    EXPECT_EQ(mismatch.messageId, 0);
    EXPECT_TRUE(mismatch.items.empty());
    send(10018, samples(9, 8, 0, 0.0f, 1.0f, {}), 1);

    const QStringList expected = {
        "10027 decoding, System enum 2 not found",
        "10018 decoding, System enum 2 not found",
        "10027 decoding, PingNumber not matching, need 10000 first!!",
        "10018 decoding, PingNumber not matching, need 10000 first!!",
    };
    EXPECT_EQ(debugLines(), expected);
}

TEST_F(Decoder7kT20Test, BathymetryCountBeyondTheRecordIsRefused)
{
    storeHeader(1, 8);
    Records7k::Body body = bathymetry(8, 1500.0f, 1.5f, { { 1.0f, 1.0f, 2 } });
    body.u32(8, 2);
    Records7k::Frame cut;
    cut.systemEnumerator = 1;
    cut.checksum = false;
    EXPECT_TRUE(send(Records7k::packet(10027, body, cut), 1.0).items.empty());
    body.u32(8, 0xFFFFFFFFu);
    EXPECT_TRUE(send(Records7k::packet(10027, body, cut), 1.0).items.empty());
}

TEST_F(Decoder7kT20Test, SamplesMakeATraceDatedByTheirHeader)
{
    storeHeader(5, 30);
    const DecodeResult result = send(
        10018, samples(30, 16, 2, 0.0009765625f, 51712.0f, QByteArray("\x01\x00\x02\x01", 4)), 5);
    EXPECT_EQ(result.messageId, 10521);
    EXPECT_EQ(result.groupId, 30);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(debugLines().isEmpty());
    ASSERT_EQ(result.items.size(), 1u);
    const auto sbp = std::dynamic_pointer_cast<RawDataSbp>(result.items.front());
    ASSERT_NE(sbp, nullptr);
    // The slot is the system enumerator even though the decoder assigns no slot ids.
    EXPECT_EQ(sbp->getSource(), RawDataSbp::Source(deviceId, 5));
    EXPECT_DOUBLE_EQ(sbp->getDecodedTime(), headerSeconds);
    EXPECT_DOUBLE_EQ(sbp->getTimeTag(), headerTimeTag);
    EXPECT_EQ(sbp->pingNumber(), 30u);
    EXPECT_DOUBLE_EQ(sbp->txFrequency(), 200000.5);
    EXPECT_DOUBLE_EQ(sbp->soundVelocity(), 1480.5);
    EXPECT_DOUBLE_EQ(sbp->sampleFrequency(), 51712.0);
    EXPECT_EQ(sbp->startSample(), 51);
    EXPECT_EQ(sbp->bottomSample(), 0);
    EXPECT_EQ(sbp->sampleFormat(), 3);
    EXPECT_EQ(sbp->samples(), std::vector<float>({ 1.0f, 258.0f }));
}

TEST_F(Decoder7kT20Test, SamplesOfAnotherWidthGiveZeros)
{
    storeHeader(1, 30);
    const DecodeResult result = send(10018, samples(30, 12, 3, 0.0f, 1.0f, QByteArray(6, 'U')), 1);
    ASSERT_EQ(result.items.size(), 1u);
    const auto sbp = std::dynamic_pointer_cast<RawDataSbp>(result.items.front());
    ASSERT_NE(sbp, nullptr);
    EXPECT_EQ(sbp->sampleFormat(), 0);
    EXPECT_EQ(sbp->samples(), std::vector<float>(3, 0.0f));
}

TEST(T20Trace7kTest, SampleWidths)
{
    struct Case
    {
        quint32 bits;
        QByteArray data;
        quint32 count;
        qint32 encoding;
        std::vector<float> samples;
    };
    const Case cases[] = {
        { 8, QByteArray("\x80\xff\x00\x7f", 4), 4, 1, { -128.0f, -1.0f, 0.0f, 127.0f } },
        { 16, QByteArray("\xff\xff\x01\x00", 4), 2, 3, { 65535.0f, 1.0f } },
        { 32, QByteArray("\x00\x5e\xd0\xb2", 4), 1, 7, { 3000000000.0f } },
        { 12, QByteArray(6, '\x55'), 3, 0, { 0.0f, 0.0f, 0.0f } },
    };
    for (const Case &c : cases) {
        Records7k::Frame frame;
        frame.network = false;
        frame.checksum = false;
        const QByteArray bytes = Records7k::packet(
            10018, samples(17, c.bits, c.count, 0.0009765625f, 51712.0f, c.data), frame);
        Record7k record;
        ASSERT_TRUE(locateRecord7k(bytes.constData(), bytes.size(), false, record));
        T20Trace7k trace;
        ASSERT_TRUE(readT20Trace7k(record, trace)) << c.bits;
        EXPECT_EQ(trace.pingNumber, 17u);
        EXPECT_FLOAT_EQ(trace.soundVelocity, 1480.5f);
        EXPECT_FLOAT_EQ(trace.sampleRate, 51712.0f);
        EXPECT_EQ(trace.firstSample, 51) << "50.5 rounds up";
        EXPECT_EQ(trace.sampleEncoding, c.encoding) << c.bits;
        EXPECT_EQ(trace.samples, c.samples) << c.bits;

        // One sample more than the record holds.
        const QByteArray longer
            = Records7k::packet(10018, samples(17, c.bits, c.count + 1, 0.0f, 1.0f, c.data), frame);
        ASSERT_TRUE(locateRecord7k(longer.constData(), longer.size(), false, record));
        EXPECT_FALSE(readT20Trace7k(record, trace)) << c.bits;
    }
}

TEST(T20Trace7kTest, CountWithoutSampleBytesIsRefused)
{
    Records7k::Frame frame;
    frame.network = false;
    frame.checksum = false;
    for (quint32 bits : { 0u, 1u, 0xFFFFFFFFu }) {
        const QByteArray bytes = Records7k::packet(
            10018, samples(1, bits, 0xFFFFFFFFu, 0.0f, 1.0f, QByteArray(8, '\0')), frame);
        Record7k record;
        ASSERT_TRUE(locateRecord7k(bytes.constData(), bytes.size(), false, record));
        T20Trace7k trace;
        EXPECT_FALSE(readT20Trace7k(record, trace)) << bits;
    }
}
