#include "decode/decoders/DecoderKnudsen.h"

#include "KnudsenTestRecords.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/decoders/KnudsenV3Core.h"
#include "decode/decoders/KnudsenV4Core.h"
#include "decode/parsers/KnudsenSetup.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderKnudsen;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using namespace KnudsenTestRecords;

namespace {

constexpr double timeTag = 1678789300.0;
constexpr double pingTime = 1678789230.25;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 17;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

std::unique_ptr<DecoderKnudsen> configured(const QVariant &version = QVariant())
{
    sDriverSettings settings;
    if (version.isValid())
        settings.detailedSettings.insert("ProtocolVersion", version);
    auto decoder = std::make_unique<DecoderKnudsen>();
    decoder->configure(settings, {});
    return decoder;
}

template <typename T> const T &item(const DecodeResult &result, size_t index)
{
    return dynamic_cast<const T &>(*result.items.at(index));
}

} // namespace

TEST(DecoderKnudsenTest, ProtocolVersionChoosesTheCore)
{
    DecoderKnudsen unconfigured;
    EXPECT_EQ(unconfigured.kind(), 148);
    EXPECT_EQ(unconfigured.groupingMode(), 0);
    EXPECT_TRUE(unconfigured.moduleInfoRequest().isEmpty());
    EXPECT_EQ(unconfigured.decode(packetOf(echogram({ { { 1 } } }))).messageId, 0);
    ASSERT_TRUE(Tvl::Decode::createDecoder(148));

    EXPECT_EQ(configured(3.0)->core()->rawRecordType(14), 10720);
    EXPECT_EQ(configured(3.0)->core()->rawRecordType(13), 10721);
    EXPECT_EQ(configured(3.5)->core()->rawRecordType(14), 10722);
    EXPECT_EQ(configured()->core()->rawRecordType(13), 10723);
    EXPECT_EQ(configured()->core()->rawRecordType(3), 0);

    Tvl::Decode::KnudsenSetup setup;
    EXPECT_FALSE(setup.fromSettings({}));
    EXPECT_DOUBLE_EQ(setup.protocolVersion, 4.0);
    EXPECT_TRUE(setup.fromSettings({ { "ProtocolVersion", "x" } }));
    EXPECT_DOUBLE_EQ(setup.protocolVersion, 0.0);
    Tvl::Decode::KnudsenSetup three;
    three.protocolVersion = 3.0;
    Tvl::Decode::KnudsenSetup back;
    back.fromSettings(three.toSettings());
    EXPECT_EQ(back, three);
    EXPECT_NE(back, setup);
}

TEST(DecoderKnudsenTest, RequestsAndRecordTypes)
{
    const QByteArray start = QByteArray("HEADERSTART").toHex();
    const QByteArray end = QByteArray("HEADEREND").toHex();
    EXPECT_EQ(configured(3.0)->moduleInfoRequest().toHex(),
        "24000000" + start + "0100030003000000" + "00000000" + end);
    EXPECT_EQ(configured(3.0)->moduleMapRequest().toHex(),
        "24000000" + start + "0100040004000000" + "00000000" + end);
    EXPECT_EQ(configured()->moduleInfoRequest().toHex(),
        "24000000" + start + "0100000003000000" + "00000000" + end);
    EXPECT_EQ(configured()->moduleMapRequest().toHex(),
        "24000000" + start + "0100000004000000" + "00000000" + end);

    QByteArray request = record(3, 3, 20);
    request[15] = 1;
    Tvl::Decode::KnudsenV3Core three;
    EXPECT_EQ(three.replyType(request.constData(), 20), 0);
    EXPECT_EQ(three.packetRecordType(packetOf(request)), 3);
    Tvl::Decode::KnudsenV4Core core;
    const QByteArray reply = record(4, 2, 40);
    EXPECT_EQ(configured()->packetType(reply.constData(), 40), 2);
    EXPECT_EQ(core.replyType(reply.constData(), 19), 0);
    // A total length shorter than the bytes given.
    EXPECT_EQ(core.replyType(reply.constData(), 41), 0);
    EXPECT_EQ(Tvl::Decode::KnudsenV3Core().replyType(record(3, 2, 40).constData(), 40), 2);
}

