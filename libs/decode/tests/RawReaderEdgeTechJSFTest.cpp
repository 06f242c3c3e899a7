/*
 * Feeds JSF byte strings to the reader through a temporary file and checks what comes out at three
 * stages. Opening scans the whole file, so the counts and the decoder settings are there before a
 * record is read; readConfiguration then builds systems from what the scan saw, and readNext hands
 * out the messages in file order. The messages come from EdgeTechTestMessages, and damage is made
 * by changing, cutting or inserting bytes. The fixture's tests write to one path in their own
 * directory, so a reader must be finished with before the next write.
 */
#include "decode/edgetech/RawReaderEdgeTechJSF.h"

#include "EdgeTechTestMessages.h"
#include "decode/decoders/DecoderEdgeTech.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "util/log/LogFileSink.h"

#include "CutWhileRead.h"
#include "testing/ChangedWhileReadText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using Tvl::Decode::RawReaderEdgeTechJSF;
using Tvl::Decode::RawReadResult;
using namespace EdgeTechTestMessages;

namespace {

// Seven fields of four bytes run from 16 to 44, the size given to Message. `valid` is the third,
// at 24, and says which of the values after it the reader may use.
QByteArray attitude(quint32 valid)
{
    Message m(3001, 44);
    auto w = m.at(16);
    w.u32(1700000003u);
    w.u32(0);
    w.u32(valid);
    w.f32(45.5f);
    w.f32(-0.25f);
    w.f32(1.5f);
    w.f32(-2.5f);
    return m.bytes();
}

// The channel the scan counts by is the one in the message header.
QByteArray starboard(QByteArray message)
{
    message[8] = char(1);
    return message;
}

// Each point adds 8 bytes to a bathymetry message, so two make 112; the offsets expected in the
// damage test rest on that number of points.
const std::vector<Point> twoPoints = { { 100, 1000, 10, 0, 5 }, { 120, -1000, 12, 0, 6 } };

class RawReaderEdgeTechJSFTest : public ::testing::Test
{
protected:
    // Truncates and reuses the same file on each call. The local QFile closes on return, which
    // flushes the bytes before a reader opens the path.
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("test.jsf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // System names of the built configuration with their slot ids.
    std::map<QString, int> systemsOf(RawReaderEdgeTechJSF &reader)
    {
        Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
        reader.readConfiguration(configuration, nullptr);
        // Stays empty when no configuration or no vehicle was built. Keyed by name, so two systems
        // of the same name would show as one.
        std::map<QString, int> systems;
        if (!configuration || configuration->vehicles.isEmpty())
            return systems;
        for (const auto &system : configuration->vehicles.first().getSystems())
            systems[system->getName()] = system->getSlotId();
        return systems;
    }

    // Removed with its files when the fixture ends; GoogleTest makes a new fixture for each test,
    // so no test sees another's file.
    QTemporaryDir dir;
};

TEST_F(RawReaderEdgeTechJSFTest, MotionSystemsFollowTheAttitudeFlags)
{
    struct Case
    {
        std::vector<quint32> valids;
        std::map<QString, int> motions;
    };
    // A system follows from the whole file, not from its first message. Full flags throughout give
    // one "Attitude"; a single heading-only message (0x1) replaces it by "Gyro", although 0xF came
    // first, and 0x4 adds "Pitch-Roll-Heave". Without flags there is no motion system at all.
    const std::vector<Case> cases = {
        { { 0xF, 0xF }, { { "Attitude", 1 } } },
        { { 0xF, 0x1 }, { { "Gyro", 2 } } },
        { { 0xF, 0x1, 0x4 }, { { "Gyro", 2 }, { "Pitch-Roll-Heave", 3 } } },
        { { 0x0 }, {} },
    };
    for (const Case &c : cases) {
        QByteArray file;
        for (quint32 valid : c.valids)
            file += attitude(valid);
        RawReaderEdgeTechJSF reader;
        ASSERT_TRUE(reader.open(write(file)));
        std::map<QString, int> systems = systemsOf(reader);
        // The count must come before the lookup: operator[] would insert a missing "Pos" with slot
        // 0, the very value expected.
        EXPECT_EQ(systems.count(QStringLiteral("Pos")), 1u);
        EXPECT_EQ(systems[QStringLiteral("Pos")], 0);
        // With the position system taken out, the whole map can be compared, so a surplus motion
        // system fails the case as well.
        systems.erase(QStringLiteral("Pos"));
        EXPECT_EQ(systems, c.motions);
    }
}

TEST_F(RawReaderEdgeTechJSFTest, StarboardOnlyBathymetryGivesBathyStbd)
{
    RawReaderEdgeTechJSF reader;
    ASSERT_TRUE(reader.open(
        write(starboard(bathymetry(1, twoPoints)) + starboard(bathymetry(1, twoPoints)))));
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader.readConfiguration(configuration, nullptr);
    ASSERT_TRUE(configuration);
    ASSERT_EQ(configuration->vehicles.size(), 1);
    const auto &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("JSF Vehicle"));
    EXPECT_EQ(vehicle.getId(), 1);
    const Tvl::SurveyConfig::SystemMultibeam *multibeam = nullptr;
    // Counts every multibeam instead of stopping at the first, so that a port head built by
    // mistake beside the starboard one is noticed.
    int multibeams = 0;
    for (const auto &system : vehicle.getSystems())
        if (auto *found = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get())) {
            multibeam = found;
            ++multibeams;
        }
    ASSERT_EQ(multibeams, 1);
    EXPECT_EQ(multibeam->getName(), QStringLiteral("Bathy Stbd"));
    EXPECT_EQ(multibeam->getSlotId(), 2);
    const auto &head = multibeam->getTransducer(0);
    // signbit also holds for minus zero, which a comparison with 0 would let through as not
    // negative.
    EXPECT_TRUE(std::signbit(head.getTxMounting().roll));
    // The transducer location, 1 mm down, is kept; the unused motion location is not.
    const auto *location
        = Tvl::SurveyConfig::findOffsetLocation(vehicle.getOffsets(), head.getTxOffsetId());
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->getName(), QStringLiteral("Transducer"));
    EXPECT_DOUBLE_EQ(location->getDown(), 0.001);
    EXPECT_EQ(head.getRxOffsetId(), head.getTxOffsetId());
    for (const auto &offset : vehicle.getOffsets())
        EXPECT_NE(offset.getName(), QStringLiteral("Motion"));
}

