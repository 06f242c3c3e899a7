/*
 * Checks XTF export at two levels: single packets built by XtfPackets, and whole files made by
 * ExporterXTF. For a file the order is prepare, beginFile and then packets. The header depends on
 * data, so it is built once the first usable item arrives and is completed when a channel's first
 * trace shows its sample format. A separate reader parses the finished files, and fixed offsets
 * are checked where it does not look. Packets are padded to multiples of 64 bytes, and times count
 * from the start of a day.
 */
#include "ExportTestSupport.h"
#include "XtfTestReader.h"

#include "export/ExportPacket.h"
#include "export/ExportSettings.h"
#include "export/ExporterXTF.h"
#include "export/ExporterXTFSettings.h"
#include "export/XtfPackets.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbp.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

using namespace GenericExport;

namespace {

// There is no range check, so the caller must know that the offset plus the size of T fits the
// array.
template <typename T> T at(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(reinterpret_cast<const uchar *>(bytes.constData() + offset));
}

template <typename System> std::shared_ptr<System> system(int id, const QString &name)
{
    auto s = std::make_shared<System>();
    s->setId(id);
    s->setName(name);
    return s;
}

// Positioning 1, motion 2, multibeam 3 and 4, single-beam 5 to 7 with traces.
Tvl::SurveyConfig::SurveyConfiguration configuration()
{
    Tvl::SurveyConfig::SurveyConfiguration document;
    Tvl::SurveyConfig::Vehicle vehicle;
    vehicle.setId(1);
    vehicle.getSystems().append(system<Tvl::SurveyConfig::SystemPositioning>(1, "GPS"));
    vehicle.getSystems().append(system<Tvl::SurveyConfig::SystemMotion>(2, "MRU"));
    vehicle.getSystems().append(system<Tvl::SurveyConfig::SystemMultibeam>(3, "Port head"));
    vehicle.getSystems().append(system<Tvl::SurveyConfig::SystemMultibeam>(4, "Starboard"));
    for (int id = 5; id <= 7; ++id) {
        auto sbe = system<Tvl::SurveyConfig::SystemSbe>(id, QStringLiteral("Echo%1").arg(id));
        // The id is part of the name, so a channel name in the header shows which system it came
        // from.
        sbe->setTraceEnabled(true);
        vehicle.getSystems().append(sbe);
    }
    document.vehicles.append(vehicle);
    return document;
}

// Height is fixed at 5.5, the value the reader test expects for both fixes.
std::shared_ptr<Tvl::Data::RawDataPos> positionAt(double time, double lat, double lon)
{
    auto position = std::make_shared<Tvl::Data::RawDataPos>();
    position->setGeographicPosition(lat, lon, 5.5);
    position->setTimeTag(time);
    position->setUseTimeTag(true);
    return position;
}

// The two lists run in parallel: systems[i] names the system that items[i] came from.
ExportPacket packetOf(std::vector<Tvl::Data::IData_Ptr> items, std::vector<qint32> systems)
{
    ExportPacket packet;
    packet.items = std::move(items);
    packet.itemSystems = std::move(systems);
    return packet;
}

class ExporterXTFTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QTemporaryDir folder;
    // Midnight UTC of the test date. Item times are written as offsets from it, so the expected
    // time tags can be read straight from the test.
    const double day = ExportTest::utc(2021, 6, 30, 0, 0, 0);
};

} // namespace

TEST_F(ExporterXTFTest, SettingsRoundTripAndMissingKeys)
{
    ExporterXTFSettings settings;
    // A map with some keys absent is refused, and the one value it does have is not taken over:
    // GyroSystemID stays 0.
    EXPECT_FALSE(settings.fromMap({ { "GyroSystemID", 3 } }));
    EXPECT_EQ(settings.GyroSystemID, 0);
    settings.PosSysID = 1;
    settings.ExportSbp = true;
    settings.MbeSystemID2 = 4;
    const QVariantMap map = settings.toMap();
    EXPECT_EQ(map.size(), 11);
    ExporterXTFSettings read;
    EXPECT_TRUE(read.fromMap(map));
    EXPECT_EQ(read.PosSysID, 1);
    EXPECT_TRUE(read.ExportSbp);
    EXPECT_EQ(read.MbeSystemID2, 4);
}

