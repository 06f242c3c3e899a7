/*
 * Feeds XTFDecoder single hand-built packets and checks the time, source number and values of the
 * items that come out. The local builders write fields at fixed byte offsets into zeroed buffers,
 * so a field that a test does not set reads as zero. decode() runs each packet through a new
 * decoder, and first() picks the result of one type from the mixed list. The last test keeps one
 * decoder across two packets, because its second result depends on the first.
 */
#include "decode/xtf/XTFDecoder.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/tests/XtfTestPackets.h"
#include "util/ByteWriter.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using Tvl::Decode::Xtf::XTFDecoder;
using Tvl::Util::ByteWriter;

namespace {

// Handed to the decoders as the file's date. Attitude and type 100 packets here hold only
// milliseconds of the day, so their expected times start from this midnight, and both constants
// must name the same day.
const QDate fileDate(2021, 7, 4);
constexpr double fileDaySeconds = 1625356800.0; // 2021-07-04 00:00 UTC

// Size must be at least 3, since the first three bytes are written without a check. Unlike
// XtfTestPackets::packet, no length is stored at offset 10; the decoder learns it from the array's
// size.
QByteArray packet(quint8 type, qint64 size)
{
    QByteArray bytes(int(size), '\0');
    // The magic number 0xFACE, low byte first.
    bytes[0] = char(0xCE);
    bytes[1] = char(0xFA);
    bytes[2] = char(type);
    return bytes;
}

// The per-beam values that tests vary; ping() fills the rest of each record with constants.
struct Beam
{
    qint32 id;
    // In degrees; decoded beams carry the opposite sign, so 30 is expected back as -30.
    double angle;
    qint32 quality;
};

// A multibeam ping at 2021-07-04 01:02:03 with hundredths 45, sensor depth 4.5 m.
QByteArray ping(const std::vector<Beam> &beams, float velocityField = 750.0f,
    quint32 attitudeTag = 452, qint64 size = -1)
{
    const qint64 count = qint64(beams.size());
    // The header takes 256 bytes, or four blocks of 64, and each beam one more: two beams give (2
    // + 4) * 64 = 384. An explicit size cuts the packet while the count field still states the
    // full number of beams.
    QByteArray bytes = packet(28, size >= 0 ? size : (count + 4) * 64);
    ByteWriter w(bytes);
    w.seek(3);
    w.u8(2);
    w.u16(quint16(count));
    w.seek(14);
    w.u16(2021);
    for (quint8 v : { 7, 4, 1, 2, 3, 45 })
        w.u8(v);
    w.seek(28);
    w.u32(991);
    // Half the sound velocity: 750 is expected back as 1500.
    w.f32(velocityField);
    w.seek(192);
    // A nonzero depth makes the decoder add a RawDataAux item beside the ping.
    w.f32(4.5f);
    w.seek(224);
    w.u32(attitudeTag);
    // Writes only records that fit whole. With 10 beams in 800 bytes, the eighth ends at 768 and
    // the ninth would end at 832, so eight are written.
    for (qint64 i = 0; i < count && 256 + (i + 1) * 64 <= bytes.size(); ++i) {
        w.seek(256 + i * 64);
        w.i32(beams[size_t(i)].id);
        w.f64(-20.5);
        w.i32(beams[size_t(i)].quality);
        w.f64(0.02);
        w.f64(0.001);
        w.f64(beams[size_t(i)].angle);
        w.f64(1.5);
    }
    return bytes;
}

// The decoder lives for this one call, so nothing learned from a packet reaches the next.
std::vector<Tvl::Data::IData_Ptr> decode(const QByteArray &bytes, int sonarType = 0)
{
    return XTFDecoder(fileDate, sonarType).decode(bytes.constData(), bytes.size());
}

// Gives null when no item has the type, which tests also use to show that something was not
// produced. The shared pointer keeps the item alive after a temporary list is gone.
template <typename Item> std::shared_ptr<Item> first(const std::vector<Tvl::Data::IData_Ptr> &items)
{
    for (const auto &item : items)
        if (auto found = std::dynamic_pointer_cast<Item>(item))
            return found;
    return nullptr;
}

} // namespace

TEST(XTFDecoderTest, AttitudeTagIsTakenModuloOneDay)
{
    QByteArray bytes = packet(3, 64);
    ByteWriter w(bytes);
    w.seek(30);
    w.f32(1.5f);
    w.f32(-2.5f);
    w.f32(0.25f);
    w.seek(46);
    // 90,000,000 ms is one day (86,400,000) plus 3,600,000, hence 01:00 on the file's date.
    w.u32(90000000);
    w.f32(181.0f);
    const auto motion = first<Tvl::Data::RawDataMotion>(decode(bytes));
    ASSERT_NE(motion, nullptr);
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), fileDaySeconds + 3600.0);
    EXPECT_DOUBLE_EQ(motion->getPitch(), 1.5);
    EXPECT_DOUBLE_EQ(motion->getRoll(), -2.5);
    EXPECT_DOUBLE_EQ(motion->getHeading(), 181.0);
    EXPECT_EQ(motion->getSource().second, 200);
    // One byte less than the 64 of a whole attitude packet already yields nothing.
    EXPECT_TRUE(decode(packet(3, 63)).empty());
    EXPECT_TRUE(decode(packet(3, 14)).empty());
}

