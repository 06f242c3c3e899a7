/*
 * Checks how HSX survey text becomes raw data items and a survey configuration. Header lines are
 * parsed into an HSXHeader, whose date, latencies and head count then steer HSXDecoder as it turns
 * a group of record lines into items. The decoder tests feed such groups straight from memory; the
 * fixture tests write files and go through ReaderHSX, which finds the groups itself and must be
 * rewound before a second pass. Items and configured systems meet in their slot numbers, so both
 * sides are compared by slot: the gyro on device 1 is 301 in the items and in the configuration.
 */
#include "decode/hsx/HSXConfigReader.h"
#include "decode/hsx/HSXDecoder.h"
#include "decode/hsx/HSXHeader.h"
#include "decode/hsx/HSXLineFile.h"
#include "decode/hsx/ReaderHSX.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "testing/ChangedWhileReadText.h"
#include "util/MappedFile.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Tvl::Decode::Hsx;
using Tvl::Decode::RawReadResult;

namespace {

// Seconds of 4 July 2021 00:00 UTC (date -u -d 2021-07-04 +%s).
constexpr double july4th2021 = 1625356800.0;

// Ends every line with CR LF, the last one included, because the reader leaves an unterminated
// last line unread.
QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Parses header lines without a file. The lines need not form a complete header, so a test can
// pass just the one or two it is about.
HSXHeader headerOf(const QStringList &lines)
{
    HSXHeader header;
    header.parse(lines);
    return header;
}

// Set-up shared by most tests. The device number after the keyword ties the DEV, DV2, OF2 and MBI
// lines together, flags are hexadecimal, and the last number of an OF2 line is the latency in
// seconds, 0.25 for device 0. The dual-head tests replace the text "MBI 3 10 0 0", so a change to
// that line has to be made there too.
const QStringList mainHeader = {
    "FTP NEW 2",
    "TND 10:00:00 07/04/2021",
    "DEV 0 100 \"GPS\"",
    "DV2 0 4 0 1",
    "OF2 0 0 1.0 2.0 3.0 0 0 0 0.25",
    "DEV 1 32 \"Gyro\"",
    "DV2 1 20 0 1",
    "OF2 1 1 0 0 0 1.5 0 0 0",
    "DEV 2 512 \"MRU\"",
    "DV2 2 200 0 1",
    "OF2 2 2 0.5 0.5 0.5 0 0.2 0.3 0",
    "DEV 3 1 \"Sonar\"",
    "DV2 3 1 0 1",
    "OF2 3 3 0 1 2 0.1 0.2 0.3 0",
    "MBI 3 10 0 0 0 0 -60 1",
    "INF \"a\" \"b\" \"c\" \"d\" 0 1.5 0",
    "SVC 0 0 1500",
    "SVC 10 0 1490",
    "EOH",
};

// Decodes one group with a decoder of its own, so nothing carries over between calls. An entry of
// records is a record line followed by its value lines. The unit code comes from the argument and
// not from the header: a header in feet changes nothing here unless 102 is passed as well.
std::vector<Tvl::Data::IData_Ptr> decodeGroup(const HSXHeader &header, bool companion,
    const std::vector<QStringList> &records, int unitCode = 100)
{
    HSXGroup group;
    group.records = records;
    return HSXDecoder(header.date, unitCode, header.headCount(), companion, header).decode(group);
}

// Gives item k as a T. An item of another type fails the test but yields a default-made T, so the
// checks after it still run instead of dereferencing null; an index past the end throws from at().
// The reference points into items, which must outlive it.
template <typename T> const T &item(const std::vector<Tvl::Data::IData_Ptr> &items, size_t k)
{
    const T *found = dynamic_cast<const T *>(items.at(k).get());
    EXPECT_NE(found, nullptr);
    static const T empty;
    return found ? *found : empty;
}

// A keyword has three characters and then a blank or the end of the line, so "ABCD 1" is too long
// and "AB" too short. Case matters: "aB1" passes where "ab1" does not. This is what tells a new
// record from a line of values belonging to the record before it.
TEST(HsxLineFile, KeywordLines)
{
    const std::vector<std::pair<QString, bool>> cases = {
        { "AB1 0 1", true },
        { "aB1 x", true },
        { "EOH", true },
        { "1.5 2.5 3.5", false },
        { "ABCD 1", false },
        { "ab1 0", false },
        { "AB", false },
    };
    for (const auto &[line, keyword] : cases)
        EXPECT_EQ(HSXLineFile::isKeywordLine(line), keyword) << line.toStdString();
}

TEST(HsxHeader, DateUnitsAndDraft)
{
    const HSXHeader header = headerOf(mainHeader);
    EXPECT_EQ(header.date, QDate(2021, 7, 4));
    // No HSP or HVU line in the header leaves the default unit code.
    EXPECT_EQ(header.unitCode(), 100);
    EXPECT_DOUBLE_EQ(header.draft, 1.5);
    EXPECT_DOUBLE_EQ(header.latency(0), 0.25);
    EXPECT_EQ(header.headCount(), 1);
    ASSERT_EQ(header.soundVelocitySamples.size(), 2u);
    EXPECT_EQ(header.devices.at(3).name, QStringLiteral("Sonar"));
    // The DV2 flags "200" are read as hexadecimal.
    EXPECT_EQ(header.devices.at(2).flags, 0x200);

    // The HSP unit wins over the HVU line after it, which on its own would not give 102.
    EXPECT_EQ(headerOf({ "HSP 0 0 0 0 0 0 0 0 0 0 2 0", "HVU 1 1" }).unitCode(), 102);
    EXPECT_EQ(headerOf({ "HVU 0.3048 1" }).unitCode(), 102);
    // The two foot lengths differ by about 6e-10 of a metre times a thousand, so the comparison
    // has to be tight: 0.304801 is only 4e-7 away from this one and already counts as neither.
    EXPECT_EQ(headerOf({ "HVU 0.3048006096 1" }).unitCode(), 101);
    EXPECT_EQ(headerOf({ "HVU 0.304801 1" }).unitCode(), 100);
    // The date is month first, so 13/45 is no date and leaves a null QDate instead of a
    // rolled-over one.
    EXPECT_EQ(headerOf({ "TND 10:00:00 13/45/2021" }).date, QDate());
    // The draft is found by its place after four quoted texts. With three of them the line does
    // not fit and the draft stays 0.
    EXPECT_DOUBLE_EQ(headerOf({ "INF \"a\" \"b\" \"c\" 0 1.5 0" }).draft, 0.0);
}

TEST(HsxHeader, DevicesOldAndNewStyle)
{
    // A disabled device gets no entry from "DV2"; its offsets still make one, flagless.
    const HSXHeader disabled = headerOf({ "DV2 5 4 0 0", "OF2 5 0 1 2 3 0 0 0 0" });
    ASSERT_EQ(disabled.devices.count(5), 1u);
    EXPECT_EQ(disabled.devices.at(5).flags, 0);
    EXPECT_FALSE(disabled.devices.at(5).enabled);

    // An old-style OFF line has no device flags or offset type, so the parser supplies them: flags
    // 0x44 and type 0. The name still comes from the DEV line before it.
    const HSXHeader old = headerOf({ "DEV 0 1 \"Old GPS\"", "OFF 0 1 2 3 0 0 0 0.5" });
    ASSERT_EQ(old.devices.count(0), 1u);
    EXPECT_EQ(old.devices.at(0).flags, 0x44);
    EXPECT_EQ(old.devices.at(0).name, QStringLiteral("Old GPS"));
    ASSERT_EQ(old.devices.at(0).offsets.size(), 1u);
    EXPECT_EQ(old.devices.at(0).offsets[0].type, 0);
    EXPECT_DOUBLE_EQ(old.latency(0), 0.5);

    // Once a device has an OF2 offset, a later OFF line for it is ignored: no second offset and no
    // 0x44 flags.
    const HSXHeader mixed
        = headerOf({ "DEV 0 1 \"Named\"", "OF2 0 1 0 0 0 0 0 0 0", "OFF 0 1 2 3 0 0 0 0" });
    EXPECT_EQ(mixed.devices.at(0).name, QStringLiteral("Named"));
    EXPECT_EQ(mixed.devices.at(0).flags, 0);
    EXPECT_EQ(mixed.devices.at(0).offsets.size(), 1u);

    // The head count holds for the whole header: device 1 has no second head, but the 4 on device
    // 2's line raises the count to 2.
    EXPECT_EQ(headerOf({ "MBI 1 0 80 0 0 0 0 0", "MBI 2 0 4 0 0 0 0 0" }).headCount(), 2);

    // The conversion works on a copy: 10 ft gives 10 * 0.3048 = 3.048 m there, while the header
    // keeps the 10 it read.
    const HSXHeader feet
        = headerOf({ "HSP 0 0 0 0 0 0 0 0 0 0 2 0", "DV2 0 4 0 1", "OF2 0 0 10 0 0 0 0 0 0" });
    EXPECT_DOUBLE_EQ(feet.devicesInMetres().at(0).offsets[0].starboard, 3.048);
    EXPECT_DOUBLE_EQ(feet.devices.at(0).offsets[0].starboard, 10.0);
}

TEST(HsxDecoder, PackedDegrees)
{
    EXPECT_NEAR(HSXDecoder::unpackDegrees(523012.34), 52.502056667, 1e-9);
    EXPECT_NEAR(HSXDecoder::unpackDegrees(-523012.34), -52.502056667, 1e-9);
}

// POS, QUA and RAW of one moment are decoded together. They give two items, the RAW position first
// and the POS position second, and the QUA line gives none of its own but adds mode and error to
// them.
TEST(HsxDecoder, PositionsWithQualityAndTimes)
{
    const HSXHeader header = headerOf(mainHeader);
    const auto items = decodeGroup(header, false,
        { { "POS 0 3600.000 500000.00 5700000.00" }, { "QUA 0 3600.000 4 1.0 2.0 3.0 1 0.5 0.7" },
            { "RAW 0 3600.000 4 523012.34 30000.00 12.5 010000.50" } });
    ASSERT_EQ(items.size(), 2u);
    const auto &raw = item<Tvl::Data::RawDataPos>(items, 0);
    EXPECT_EQ(raw.getSource().second, 200);
    EXPECT_NEAR(raw.getLatitude(), 52.502056667, 1e-9);
    EXPECT_NEAR(raw.getLongitude(), 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(raw.getZ(), 12.5);
    // The RAW line's own clock, 01:00:00.50, is used as it stands, without the latency of 0.25.
    EXPECT_DOUBLE_EQ(raw.getDecodedTime(), july4th2021 + 3600.5);
    EXPECT_EQ(raw.getPositionMode(), 1);
    // Twice the last QUA value: 2 * 0.7.
    EXPECT_DOUBLE_EQ(raw.getErrorZ(), 1.4);
    const auto &pos = item<Tvl::Data::RawDataPos>(items, 1);
    EXPECT_EQ(pos.getSource().second, 600);
    EXPECT_DOUBLE_EQ(pos.getX(), 500000.0);
    EXPECT_DOUBLE_EQ(pos.getZ(), 12.5); // the RAW height
    // A POS line has no clock of its own, so this is the record time plus device 0's latency: 3600
    // + 0.25.
    EXPECT_DOUBLE_EQ(pos.getDecodedTime(), july4th2021 + 3600.25);

    // In a companion file the same keyword goes to another slot range, 100 plus the device number,
    // and the line brings its own height as a third coordinate.
    const auto companion = decodeGroup(header, true, { { "POS 1 10 1 2 3" } });
    ASSERT_EQ(companion.size(), 1u);
    EXPECT_EQ(item<Tvl::Data::RawDataPos>(companion, 0).getSource().second, 101);
    EXPECT_DOUBLE_EQ(item<Tvl::Data::RawDataPos>(companion, 0).getZ(), 3.0);

    // Zero time of day: the record time and latency; 23:59:59.5 near 01:00 goes back 23 h.
    const auto zero = decodeGroup(header, false, { { "RAW 0 100.0 4 1 1 0 000000.00" } });
    EXPECT_DOUBLE_EQ(item<Tvl::Data::RawDataPos>(zero, 0).getDecodedTime(), july4th2021 + 100.25);
    const auto late = decodeGroup(header, false, { { "RAW 0 3600.2 4 1 1 0 235959.50" } });
    // 23:59:59.5 is second 86399.5 of the day, and taking off 23 * 3600 gives 3599.5. Only whole
    // hours are shifted, so minutes and seconds of the RAW clock survive.
    EXPECT_DOUBLE_EQ(item<Tvl::Data::RawDataPos>(late, 0).getDecodedTime(), july4th2021 + 3599.5);
    // A RAW record whose fourth field is not 4, or whose coordinates are not numbers, gives no
    // item at all.
    EXPECT_TRUE(decodeGroup(header, false, { { "RAW 0 3600.2 3 1 1 0 235959.50" } }).empty());
    EXPECT_TRUE(decodeGroup(header, false, { { "RAW 0 3600.2 4 x 1 0 235959.50" } }).empty());
}

// The mode is read as a floating-point number and cut to an integer, so 2.7 gives 2. Values
// without an integer form must be caught before the conversion, which is undefined in C++ for
// them: infinities, NaN, 1e10, and -2147483649, one below the smallest qint32. They become 0 and
// are not clamped.
TEST(HsxDecoder, QualityModeThatIsNoIntReadsAsZero)
{
    const HSXHeader header = headerOf(mainHeader);
    const std::pair<const char *, qint32> cases[] = { { "3", 3 }, { "2.7", 2 }, { "x", 0 },
        { "inf", 0 }, { "-inf", 0 }, { "nan", 0 }, { "1e10", 0 }, { "-2147483649", 0 } };
    for (const auto &[mode, expected] : cases) {
        const auto items = decodeGroup(header, false,
            { { "POS 0 3600.000 500000.00 5700000.00" },
                { QStringLiteral("QUA 0 3600.000 4 1.0 2.0 3.0 %1 0.5 0.7").arg(mode) } });
        // Without a RAW line the POS position is the only item, and it carries the quality.
        ASSERT_EQ(items.size(), 1u) << mode;
        const auto &pos = item<Tvl::Data::RawDataPos>(items, 0);
        EXPECT_EQ(pos.getPositionMode(), expected) << mode;
        EXPECT_DOUBLE_EQ(pos.getErrorZ(), 1.4) << mode; // the record still counts
    }
}

TEST(HsxDecoder, TideHeadingAndMotion)
{
    const HSXHeader header = headerOf(mainHeader);
    const auto items = decodeGroup(header, false,
        { { "TID 0 3600.0 1.25" }, { "GYR 1 3600.0 45.5" }, { "HCP 2 3600.0 0.1 -1.0 2.0" } });
    ASSERT_EQ(items.size(), 3u);
    const auto &tide = item<Tvl::Data::RawDataAux>(items, 0);
    EXPECT_EQ(tide.getSource().second, 400);
    ASSERT_EQ(tide.values().size(), 1u);
    // The tide changes sign on the way in: 1.25 in the file is -1.25 in the item.
    EXPECT_DOUBLE_EQ(tide.values()[0].value.toDouble(), -1.25);
    EXPECT_EQ(tide.values()[0].itemType, 7);
    // Latency is looked up by device: device 0 adds 0.25 here, while device 1's gyro below adds
    // its 0.
    EXPECT_DOUBLE_EQ(tide.getDecodedTime(), july4th2021 + 3600.25);
    const auto &gyro = item<Tvl::Data::RawDataMotion>(items, 1);
    EXPECT_EQ(gyro.getSource().second, 301);
    EXPECT_DOUBLE_EQ(gyro.getHeading(), 45.5);
    EXPECT_DOUBLE_EQ(gyro.getDecodedTime(), july4th2021 + 3600.0);
    const auto &motion = item<Tvl::Data::RawDataMotion>(items, 2);
    EXPECT_EQ(motion.getSource().second, 502);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.1);
    EXPECT_DOUBLE_EQ(motion.getRoll(), -1.0);
    EXPECT_DOUBLE_EQ(motion.getPitch(), 2.0);
    // The number of fields has to match: one value too many for TID and one too few for HCP each
    // drop the record.
    EXPECT_TRUE(
        decodeGroup(header, false, { { "TID 0 3600.0 1.25 9" }, { "HCP 2 1 2 3" } }).empty());
}

// The data flags are hexadecimal and tell which value lines follow the RMB line, one per kind of
// value, with one number per beam. The decoder pairs lines with flags by order alone, so a line
// missing or out of place would shift the meaning of those after it.
TEST(HsxDecoder, MultibeamLinesByDataFlags)
{
    const HSXHeader header = headerOf(mainHeader);
    // Ranges, across-track angles and intensities: data flags 0x1 | 0x80 | 0x800.
    const auto items = decodeGroup(
        header, false, { { "RMB 3 3600.3 0 3 881 2 1500 17", "10 20", "-30 30", "100 110" } });
    ASSERT_EQ(items.size(), 1u);
    const auto &ping = item<Tvl::Data::RawDataMbe>(items, 0);
    EXPECT_EQ(ping.getSource().second, 1030);
    EXPECT_EQ(ping.pingNumber(), 17u);
    EXPECT_TRUE(ping.pingFlag4());
    EXPECT_TRUE(ping.pingFlag5());
    ASSERT_EQ(ping.beams().size(), 2u);
    // Beam numbers start at 1, so index 1 is beam 2.
    EXPECT_EQ(ping.beams()[1].beamNumber, 2);
    // Ranges are one way and travel times two way, hence range * 2 / sound velocity.
    EXPECT_NEAR(ping.beams()[0].travelTime, 10.0 * 2.0 / 1500.0, 1e-12);
    EXPECT_FLOAT_EQ(ping.beams()[0].beamAngle, -30.0f);
    EXPECT_FLOAT_EQ(ping.beams()[1].intensity, 110.0f);

    // Feet: 10 ft at 1500 m/s.
    const auto feet = decodeGroup(header, false, { { "RMB 3 3600.3 0 0 1 1 1500 1", "10" } }, 102);
    // 10 ft is 3.048 m, and 3.048 * 2 / 1500 = 0.004064 s.
    EXPECT_NEAR(item<Tvl::Data::RawDataMbe>(feet, 0).beams()[0].travelTime, 0.004064, 1e-12);

    // Angles from the set-up: first -60, increment 1.
    const auto fromSetup = decodeGroup(header, false, { { "RMB 3 0 1 0 1 3 1500 1", "1 2 3" } });
    // The third beam is two increments on from the first: -60 + 2 * 1.
    EXPECT_FLOAT_EQ(item<Tvl::Data::RawDataMbe>(fromSetup, 0).beams()[2].beamAngle, -58.0f);

    // Angle and side lines: negated unless the side value is negative.
    const auto sided
        = decodeGroup(header, false, { { "RMB 3 0 0 0 301 2 1500 1", "1 1", "20 20", "-1 1" } });
    // Both beams have angle 20, and the side line "-1 1" alone sets them apart.
    EXPECT_FLOAT_EQ(item<Tvl::Data::RawDataMbe>(sided, 0).beams()[0].beamAngle, 20.0f);
    EXPECT_FLOAT_EQ(item<Tvl::Data::RawDataMbe>(sided, 0).beams()[1].beamAngle, -20.0f);

    // Words are never dropped, because a value's place in the line is its beam: an overflowing
    // number becomes 1e308 and a word that is no number becomes 0.
    EXPECT_EQ(HSXDecoder::lineValues("1.5 -2e1 1E999 x"),
        (std::vector<double> { 1.5, -20.0, 1e308, 0.0 }));
}

// One RMB record with two heads becomes two items, slots 1030 and 1031. The odd beam count pins
// down where the split falls.
TEST(HsxDecoder, TwoHeadsSplitTheBeams)
{
    QStringList lines = mainHeader;
    // The 4 in this field marks the second head. If the text no longer matched mainHeader nothing
    // would be replaced, which the head count check below would show.
    lines.replaceInStrings("MBI 3 10 0 0", "MBI 3 10 4 0");
    const HSXHeader header = headerOf(lines);
    ASSERT_EQ(header.headCount(), 2);
    QStringList values;
    for (int i = 0; i < 255; ++i)
        values << QString::number(i);
    const auto items
        = decodeGroup(header, false, { { "RMB 3 0 0 0 1 255 1500 1", values.join(' ') } });
    ASSERT_EQ(items.size(), 2u);
    const auto &second = item<Tvl::Data::RawDataMbe>(items, 1);
    EXPECT_EQ(second.getSource().second, 1031);
    // 255 / 2 = 127 in whole numbers, so the second head starts at index 127 and has 127 beams. As
    // the values equal their indexes, its first travel time shows the start.
    ASSERT_EQ(second.beams().size(), 127u);
    EXPECT_NEAR(second.beams()[0].travelTime, 127.0 * 2.0 / 1500.0, 1e-12);
}

// The 80 in the MBI line makes device 4 a laser. Its RMB records are then left out, and its TOP
// records become profiles.
TEST(HsxDecoder, LaserDeviceGivesProfilesNotPings)
{
    const HSXHeader header = headerOf({ "TND 0 07/04/2021", "MBI 4 0 80 0 0 0 0 0" });
    EXPECT_TRUE(decodeGroup(header, false, { { "RMB 4 0 0 0 1 2 1500 1", "1 2" } }).empty());
    const auto items = decodeGroup(
        header, false, { { "TOP 4 10.5 0 C00 2", "1 2", "3 4", "5 6", "100 200", "7 8" } }, 102);
    ASSERT_EQ(items.size(), 1u);
    const auto &laser = item<Tvl::Data::RawDataLaser>(items, 0);
    EXPECT_EQ(laser.getSource().second, 1040);
    EXPECT_EQ(laser.polar(), 2);
    ASSERT_EQ(laser.points().size(), 2u);
    // The value lines do not follow the order of the fields: the first line fills b, the second a,
    // the third c. Lengths are scaled from feet by code 102; the intensity is not.
    EXPECT_FLOAT_EQ(laser.points()[1].a, float(4 * 0.3048));
    EXPECT_FLOAT_EQ(laser.points()[1].b, float(2 * 0.3048));
    EXPECT_FLOAT_EQ(laser.points()[1].c, float(6 * 0.3048));
    // The fourth line is in milliseconds: 200 gives 0.2 s.
    EXPECT_DOUBLE_EQ(laser.points()[1].delay, 0.2);
    EXPECT_FLOAT_EQ(laser.points()[0].intensity, 7.0f);
}

// Gives each test a temporary directory of its own. Readers are local to the test bodies, so they
// are destroyed before the directory and its files are removed.
class HsxReaderTest : public ::testing::Test
{
protected:
    // Writes the bytes, replacing a file of that name, and returns the full path. The local QFile
    // is closed on return, so the content is on disk before a reader opens it.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Reads on from where the reader stands and gives the slots of each group in item order. The
    // reader is left at its end, so a second call needs a rewind first. The guard stops a reader
    // that never reports its end after 100 groups.
    std::vector<std::vector<int>> slotsRead(ReaderHSX &reader)
    {
        std::vector<std::vector<int>> groups;
        for (int guard = 0; guard < 100; ++guard) {
            RawReadResult result;
            reader.readNext(result);
            if (result.status != RawReadResult::StatusRecord)
                break;
            std::vector<int> seen;
            for (const auto &i : result.items)
                seen.push_back(
                    std::dynamic_pointer_cast<Tvl::Data::IRawData>(i)->getSource().second);
            groups.push_back(seen);
        }
        return groups;
    }