TEST_F(RawReaderEdgeTechJSFTest, SensorMessagesSetTheDecoderAndAuxiliary)
{
    RawReaderEdgeTechJSF reader;
    // 0x30 marks both sound velocity and depth as valid, 0x10 sound velocity alone: hence two
    // sound velocities and one depth in the counts. The decoder takes the first velocity, 1480,
    // not the later 1490. The position comes from the status message, as the file has no position
    // message.
    ASSERT_TRUE(reader.open(
        write(status(1, '4', '2') + sensor(0x30, 1480.0f, 3.5f) + sensor(0x10, 1490.0f, 0.0f))));
    ASSERT_NE(reader.decoder(), nullptr);
    EXPECT_DOUBLE_EQ(reader.decoder()->soundVelocity(), 1480.0);
    EXPECT_TRUE(reader.decoder()->positionFromStatus());
    EXPECT_EQ(reader.counts().soundVelocity, 2);
    EXPECT_EQ(reader.counts().depth, 1);

    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader.readConfiguration(configuration, nullptr);
    const Tvl::SurveyConfig::SystemAuxiliary *auxiliary = nullptr;
    for (const auto &system : configuration->vehicles.first().getSystems())
        if (auto *found = dynamic_cast<const Tvl::SurveyConfig::SystemAuxiliary *>(system.get()))
            auxiliary = found;
    ASSERT_NE(auxiliary, nullptr);
    EXPECT_EQ(auxiliary->getName(), QStringLiteral("Auxiliary"));
    const auto observations = auxiliary->getObservations();
    ASSERT_EQ(observations.size(), 2);
    EXPECT_EQ(observations[0].getName(), QStringLiteral("SV"));
    EXPECT_EQ(observations[0].getUnitCode(), 200);
    EXPECT_EQ(observations[1].getName(), QStringLiteral("Draft"));
    EXPECT_EQ(observations[1].getUnitCode(), 100);

    // With neither sensor nor status messages the decoder keeps its default of 1500 and does not
    // look to the status for positions.
    RawReaderEdgeTechJSF plain;
    ASSERT_TRUE(plain.open(write(bathymetry(0, twoPoints))));
    EXPECT_DOUBLE_EQ(plain.decoder()->soundVelocity(), 1500.0);
    EXPECT_FALSE(plain.decoder()->positionFromStatus());
}

