/*
 * Tests the reader of Kongsberg .all files on small files that are built in memory, written to a
 * temporary directory and read back one datagram at a time. Opening a file takes its installation
 * data and sound velocity profile; reading then hands out the records and counts the active motion
 * and position sensors on the way. The configuration marks systems by that count, so a test that
 * looks for the active ones must read the file first. The last test grows a file past the mapping
 * threshold and cuts it between two reads.
 */
#include "decode/kongsberg/RawReaderKongsberg.h"

#include "KongsbergEMTestDatagrams.h"
#include "KongsbergTestFiles.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/ChangedWhileReadText.h"
#include "util/MappedFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Decode::RawReadResult;
using Tvl::Decode::KongsbergEM::RawReaderKongsberg;
using Tvl::Util::ByteWriter;
using namespace KongsbergEMTestDatagrams;
using namespace KongsbergTestFiles;

namespace {

// The path is good only while dir lives, as QTemporaryDir removes its directory when destroyed.
// Writing the same name again gives the same path with new content.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name)
{
    return writeTestFile(dir.path(), bytes, name);
}

// Starts at the reader's current position, so records taken earlier with readNext are not in the
// result. Any other status than StatusRecord ends the loop, be it the end of the file or a cut; a
// test that must tell them apart looks at readError.
std::vector<RawReadResult> readAll(RawReaderKongsberg &reader)
{
    std::vector<RawReadResult> results;
    for (;;) {
        RawReadResult result;
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        results.push_back(result);
    }
    return results;
}

} // namespace

TEST(RawReaderKongsbergTest, ReadsItemsInBothByteOrders)
{
    QTemporaryDir dir;
    for (const auto order : { QSysInfo::LittleEndian, QSysInfo::BigEndian }) {
        AllFileParts parts;
        parts.order = order;
        const QString path
            = writeFile(dir, allFile(parts), QStringLiteral("0001_20210704_120000_Kestrel.all"));
        auto created = Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::KongsbergAll, false);
        auto *reader = dynamic_cast<RawReaderKongsberg *>(created.get());
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(reader->open(path));
        EXPECT_EQ(reader->installation().serialNumber, int(allSerial));
        EXPECT_EQ(reader->installation().model, 2040);
        ASSERT_EQ(reader->installation().profile.size(), 1u);
        EXPECT_DOUBLE_EQ(reader->installation().profile[0].first, 2.5);
        EXPECT_EQ(reader->progressPercent(), 0);

        const std::vector<RawReadResult> results = readAll(*reader);
        ASSERT_EQ(results.size(), 9u);
        EXPECT_EQ(results[0].recordType, 'I');
        // The offset points past the 4 byte length field in front of the datagram, hence 4 and not
        // 0. The error text for a cut names the start of the length field instead.
        EXPECT_EQ(results[0].offset, 4);
        EXPECT_TRUE(results[0].items.empty());
        ASSERT_EQ(results[2].items.size(), 1u);
        const auto &pos = dynamic_cast<const Tvl::Data::RawDataPos &>(*results[2].items[0]);
        EXPECT_EQ(pos.getSource().second, 100001);
        EXPECT_DOUBLE_EQ(pos.getLatitude(), 52.0);
        EXPECT_DOUBLE_EQ(pos.getLongitude(), 5.0);
        // Of three samples the last repeats the second: two items.
        EXPECT_EQ(results[4].items.size(), 2u);
        const auto &motion = dynamic_cast<const Tvl::Data::RawDataMotion &>(*results[4].items[1]);
        EXPECT_EQ(motion.getSource().second, 200001);
        EXPECT_DOUBLE_EQ(motion.getDecodedTime(), allTime + 0.1);
        EXPECT_EQ(
            dynamic_cast<const Tvl::Data::RawDataMotion &>(*results[5].items[0]).getSource().second,
            200002);
        ASSERT_EQ(results[6].items.size(), 1u);
        EXPECT_EQ(
            dynamic_cast<const Tvl::Data::RawDataMotion &>(*results[6].items[0]).getSource().second,
            200003);
        ASSERT_EQ(results[7].items.size(), 1u);
        const auto &ping = dynamic_cast<const Tvl::Data::RawDataMbe &>(*results[7].items[0]);
        EXPECT_EQ(ping.getSource().second, int(allSerial));
        EXPECT_NEAR(ping.soundVelocity(), 1500.0, 1e-9);
        EXPECT_EQ(results[8].recordType, 'k');
        EXPECT_EQ(reader->progressPercent(), 100);

        // Sensor 1 counted twice, sensor 2 once; the heading datagram was not active.
        EXPECT_EQ(reader->activeMotionSlotId(true), 200001);
        EXPECT_EQ(reader->activeMotionSlotId(false), 0);
        EXPECT_EQ(reader->activePositionSlotId(), 100001);
        reader->rewind();
        RawReadResult again;
        reader->readNext(again);
        EXPECT_EQ(again.recordType, 'I');
    }
}

