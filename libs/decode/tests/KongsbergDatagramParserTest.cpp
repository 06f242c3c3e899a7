#include "decode/kongsberg/DatagramParser.h"

#include "KmAttitudeContents.h"
#include "KongsbergEMTestDatagrams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

using Tvl::Decode::KongsbergEM::DatagramParser;
using Tvl::Util::ByteWriter;
using namespace KongsbergEMTestDatagrams;

namespace {

// EM 2040 raw range and angle: two sectors whose sector bytes (5, 7) are not their
// positions, and four beams.
QByteArray rangeAngle78(QSysInfo::Endian order)
{
    const qint64 beamsAt = 32 + 2 * 24;
    return allDatagram(
        'N', 2040, beamsAt + 4 * 16 + 4,
        [&](ByteWriter &w) {
            w.seek(16);
            w.u16(14985);
            w.u16(2);
            w.u16(4);
            for (int j = 0; j < 2; ++j) {
                w.seek(32 + 24 * j);
                w.i16(qint16(j == 0 ? -150 : 225));
                w.seek(32 + 24 * j + 4);
                w.f32(j == 0 ? 0.001f : 0.002f); // signal length
                w.f32(j == 0 ? 0.0f : 0.0005f); // transmit delay
                w.f32(j == 0 ? 200000.9f : 300000.9f);
                w.seek(32 + 24 * j + 19);
                w.u8(quint8(j == 0 ? 5 : 7));
            }
            const quint8 detection[] = { 0x00, 0x01, 0x80, 0x00 };
            const float travel[] = { 0.05f, 0.06f, 0.07f, std::numeric_limits<float>::quiet_NaN() };
            for (int i = 0; i < 4; ++i) {
                w.seek(beamsAt + 16 * i);
                w.i16(qint16(-4500 + 3000 * i));
                w.u8(quint8(i % 2)); // sector position
                w.u8(detection[i]);
                w.seek(beamsAt + 16 * i + 6);
                w.u8(quint8(10 + i));
                w.seek(beamsAt + 16 * i + 8);
                w.f32(travel[i]);
                w.i16(qint16(-255));
            }
        },
        order);
}

} // namespace

TEST(KongsbergDatagramParserTest, BigEndianTwinGivesTheSameValues)
{
    const QByteArray little = rangeAngle78(QSysInfo::LittleEndian);
    const QByteArray big = rangeAngle78(QSysInfo::BigEndian);
    ASSERT_EQ(quint8(big[2]), 0x07);
    ASSERT_EQ(quint8(big[3]), 0xF8);

    for (const bool swapped : { false, true }) {
        const QByteArray &bytes = swapped ? big : little;
        DatagramParser parser;
        ASSERT_TRUE(parser.parseAllDatagram(bytes.constData(), bytes.size()));
        EXPECT_EQ(parser.byteSwapped, swapped);
        EXPECT_EQ(parser.modelNumber, 2040);
        EXPECT_EQ(parser.counter, allCounter);
        EXPECT_DOUBLE_EQ(parser.datagramTime, allTime);
        const auto &ping = parser.ping;
        EXPECT_EQ(ping.pingNumber(), allCounter);
        EXPECT_EQ(ping.getSource().second, allSerial);
        EXPECT_DOUBLE_EQ(ping.getDecodedTime(), allTime);
        EXPECT_NEAR(ping.soundVelocity(), 1498.5, 1e-9);
        // Median of two sectors is the second; its frequency truncated.
        EXPECT_EQ(ping.txFrequency(), 300000);
        EXPECT_NEAR(ping.pulseWidth(), 0.002, 1e-9);
        ASSERT_EQ(ping.beams().size(), 4u);
        const auto &beams = ping.beams();
        EXPECT_NEAR(beams[0].beamAngle, -45.0, 1e-6);
        EXPECT_NEAR(beams[3].beamAngle, 45.0, 1e-6);
        EXPECT_EQ(beams[0].beamNumber, 1);
        EXPECT_EQ(beams[2].quality, 12.0f);
        EXPECT_NEAR(beams[0].intensity, -25.5, 1e-5);
        EXPECT_EQ(beams[0].flags, 0x400);
        EXPECT_EQ(beams[1].flags, 0x200);
        EXPECT_EQ(beams[2].flags, 0x100);
        // Not a number: no travel time, so invalid.
        EXPECT_EQ(beams[3].travelTime, 0.0);
        EXPECT_EQ(beams[3].flags, 0x100 | 0x400);
        // EM 2040: the sector byte is the sector's position.
        EXPECT_NEAR(beams[0].tiltAngle, -1.5, 1e-6);
        EXPECT_EQ(beams[0].auxByte, 5);
        EXPECT_NEAR(beams[1].tiltAngle, 2.25, 1e-6);
        EXPECT_NEAR(beams[1].delay, 0.0005, 1e-9);
        EXPECT_EQ(beams[1].auxByte, 7);
    }
}

TEST(KongsbergDatagramParserTest, CountsPastTheEndAreRefused)
{
    QByteArray bytes = rangeAngle78(QSysInfo::LittleEndian);
    bytes[20] = char(0xE8); // 1000 beams in a datagram of four
    bytes[21] = 0x03;
    DatagramParser parser;
    EXPECT_FALSE(parser.parseAllDatagram(bytes.constData(), bytes.size()));
    EXPECT_TRUE(parser.ping.beams().empty());
    EXPECT_FALSE(parser.parseAllDatagram(nullptr, 10));
}

