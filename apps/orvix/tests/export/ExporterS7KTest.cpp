/*
 * Checks the two ways a 7k record reaches an S7K file. Decoded items whose system matches a chosen
 * position, gyro or motion id are turned into new records, while recorded frames of decoder kind
 * 104 from selected devices are passed on without their 36-byte network frame. Choosing a motion
 * system also holds back certain recorded messages that the built records replace. The tests make
 * frames byte by byte and read the output back at fixed little-endian offsets, where a record is a
 * 64-byte frame, a body and 4 closing bytes.
 */
#include "ExportTestSupport.h"

#include "export/ExportPacket.h"
#include "export/ExportSettings.h"
#include "export/ExporterS7K.h"
#include "export/ExporterS7KSettings.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

#include <cmath>

using namespace GenericExport;

namespace {

// Items carry degrees and the built records carry radians, so expected angles are multiplied by
// this.
constexpr double degToRad = 3.14159265358979323846 / 180.0;

// The four readers take a byte offset and do no range check, so tests assert the array size before
// reading from it.
quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(b.constData() + at));
}
quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + at));
}
float f32(const QByteArray &b, int at)
{
    return qFromLittleEndian<float>(reinterpret_cast<const uchar *>(b.constData() + at));
}
double f64(const QByteArray &b, int at)
{
    return qFromLittleEndian<double>(reinterpret_cast<const uchar *>(b.constData() + at));
}

// The type is usually given explicitly at the call, since it fixes how many bytes are overwritten;
// a plain int literal would write four bytes over a two-byte field.
template <typename T> void put(QByteArray &b, int at, T value)
{
    qToLittleEndian<T>(value, reinterpret_cast<uchar *>(b.data() + at));
}

// A 7k data record of the given size field behind a one-frame network frame; bodyBytes
// follow the 64-byte record frame.
QByteArray recorded7k(quint32 type, quint32 sizeField, int bodyBytes)
{
    // bodyBytes sets the real length, while sizeField is stored as given. Keeping them apart lets
    // a test claim more bytes than the record has.
    QByteArray record(64 + bodyBytes, '\0');
    put<quint16>(record, 0, 5);
    put<quint16>(record, 2, 60);
    put<quint32>(record, 4, 0x0000FFFF);
    put<quint32>(record, 8, sizeField);
    put<quint32>(record, 32, type);
    // The pattern repeats after 251 bytes rather than 256, so a copy shifted by a block of 256
    // would not compare equal.
    for (int i = 64; i < record.size(); ++i)
        record[i] = static_cast<char>(i % 251);
    QByteArray frame(36, '\0');
    put<quint16>(frame, 0, 5);
    put<quint16>(frame, 2, 36);
    put<quint32>(frame, 4, 1);
    put<quint16>(frame, 8, 1);
    // Both sizes in the network frame follow the bytes really present, not sizeField. A shortened
    // record therefore disagrees with its own size field but not with the frame around it.
    put<quint32>(frame, 12, static_cast<quint32>(36 + record.size()));
    put<quint32>(frame, 16, static_cast<quint32>(record.size()));
    put<quint32>(frame, 20, 0);
    return frame + record;
}

// Motion is system 2 and positioning is system 3, the ids the tests pass to exporter(). The flag
// affects the pitch sign alone; roll and heave stay positive.
Tvl::SurveyConfig::SurveyConfiguration configuration(bool pitchPositive)
{
    Tvl::SurveyConfig::SurveyConfiguration document;
    Tvl::SurveyConfig::Vehicle vehicle;
    vehicle.setId(1);
    auto motion = std::make_shared<Tvl::SurveyConfig::SystemMotion>();
    motion->setId(2);
    motion->setSignConventions(pitchPositive, true, true);
    vehicle.getSystems().append(motion);
    auto positioning = std::make_shared<Tvl::SurveyConfig::SystemPositioning>();
    positioning->setId(3);
    vehicle.getSystems().append(positioning);
    document.vehicles.append(vehicle);
    return document;
}

// The payload pointer refers to the caller's array, which must stay alive and unchanged until the
// packet has been written.
ExportPacket packetOf(const QByteArray &bytes, int device, int kind, int message)
{
    ExportPacket packet;
    packet.deviceId = device;
    packet.decoderKind = kind;
    packet.messageType = message;
    packet.payload = bytes.constData();
    packet.payloadLength = bytes.size();
    return packet;
}

class ExporterS7KTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(buffer.open(QIODevice::WriteOnly)); }

    // An id of 0 leaves that source off. Device 9 is the one selected device in all tests, so a
    // packet from device 8 stands for an unselected one. The system choices go in through the
    // constructor's map, and the device selection through prepare.
    std::unique_ptr<ExporterS7K> exporter(int pos, int gyro, int mru, bool pitchPositive = true)
    {
        ExporterS7KSettings s7k;
        s7k.PosSysID = pos;
        s7k.GyroSystemID = gyro;
        s7k.MruSystemID = mru;
        auto e = std::make_unique<ExporterS7K>(s7k.toMap());
        ExportSettings settings;
        settings.SelectedDevices = { 9 };
        e->prepare(configuration(pitchPositive), settings);
        return e;
    }

    QBuffer buffer;
};

} // namespace