TEST(RawReaderKongsbergTest, ConfigurationMarksTheActiveSystems)
{
    QTemporaryDir dir;
    AllFileParts parts;
    parts.sensor1Samples = 1; // a tie: the higher slot wins
    const QString path = writeFile(dir, allFile(parts), QStringLiteral("survey.all"));
    RawReaderKongsberg reader;
    ASSERT_TRUE(reader.open(path));

    Tvl::SurveyConfig::SurveyConfiguration_Ptr before;
    // Asked for before any datagram is read: no sensor has been counted yet, so no name may carry
    // the mark.
    reader.readConfiguration(before, nullptr);
    ASSERT_TRUE(before);
    for (const auto &system : before->vehicles.first().getSystems())
        EXPECT_FALSE(system->getName().endsWith(QStringLiteral("[active]")))
            << system->getName().toStdString();

    // The records are dropped; the call is needed for the sensor counts it leaves in the reader.
    readAll(reader);
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader.readConfiguration(configuration, nullptr);
    const auto &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Kongsberg Vessel"));
    QStringList names;
    for (const auto &system : vehicle.getSystems())
        names << system->getName();
    // With one sample each, slots 200001 and 200002 tie at one and 200002 is marked. With the
    // default parts sensor 1 leads two to one and 200001 is the active slot.
    EXPECT_TRUE(names.contains(QStringLiteral("Motion 2[active]")))
        << names.join(',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Motion 1")));
    EXPECT_TRUE(names.contains(QStringLiteral("Pos 1[active]")));
    ASSERT_FALSE(configuration->computationSettings.empty());
    const auto &settings = configuration->computationSettings.back();
    EXPECT_DOUBLE_EQ(settings.height.ManualDraft, -0.75);
    EXPECT_NE(settings.positioning.PitchRollSystemID, 0);

    // Only the systems whose slots were seen.
    Tvl::SurveyConfig::SurveyConfiguration_Ptr limited;
    // Position 1, motion 1 and the multibeam, whose slot is its serial number: three slots seen,
    // three systems left.
    const std::set<int> seen { 100001, 200001, int(allSerial) };
    reader.readConfiguration(limited, &seen);
    EXPECT_EQ(limited->vehicles.first().getSystems().size(), 3);
}

TEST(RawReaderKongsbergTest, FileWithoutProfileDoesNotOpen)
{
    QTemporaryDir dir;
    AllFileParts parts;
    parts.withProfile = false;
    RawReaderKongsberg reader;
    EXPECT_FALSE(reader.open(writeFile(dir, allFile(parts), QStringLiteral("a.all"))));
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("missing.all"))));

    // A datagram cut short at the end of the file ends the read after the complete ones.
    parts.withProfile = true;
    QByteArray bytes = allFile(parts);
    bytes.chop(10);
    // The same reader is used after two failed opens, so a failure must not keep it from opening
    // the next file.
    ASSERT_TRUE(reader.open(writeFile(dir, bytes, QStringLiteral("b.all"))));
    // The whole file holds nine datagrams; the last one lacks ten bytes and is not handed out.
    EXPECT_EQ(readAll(reader).size(), 8u);
}