TEST(KongsbergDatagramParserTest, ExtraDetectionsOnlyForTheLastPing)
{
    const QByteArray ping = rangeAngle78(QSysInfo::LittleEndian);
    const qint64 detectionSize = 68;
    const auto extra = [&](quint16 counter) {
        return allDatagram(
            'l', 2040, 52 + detectionSize + 4,
            [&](ByteWriter &w) {
                w.seek(26);
                w.u16(15000);
                w.seek(42);
                w.u16(1);
                w.u16(0);
                w.u16(0);
                w.seek(50);
                w.u16(quint16(detectionSize));
                w.seek(52 + 20);
                w.f32(12.5f);
                w.seek(52 + 28);
                w.f32(0.03f);
                w.seek(52 + 39);
                w.u8(0x01);
                w.seek(52 + 42);
                w.u16(1);
                w.seek(52 + 52);
                w.u8(4);
            },
            QSysInfo::LittleEndian, counter);
    };
    DatagramParser parser;
    ASSERT_TRUE(parser.parseAllDatagram(ping.constData(), ping.size()));
    const QByteArray other = extra(allCounter + 1);
    EXPECT_FALSE(parser.parseAllDatagram(other.constData(), other.size()));
    EXPECT_EQ(parser.ping.beams().size(), 4u);

    const QByteArray same = extra(allCounter);
    ASSERT_TRUE(parser.parseAllDatagram(same.constData(), same.size()));
    ASSERT_EQ(parser.ping.beams().size(), 1u);
    const auto &beam = parser.ping.beams()[0];
    EXPECT_NEAR(parser.ping.soundVelocity(), 1500.0, 1e-9);
    EXPECT_NEAR(beam.beamAngle, 12.5, 1e-6);
    EXPECT_EQ(beam.flags, 0x200);
    EXPECT_EQ(beam.auxValue, 4);
    EXPECT_NEAR(beam.tiltAngle, 2.25, 1e-6);
}

TEST(KongsbergDatagramParserTest, XyzNeedsTheEndIdentifierAfterTheSpareByte)
{
    const auto xyz = [](qint64 length) {
        return allDatagram('X', 710, length, [](ByteWriter &w) {
            w.seek(16);
            w.u16(9000);
            w.u16(15000);
            w.f32(4.5f);
            w.u16(1);
            w.seek(36);
            w.f32(25.0f);
            w.f32(-3.0f);
            w.f32(std::numeric_limits<float>::quiet_NaN());
            w.seek(36 + 14);
            w.u8(60);
            w.u8(0x00);
            w.u8(0x80); // detection rejected
            w.seek(36 + 18);
            w.i16(-305);
        });
    };
    // 20 bytes of beam, spare, end identifier, checksum.
    const QByteArray good = xyz(36 + 20 + 4);
    const QByteArray bad = xyz(36 + 20 + 5);
    DatagramParser parser;
    EXPECT_TRUE(parser.parseAllDatagram(good.constData(), good.size()));
    EXPECT_FALSE(parser.parseAllDatagram(bad.constData(), bad.size()));
    ASSERT_EQ(parser.soundings.size(), 1u);
    const auto &sounding = parser.soundings[0];
    EXPECT_NEAR(parser.heading, 90.0, 1e-9);
    EXPECT_NEAR(parser.soundSpeed, 1500.0, 1e-9);
    EXPECT_NEAR(parser.transducerDepth, 4.5, 1e-9);
    EXPECT_EQ(sounding.depth, 25.0);
    EXPECT_EQ(sounding.acrossTrack, -3.0);
    EXPECT_EQ(sounding.alongTrack, 0.0);
    EXPECT_EQ(sounding.quality, 60);
    EXPECT_NEAR(sounding.reflectivity, -30.5, 1e-5);
    EXPECT_EQ(sounding.valid, 0);
}

TEST(KongsbergDatagramParserTest, DepthSignDependsOnTheModel)
{
    struct Case
    {
        quint16 model;
        double depth;
    };
    // Raw 0xFFF6 at 10 cm resolution: 6552.6 m unsigned, -1.0 m signed.
    for (const Case &c :
        { Case { 120, 6552.6 }, Case { 300, 6552.6 }, Case { 710, -1.0 }, Case { 3020, -1.0 } }) {
        const QByteArray bytes = allDatagram('D', c.model, 28 + 16 + 1 + 3, [](ByteWriter &w) {
            w.seek(16);
            w.u16(18000);
            w.u16(14800);
            w.u16(250); // 2.5 m
            w.seek(23);
            w.u8(1);
            w.u8(10);
            w.u8(2);
            w.seek(28);
            w.u16(0xFFF6);
            w.i16(-150);
            w.i16(20);
            w.seek(28 + 12);
            w.u8(33);
            w.seek(28 + 14);
            w.i8(-9);
            w.seek(28 + 16);
            w.i8(1); // depth offset multiplier
        });
        DatagramParser parser;
        ASSERT_TRUE(parser.parseAllDatagram(bytes.constData(), bytes.size())) << c.model;
        ASSERT_EQ(parser.soundings.size(), 1u);
        EXPECT_NEAR(parser.soundings[0].depth, c.depth, 1e-9) << c.model;
        EXPECT_NEAR(parser.soundings[0].acrossTrack, -3.0, 1e-9);
        EXPECT_NEAR(parser.soundings[0].alongTrack, 0.4, 1e-9);
        EXPECT_EQ(parser.soundings[0].quality, 33);
        EXPECT_NEAR(parser.soundings[0].reflectivity, -4.5, 1e-6);
        EXPECT_NEAR(parser.transducerDepth, 2.5 + 655.36, 1e-9);
        EXPECT_NEAR(parser.heading, 180.0, 1e-9);
    }
}