TEST(XTFDecoderTest, PingTimeTakesTheAttitudeTagWhenItAgrees)
{
    // 01:02:03 is 3600 + 120 + 3 = 3723 seconds into the day.
    const double second = fileDaySeconds + 3723.0;
    struct Case
    {
        quint32 tag;
        double time;
    };
    // Only the tag's part below a second counts: 10452 gives 452 ms, close enough to the header's
    // 45 hundredths to refine them. 10470 gives 470 ms, 20 ms away, so the time stays at 0.450.
    for (const Case &c : { Case { 10452, second + 0.452 }, Case { 10470, second + 0.450 } }) {
        const auto mbe
            = first<Tvl::Data::RawDataMbe>(decode(ping({ { 0, 0.0, 0 } }, 750.0f, c.tag)));
        ASSERT_NE(mbe, nullptr);
        EXPECT_NEAR(mbe->getDecodedTime(), c.time, 1e-6) << c.tag;
    }
}

TEST(XTFDecoderTest, BeamsOfAMultibeamPing)
{
    const auto items = decode(ping({ { 0, 30.0, 3 }, { 17, -10.0, 4 } }));
    // The ping itself and the sensor depth.
    ASSERT_EQ(items.size(), 2u);
    const auto mbe = first<Tvl::Data::RawDataMbe>(items);
    ASSERT_NE(mbe, nullptr);
    EXPECT_EQ(mbe->getSource().second, 2);
    EXPECT_EQ(mbe->pingNumber(), 991u);
    EXPECT_DOUBLE_EQ(mbe->soundVelocity(), 1500.0);
    ASSERT_EQ(mbe->beams().size(), 2u);
    // Id 0 comes out as beam number 1, while a nonzero id such as 17 is kept.
    EXPECT_EQ(mbe->beams()[0].beamNumber, 1);
    EXPECT_EQ(mbe->beams()[1].beamNumber, 17);
    EXPECT_FLOAT_EQ(mbe->beams()[0].beamAngle, -30.0f);
    EXPECT_FLOAT_EQ(mbe->beams()[1].beamAngle, 10.0f);
    EXPECT_FLOAT_EQ(mbe->beams()[0].tiltAngle, 1.5f);
    EXPECT_FLOAT_EQ(mbe->beams()[0].intensity, -20.5f);
    EXPECT_FLOAT_EQ(mbe->beams()[1].quality, 4.0f);
    EXPECT_DOUBLE_EQ(mbe->beams()[0].travelTime, 0.02);
    EXPECT_DOUBLE_EQ(mbe->beams()[0].delay, 0.001);
    // With sonar type 0 the qualities 3 and 4 set no flag; the next test sends the same two with
    // type 15.
    EXPECT_EQ(mbe->beams()[0].flags, 0);
    EXPECT_EQ(mbe->beams()[1].flags, 0);
    const auto depth = first<Tvl::Data::RawDataAux>(items);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->getSource().second, 300);
    ASSERT_EQ(depth->values().size(), 1u);
    EXPECT_DOUBLE_EQ(depth->values()[0].value.toDouble(), 4.5);
    EXPECT_EQ(depth->values()[0].unitCode, 100);
}

TEST(XTFDecoderTest, QualityFlagsForSonarType15)
{
    const auto mbe
        = first<Tvl::Data::RawDataMbe>(decode(ping({ { 1, 0.0, 3 }, { 2, 0.0, 4 } }), 15));
    ASSERT_NE(mbe, nullptr);
    EXPECT_EQ(mbe->beams()[0].flags, 0);
    EXPECT_EQ(mbe->beams()[1].flags, 0x100);

    // As a float the largest qint32 rounds to 2^31, no qint32, which counts as quality 0.
    const std::pair<qint32, quint16> cases[]
        = { { 7, 0 }, { 8, 0x100 }, { std::numeric_limits<qint32>::max(), 0x100 },
              { std::numeric_limits<qint32>::min(), 0x100 } };
    // Qualities 3 and 7 stay unflagged but 4 and 8 do not, so the flag is no plain threshold. The
    // smallest qint32 is -2^31, which a float holds exactly, so unlike the largest it survives the
    // conversion.
    for (const auto &[quality, flags] : cases) {
        const auto one = first<Tvl::Data::RawDataMbe>(decode(ping({ { 1, 0.0, quality } }), 15));
        ASSERT_NE(one, nullptr) << quality;
        EXPECT_EQ(one->beams()[0].flags, flags) << quality;
    }
}