TEST(DecoderKnudsenTest, EchogramGivesChannelsPositionMotionAndDraft)
{
    auto decoder = configured();
    const DecodeResult result
        = decoder->decode(packetOf(echogram({ { { 1, 2, 65535, 0 } }, { {} }, { { 9 } } })));
    EXPECT_EQ(result.messageId, 10722);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 7u);

    const auto &trace = item<Tvl::Data::RawDataSbp>(result, 0);
    EXPECT_EQ(trace.getSource(), std::make_pair(17, 1));
    EXPECT_DOUBLE_EQ(trace.getDecodedTime(), pingTime);
    EXPECT_DOUBLE_EQ(trace.getTimeTag(), timeTag);
    EXPECT_EQ(trace.pingNumber(), 321u);
    EXPECT_DOUBLE_EQ(trace.txFrequency(), 200000.0);
    EXPECT_DOUBLE_EQ(trace.soundVelocity(), 1500.0);
    // 4 x 0.5 / 30 x 1500.
    EXPECT_DOUBLE_EQ(trace.sampleFrequency(), 100.0);
    EXPECT_EQ(trace.startSample(), 0);
    EXPECT_EQ(trace.bottomSample(), 1);
    EXPECT_EQ(trace.sampleFormat(), 3);
    EXPECT_EQ(trace.samples(), (std::vector<float> { 1.0f, 2.0f, 65535.0f, 0.0f }));
    const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 1);
    EXPECT_EQ(sounding.getSource(), std::make_pair(17, 1));
    EXPECT_NEAR(sounding.getDepth(), 10.4, 1e-6);
    EXPECT_NEAR(sounding.getDraft(), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(sounding.getIntensity(), 42.0);
    EXPECT_DOUBLE_EQ(sounding.getSoundVelocity(), 1500.0);
    // The unused second channel leaves the third its own slot.
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 2).getSource().second, 3);
    EXPECT_EQ(item<Tvl::Data::RawDataSbe>(result, 3).getSource().second, 3);

    const auto &position = item<Tvl::Data::RawDataPos>(result, 4);
    EXPECT_DOUBLE_EQ(position.getLatitude(), 52.5);
    EXPECT_DOUBLE_EQ(position.getLongitude(), 4.25);
    EXPECT_DOUBLE_EQ(position.getZ(), 3.5);
    EXPECT_EQ(position.getPositionMode(), 4);
    EXPECT_DOUBLE_EQ(position.getDecodedTime(), 1678789229.5);
    const auto &motion = item<Tvl::Data::RawDataMotion>(result, 5);
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), pingTime);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.25);
    EXPECT_DOUBLE_EQ(motion.getRoll(), 1.5);
    EXPECT_DOUBLE_EQ(motion.getPitch(), -0.5);
    EXPECT_DOUBLE_EQ(motion.getHeading(), 90.0);
    const auto &draft = item<Tvl::Data::RawDataAux>(result, 6);
    EXPECT_DOUBLE_EQ(draft.getDecodedTime(), pingTime);
    ASSERT_EQ(draft.values().size(), 1u);
    EXPECT_EQ(draft.values()[0].itemType, 6);
    EXPECT_EQ(draft.values()[0].subKey, "O0");
    EXPECT_NEAR(draft.values()[0].value.toDouble(), 0.8, 1e-6);

    // The same motion time again gives no second motion item.
    const DecodeResult again = decoder->decode(packetOf(echogram({ { { 1 } } })));
    EXPECT_EQ(again.items.size(), 4u);
}