TEST(KongsbergDatagramParserTest, AttitudePositionAndHeading)
{
    const QByteArray attitude = allDatagram('A', 710, 18 + 12 + 1 + 3, [](ByteWriter &w) {
        w.seek(16);
        w.u16(1);
        w.u16(250);
        w.u16(0);
        w.i16(-125);
        w.i16(300);
        w.i16(-12);
        w.u16(35999);
        w.u8(0x1B); // heading valid, roll and heave invalid, sensor 2
    });
    DatagramParser parser;
    ASSERT_TRUE(parser.parseAllDatagram(attitude.constData(), attitude.size()));
    ASSERT_EQ(parser.attitude.size(), 1u);
    const auto &sample = parser.attitude[0];
    EXPECT_DOUBLE_EQ(sample.time, allTime + 0.25);
    EXPECT_DOUBLE_EQ(sample.roll, -1.25);
    EXPECT_DOUBLE_EQ(sample.pitch, 3.0);
    EXPECT_DOUBLE_EQ(sample.heave, -0.12);
    EXPECT_DOUBLE_EQ(sample.heading, 359.99);
    EXPECT_EQ(sample.headingValid, 1);
    EXPECT_EQ(sample.rollValid, 0);
    EXPECT_EQ(sample.pitchValid, 1);
    EXPECT_EQ(sample.heaveValid, 0);
    EXPECT_EQ(sample.sensorNumber, 2u);

    const QByteArray position = allDatagram('P', 710, 34 + 3, [](ByteWriter &w) {
        w.seek(16);
        w.i32(1046000000);
        w.i32(-43000000);
        w.u16(150);
        w.u16(512);
        w.u16(18050);
        w.seek(32);
        w.u8(0xC2);
    });
    ASSERT_TRUE(parser.parseAllDatagram(position.constData(), position.size()));
    EXPECT_DOUBLE_EQ(parser.posY, 52.3);
    EXPECT_DOUBLE_EQ(parser.posX, -4.3);
    EXPECT_DOUBLE_EQ(parser.fixQuality, 1.5);
    EXPECT_DOUBLE_EQ(parser.speed, 5.12);
    EXPECT_DOUBLE_EQ(parser.course, 180.5);
    EXPECT_EQ(parser.positionSystem, 2);
    EXPECT_TRUE(parser.positionActive);
    EXPECT_TRUE(parser.inputTimeUsed);
    EXPECT_TRUE(parser.geographic);
    // The attitude of the earlier datagram stays readable.
    EXPECT_EQ(parser.attitude.size(), 1u);

    const QByteArray heading = allDatagram('H', 710, 18 + 8 + 1 + 3, [](ByteWriter &w) {
        w.seek(16);
        w.u16(2);
        w.u16(0);
        w.u16(9000);
        w.u16(1000);
        w.u16(9010);
        w.u8(1);
    });
    ASSERT_TRUE(parser.parseAllDatagram(heading.constData(), heading.size()));
    ASSERT_EQ(parser.attitude.size(), 2u);
    EXPECT_DOUBLE_EQ(parser.attitude[1].time, allTime + 1.0);
    EXPECT_DOUBLE_EQ(parser.attitude[1].heading, 90.1);
    EXPECT_EQ(parser.attitude[1].sensorNumber, 0u);
    EXPECT_EQ(parser.attitude[1].headingValid, 1);
}

TEST(KongsbergDatagramParserTest, SeabedImageStoresSamplesAscending)
{
    const QByteArray bytes = allDatagram('Y', 710, 32 + 12 + 2 * 5 + 3, [](ByteWriter &w) {
        w.seek(16);
        w.f32(30000.0f);
        w.seek(26);
        w.u16(15);
        w.seek(30);
        w.u16(2);
        w.i8(1);
        w.u8(0);
        w.u16(3);
        w.u16(2);
        w.i8(-1);
        w.u8(0);
        w.u16(2);
        w.u16(1);
        for (qint16 v : { -100, -200, -300, -410, -420 })
            w.i16(v);
    });
    DatagramParser parser;
    ASSERT_TRUE(parser.parseAllDatagram(bytes.constData(), bytes.size()));
    const auto &bs = parser.backscatter;
    EXPECT_EQ(bs.pingNumber(), allCounter);
    EXPECT_EQ(bs.headerWords()[1], 10625);
    EXPECT_DOUBLE_EQ(bs.sampleFrequency(), 30000.0);
    EXPECT_DOUBLE_EQ(bs.headerValues()[5], 1.5);
    ASSERT_EQ(bs.beams().size(), 2u);
    // No ranges of this ping came before: the samples count from 0, the centre index is
    // the detection.
    for (const auto &beam : bs.beams()) {
        EXPECT_EQ(beam.firstSample(), 0);
        EXPECT_EQ(beam.detectionSample(), 1);
    }
    ASSERT_EQ(bs.beams()[1].samples.size(), 2u);
    EXPECT_FLOAT_EQ(bs.beams()[0].samples[2], -30.0f);
    EXPECT_FLOAT_EQ(bs.beams()[1].samples[0], -42.0f);
    EXPECT_FLOAT_EQ(bs.beams()[1].samples[1], -41.0f);
}