TEST(XTFDecoderTest, SonarType52CorrectsAnglesToTheMeasuredVelocity)
{
    // python3: degrees(asin(1500 / 1490 * sin(radians(60))))
    const auto mbe
        = first<Tvl::Data::RawDataMbe>(decode(ping({ { 1, -60.0, 0 }, { 2, -89.0, 0 } }), 52));
    ASSERT_NE(mbe, nullptr);
    EXPECT_NEAR(mbe->beams()[0].beamAngle, 60.67289416317147, 1e-4);
    // 1500 / 1490 * sin(89 degrees) is about 1.0066, which has no arcsine; the angle is then held
    // at 90 degrees.
    EXPECT_FLOAT_EQ(mbe->beams()[1].beamAngle, 90.0f);
}

TEST(XTFDecoderTest, ShortPingIsRefusedButItsDepthKept)
{
    const std::vector<Beam> beams(10, Beam { 0, 0.0, 0 });
    // Ten beams need 256 + 640 = 896 bytes. With 800 the beams are refused as a whole, yet the
    // depth at offset 192 lies inside the header and still comes out. Exactly 896 is accepted.
    const auto items = decode(ping(beams, 750.0f, 452, 800));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(first<Tvl::Data::RawDataAux>(items), nullptr);
    EXPECT_NE(first<Tvl::Data::RawDataMbe>(decode(ping(beams, 750.0f, 452, 896))), nullptr);
}

TEST(XTFDecoderTest, LaserPing)
{
    // The huge velocity field is what turns this type 28 ping into laser points; at 750 the same
    // layout decodes as multibeam.
    const auto laser = first<Tvl::Data::RawDataLaser>(decode(ping({ { 0, 30.0, 2 } }, 7.5e7f)));
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(laser->points().size(), 1u);
    EXPECT_EQ(laser->points()[0].beamNumber, 1);
    EXPECT_FLOAT_EQ(laser->points()[0].a, 1.5f);
    EXPECT_FLOAT_EQ(laser->points()[0].b, -30.0f);
    EXPECT_FLOAT_EQ(laser->points()[0].c, float(7.5e7 * 0.02));
    EXPECT_EQ(first<Tvl::Data::RawDataMbe>(decode(ping({ { 0, 30.0, 2 } }, 7.5e7f))), nullptr);
}

TEST(XTFDecoderTest, PositionPackets)
{
    QByteArray grid = packet(100, 64);
    ByteWriter g(grid);
    g.seek(18);
    g.u32(3600000);
    g.f64(500000.5);
    g.f64(5761038.25);
    g.f64(-3.5);
    g.seek(47);
    // Byte 47 selects the kind of coordinates: 1 for grid, 0 for geographic. The numbers stay the
    // same below, so only this byte changes how they are read.
    g.u8(1);
    auto pos = first<Tvl::Data::RawDataPos>(decode(grid));
    ASSERT_NE(pos, nullptr);
    EXPECT_FALSE(pos->isGeographic());
    EXPECT_DOUBLE_EQ(pos->getX(), 500000.5);
    EXPECT_DOUBLE_EQ(pos->getY(), 5761038.25);
    EXPECT_DOUBLE_EQ(pos->getZ(), -3.5);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), fileDaySeconds + 3600.0);
    EXPECT_EQ(pos->getSource().second, 100);
    grid[47] = 0;
    pos = first<Tvl::Data::RawDataPos>(decode(grid));
    ASSERT_NE(pos, nullptr);
    EXPECT_TRUE(pos->isGeographic());
    EXPECT_DOUBLE_EQ(pos->getLongitude(), 500000.5);
    EXPECT_DOUBLE_EQ(pos->getLatitude(), 5761038.25);

    QByteArray navigation = packet(107, 64);
    // This packet carries its own date, and one left at zero is refused rather than replaced by
    // the file's date.
    EXPECT_TRUE(decode(navigation).empty()) << "year 0";
    ByteWriter n(navigation);
    n.seek(14);
    n.u16(2021);
    for (quint8 v : { 7, 4, 0, 0, 10 })
        n.u8(v);
    // In tenths of a millisecond: 2505 is 250.5 ms, and the expected 10.25 s shows that the half
    // millisecond is dropped.
    n.u16(2505);
    // Latitude comes first here, whereas type 100 stores longitude first.
    n.f64(52.5);
    n.f64(3.25);
    pos = first<Tvl::Data::RawDataPos>(decode(navigation));
    ASSERT_NE(pos, nullptr);
    EXPECT_DOUBLE_EQ(pos->getLatitude(), 52.5);
    EXPECT_DOUBLE_EQ(pos->getLongitude(), 3.25);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), fileDaySeconds + 10.25);
    EXPECT_TRUE(decode(packet(55, 200)).empty());
}