TEST_F(ExporterS7KTest, NamesAndDecoding)
{
    EXPECT_EQ(exporter(0, 0, 0)->formatName(), "Teledyne Reson Seabat S7K");
    EXPECT_EQ(exporter(0, 0, 0)->fileExtension("a.tvlraw"), "S7K");
    EXPECT_FALSE(exporter(0, 0, 0)->wantsDecodedItems());
    // Choosing one system is enough to ask for decoded items; with none chosen, the exporter can
    // work from payload bytes alone.
    EXPECT_TRUE(exporter(0, 0, 2)->wantsDecodedItems());
}

TEST_F(ExporterS7KTest, UtmZonesOfLongitudes)
{
    // Zones are 6 degrees wide counting from -180, and a boundary belongs to the zone on its west:
    // 4.5 gives 184.5 / 6 = 30.75, so zone 31, while 0.0 gives exactly 30. The edge -180 would
    // come out as 0 by that rule and is expected as 1.
    const std::pair<double, int> cases[] = { { 4.5, 31 }, { -3.0, 30 }, { 0.0, 30 }, { -180.0, 1 },
        { 180.0, 60 }, { -179.5, 1 } };
    for (const auto &c : cases)
        EXPECT_EQ(ExporterS7K::zoneOf(c.first), c.second) << c.first;
}

TEST_F(ExporterS7KTest, APositionRecordFromAGeographicFix)
{
    Tvl::Data::RawDataPos position;
    position.setGeographicPosition(52.5, 4.5, 12.25);
    position.setPositionMode(4);
    position.setTimeTag(ExportTest::utc(2021, 6, 30, 12, 34, 56, 789));
    position.setUseTimeTag(true);
    const QByteArray r = ExporterS7K::positionRecord(position);
    // 64 bytes of frame, 36 of body and 4 at the end make 104, the same number the size field at
    // offset 8 must hold.
    ASSERT_EQ(r.size(), 64 + 36 + 4);
    EXPECT_EQ(u16(r, 0), 5);
    EXPECT_EQ(u16(r, 2), 60);
    EXPECT_EQ(u32(r, 4), 0x0000FFFFu);
    EXPECT_EQ(u32(r, 8), 104u);
    EXPECT_EQ(u16(r, 20), 2021);
    EXPECT_EQ(u16(r, 22), 181); // 30 June
    // Seconds and milliseconds share one float, while hour and minute follow as single bytes.
    EXPECT_FLOAT_EQ(f32(r, 24), 56.789F);
    EXPECT_EQ(static_cast<int>(r[28]), 12);
    EXPECT_EQ(static_cast<int>(r[29]), 34);
    EXPECT_EQ(u16(r, 30), 1);
    EXPECT_EQ(u32(r, 32), 1003u);
    EXPECT_DOUBLE_EQ(f64(r, 64 + 8), 52.5 * degToRad);
    EXPECT_DOUBLE_EQ(f64(r, 64 + 16), 4.5 * degToRad);
    EXPECT_DOUBLE_EQ(f64(r, 64 + 24), 12.25);
    EXPECT_EQ(static_cast<int>(r[64 + 32]), 0);
    // Longitude 4.5 lies in UTM zone 31, the same value the zone test expects.
    EXPECT_EQ(static_cast<int>(r[64 + 33]), 31);
    EXPECT_EQ(static_cast<int>(r[64 + 35]), 4);
    EXPECT_EQ(u32(r, 100), 0u);
}

TEST_F(ExporterS7KTest, PitchScaleMinusOneNegatesPitchOnly)
{
    // The false flag gives pitch a scale of -1.
    auto e = exporter(0, 0, 2, false);
    auto motion = std::make_shared<Tvl::Data::RawDataMotion>();
    motion->setPitch(2.0);
    motion->setRoll(1.0);
    motion->setHeave(0.5);
    ExportPacket packet;
    packet.items = { motion };
    packet.itemSystems = { 2 };
    ASSERT_TRUE(e->writeRawPacket(&buffer, packet));
    const QByteArray r = buffer.data();
    ASSERT_EQ(r.size(), 64 + 12 + 4);
    EXPECT_EQ(u32(r, 32), 1012u);
    // The body holds roll, pitch and heave in that order. The angles are converted to radians, so
    // a pitch of 2 degrees is stored as about -0.0349, and heave stays at 0.5.
    EXPECT_FLOAT_EQ(f32(r, 64), static_cast<float>(1.0 * degToRad));
    EXPECT_FLOAT_EQ(f32(r, 68), static_cast<float>(-2.0 * degToRad));
    EXPECT_FLOAT_EQ(f32(r, 72), 0.5F);
}