TEST(KongsbergDatagramParserTest, InstallationTextAndSoundSpeedProfile)
{
    const QByteArray installation = allDatagram('I', 2040, 18 + 15 + 3, [](ByteWriter &w) {
        w.seek(16);
        w.u16(412);
        w.write("WLZ=0.5,STC=20,", 15);
    });
    DatagramParser parser;
    ASSERT_TRUE(parser.parseAllDatagram(installation.constData(), installation.size()));
    EXPECT_EQ(parser.secondHeadSerial, 412u);
    EXPECT_EQ(parser.installationText, QStringLiteral("WLZ=0.5,STC=20,"));

    const QByteArray profile = allDatagram('U', 710, 28 + 16 + 3, [](ByteWriter &w) {
        w.seek(16);
        w.u32(20210703);
        w.u32(3600);
        w.u16(2);
        w.u16(5);
        w.u32(0);
        w.u32(15000);
        w.u32(2000);
        w.u32(14875);
    });
    ASSERT_TRUE(parser.parseAllDatagram(profile.constData(), profile.size()));
    EXPECT_EQ(parser.svpCounter, allCounter);
    EXPECT_DOUBLE_EQ(parser.svpTime, 1625356800.0 - 86400.0 + 3600.0);
    ASSERT_EQ(parser.svpPoints.size(), 2u);
    EXPECT_DOUBLE_EQ(parser.svpPoints[1].first, 100.0);
    EXPECT_DOUBLE_EQ(parser.svpPoints[1].second, 1487.5);
}

TEST(KongsbergDatagramParserTest, NonFiniteSectorFrequencyGivesZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QByteArray all = rangeAngle78(QSysInfo::LittleEndian);
    ByteWriter allWriter(all);
    allWriter.seek(32 + 24 + 12); // the second sector's centre frequency
    allWriter.f32(nan);
    DatagramParser allParser;
    ASSERT_TRUE(allParser.parseAllDatagram(all.constData(), all.size()));
    EXPECT_EQ(allParser.ping.txFrequency(), 0);

    QByteArray mrz = mrzDatagram();
    ByteWriter mrzWriter(mrz);
    mrzWriter.seek(mrzSectors + mrzSectorSize + 20); // middle sector
    mrzWriter.f32(-std::numeric_limits<float>::infinity());
    DatagramParser mrzParser(0);
    ASSERT_TRUE(mrzParser.parseKmAllDatagram(mrz.constData(), mrz.size()));
    EXPECT_EQ(mrzParser.ping.txFrequency(), 0);
}

TEST(KongsbergDatagramParserTest, MrzRefusesPartitionedDatagrams)
{
    DatagramParser parser(0);
    // A ping of the second receiver (TRAI_RX2).
    const QByteArray whole = mrzDatagram(1, 1, 1);
    ASSERT_TRUE(parser.parseKmAllDatagram(whole.constData(), whole.size()));
    EXPECT_FALSE(parser.byteSwapped);
    EXPECT_EQ(parser.modelNumber, 2040);
    EXPECT_EQ(parser.serialNumber, 9);
    EXPECT_DOUBLE_EQ(parser.datagramTime, kmSeconds + 0.25);
    const auto &ping = parser.ping;
    EXPECT_EQ(ping.pingNumber(), 4321u);
    // Middle of three sectors is the second.
    EXPECT_EQ(ping.txFrequency(), 200000);
    EXPECT_FLOAT_EQ(float(ping.pulseWidth()), 0.0005f);
    EXPECT_FLOAT_EQ(float(ping.soundVelocity()), 1490.0f);
    EXPECT_EQ(ping.getSource().second, 1);
    ASSERT_EQ(ping.beams().size(), 2u);
    const auto &beam = ping.beams()[0];
    EXPECT_FLOAT_EQ(beam.beamAngle, -60.0f);
    EXPECT_EQ(beam.auxByte, 2);
    EXPECT_FLOAT_EQ(float(beam.delay), 0.003f);
    EXPECT_FLOAT_EQ(beam.tiltAngle, -3.0f);
    EXPECT_FLOAT_EQ(beam.intensity, -21.5f);
    EXPECT_FLOAT_EQ(beam.quality, 7.9f);
    EXPECT_EQ(beam.flags, 0x400);
    EXPECT_EQ(ping.beams()[1].intensity, 0.0f);
    EXPECT_EQ(ping.beams()[1].flags, 0x200);

    const QByteArray split = mrzDatagram(2, 1);
    EXPECT_FALSE(parser.parseKmAllDatagram(split.constData(), split.size()));
    EXPECT_EQ(parser.ping.pingNumber(), 4321u);
    EXPECT_EQ(parser.ping.beams().size(), 2u);
}