// Types 65 and 68 carry an R2Sonic packet behind the ping header: its ping comes out on the
// header's head with the header's time; a cut or missing packet gives nothing.
TEST(XTFDecoderTest, EmbeddedR2SonicPackets)
{
    namespace Xtf = XtfTestPackets;
    const Xtf::Stamp stamp; // 2021-07-04 10:20:30.000
    const QByteArray bth0 = Xtf::bathymetry(7, 8);
    struct Case
    {
        const char *name;
        QByteArray packet;
        bool ping;
        QString kind;
    };
    // The cut packet still shows its name, so recordKind reports BTH0 although no ping can be
    // decoded. Without a recognisable sonar packet only the type number is left.
    const Case cases[] = {
        { "bathymetry in 65", Xtf::embeddedPing(stamp.plus(250), 7, bth0, 65, 3), true, "65 BTH0" },
        { "bathymetry in 68", Xtf::embeddedPing(stamp.plus(250), 7, bth0, 68, 3), true, "68 BTH0" },
        { "cut packet", Xtf::embeddedPing(stamp, 7, bth0.left(bth0.size() - 10), 65, 3), false,
            "65 BTH0" },
        { "header only", Xtf::embeddedPing(stamp, 7, QByteArray(), 65, 3), false, "65" },
        { "not a sonar packet", Xtf::embeddedPing(stamp, 7, QByteArray(64, '\x01'), 65, 3), false,
            "65" },
    };
    for (const Case &c : cases) {
        const auto items = decode(c.packet);
        const auto mbe = first<Tvl::Data::RawDataMbe>(items);
        EXPECT_EQ(mbe != nullptr, c.ping) << c.name;
        EXPECT_EQ(XTFDecoder::recordKind(c.packet.constData(), c.packet.size()), c.kind) << c.name;
        if (!mbe)
            continue;
        EXPECT_EQ(items.size(), 1u) << c.name << ": no sensor depth in the header";
        EXPECT_EQ(mbe->getSource().second, 3) << c.name;
        // The sonar packet's own time is about a day earlier, so this passes only with the
        // header's time.
        EXPECT_NEAR(mbe->getDecodedTime(), stamp.seconds() + 0.25, 0.0005) << c.name;
        EXPECT_EQ(mbe->pingNumber(), 7u) << c.name;
        EXPECT_EQ(mbe->beams().size(), 8u) << c.name;
    }
    EXPECT_EQ(XTFDecoder::recordKind(nullptr, 0), QStringLiteral("?"));
}

// A ping's snippets (type 68) centre their footprint on the bottom detection of the same
// head's bathymetry (type 65) read before them; another head's bathymetry does not count.
TEST(XTFDecoderTest, EmbeddedSnippetsUseTheBathymetryOfTheirPing)
{
    namespace Xtf = XtfTestPackets;
    using R2SonicTestPackets::FootprintPing;
    const Xtf::Stamp stamp;
    struct Case
    {
        const char *name;
        quint8 bathymetryHead;
        qint32 detection;
        double footprintMean;
    };
    // The snippets below come from head 3. Bathymetry from head 2 must leave the detection unset,
    // and the footprint then falls back to the centre.
    const Case cases[] = {
        { "same head", 3, 200, FootprintPing::meanAtTheDetection },
        { "other head", 2, Tvl::Data::BsBeam::NoSample, FootprintPing::meanAtTheCentre },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Must be the same decoder for both packets, bathymetry first, since it has to remember
        // the detections until the snippets arrive.
        XTFDecoder decoder(fileDate, 0);
        const QByteArray bathymetry
            = Xtf::embeddedPing(stamp, 77, FootprintPing::bathymetry(), 65, c.bathymetryHead);
        // Shows that the bathymetry was really decoded; otherwise the other-head case could pass
        // merely because nothing was stored.
        ASSERT_NE(
            first<Tvl::Data::RawDataMbe>(decoder.decode(bathymetry.constData(), bathymetry.size())),
            nullptr);
        const QByteArray snippets
            = Xtf::embeddedPing(stamp.plus(10), 77, FootprintPing::snippets(), 68, 3);
        const auto backscatter
            = first<Tvl::Data::RawDataMbeBs>(decoder.decode(snippets.constData(), snippets.size()));
        ASSERT_NE(backscatter, nullptr);
        EXPECT_EQ(backscatter->getSource().second, 3);
        const Tvl::Data::BsBeam &beam = backscatter->beams()[0];
        EXPECT_EQ(beam.detectionSample(), c.detection);
        EXPECT_NEAR(FootprintPing::footprintMean(beam), c.footprintMean, 1e-9);
    }
}