TEST_F(ExporterS7KTest, ReplacedRecordsAreNotPassedThrough)
{
    // Motion system 2 is chosen, so built records take the place of recorded motion messages.
    auto e = exporter(0, 0, 2);
    const struct
    {
        int message;
        bool passed;
    } cases[] = { { 10023, false }, { 10026, false }, { 10022, true }, { 10024, true }, { 10010, true } };
    for (const auto &c : cases) {
        // Each case sends the same valid frame and changes just the packet's message type, so the
        // decision rests on that and not on the type stored inside the record. Its size field, 88,
        // matches the 64 + 24 bytes present.
        const QByteArray bytes = recorded7k(1000, 64 + 20 + 4, 24);
        EXPECT_EQ(e->writeRawPacket(&buffer, packetOf(bytes, 9, 104, c.message)), c.passed)
            << c.message;
    }
}

TEST_F(ExporterS7KTest, RecordedRecordsOfSelectedDevicesPassByteForByte)
{
    auto e = exporter(0, 0, 0);
    const QByteArray bytes = recorded7k(7000, 64 + 100, 100);
    // The first call has the wrong device and the second the wrong decoder kind. Both must be
    // refused before the matching packet shows that the frame itself is acceptable.
    EXPECT_FALSE(e->writeRawPacket(&buffer, packetOf(bytes, 8, 104, 1)));
    EXPECT_FALSE(e->writeRawPacket(&buffer, packetOf(bytes, 9, 101, 1)));
    EXPECT_TRUE(buffer.data().isEmpty());
    EXPECT_TRUE(e->writeRawPacket(&buffer, packetOf(bytes, 9, 104, 1)));
    // The network frame is removed, so the output starts at the record's first byte.
    EXPECT_EQ(buffer.data(), bytes.mid(36));
}

TEST_F(ExporterS7KTest, ARecordCutShortIsWrittenWithTheSizeItHas)
{
    auto e = exporter(0, 0, 0);
    // The record claims 20000 bytes but has 64 + 18936 = 19000.
    const QByteArray bytes = recorded7k(7000, 20000, 19000 - 64);
    ASSERT_EQ(bytes.size() - 36, 19000);
    EXPECT_TRUE(e->writeRawPacket(&buffer, packetOf(bytes, 9, 104, 1)));
    const QByteArray r = buffer.data();
    ASSERT_EQ(r.size(), 19000);
    // The size field is rewritten to the real length so that a reader stepping by it lands on the
    // next record. The bytes after the field stay as recorded.
    EXPECT_EQ(u32(r, 8), 19000u);
    EXPECT_EQ(r.mid(12), bytes.mid(36 + 12));
}

TEST_F(ExporterS7KTest, FramesThatFailTheChecksAreNotWritten)
{
    auto e = exporter(0, 0, 0);
    // Each array starts as a valid frame and has one property spoiled, so a refusal points to that
    // check.
    QByteArray fragment = recorded7k(7000, 64 + 100, 100);
    put<quint32>(fragment, 4, 2); // two packets
    put<quint32>(fragment, 20, 1); // and this the second
    QByteArray twoRecords = recorded7k(7000, 64 + 100, 100);
    put<quint16>(twoRecords, 8, 2);
    QByteArray version4 = recorded7k(7000, 64 + 100, 100);
    put<quint16>(version4, 0, 4);
    QByteArray noSync = recorded7k(7000, 64 + 100, 100);
    // Offset 40 is the 36-byte frame plus 4, the place of the record's sync value 0x0000FFFF.
    put<quint32>(noSync, 40, 0x1234);
    // The last array is 36 bytes long, a network frame's length with no room left for a record.
    for (const QByteArray &bytes : { fragment, twoRecords, version4, noSync, QByteArray(36, '\5') })
        EXPECT_FALSE(e->writeRawPacket(&buffer, packetOf(bytes, 9, 104, 1)));
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(ExporterS7KTest, ADeviceNotSelectedStillGivesBuiltRecords)
{
    auto e = exporter(3, 2, 0);
    auto motion = std::make_shared<Tvl::Data::RawDataMotion>();
    motion->setHeading(90.0);
    auto position = std::make_shared<Tvl::Data::RawDataPos>();
    position->setGeographicPosition(1.0, 2.0, 3.0);
    ExportPacket packet;
    // Device 8 is not selected. The selection governs recorded frames, while built records depend
    // on the system ids alone.
    packet.deviceId = 8;
    packet.items = { motion, position };
    // itemSystems runs parallel to items: the motion belongs to system 2 and the position to
    // system 3.
    packet.itemSystems = { 2, 3 };
    EXPECT_TRUE(e->writeRawPacket(&buffer, packet));
    const QByteArray r = buffer.data();
    // One packet yields two records, 72 and 104 bytes, in the order of the items. The second one
    // starts at offset 72, where its type is read below.
    ASSERT_EQ(r.size(), (64 + 4 + 4) + (64 + 36 + 4));
    EXPECT_EQ(u32(r, 32), 1013u);
    EXPECT_FLOAT_EQ(f32(r, 64), static_cast<float>(90.0 * degToRad));
    EXPECT_EQ(u32(r, 72 + 32), 1003u);
}