TEST(KongsbergDatagramParserTest, MrzBackscatterAndPoints)
{
    const QByteArray bytes = mrzDatagram();
    DatagramParser raw(0);
    raw.makeBackscatter = true;
    ASSERT_TRUE(raw.parseKmAllDatagram(bytes.constData(), bytes.size()));
    const auto &bs = raw.backscatter;
    ASSERT_EQ(bs.beams().size(), 2u);
    EXPECT_DOUBLE_EQ(bs.sampleFrequency(), 12000.0);
    EXPECT_DOUBLE_EQ(bs.txFrequency(), 200000.0);
    EXPECT_EQ(bs.beams()[0].firstSample(), 40);
    EXPECT_EQ(bs.beams()[0].detectionSample(), 41);
    ASSERT_EQ(bs.beams()[1].samples.size(), 2u);
    EXPECT_FLOAT_EQ(bs.beams()[1].samples[0], -40.0f);

    DatagramParser points(1);
    ASSERT_TRUE(points.parseKmAllDatagram(bytes.constData(), bytes.size()));
    EXPECT_FLOAT_EQ(float(points.heading), 45.5f);
    EXPECT_FLOAT_EQ(float(points.transducerDepth), 3.25f);
    EXPECT_FLOAT_EQ(float(points.waterLevelZ), -0.5f);
    EXPECT_DOUBLE_EQ(points.pingLatitude, 52.25);
    EXPECT_DOUBLE_EQ(points.pingLongitude, 4.75);
    EXPECT_FLOAT_EQ(float(points.pingEllipsoidHeight), 41.0f);
    ASSERT_EQ(points.soundings.size(), 2u);
    EXPECT_EQ(points.soundings[0].quality, 7);
    EXPECT_FLOAT_EQ(float(points.soundings[1].depth), 21.0f);
    EXPECT_FLOAT_EQ(float(points.soundings[1].acrossTrack), -29.0f);
    EXPECT_EQ(points.soundings[0].valid, 1);
    EXPECT_TRUE(points.ping.beams().empty());

    // Soundings that reach past the datagram are refused.
    const QByteArray cut = bytes.left(bytes.size() - 20);
    DatagramParser other(0);
    EXPECT_FALSE(other.parseKmAllDatagram(cut.constData(), cut.size()));
}

TEST(KongsbergDatagramParserTest, KmAllHeaderAndSmallTypes)
{
    const QByteArray iip = kmAllDatagram("#IIP", 30, nullptr);
    EXPECT_EQ(Tvl::Decode::KongsbergEM::kmAllDatagramHeader(iip.constData(), iip.size()),
        std::make_pair(Tvl::Decode::KongsbergEM::kmAllType("#IIP"), 30u));
    EXPECT_EQ(Tvl::Decode::KongsbergEM::kmAllType("#MRZ"), 0x5A524D23u);
    DatagramParser parser;
    EXPECT_FALSE(parser.parseKmAllDatagram(iip.constData(), iip.size()));
    const QByteArray text = kmAllDatagram("#IIP", 30 + 7, [](ByteWriter &w) {
        w.seek(26);
        w.write("SN=123,", 7);
    });
    ASSERT_TRUE(parser.parseKmAllDatagram(text.constData(), text.size()));
    EXPECT_EQ(parser.installationText, QStringLiteral("SN=123,"));

    const QByteArray spo = kmAllDatagram("#SPO", 68 + 4, [](ByteWriter &w) {
        w.seek(22);
        w.u16(1);
        w.u16(0x201);
        w.seek(36);
        w.f32(0.5f);
        w.f64(-33.5);
        w.f64(151.25);
        w.f32(2.5f);
        w.f32(270.0f);
        w.f32(19.5f);
    });
    ASSERT_TRUE(parser.parseKmAllDatagram(spo.constData(), spo.size()));
    EXPECT_EQ(parser.positionSystem, 2);
    EXPECT_TRUE(parser.positionActive);
    EXPECT_TRUE(parser.inputTimeUsed);
    EXPECT_DOUBLE_EQ(parser.posY, -33.5);
    EXPECT_DOUBLE_EQ(parser.posX, 151.25);
    EXPECT_DOUBLE_EQ(parser.posZ, 19.5);
    EXPECT_DOUBLE_EQ(parser.course, 270.0);

    const QByteArray unknown = kmAllDatagram("#MWC", 40, nullptr);
    EXPECT_FALSE(parser.parseKmAllDatagram(unknown.constData(), unknown.size()));
    EXPECT_EQ(parser.datagramType, int(Tvl::Decode::KongsbergEM::kmAllType("#MWC")));
    EXPECT_FALSE(parser.parseKmAllDatagram(unknown.constData(), 19));
}

namespace {

QByteArray xyzOneBeam(QSysInfo::Endian order)
{
    return allDatagram(
        'X', 2040, 36 + 20 + 4,
        [](ByteWriter &w) {
            w.seek(20);
            w.f32(4.5f);
            w.u16(1);
            w.seek(36);
            w.f32(25.0f);
        },
        order);
}

quint16 storedChecksum(const QByteArray &bytes, QSysInfo::Endian order)
{
    const quint8 a = quint8(bytes[bytes.size() - 2]);
    const quint8 b = quint8(bytes[bytes.size() - 1]);
    return order == QSysInfo::BigEndian ? quint16(a << 8 | b) : quint16(b << 8 | a);
}

} // namespace