    QTemporaryDir dir;
};

TEST_F(HsxReaderTest, GroupsAfterTheHeaderAndRewind)
{
    const QByteArray data = crlf(mainHeader)
        + crlf({ "POS 0 3600.000 500000.00 5700000.00", "QUA 0 3600.000 4 1 2 3 1 0.5 0.7",
            "RAW 0 3600.000 4 523012.34 30000.00 12.5 010000.50",
            "POS 0 3601.000 500001.00 5700000.00", "GYR 1 3601.0 45.5",
            "RMB 3 3601.3 0 3 1 2 1500 17", "10 20" })
        + "GYR 1 3602.0 46.5"; // no CR LF: not read
    ReaderHSX reader;
    ASSERT_TRUE(reader.open(write("line.HSX", data)));
    EXPECT_FALSE(reader.hasCompanion());
    // The second POS starts a new group, although it is the same device, and the value line "10
    // 20" stays with its RMB record.
    const std::vector<std::vector<int>> expected = { { 200, 600 }, { 600 }, { 301 }, { 1030 } };
    EXPECT_EQ(slotsRead(reader), expected);
    reader.rewind();
    EXPECT_EQ(slotsRead(reader), expected);
    // The unterminated last line is 17 bytes long. It is never consumed, so progress stops short
    // of the file's full size.
    EXPECT_EQ(reader.progressPercent(), 100 * (data.size() - 17) / data.size());
    // Every record of the six went into items, counted afresh since the rewind.
    const Tvl::Decode::RawReadSummary summary = reader.readSummary();
    // Value lines are not counted as records, and without the reset by rewind() these counts would
    // be doubled.
    EXPECT_EQ(summary.read(),
        (std::map<QString, qint64> {
            { "GYR", 1 }, { "POS", 2 }, { "QUA", 1 }, { "RAW", 1 }, { "RMB", 1 } }));
    EXPECT_EQ(summary.skippedCount(), 0);
    EXPECT_EQ(summary.pingCount(), 1);

    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    // Without a set of seen slots the configuration holds every device the header can build, so
    // the MRU is there although it recorded nothing.
    reader.readConfiguration(configuration, nullptr);
    ASSERT_TRUE(configuration);
    ASSERT_EQ(configuration->vehicles.size(), 1);
    std::map<QString, int> systems;
    for (const auto &system : configuration->vehicles.first().getSystems())
        systems[system->getName()] = system->getSlotId();
    const std::map<QString, int> wanted
        = { { "GPS", 600 }, { "Gyro", 301 }, { "MRU", 502 }, { "Sonar", 1030 } };
    EXPECT_EQ(systems, wanted);
    EXPECT_EQ(configuration->svpProfiles.maxId() > 0, true);
    ASSERT_FALSE(configuration->computationSettings.empty());
    EXPECT_DOUBLE_EQ(configuration->computationSettings.front().height.ManualDraft, 1.5);
}

// A .RAW file with the same base name beside the .HSX file is its companion. Its positions replace
// those of the main file, whose POS line gives no item, and its other records, such as the GYR
// here, are left out.
TEST_F(HsxReaderTest, CompanionPositionsComeFirst)
{
    const QStringList companionHeader = { "TND 10:00:00 07/04/2021", "DEV 0 100 \"GPS\"",
        "DV2 0 4 0 1", "OF2 0 0 1.0 2.0 3.0 0 0 0 0.25", "EOH" };
    write("line.RAW",
        crlf(companionHeader)
            + crlf({ "POS 0 3600.0 1 2 3", "RAW 0 3600.0 4 523012.34 30000.00 12.5 010000.50",
                "GYR 0 3600.0 1" }));
    const QString main = write("line.HSX",
        crlf(mainHeader) + crlf({ "POS 0 3600.0 500000.00 5700000.00", "GYR 1 3601.0 45.5" }));
    ReaderHSX reader;
    ASSERT_TRUE(reader.open(main));
    ASSERT_TRUE(reader.hasCompanion());
    const std::vector<std::vector<int>> expected = { { 200, 100 }, { 301 } };
    EXPECT_EQ(slotsRead(reader), expected);

    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader.readConfiguration(configuration, nullptr);
    const auto &vehicle = configuration->vehicles.first();
    std::map<QString, int> positioning;
    for (const auto &system : vehicle.getSystems())
        if (auto *found
            = dynamic_cast<const Tvl::SurveyConfig::SystemPositioning *>(system.get())) {
            positioning[found->getName()] = found->getSlotId();
            // Both positioning systems must refer to a location that exists in the vehicle, found
            // by id as a user of the configuration would.
            const int32_t offsetId = found->getObservations().first().getOffsetId();
            const auto *location
                = Tvl::SurveyConfig::findOffsetLocation(vehicle.getOffsets(), offsetId);
            ASSERT_NE(location, nullptr);
            EXPECT_EQ(location->getName(), QStringLiteral("Pos-GPS")); // made by the main header
        }
    // The companion splits one GPS into two systems, one for grid positions and one for geographic
    // ones, where the main file alone gives a single "GPS" on slot 600.
    const std::map<QString, int> wanted = { { "GPS-ENH", 100 }, { "GPS-LLH", 200 } };
    EXPECT_EQ(positioning, wanted);

    // The survey file opened on its own is a companion: only its positions are read.
    ReaderHSX alone;
    ASSERT_TRUE(alone.open(dir.filePath("line.RAW")));
    EXPECT_FALSE(alone.hasCompanion());
    const std::vector<std::vector<int>> positions = { { 200, 100 } };
    EXPECT_EQ(slotsRead(alone), positions);

    // Reopened on a file without a survey file beside it, the old companion is gone.
    ASSERT_TRUE(reader.open(write("other.hsx", crlf(mainHeader) + crlf({ "GYR 1 1.0 2" }))));
    EXPECT_FALSE(reader.hasCompanion());
    const std::vector<std::vector<int>> gyro = { { 301 } };
    EXPECT_EQ(slotsRead(reader), gyro);
}

// The slots a dual-head file's items name keep its multibeam with both heads and drop the
// devices that recorded nothing.
TEST_F(HsxReaderTest, TheSeenSlotsKeepTheDualHead)
{
    QStringList lines = mainHeader;
    lines.replaceInStrings("MBI 3 10 0 0", "MBI 3 10 4 0");
    // Offset type 4 is the second head's place, as type 3 is the first's. The search is for the
    // text as already replaced, so the replacement has to come first.
    lines.insert(lines.indexOf("MBI 3 10 4 0 0 0 -60 1"), "OF2 3 4 0 -1 2 0.1 0.2 0.3 0");
    ReaderHSX reader;
    // The four beams are shared between the heads, which puts both 1030 and 1031 among the seen
    // slots.
    ASSERT_TRUE(reader.open(write("dual.HSX",
        crlf(lines)
            + crlf({ "POS 0 3600.000 500000.00 5700000.00", "RMB 3 3601.3 0 3 1 4 1500 17",
                "10 20 30 40" }))));
    std::set<int> seen;
    for (const std::vector<int> &group : slotsRead(reader))
        seen.insert(group.begin(), group.end());
    EXPECT_EQ(seen, (std::set<int> { 600, 1030, 1031 }));
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    // Passing the seen slots leaves out the Gyro and MRU of the header.
    reader.readConfiguration(configuration, &seen);
    ASSERT_TRUE(configuration);
    std::map<QString, int> systems;
    const Tvl::SurveyConfig::SystemMultibeam *sonar = nullptr;
    for (const auto &system : configuration->vehicles.first().getSystems()) {
        systems[system->getName()] = system->getSlotId();
        if (const auto *m = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
            sonar = m;
    }
    EXPECT_EQ(systems, (std::map<QString, int> { { "GPS", 600 }, { "Sonar", 1030 } }));
    ASSERT_NE(sonar, nullptr);
    ASSERT_EQ(sonar->getTransducerCount(), 2);
    // The system itself goes by the first head's slot; the second slot is found only on its second
    // transducer.
    EXPECT_EQ(sonar->getTransducer(1).getSlotId(), 1031);
}

// Values that follow EOH without a record before them are passed over. POS, QUA and RAW form one
// group, the next POS opens another, and the tide stands alone.
TEST_F(HsxReaderTest, GroupingRules)
{
    ReaderHSX reader;
    ASSERT_TRUE(reader.open(write("group.hsx",
        crlf({ "EOH", "1 2 3", "POS 0 5 1 2 3", "QUA 0 5 4 1 2 3 1 0.5 0.7",
            "RAW 0 5 4 1 1 0 000000.00", "POS 0 5 1 2 3", "TID 1 5 1.0" }))));
    const std::vector<std::vector<int>> expected = { { 200, 600 }, { 600 }, { 401 } };
    EXPECT_EQ(slotsRead(reader), expected);

    // Without EOH the whole file counts as header: it opens, but the GYR line is not taken as a
    // record.
    ReaderHSX noEnd;
    ASSERT_TRUE(noEnd.open(write("noend.hsx", crlf({ "TND 0 07/04/2021", "GYR 1 3601.0 45.5" }))));
    EXPECT_TRUE(slotsRead(noEnd).empty());

    // A file without a single keyword line is refused. The reader was open on another file before,
    // and the failed open must not leave it there.
    EXPECT_FALSE(reader.open(write("empty.hsx", crlf({ "1 2 3", "4 5 6" }))));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.progressPercent(), 0);
}

// Each device lacks or has exactly the offset its kind needs: the tide has its own, device 1 is a
// motion sensor with an offset of type 1, and device 2 has two heads but only the first head's
// offset.
TEST(HsxConfig, SystemsNeedTheirOffsets)
{
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    HSXConfigReader reader(false, configuration);
    reader.buildFromHeader(
        headerOf({ "TND 0 07/04/2021", "DEV 0 64 \"Tide\"", "DV2 0 40 0 1", "OF2 0 0 1 1 1 0 0 0 0",
            "DV2 1 200 0 1", "OF2 1 1 0 0 0 0 0 0 0", "DV2 2 1 0 1", "DEV 2 1 \"Dual\"",
            "OF2 2 3 5 5 5 0 0 0 0", "MBI 2 0 4 0 0 0 0 0" }),
        false);
    reader.finishVehicle(nullptr);
    // A header without SVC lines adds no profile, so the highest profile id stays 0.
    reader.addSoundVelocityProfile(headerOf({}));
    ASSERT_EQ(configuration.vehicles.size(), 1);
    const auto &vehicle = configuration.vehicles.first();
    // The new vessel's "COG" is the origin the tide takes; no motion system without a
    // type-2 offset, no dual-head multibeam without a second-head offset.
    std::vector<QString> names;
    for (const auto &system : vehicle.getSystems())
        names.push_back(system->getName());
    EXPECT_EQ(names, std::vector<QString> { QStringLiteral("Tide-Tide") });
    for (const auto &offset : vehicle.getOffsets())
        EXPECT_NE(offset.getName(), QStringLiteral("Offset Head1"));
    EXPECT_EQ(configuration.svpProfiles.maxId(), 0);

    // A vehicle already there without a location at the origin gets no tide system.
    Tvl::SurveyConfig::SurveyConfiguration noOrigin;
    // The vehicle exists before the build, so none is made and no "COG" is added.
    noOrigin.vehicles.append(Tvl::SurveyConfig::Vehicle());
    HSXConfigReader second(false, noOrigin);
    second.buildFromHeader(
        headerOf({ "DEV 0 64 \"Tide\"", "DV2 0 40 0 1", "OF2 0 0 1 1 1 0 0 0 0" }), false);
    EXPECT_TRUE(noOrigin.vehicles.first().getSystems().isEmpty());

    // Two devices at one place share a location named after the first.
    Tvl::SurveyConfig::SurveyConfiguration shared;
    HSXConfigReader third(false, shared);
    third.buildFromHeader(headerOf({ "DEV 0 1 \"A\"", "DV2 0 4 0 1", "OF2 0 0 1 2 3 0 0 0 0",
                              "DEV 1 1 \"B\"", "DV2 1 4 0 1", "OF2 1 0 1 2 3 0 0 0 0" }),
        false);
    int atThatPlace = 0;
    // Forward is the second number of an OF2 position, so 2.0 picks out the place both devices
    // share.
    for (const auto &offset : shared.vehicles.first().getOffsets())
        if (offset.getForward() == 2.0) {
            ++atThatPlace;
            EXPECT_EQ(offset.getName(), QStringLiteral("Pos-A"));
        }
    EXPECT_EQ(atThatPlace, 1);
}

// The factory must give the HSX reader for this file type, and that reader asks for a
// configuration limited to devices that recorded something, the case readConfiguration() handles
// through its set of seen slots.
TEST(HsxFactory, RawReaderForTypeTen)
{
    auto reader = Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::HypackHsx, false);
    ASSERT_NE(reader, nullptr);
    EXPECT_NE(dynamic_cast<ReaderHSX *>(reader.get()), nullptr);
    EXPECT_FALSE(reader->formatFlag(0));
    EXPECT_EQ(reader->formatCapabilities(), 7);
    EXPECT_TRUE(reader->limitsConfigurationToSeenDevices());
}

} // namespace