TEST_F(ExporterXTFTest, TimeTagsCountMillisecondsFromTheDayStart)
{
    // The count runs on past midnight instead of starting again: 86400.005 s gives 86400005 ms. A
    // time before the day start gives 0, where an unsigned result would otherwise wrap to a huge
    // number.
    const double nextDay = day + 86400.0 + 0.005;
    EXPECT_EQ(XtfPackets::timeTag(nextDay, day), 86400005u);
    EXPECT_EQ(XtfPackets::timeTag(day, day), 0u);
    EXPECT_EQ(XtfPackets::timeTag(day - 1.0, day), 0u);
}

TEST_F(ExporterXTFTest, AMultibeamPingOf256BeamsIs16640Bytes)
{
    Tvl::Data::RawDataMbe ping;
    ping.beams().resize(256);
    ping.beams()[0].beamNumber = 1;
    ping.beams()[0].beamAngle = 30.0F;
    ping.beams()[0].travelTime = 0.04;
    ping.setSoundVelocity(1500.0);
    ping.setPingNumber(77);
    const QByteArray p = XtfPackets::multibeam(ping, 1, day);
    // 256 bytes of header plus 256 beams of 64 bytes give 256 + 16384 = 16640, already a multiple
    // of 64, so no padding is added.
    ASSERT_EQ(p.size(), 16640);
    EXPECT_EQ(at<quint16>(p, 0), 0xFACE);
    EXPECT_EQ(static_cast<int>(p[2]), 28);
    EXPECT_EQ(static_cast<int>(p[3]), 1);
    EXPECT_EQ(at<quint16>(p, 4), 256);
    EXPECT_EQ(at<quint32>(p, 10), 16640u);
    EXPECT_EQ(at<quint32>(p, 28), 77u);
    // Half the sound velocity is stored, 1500 / 2 = 750, which turns a two-way travel time
    // directly into a range.
    EXPECT_FLOAT_EQ(at<float>(p, 32), 750.0F);
    EXPECT_EQ(at<qint32>(p, 256), 1);
    EXPECT_DOUBLE_EQ(at<double>(p, 256 + 16), 0.04);
    // The beam angle changes sign on the way into the file: 30 becomes -30. The travel time next
    // to it is stored unchanged.
    EXPECT_DOUBLE_EQ(at<double>(p, 256 + 32), -30.0);
}

TEST_F(ExporterXTFTest, ATraceOf1001TwoByteSamplesIsPaddedTo2368)
{
    // 320 header bytes and 2 * 1001 sample bytes give 2322. The next multiple of 64 is 37 * 64 =
    // 2368, which leaves 46 bytes of padding.
    EXPECT_EQ(XtfPackets::subBottomSize(2, 1001), 2368);
    Tvl::Data::RawDataSbp trace;
    trace.setSampleFormat(3); // 2 bytes, unsigned
    trace.samples().assign(1001, 10.4F);
    trace.setSampleFrequency(10000.0);
    trace.setSoundVelocity(1500.0);
    trace.setTxFrequency(3500.0);
    const QByteArray p = XtfPackets::subBottom(trace, 2, 45.0, day);
    ASSERT_EQ(p.size(), 2368);
    EXPECT_EQ(at<quint32>(p, 10), 2368u);
    EXPECT_EQ(static_cast<int>(p[3]), 2);
    EXPECT_FLOAT_EQ(at<float>(p, 124), 45.0F);
    EXPECT_EQ(at<quint16>(p, 258), 2);
    // 1001 samples at 10 kHz: 0.1001 s, and half of it at 1500 m/s.
    EXPECT_FLOAT_EQ(at<float>(p, 260), 75.075F);
    EXPECT_FLOAT_EQ(at<float>(p, 272), 0.1001F);
    EXPECT_EQ(at<quint16>(p, 282), 4);
    EXPECT_EQ(at<quint32>(p, 298), 1001u);
    // The samples are held as float but stored in the trace's two-byte whole-number format, so
    // 10.4 becomes 10.
    EXPECT_EQ(at<quint16>(p, 320), 10);
    // Index 1000 is the last real sample. The position after it belongs to the padding and must be
    // zero.
    EXPECT_EQ(at<quint16>(p, 320 + 2 * 1000), 10);
    EXPECT_EQ(at<quint16>(p, 320 + 2 * 1001), 0);
}