TEST(KongsbergDatagramParserTest, XyzEditsRejectAndAcceptAgain)
{
    using Tvl::Decode::KongsbergEM::BeamEdit;
    for (const auto order : { QSysInfo::LittleEndian, QSysInfo::BigEndian }) {
        QByteArray bytes = xyzOneBeam(order);
        DatagramParser parser;
        ASSERT_TRUE(parser.editAllDatagram(bytes.data(), bytes.size(), 0.5, { { 0, 1.0, false } }));
        EXPECT_EQ(quint8(bytes[36 + 17]), 0xFF);
        // The byte sum from the type byte to the end identifier, in the datagram's order.
        quint32 sum = 0;
        for (int i = 1; i < bytes.size() - 3; ++i)
            sum += quint8(bytes[i]);
        EXPECT_EQ(storedChecksum(bytes, order), quint16(sum & 0xFFFF));
        ASSERT_TRUE(parser.parseAllDatagram(bytes.constData(), bytes.size()));
        EXPECT_FLOAT_EQ(float(parser.transducerDepth), 4.0f);
        EXPECT_FLOAT_EQ(float(parser.soundings[0].depth), 24.0f);
        EXPECT_EQ(parser.soundings[0].valid, 0);

        bytes[36 + 16] = char(0x81);
        ASSERT_TRUE(parser.editAllDatagram(bytes.data(), bytes.size(), 0.0, { { 0, 0.0, true } }));
        EXPECT_EQ(quint8(bytes[36 + 17]), 1);
        EXPECT_EQ(quint8(bytes[36 + 16]), 0x01);
        // A beam outside the datagram refuses the edit.
        EXPECT_FALSE(
            parser.editAllDatagram(bytes.data(), bytes.size(), 0.0, { { 1, 0.0, false } }));
    }
}

TEST(KongsbergDatagramParserTest, DepthEditsCarryTheMultiplier)
{
    using Tvl::Decode::KongsbergEM::BeamEdit;
    QByteArray bytes = allDatagram('D', 710, 28 + 32 + 1 + 3, [](ByteWriter &w) {
        w.seek(20);
        w.u16(250);
        w.seek(23);
        w.u8(2);
        w.u8(10);
        w.u8(10);
        w.seek(28);
        w.i16(200);
        w.i16(-50);
        w.i16(30);
        w.seek(44);
        w.i16(300);
        w.seek(60);
        w.i8(1);
    });
    DatagramParser parser;
    // 657.86 m less 3 m: 65486 cm, multiplier 0.
    ASSERT_TRUE(parser.editAllDatagram(
        bytes.data(), bytes.size(), 3.0, { { 0, 0.0, false }, { 1, 0.5, true } }));
    EXPECT_EQ(quint8(bytes[60]), 0);
    EXPECT_EQ(quint8(bytes[20]) | quint8(bytes[21]) << 8, 65486);
    ASSERT_TRUE(parser.parseAllDatagram(bytes.constData(), bytes.size()));
    EXPECT_NEAR(parser.transducerDepth, 654.86, 1e-9);
    EXPECT_EQ(parser.soundings[0].depth, 0.0);
    EXPECT_EQ(parser.soundings[0].acrossTrack, 0.0);
    // 30 m less 0.5 m at 10 cm: raw 295.
    EXPECT_NEAR(parser.soundings[1].depth, 29.5, 1e-9);
}

TEST(KongsbergDatagramParserTest, MrzEditsFlipDetectionAndShiftDepth)
{
    using Tvl::Decode::KongsbergEM::BeamEdit;
    QByteArray bytes = mrzDatagram();
    const qint64 first = mrzSounding(3, 0);
    DatagramParser parser(1);
    ASSERT_TRUE(parser.editMrzDatagram(bytes.data(), bytes.size(), 0.5, { { 0, 0.25, false } }));
    EXPECT_EQ(quint8(bytes[int(first + 3)]), 2);
    EXPECT_EQ(quint8(bytes[int(first + 4)]), 1); // still an amplitude detection
    ASSERT_TRUE(parser.parseKmAllDatagram(bytes.constData(), bytes.size()));
    EXPECT_FLOAT_EQ(float(parser.transducerDepth), 2.75f);
    EXPECT_FLOAT_EQ(float(parser.waterLevelZ), 0.0f);
    EXPECT_FLOAT_EQ(float(parser.pingEllipsoidHeight), 41.5f);
    EXPECT_FLOAT_EQ(float(parser.soundings[0].depth), 19.75f);
    EXPECT_EQ(parser.soundings[0].valid, 0);

    ASSERT_TRUE(parser.editMrzDatagram(bytes.data(), bytes.size(), 0.0, { { 0, 0.0, true } }));
    EXPECT_EQ(quint8(bytes[int(first + 3)]), 0);
    EXPECT_EQ(quint8(bytes[int(first + 4)]), 1);
    EXPECT_FALSE(parser.editMrzDatagram(bytes.data(), bytes.size(), 0.0, { { 5, 0.0, true } }));
}