TEST_F(RawReaderEdgeTechJSFTest, TruncatedLastMessageEndsAfterTheCompleteOnes)
{
    const QByteArray last = bathymetry(0, twoPoints);
    const QByteArray file = bathymetry(0, twoPoints) + sensor(0x10, 1480.0f, 0.0f)
        + QByteArray::fromHex("abcd") + last.left(last.size() - 4);
    const QByteArray good = bathymetry(0, twoPoints) + sensor(0x10, 1480.0f, 0.0f) + last;
    RawReaderEdgeTechJSF reader;
    // Drops the last 4 of 112 bytes. The header of the third message is still whole, but its byte
    // count now reaches past the end of the file, so all 108 remaining bytes count as damaged.
    ASSERT_TRUE(reader.open(write(good.left(good.size() - 4))));
    RawReadResult result;
    reader.readNext(result);
    ASSERT_EQ(result.status, RawReadResult::StatusRecord);
    EXPECT_EQ(result.recordType, 10550);
    EXPECT_EQ(result.offset, 0);
    EXPECT_EQ(result.length, last.size());
    EXPECT_FALSE(result.items.empty());
    reader.readNext(result);
    ASSERT_EQ(result.status, RawReadResult::StatusRecord);
    EXPECT_EQ(result.recordType, 10554);
    EXPECT_EQ(result.offset, last.size());
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusEnd);
    // The truncated message is no entry: reading it all is the whole file.
    EXPECT_EQ(reader.progressPercent(), 100);
    EXPECT_EQ(reader.counts().damagedBytes, last.size() - 4);
    // Reading on after the end gives the end again, until rewind goes back to the first message.
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusEnd);

    reader.rewind();
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusRecord);
    EXPECT_EQ(result.offset, 0);

    // Bytes with a wrong marker before it go with it: nothing whole follows them.
    RawReaderEdgeTechJSF marked;
    ASSERT_TRUE(marked.open(write(file)));
    EXPECT_EQ(marked.counts().portBathymetry, 1);
    // The 2 stray bytes and the 108 of the cut message make 110, in one stretch because no whole
    // message lies between them.
    EXPECT_EQ(marked.counts().damagedBytes, 2 + last.size() - 4);
    EXPECT_EQ(marked.counts().damagedStretches, 1);
}