TEST_F(ExporterXTFTest, EightChannelsMakeATwoBlockHeader)
{
    ExporterXTFSettings xtf;
    xtf.PosSysID = 1;
    xtf.ExportMbe = true;
    xtf.MbeSystemID1 = 3;
    xtf.MbeSystemID2 = 4;
    xtf.ExportSbe = true;
    xtf.ExportSbp = true;
    xtf.SbeSystemID1 = 5;
    xtf.SbeSystemID2 = 6;
    xtf.SbeSystemID3 = 7;
    // Two multibeam, three single-beam and three sub-bottom channels make eight. Systems 5 to 7
    // count twice because both ExportSbe and ExportSbp are on.
    ExporterXTF exporter(xtf.toMap());
    exporter.prepare(configuration(), ExportSettings());
    QFile file(folder.filePath("eight.xtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    exporter.beginFile(&file, "/data/Line_007.tvlraw", configuration(), 0);
    EXPECT_TRUE(exporter.writeRawPacket(&file, packetOf({ positionAt(day + 10.0, 52.0, 4.0) }, { 1 })));
    file.close();
    const QByteArray header = exporter.headerImage();
    // The first 1024 bytes hold 256 bytes of general header and six channel entries of 128 bytes.
    // Eight channels need a second block, so the header grows to 2048.
    ASSERT_EQ(header.size(), 2048);
    EXPECT_EQ(static_cast<int>(header[0]), 123);
    // Three sub-bottom channels are counted here and five bathymetry channels in the next field,
    // two multibeam plus three single-beam.
    EXPECT_EQ(at<quint16>(header, 166), 3);
    EXPECT_EQ(at<quint16>(header, 168), 5);
    // Channels 7 and 8, the last two sub-bottom channels, open the extra block.
    EXPECT_EQ(static_cast<int>(header[1024]), 0);
    // Building a QByteArray from a char pointer stops at the first zero byte, which cuts the name
    // out of its padded field. The SBP- prefix tells this channel from the single-beam channel of
    // the same system.
    EXPECT_EQ(QByteArray(header.constData() + 1024 + 12), "SBP-Echo6");
    EXPECT_EQ(QByteArray(header.constData() + 1152 + 12), "SBP-Echo7");
    // Bathymetry channels come first in the header, starting with the first multibeam system.
    EXPECT_EQ(static_cast<int>(header[256]), 3);
    EXPECT_EQ(QByteArray(header.constData() + 256 + 12), "Port head");
}

TEST_F(ExporterXTFTest, AnIndependentReaderReadsTheExportedFile)
{
    ExporterXTFSettings xtf;
    xtf.PosSysID = 1;
    // Gyro and motion are the same system, so one motion item supplies both heading and attitude.
    xtf.GyroSystemID = 2;
    xtf.MruSystemID = 2;
    xtf.ExportMbe = true;
    xtf.MbeSystemID1 = 3;
    ExporterXTF exporter(xtf.toMap());
    EXPECT_EQ(exporter.formatName(), "XTF Export");
    EXPECT_TRUE(exporter.forcesRunInOut());
    ExportSettings settings;
    exporter.prepare(configuration(), settings);
    QFile file(folder.filePath("line.xtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    exporter.beginFile(&file, "/data/Line_001.tvlraw", configuration(), 0);

    // A packet without items comes before the header can be built.
    EXPECT_FALSE(exporter.writeRawPacket(&file, ExportPacket()));
    // The first fix has enough decimals to reveal a loss of precision to float, and the second is
    // south and west, so both signs are negative.
    const std::pair<double, double> fixes[] = { { 52.123456789, 4.987654321 }, { -33.5, -70.25 } };
    double time = day + 3600.0;
    for (const auto &fix : fixes) {
        EXPECT_TRUE(exporter.writeRawPacket(&file, packetOf({ positionAt(time, fix.first, fix.second) }, { 1 })));
        time += 1.0;
    }
    auto motion = std::make_shared<Tvl::Data::RawDataMotion>();
    motion->setHeading(359.0);
    motion->setPitch(1.5);
    motion->setRoll(-2.0);
    motion->setHeave(0.25);
    motion->setTimeTag(time);
    motion->setUseTimeTag(true);
    EXPECT_TRUE(exporter.writeRawPacket(&file, packetOf({ motion }, { 2 })));
    // A system of no channel and an item of no system give nothing.
    EXPECT_FALSE(exporter.writeRawPacket(&file, packetOf({ positionAt(time, 1.0, 1.0) }, { 0 })));
    // Closing flushes the data, and the file is then opened again for reading, as it was opened
    // for writing alone.
    file.close();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExportTest::XtfTestReader reader;
    ASSERT_TRUE(reader.read(file.readAll())) << reader.error.toStdString();
    EXPECT_EQ(reader.fileFormat, 123);
    EXPECT_EQ(reader.systemType, 202);
    EXPECT_EQ(reader.programName, "Tarvelin");
    // The name comes from the source passed to beginFile, without folder or extension, and not
    // from line.xtf.
    EXPECT_EQ(reader.thisFileName, "Line_001");
    EXPECT_EQ(reader.navUnits, 3);
    EXPECT_EQ(reader.bathymetryChannels, 1);
    EXPECT_EQ(reader.sonarChannels, 0);
    ASSERT_EQ(reader.channels.size(), 1u);
    EXPECT_EQ(reader.channels[0].typeOfChannel, 3);
    EXPECT_EQ(reader.channels[0].name, "Port head");
    ASSERT_EQ(reader.positions.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(reader.positions[i].latitude, fixes[i].first);
        EXPECT_DOUBLE_EQ(reader.positions[i].longitude, fixes[i].second);
        EXPECT_DOUBLE_EQ(reader.positions[i].height, 5.5);
    }
    // The first fix lies one hour after midnight: 3600 s is 3600000 ms.
    EXPECT_EQ(reader.positions[0].timeTag, 3600000u);
    // Two positions and one attitude packet. The refused packets must leave nothing behind, or
    // this count would be higher.
    ASSERT_EQ(reader.packets.size(), 3u);
    const auto &attitude = reader.packets[2];
    EXPECT_EQ(attitude.headerType, 3);
    // The reader supplies where the packet starts, and its fields are then read from the file at
    // their own offsets: pitch at 30, roll at 34 and heading at 50.
    file.seek(attitude.offset);
    const QByteArray a = file.read(64);
    EXPECT_FLOAT_EQ(at<float>(a, 30), 1.5F);
    EXPECT_FLOAT_EQ(at<float>(a, 34), -2.0F);
    EXPECT_FLOAT_EQ(at<float>(a, 50), 359.0F);
}

TEST_F(ExporterXTFTest, TheFirstTraceOfAChannelCompletesTheHeaderInTheFile)
{
    ExporterXTFSettings xtf;
    xtf.PosSysID = 1;
    xtf.ExportSbp = true;
    xtf.SbeSystemID1 = 5;
    ExporterXTF exporter(xtf.toMap());
    exporter.prepare(configuration(), ExportSettings());
    QFile file(folder.filePath("sbp.xtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    exporter.beginFile(&file, "/data/a.tvlraw", configuration(), 0);
    auto trace = std::make_shared<Tvl::Data::RawDataSbp>();
    trace->setSampleFormat(10); // float, signed
    trace->samples().assign(10, -0.5F);
    trace->setTxFrequency(12000.0);
    trace->setTimeTag(day + 5.0);
    trace->setUseTimeTag(true);
    // No position has come before this trace, though a position system is set. The trace alone
    // must be enough to get the header written.
    EXPECT_TRUE(exporter.writeRawPacket(&file, packetOf({ trace }, { 5 })));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ExportTest::XtfTestReader reader;
    ASSERT_TRUE(reader.read(bytes)) << reader.error.toStdString();
    ASSERT_EQ(reader.channels.size(), 1u);
    EXPECT_EQ(reader.sonarChannels, 1);
    // Four bytes per sample follows from the float format of the trace, which the exporter could
    // not know when the file was begun. The header in the file has to be updated for it.
    EXPECT_EQ(reader.channels[0].bytesPerSample, 4);
    EXPECT_EQ(at<quint16>(bytes, 256 + 4), 0);
    // The first channel entry starts at offset 256, so this is byte 32 of that entry, filled from
    // the trace's transmit frequency.
    EXPECT_FLOAT_EQ(at<float>(bytes, 256 + 32), 12000.0F);
    EXPECT_EQ(static_cast<int>(bytes[256 + 74]), 5);
    ASSERT_EQ(reader.packets.size(), 1u);
    // With one channel the file header takes 1024 bytes, and the samples begin 320 bytes into the
    // packet after it. A float sample is stored unrounded and keeps its sign.
    EXPECT_FLOAT_EQ(at<float>(bytes, 1024 + 320), -0.5F);
}