// Rejecting sets the detection type alone; accepting gives back the type of a sounding in
// that place (normal among the main soundings, extra after them) and never makes up a
// detection method.
TEST(KongsbergDatagramParserTest, MrzRejectAndAcceptKeepTheDetectionMethod)
{
    using Tvl::Decode::KongsbergEM::BeamEdit;
    const struct
    {
        const char *what;
        MrzDetection stored;
        MrzDetection rejected;
        MrzDetection accepted;
        bool valid; // as the point reader takes it after the accept
    } cases[] = {
        { "amplitude", { 0, 1 }, { 2, 1 }, { 0, 1 }, true },
        { "phase", { 0, 2 }, { 2, 2 }, { 0, 2 }, true },
        { "no valid detection", { 0, 0 }, { 0, 0 }, { 0, 0 }, false },
        { "rejected by the sonar", { 2, 1 }, { 2, 1 }, { 0, 1 }, true },
        { "rejected, no valid detection", { 2, 0 }, { 2, 0 }, { 2, 0 }, false },
        { "extra detection, amplitude", { 1, 1 }, { 2, 1 }, { 1, 1 }, true },
        { "extra detection rejected, phase", { 2, 2 }, { 2, 2 }, { 1, 2 }, true },
    };
    constexpr int extra = 2;
    std::vector<MrzDetection> stored, rejected, accepted;
    std::vector<BeamEdit> rejects, accepts;
    for (const auto &c : cases) {
        stored.push_back(c.stored);
        rejected.push_back(c.rejected);
        accepted.push_back(c.accepted);
        rejects.push_back({ int(rejects.size()), 0.0, false });
        accepts.push_back({ int(accepts.size()), 0.0, true });
    }
    QByteArray bytes = mrzDetections(stored, extra);
    DatagramParser parser(1);
    ASSERT_TRUE(parser.editMrzDatagram(bytes.data(), bytes.size(), 0.0, rejects));
    EXPECT_EQ(bytes, mrzDetections(rejected, extra));
    std::vector<qint32> unheld;
    ASSERT_TRUE(parser.editMrzDatagram(bytes.data(), bytes.size(), 0.0, accepts, &unheld));
    EXPECT_EQ(bytes, mrzDetections(accepted, extra));
    // The accepts that the soundings without a detection could not take.
    EXPECT_EQ(unheld, (std::vector<qint32> { 2, 4 }));
    ASSERT_TRUE(parser.parseKmAllDatagram(bytes.constData(), bytes.size()));
    ASSERT_EQ(parser.soundings.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const qint64 at = mrzDetectionsSoundings + qint64(i) * mrzSoundingSize;
        EXPECT_EQ(quint8(bytes[int(at + 3)]), cases[i].accepted.type);
        EXPECT_EQ(quint8(bytes[int(at + 4)]), cases[i].accepted.method);
        EXPECT_EQ(parser.soundings[i].valid != 0, cases[i].valid);
    }
}

// A damaged float where a whole number is wanted (NaN, infinite or out of range) gives 0 and
// leaves the rest of the ping as it is.
TEST(KongsbergDatagramParserTest, UnrepresentableFrequenciesGiveZero)
{
    const float damaged[] = { std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity(), 2.2e11f, -3.0e9f };
    for (const float frequency : damaged) {
        SCOPED_TRACE(frequency);
        QByteArray mrz = mrzDatagram();
        ByteWriter mrzWriter(mrz);
        mrzWriter.seek(mrzSectors + 1 * mrzSectorSize + 20); // the middle sector
        mrzWriter.f32(frequency);
        DatagramParser raw(0);
        raw.makeBackscatter = true;
        ASSERT_TRUE(raw.parseKmAllDatagram(mrz.constData(), mrz.size()));
        EXPECT_EQ(raw.ping.txFrequency(), 0);
        EXPECT_EQ(raw.ping.beams().size(), 2u);
        EXPECT_EQ(raw.backscatter.txFrequency(), 0.0);

        QByteArray all = rangeAngle78(QSysInfo::LittleEndian);
        ByteWriter allWriter(all);
        allWriter.seek(32 + 24 + 12); // the second of two sectors is the median
        allWriter.f32(frequency);
        DatagramParser parser;
        ASSERT_TRUE(parser.parseAllDatagram(all.constData(), all.size()));
        EXPECT_EQ(parser.ping.txFrequency(), 0);
        EXPECT_EQ(parser.ping.beams().size(), 4u);
    }
}

// The point reader's quality is a 16-bit number: a value that does not fit is clamped, NaN
// gives 0.
TEST(KongsbergDatagramParserTest, SoundingQualityOutOfRangeIsBounded)
{
    const std::pair<float, qint16> cases[] = { { 7.9f, 7 }, { 40000.0f, 32767 },
        { -40000.0f, -32768 }, { 1.0e10f, 32767 }, { std::numeric_limits<float>::quiet_NaN(), 0 } };
    for (const auto &[quality, expected] : cases) {
        SCOPED_TRACE(quality);
        QByteArray mrz = mrzDatagram();
        ByteWriter writer(mrz);
        writer.seek(mrzSounding(3, 0) + 16);
        writer.f32(quality);
        DatagramParser parser(0);
        parser.mrzMode = 1;
        ASSERT_TRUE(parser.parseKmAllDatagram(mrz.constData(), mrz.size()));
        ASSERT_EQ(parser.soundings.size(), 2u);
        EXPECT_EQ(parser.soundings[0].quality, expected);
        EXPECT_EQ(parser.soundings[1].quality, 2);
    }
}

namespace {

double decibelMean(const std::vector<double> &levels)
{
    double sum = 0.0;
    for (const double level : levels)
        sum += std::pow(10.0, level / 20.0);
    return 20.0 * std::log10(sum / double(levels.size()));
}

} // namespace