// The position item is decoded at the time the descriptor names: the input sentence's own
// time (bit 6, -1.5 s here) or the datagram's (-1 s); without a sentence to give a time the
// datagram's either way.
TEST(RawReaderKongsbergTest, PositionsAreDecodedAtTheTimeTheDescriptorNames)
{
    struct Case
    {
        const char *name;
        quint8 descriptor;
        bool withSentence;
        double offset;
    };
    // 0xC1 and 0x81 differ only in bit 6 (0x40), so the first two cases show the effect of that
    // bit alone. The third keeps the bit set but has no sentence, and must fall back to -1.0.
    const Case cases[] = {
        { "sentence time", 0xC1, true, -1.5 },
        { "reception time", 0x81, true, -1.0 },
        { "sentence time without a sentence", 0xC1, false, -1.0 },
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray sentence
            = c.withSentence ? ggaSentence("115959.00", 52.0, 3.0) : QByteArray();
        const QByteArray bytes = allFile(AllFileParts())
            + allSentencePosition(-1.0, c.descriptor, 52.0, 3.0, sentence);
        RawReaderKongsberg reader;
        ASSERT_TRUE(reader.open(writeFile(dir, bytes, QStringLiteral("positions.all"))));
        const std::vector<RawReadResult> results = readAll(reader);
        ASSERT_FALSE(results.empty());
        ASSERT_EQ(results.back().recordType, 'P');
        ASSERT_EQ(results.back().items.size(), 1u);
        const auto &pos = dynamic_cast<const Tvl::Data::RawDataPos &>(*results.back().items[0]);
        // Sentence and datagram carry the same latitude and longitude, so only the time tells
        // which of the two was used.
        EXPECT_DOUBLE_EQ(pos.getDecodedTime(), allTime + c.offset);
        EXPECT_NEAR(pos.getLatitude(), 52.0, 1e-9);
        EXPECT_NEAR(pos.getLongitude(), 3.0, 1e-9);
        EXPECT_EQ(pos.getSource().second, 100001);
    }
}

// A file large enough to be mapped, cut by another program inside a page while read, so that a
// datagram reaches past the cut and its rest reads as zeros without a fault: inside the last
// datagram of the first page (also inside or just past its length field), or inside the last
// page. No datagram that reaches past the cut
// is handed out, and the user is told from where it starts.
TEST(RawReaderKongsbergTest, ADatagramReachingPastACutInsideAPageIsNotHandedOut)
{
    QTemporaryDir dir;
    const QByteArray head = allFile(AllFileParts());
    RawReaderKongsberg whole;
    ASSERT_TRUE(whole.open(writeFile(dir, head, QStringLiteral("whole.all"))));
    const int datagrams = int(readAll(whole).size());
    ASSERT_GT(datagrams, 2);
    // The last datagram is 40 bytes long with a 4 byte length field in front, so this is where
    // that field starts, the position the error must name.
    const qint64 lastAt = head.size() - 4 - 40;
    ASSERT_LT(head.size(), 4096);
    // One more datagram of this length takes the file past the size from which it is mapped; the 4
    // in fileSize is its length field.
    const qint64 filler = Tvl::Util::MappedFile::defaultThreshold + 4096;
    const qint64 fileSize = head.size() + 4 + filler;
    struct Cut
    {
        qint64 at;
        int datagrams;
        qint64 told;
    };
    // Cuts at +1 and +3 leave part of the length field, +4 leaves the field with nothing behind
    // it, +8 and +20 leave some of the datagram too. These five lose the last datagram of the
    // head. The cut 100 bytes before the end spares the head and loses only the filler.
    for (const Cut &cut : { Cut { lastAt + 20, datagrams - 1, lastAt },
             Cut { lastAt + 1, datagrams - 1, lastAt }, Cut { lastAt + 3, datagrams - 1, lastAt },
             Cut { lastAt + 4, datagrams - 1, lastAt }, Cut { lastAt + 8, datagrams - 1, lastAt },
             Cut { fileSize - 100, datagrams, head.size() } }) {
        SCOPED_TRACE(cut.at);
        ASSERT_NE(0, cut.at % 4096);
        QByteArray frame;
        ByteWriter w(frame, QSysInfo::LittleEndian);
        w.u32(quint32(filler));
        const QString path = writeFile(dir,
            head + frame + allDatagram('k', 2040, 40, nullptr).left(20), QStringLiteral("a.all"));
        // Only the first 20 bytes of the filler datagram are written; growing the file supplies
        // the rest as zeros, up to the length its field states.
        ASSERT_TRUE(QFile::resize(path, fileSize));
        RawReaderKongsberg reader;
        ASSERT_TRUE(reader.open(path));
        RawReadResult result;
        // This record is read before the cut, and is the 1 added to the count below.
        reader.readNext(result);
        ASSERT_EQ(result.status, RawReadResult::StatusRecord);
        ASSERT_TRUE(QFile::resize(path, cut.at));
        EXPECT_EQ(1 + int(readAll(reader).size()), cut.datagrams);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, QStringLiteral("records"), cut.told));
    }
}