// Another program cuts a mapped HSX file shorter while it is read: on a page boundary, inside
// a page and inside the last page. The rest of a page cut inside reads as zeros without a
// fault; no group reaching past the cut is handed out, and the file and the first line not
// read are named.
TEST(HsxLineFile, AFileCutWhileReadEndsAtTheCutAndIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray header("EOH\r\n");
    // One group a line, padded to 1000 bytes with blanks.
    const QByteArray line = QByteArray("POS 0 100.000 1.0 2.0").leftJustified(998, ' ') + "\r\n";
    // Rounds down and then adds 1000 lines, about a million bytes, so the file lies well above the
    // threshold for mapping.
    const qint64 lines = Tvl::Util::MappedFile::defaultThreshold / line.size() + 1000;
    QByteArray bytes = header;
    bytes.reserve(int(header.size() + lines * line.size()));
    for (qint64 i = 0; i < lines; ++i)
        bytes += line;
    const qint64 size = bytes.size();
    // The last page must hold more than 100 bytes, or the cut at size - 100 would fall into the
    // page before it.
    ASSERT_GT(size % 4096, 100);
    for (const qint64 cut : { (size / 4096 - 2) * 4096, size - 5000, size - 100 }) {
        SCOPED_TRACE(cut);
        // Lines that lie completely before the cut. A cut at byte 2505 would give (2505 - 5) /
        // 1000 = 2.
        const qint64 whole = (cut - header.size()) / line.size();
        const QString path = dir.filePath(QStringLiteral("cut.hsx"));
        {
            // The full file is written again for each cut, as the round before left it short, and
            // is closed before it is opened for reading.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        HSXLineFile file;
        ASSERT_TRUE(file.open(path));
        // One group is read before the cut, so the file is surely open and in use when it shrinks.
        // The count below starts at 1 for it.
        ASSERT_FALSE(file.readGroup().isEmpty());
        ASSERT_TRUE(QFile::resize(path, cut));
        qint64 read = 1;
        while (!file.readGroup().isEmpty())
            ++read;
        EXPECT_EQ(read, whole);
        // The position named is the start of the first line not read: after 2 whole lines, 5 + 2 *
        // 1000 = 2005, wherever in the next line the cut fell.
        EXPECT_EQ(file.readError(),
            Tvl::Testing::changedWhileReadText(
                path, QStringLiteral("lines"), header.size() + whole * line.size()));
    }
}