// A KMALL beam's samples start at its start range; its detection lies centre - 1 samples
// further. The footprint window around the detection is the one 7k, R2Sonic and PicoMB
// snippets get: with an opening of 1 degree, detection 1000 and grazing 45 degrees it runs
// from sample floor(1000 sin 45 / sin 134.5) = 991 to ceil(2000 - 991) = 1009.
TEST(KongsbergDatagramParserTest, MrzSnippetFootprintWindow)
{
    struct Case
    {
        quint16 start;
        quint16 centre;
        float beamAngle;
        qint32 detection;
        std::vector<double> inWindow;
    };
    const Case cases[] = {
        { 990, 11, 45.0f, 1000, { -6.0, -16.0, -26.0 } }, // indexes 1 .. 19
        { 990, 11, -45.0f, 1000, { -6.0, -16.0, -26.0 } },
        { 990, 11, 90.0f, 1000, { -6.0, -6.0, -16.0, -26.0, -26.0 } }, // grazing 0: all
        { 980, 21, 45.0f, 1000, { -16.0, -26.0, -26.0 } }, // indexes 11 .. 29
        { 1200, 11, 30.0f, 1210, { -16.0 } }, // 1203 .. 1217: indexes 3 .. 17
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.centre << " " << c.beamAngle);
        const QByteArray bytes = mrzSeabedImage(77, { c.beamAngle }, c.start, c.centre);
        DatagramParser parser(0);
        parser.makeBackscatter = true;
        ASSERT_TRUE(parser.parseKmAllDatagram(bytes.constData(), bytes.size()));
        ASSERT_EQ(parser.backscatter.beams().size(), 1u);
        const Tvl::Data::BsBeam &beam = parser.backscatter.beams()[0];
        EXPECT_EQ(beam.firstSample(), c.start);
        EXPECT_EQ(beam.detectionSample(), c.detection);
        const double grazing = std::fabs(90.0 - std::fabs(double(c.beamAngle)));
        EXPECT_NEAR(beam.averageInFootprint(1.0, grazing, std::numeric_limits<double>::lowest(),
                        std::numeric_limits<double>::max(), Tvl::Data::BsBeam::NoSample),
            decibelMean(c.inWindow), 1e-9);
    }
}

namespace {

// Seabed image of four beams of five samples at 20 kHz, centre sample 3 (direction 1) or
// 2 (direction -1, counted from the end): centre index 2 either way.
QByteArray seabedImage89(quint16 counter)
{
    return allDatagram(
        'Y', 2040, 32 + 6 * 4 + 2 * 20 + 3,
        [](ByteWriter &w) {
            w.seek(16);
            w.f32(20000.0f);
            w.seek(30);
            w.u16(4);
            for (int i = 0; i < 4; ++i) {
                const bool ascending = i % 2 == 0;
                w.i8(qint8(ascending ? 1 : -1));
                w.u8(0);
                w.u16(5);
                w.u16(quint16(ascending ? 3 : 3));
            }
            for (int k = 0; k < 20; ++k)
                w.i16(qint16(-100 - k));
        },
        QSysInfo::LittleEndian, counter);
}

} // namespace

// An .all seabed image carries no ranges of its own: the detection of each beam is the
// two-way travel time of the same ping's raw range datagram in samples (0.05 s at 20 kHz is
// sample 1000), and the beam starts centre index samples before it. Without that ping, or
// for a beam without a travel time, the samples are numbered from 0 with the detection at
// the centre index.
TEST(KongsbergDatagramParserTest, SeabedImageNumbersItsSamplesFromTheRanges)
{
    struct Case
    {
        const char *name;
        bool rangesFirst;
        quint16 counter;
        std::vector<qint32> first;
        std::vector<qint32> detection;
    };
    const Case cases[] = {
        { "after the ping's ranges", true, allCounter, { 998, 1198, 1398, 0 },
            { 1000, 1200, 1400, 2 } },
        { "after another ping's ranges", true, allCounter + 1, { 0, 0, 0, 0 }, { 2, 2, 2, 2 } },
        { "without ranges", false, allCounter, { 0, 0, 0, 0 }, { 2, 2, 2, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DatagramParser parser;
        if (c.rangesFirst) {
            const QByteArray ranges = rangeAngle78(QSysInfo::LittleEndian);
            ASSERT_TRUE(parser.parseAllDatagram(ranges.constData(), ranges.size()));
        }
        const QByteArray image = seabedImage89(c.counter);
        ASSERT_TRUE(parser.parseAllDatagram(image.constData(), image.size()));
        ASSERT_EQ(parser.backscatter.beams().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(parser.backscatter.beams()[i].firstSample(), c.first[i]) << i;
            EXPECT_EQ(parser.backscatter.beams()[i].detectionSample(), c.detection[i]) << i;
        }
    }
}

// Mode 0 parses for the raw reader and the device decoder, mode 1 for the point reader.
TEST(KongsbergDatagramParserTest, SkmContentFlagsFollowTheFieldsBits)
{
    for (const KmAttitudeContents::Case &c : KmAttitudeContents::cases) {
        SCOPED_TRACE(testing::Message() << c);
        const QByteArray skm = KongsbergTestFiles::kmAttitude(c.contents);
        for (int mode : { 0, 1 }) {
            DatagramParser parser(mode);
            ASSERT_TRUE(parser.parseKmAllDatagram(skm.constData(), skm.size()));
            EXPECT_EQ(parser.skmRollPitchValid, c.rollPitch);
            EXPECT_EQ(parser.skmHeadingValid, c.heading);
            EXPECT_EQ(parser.skmHeaveValid, c.heave);
            EXPECT_EQ(parser.skmSamples.size(), 3u);
        }
    }
}