// One damaged stretch among whole messages: the scan goes on at the next message whose
// header is plausible, counts what it passed over, and every message after it is read.
TEST_F(RawReaderEdgeTechJSFTest, DamageIsSkippedAndEveryMessageAfterItRead)
{
    QByteArray wrongMarker = sensor(0x10, 1470.0f, 0.0f);
    wrongMarker[0] = char(0xFF);
    QByteArray countPastTheEnd = sensor(0x10, 1470.0f, 0.0f);
    // Byte 15 is the highest of the little-endian byte count. 0x7F makes it more than two thousand
    // million, far past the file, and still positive if read as a signed number.
    countPastTheEnd[15] = char(0x7F);
    // Markers that are no message headers: version 0 and an unknown type, both with a byte
    // count that fits.
    const QByteArray falseMarkers = QByteArray("xx")
        + QByteArray::fromHex("0116 00 00 b80b 0000 00000000 00000000")
        + QByteArray::fromHex("0116 04 00 0f27 0000 00000000 00000000");
    const QByteArray truncated = bathymetry(0, twoPoints).left(100);

    // Sizes: bathymetry 96 + 2 x 8 = 112, sensor 52, position 72.
    const QByteArray lead = bathymetry(0, twoPoints);
    const QByteArray trail
        = sensor(0x10, 1490.0f, 0.0f) + position(0x8, 52.0, 4.0) + bathymetry(0, twoPoints);
    ASSERT_EQ(lead.size(), 112);
    ASSERT_EQ(trail.size(), 52 + 72 + 112);

    struct Case
    {
        const char *name;
        QByteArray damage;
        bool atEnd;
        qint64 skipped;
    };
    // `skipped` is the full size of the damage, so the scan must resume exactly at the trail. For
    // the false markers that is 2 bytes of "xx" and two headers of 16, together 34.
    const Case cases[] = {
        { "wrong marker", wrongMarker, false, 52 },
        { "byte count past the end", countPastTheEnd, false, 52 },
        { "bytes between messages", QByteArray("garbage"), false, 7 },
        { "markers of implausible headers", falseMarkers, false, 34 },
        { "truncated last message", truncated, true, 100 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = c.atEnd ? lead + trail + c.damage : lead + c.damage + trail;
        const qint64 trailAt = c.atEnd ? 112 : 112 + c.skipped;
        // For 52 damaged bytes after the lead the messages start at 0, 164, 216 and 288; with the
        // damage at the end they start at 0, 112, 164 and 236.
        const std::vector<qint64> offsets = { 0, trailAt, trailAt + 52, trailAt + 52 + 72 };
        RawReaderEdgeTechJSF reader;
        ASSERT_TRUE(reader.open(write(file)));
        EXPECT_EQ(reader.counts().damagedBytes, c.skipped);
        EXPECT_EQ(reader.counts().damagedStretches, 1);
        EXPECT_EQ(reader.counts().portBathymetry, 2);
        EXPECT_EQ(reader.counts().soundVelocity, 1);
        EXPECT_EQ(reader.counts().position, 1);
        // The damaged sensor messages carry 1470, so 1490 shows that nothing was taken from them.
        EXPECT_DOUBLE_EQ(reader.counts().firstSoundVelocity, 1490.0);

        std::vector<qint64> read;
        RawReadResult result;
        for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
             reader.readNext(result))
            read.push_back(result.offset);
        EXPECT_EQ(read, offsets);
        EXPECT_EQ(reader.progressPercent(), 100);
        const Tvl::Decode::RawReadSummary summary = reader.readSummary();
        EXPECT_EQ(summary.readCount(), 4);
        // The summary counts stretches here, not bytes: one entry whatever the size of the damage,
        // and it is not part of the four messages read.
        EXPECT_EQ(summary.skipped(), (std::map<QString, qint64> { { "damaged", 1 } }));
        EXPECT_EQ(summary.damagedBytes(), c.skipped);
        EXPECT_TRUE(summary.text(QStringLiteral("f.jsf"))
                        .endsWith(QStringLiteral(", %1 damaged bytes passed over").arg(c.skipped)));
    }
}