TEST(DecoderKnudsenTest, DepthUnitsAndSizes)
{
    // A sixth of a survey foot: 60 x 0.3048006096 / 6.
    DecodeResult result = configured()->decode(packetOf(echogram({ { { 1 }, 60.0f } }, 2)));
    EXPECT_NEAR(item<Tvl::Data::RawDataSbe>(result, 1).getDepth() + 0.1 * 0.3048006096 / 6,
        3.048006096, 1e-6);
    result = configured()->decode(packetOf(echogram({ { { 1 }, 60.0f } }, 1)));
    EXPECT_NEAR(
        item<Tvl::Data::RawDataSbe>(result, 1).getSoundVelocity(), 1500 * 0.3048006096, 1e-9);

    // 3458 bytes: no echogram items, no position; motion and draft follow the data length.
    QByteArray small = echogram({ { { 1 } } }).left(3458);
    Tvl::Util::ByteWriter total(small);
    total.u32(3458);
    result = configured()->decode(packetOf(small));
    EXPECT_EQ(result.messageId, 10722);
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_NE(dynamic_cast<const Tvl::Data::RawDataMotion *>(result.items[0].get()), nullptr);
    // Motion before any ping takes time 0.
    EXPECT_EQ(result.items[0]->getDecodedTime(), 0.0);
    result = configured()->decode(packetOf(echogram({ { { 1 } } }, 0, 13406)));
    EXPECT_EQ(result.items.size(), 3u);

    // Samples announced past the packet leave the channel out.
    QByteArray pastEnd = echogram({ { { 1, 2 } } });
    pastEnd.chop(1);
    Tvl::Util::ByteWriter w(pastEnd);
    w.u32(quint32(pastEnd.size()));
    w.seek(176 + 28);
    w.u32(1603);
    result = configured()->decode(packetOf(pastEnd));
    EXPECT_EQ(result.items.size(), 3u);
    // A record cut short of its total length gives nothing.
    QByteArray cut = echogram({ { { 1, 2 } } });
    cut.chop(1);
    result = configured()->decode(packetOf(cut));
    EXPECT_EQ(result.messageId, 10722);
    EXPECT_TRUE(result.items.empty());
}

TEST(DecoderKnudsenTest, EventMarksAndModuleRecords)
{
    auto decoder = configured();
    QByteArray mark = record(4, 13, 180, 151);
    mark[31] = 77;
    DecodeResult result = decoder->decode(packetOf(mark));
    EXPECT_EQ(result.messageId, 10723);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &fix = item<Tvl::Data::RawDataAux>(result, 0);
    EXPECT_EQ(fix.getDecodedTime(), 0.0);
    EXPECT_EQ(fix.values()[0].itemType, 24);
    EXPECT_EQ(fix.values()[0].key, "T24O0");
    EXPECT_EQ(fix.values()[0].value.toInt(), 77);
    EXPECT_TRUE(decoder->decode(packetOf(record(4, 13, 180, 150))).items.empty());

    QByteArray map = record(4, 4, 400, 315);
    map[27] = 2;
    map[30] = 7;
    map[34] = 7;
    result = decoder->decode(packetOf(map));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.items.empty());
    ASSERT_EQ(decoder->moduleMap().size(), 1u);
    EXPECT_EQ(decoder->moduleMap().at(7), 1);
    result = decoder->decode(packetOf(record(4, 3, 600, 529)));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());
}

TEST(DecoderKnudsenTest, Version3EchogramSignedSamples)
{
    const int size = 165 + 65708;
    QByteArray bytes = record(3, 14, size, 262964);
    Tvl::Util::ByteWriter w(bytes);
    w.seek(29);
    w.u16(1);
    w.u16(5);
    w.seek(41);
    w.u16(1500);
    w.seek(53);
    for (quint16 v : { 14, 3, 2023, 10, 20, 30, 250 })
        w.u16(v);
    w.seek(103);
    w.i16(3);
    w.u32(1678789229u);
    w.seek(165 + 22);
    w.f32(1000.0f);
    w.seek(165 + 28);
    w.u32(2);
    w.seek(165 + 92);
    w.f32(7.5f);
    w.seek(165 + 166);
    w.i16(-3);
    w.i16(4);
    const DecodeResult result = configured(3.0)->decode(packetOf(bytes));
    EXPECT_EQ(result.messageId, 10720);
    ASSERT_GE(result.items.size(), 3u);
    const auto &trace = item<Tvl::Data::RawDataSbp>(result, 0);
    EXPECT_DOUBLE_EQ(trace.sampleFrequency(), 1000.0);
    EXPECT_EQ(trace.samples(), (std::vector<float> { -3.0f, 4.0f }));
    EXPECT_DOUBLE_EQ(item<Tvl::Data::RawDataSbe>(result, 1).getDepth(), 7.5);
    const auto &position = item<Tvl::Data::RawDataPos>(result, 2);
    EXPECT_EQ(position.getPositionMode(), 1);
    EXPECT_DOUBLE_EQ(position.getZ(), 0.0);
    EXPECT_TRUE(position.isGeographic() == false);
}