// The log hears of a file's damage once, however many places it has.
TEST_F(RawReaderEdgeTechJSFTest, DamageIsReportedOncePerFile)
{
    const QString logPath = dir.filePath(QStringLiteral("read.log"));
    {
        // The inner block ends the sink before the log is read back, so the file is closed and
        // complete by then.
        Tvl::Util::LogFileSink sink(logPath);
        ASSERT_TRUE(sink.isOpen());
        RawReaderEdgeTechJSF reader;
        ASSERT_TRUE(reader.open(write(bathymetry(0, twoPoints) + QByteArray("abc")
            + bathymetry(0, twoPoints) + QByteArray("defgh") + bathymetry(0, twoPoints))));
        EXPECT_EQ(reader.counts().damagedStretches, 2);
        EXPECT_EQ(reader.counts().damagedBytes, 8);
        // An undamaged file must add nothing to the log; the single line expected below covers
        // this as well as the two stretches being joined into one report.
        RawReaderEdgeTechJSF whole;
        ASSERT_TRUE(whole.open(write(bathymetry(0, twoPoints))));
    }
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines
        = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines[0].contains(QStringLiteral(" Error test.jsf: 8 damaged bytes skipped in 2 place(s)")))
        << lines[0].toStdString();
}

TEST_F(RawReaderEdgeTechJSFTest, ShortMessagesAreNotCountedAndBadFilesDoNotOpen)
{
    // 26 bytes end inside the flags at 24 to 27; 30 bytes hold the flags but cut the first value
    // after them. Both messages are still handed out as records, though without items, so being
    // short is not treated as damage.
    Message shortAttitude(3001, 26);
    Message shortSensor(3002, 30);
    shortSensor.at(24).u32(0x10);
    RawReaderEdgeTechJSF reader;
    ASSERT_TRUE(reader.open(write(shortAttitude.bytes() + shortSensor.bytes())));
    EXPECT_EQ(reader.counts().headingAttitude + reader.counts().headingOnly
            + reader.counts().attitudeOnly,
        0);
    EXPECT_EQ(reader.counts().soundVelocity, 0);
    RawReadResult result;
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusRecord);
    EXPECT_TRUE(result.items.empty());

    // The reader still has the previous file here: a failed open must also let go of that one and
    // reset the progress to 0.
    EXPECT_FALSE(reader.open(write(QByteArray(40, 'x'))));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.progressPercent(), 0);
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("none.jsf"))));
}

TEST(RawReaderEdgeTechJSFFactory, RawReaderForTypeTwentyFive)
{
    auto reader = Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::EdgeTechJsf, false);
    ASSERT_NE(reader, nullptr);
    // The factory returns a base pointer, so only the cast shows which reader was made.
    EXPECT_NE(dynamic_cast<RawReaderEdgeTechJSF *>(reader.get()), nullptr);
    EXPECT_TRUE(reader->formatFlag(0));
    EXPECT_EQ(reader->formatCapabilities(), 3);
    EXPECT_EQ(reader->formatNumber(), 99999);
    EXPECT_FALSE(reader->limitsConfigurationToSeenDevices());
}

} // namespace

// Another program cuts a mapped recording shorter while it is read: on a page boundary inside a
// message, where a message starts inside a page or a few bytes after, and inside the last page. The
// rest of a page cut inside reads as zeros without a fault; no message reaching past the cut is
// handed out, and the reader names the file and the first message it did not read.
TEST_F(RawReaderEdgeTechJSFTest, AFileCutWhileReadEndsAtTheCutAndIsNamed)
{
    Message m(3001, 65000);
    m.at(16).u32(1700000003u);
    const QByteArray one = m.bytes();
    const qint64 length = one.size();
    const QByteArray bytes = CutWhileRead::pastTheMappingSize(QByteArray(), one);
    for (const qint64 cut : CutWhileRead::cuts(0, length, bytes.size())) {
        SCOPED_TRACE(cut);
        // Written anew for each cut, as the one before left the file shortened.
        const QString path = write(bytes);
        RawReaderEdgeTechJSF reader;
        // Integer division gives the messages lying wholly before the cut, and multiplying back
        // gives the start of the first one not read. With messages of 1000 bytes and a cut at
        // 2500, 2 records are read and the error names offset 2000.
        EXPECT_EQ(CutWhileRead::recordsReadAcrossACut(reader, path, cut), cut / length);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, "messages", cut / length * length));
    }
}
