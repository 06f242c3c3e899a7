#include "decode/kongsberg/RawReaderKmAll.h"

#include "KmAttitudeContents.h"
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
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using Tvl::Decode::RawReadResult;
using Tvl::Decode::KongsbergEM::kmAllType;
using Tvl::Decode::KongsbergEM::RawReaderKmAll;
using Tvl::Util::ByteWriter;
using namespace KongsbergEMTestDatagrams;
using namespace KongsbergTestFiles;

namespace {

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name)
{
    return writeTestFile(dir.path(), bytes, name);
}

} // namespace

TEST(RawReaderKmAllTest, ReadsDatagramsAndBuildsTheConfiguration)
{
    QTemporaryDir dir;
    const QString path
        = writeFile(dir, kmAllFile(true), QStringLiteral("0001-0002-0003-Ship.kmall"));
    auto created = Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::KongsbergKmAll, false);
    auto *reader = dynamic_cast<RawReaderKmAll *>(created.get());
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->open(path));
    EXPECT_EQ(reader->installation().model, 2040);
    EXPECT_EQ(reader->installation().secondSerialNumber, 1);
    EXPECT_DOUBLE_EQ(reader->installation().profileLatitude, 60.5);

    std::vector<RawReadResult> results;
    for (;;) {
        RawReadResult result;
        reader->readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        results.push_back(result);
    }
    ASSERT_EQ(results.size(), 7u);
    EXPECT_EQ(results[0].offset, 0);
    EXPECT_EQ(quint32(results[0].recordType), kmAllType("#IIP"));
    ASSERT_EQ(results[2].items.size(), 1u);
    const auto &pos = dynamic_cast<const Tvl::Data::RawDataPos &>(*results[2].items[0]);
    EXPECT_EQ(pos.getSource().second, 100001);
    EXPECT_DOUBLE_EQ(pos.getLatitude(), 60.25);
    // No content flags: no items; with them the repeated second sample is skipped.
    EXPECT_TRUE(results[3].items.empty());
    ASSERT_EQ(results[4].items.size(), 2u);
    const auto &motion = dynamic_cast<const Tvl::Data::RawDataMotion &>(*results[4].items[1]);
    EXPECT_EQ(motion.getSource().second, 200001);
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), kmSeconds + 0.2);
    EXPECT_EQ(quint32(results[5].recordType), 0x5A524D23u);
    ASSERT_EQ(results[5].items.size(), 1u);
    EXPECT_EQ(
        dynamic_cast<const Tvl::Data::RawDataMbe &>(*results[5].items[0]).pingNumber(), 4321u);
    EXPECT_TRUE(results[6].items.empty());
    EXPECT_EQ(reader->progressPercent(), 100);
    // Position, the attitude with content and the ping were read; the rest passed over.
    const Tvl::Decode::RawReadSummary summary = reader->readSummary();
    EXPECT_EQ(summary.read(),
        (std::map<QString, qint64> { { "#MRZ", 1 }, { "#SKM", 1 }, { "#SPO", 1 } }));
    EXPECT_EQ(summary.skipped(),
        (std::map<QString, qint64> { { "#IIP", 1 }, { "#MWC", 1 }, { "#SKM", 1 }, { "#SVP", 1 } }));
    EXPECT_EQ(summary.pingCount(), 1);
    EXPECT_FALSE(summary.pingsUndecoded());

    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader->readConfiguration(configuration, nullptr);
    ASSERT_TRUE(configuration);
    const auto &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Ship"));
    EXPECT_EQ(vehicle.getSystems().size(), 3);
    ASSERT_FALSE(configuration->computationSettings.empty());
    EXPECT_DOUBLE_EQ(configuration->computationSettings.back().height.ManualDraft, 0.5);
    ASSERT_EQ(configuration->svpProfiles.count(), 1);

    Tvl::SurveyConfig::SurveyConfiguration_Ptr limited;
    const std::set<int> seen { 0, 200001 };
    reader->readConfiguration(limited, &seen);
    EXPECT_EQ(limited->vehicles.first().getSystems().size(), 2);

    // The slots the file's own items name keep every system, the one head's multibeam too.
    std::set<int> used;
    for (const RawReadResult &result : results)
        for (const auto &item : result.items)
            used.insert(dynamic_cast<const Tvl::Data::IRawData &>(*item).getSource().second);
    Tvl::SurveyConfig::SurveyConfiguration_Ptr replayed;
    reader->readConfiguration(replayed, &used);
    EXPECT_EQ(replayed->vehicles.first().getSystems().size(), 3);
}

TEST(RawReaderKmAllTest, NeedsProfileAndStopsAtACutDatagram)
{
    QTemporaryDir dir;
    RawReaderKmAll reader;
    EXPECT_FALSE(reader.open(writeFile(dir, kmAllFile(false), QStringLiteral("a.kmall"))));
    QByteArray bytes = kmAllFile(true);
    bytes.chop(8);
    ASSERT_TRUE(reader.open(writeFile(dir, bytes, QStringLiteral("b.kmall"))));
    int count = 0;
    for (RawReadResult result;; ++count) {
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
    }
    EXPECT_EQ(count, 6);
}

namespace {

// The file, a datagram up to pingAt, a ping datagram there, then a datagram, stepped over
// unread, that takes the file past the mapping threshold; empty when not written.
QString writeMapped(const QTemporaryDir &dir, qint64 pingAt)
{
    const QByteArray whole = kmAllFile(true);
    const QByteArray head
        = whole + kmAllDatagram("#SKM", pingAt - whole.size(), nullptr) + mrzDatagram();
    const qint64 filler = Tvl::Util::MappedFile::defaultThreshold + 4096;
    const QString path = writeFile(
        dir, head + kmAllDatagram("#SKM", filler, nullptr).left(20), QStringLiteral("a.kmall"));
    return QFile::resize(path, head.size() + filler) ? path : QString();
}

} // namespace

// A file large enough to be mapped, cut by another program while read: the ping datagram that
// reached the cut (its soundings from there on zeros) gives no ping, and the reading ends there.
TEST(RawReaderKmAllTest, ADatagramCutOffByAnotherProgramWhileMappedEndsTheRead)
{
    QTemporaryDir dir;
    // The ping starts so that a cut on the page boundary falls in its first sounding.
    const qint64 cutAt = 4096;
    const qint64 pingAt = cutAt - mrzSounding(3, 0) - 50;
    ASSERT_LT(kmAllFile(true).size() + 20, pingAt);
    const QString path = writeMapped(dir, pingAt);
    ASSERT_FALSE(path.isEmpty());

    RawReaderKmAll reader;
    ASSERT_TRUE(reader.open(path));
    RawReadResult result;
    for (int i = 0; i < 8; ++i) {
        reader.readNext(result);
        ASSERT_EQ(result.status, RawReadResult::StatusRecord) << i;
    }
    ASSERT_TRUE(reader.readError().isEmpty());
    ASSERT_TRUE(QFile::resize(path, cutAt));
    reader.readNext(result);
    EXPECT_NE(result.status, RawReadResult::StatusRecord);
    EXPECT_TRUE(result.items.empty());
    // The user is told from where: the ping's datagram on.
    EXPECT_EQ(reader.readError(),
        path
            + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): "
                             "the records from byte %1 on were not read")
                  .arg(pingAt));
}

// Cut where the ping's datagram starts, inside a page, as a shorter copy of the file ends: the
// rest of that page reads as zeros without a fault, and the user is still told from where.
TEST(RawReaderKmAllTest, AFileCutWhereADatagramStartsWhileMappedIsTold)
{
    QTemporaryDir dir;
    const qint64 pingAt = 4096 - mrzSounding(3, 0) - 50;
    const QString path = writeMapped(dir, pingAt);
    ASSERT_FALSE(path.isEmpty());

    RawReaderKmAll reader;
    ASSERT_TRUE(reader.open(path));
    RawReadResult result;
    reader.readNext(result);
    ASSERT_EQ(result.status, RawReadResult::StatusRecord);
    ASSERT_NE(0, pingAt % 4096);
    ASSERT_TRUE(QFile::resize(path, pingAt));
    int read = 1;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result))
        ++read;
    EXPECT_EQ(read, 8);
    EXPECT_EQ(reader.readError(),
        path
            + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): "
                             "the records from byte %1 on were not read")
                  .arg(pingAt))
        << reader.readError().toStdString();
}

// Cut inside a page, so that a datagram reaches past the cut and its rest reads as zeros
// without a fault: inside the ping, which lies in the first page (also inside or just past its
// length field), or inside the last page.
// No record that reaches past the cut is handed out, and the user is told from where.
TEST(RawReaderKmAllTest, ADatagramReachingPastACutInsideAPageIsNotHandedOut)
{
    QTemporaryDir dir;
    const qint64 pingAt = kmAllFile(true).size() + 256;
    const qint64 fillerAt = pingAt + mrzDatagram().size();
    ASSERT_LT(fillerAt, 4096);
    const qint64 fileSize = fillerAt + Tvl::Util::MappedFile::defaultThreshold + 4096;
    struct Cut
    {
        qint64 at;
        int records;
        qint64 told;
    };
    for (const Cut &cut :
        { Cut { pingAt + mrzDatagram().size() / 2, 0, pingAt }, Cut { pingAt + 1, 0, pingAt },
            Cut { pingAt + 3, 0, pingAt }, Cut { pingAt + 4, 0, pingAt },
            Cut { pingAt + 8, 0, pingAt }, Cut { fileSize - 100, 1, fillerAt } }) {
        SCOPED_TRACE(cut.at);
        ASSERT_NE(0, cut.at % 4096);
        const QString path = writeMapped(dir, pingAt);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_EQ(fileSize, QFileInfo(path).size());
        RawReaderKmAll reader;
        ASSERT_TRUE(reader.open(path));
        RawReadResult result;
        for (int i = 0; i < 8; ++i) {
            reader.readNext(result);
            ASSERT_EQ(result.status, RawReadResult::StatusRecord) << i;
        }
        ASSERT_TRUE(QFile::resize(path, cut.at));
        int handed = 0;
        for (reader.readNext(result); result.status == RawReadResult::StatusRecord && handed < 4;
             reader.readNext(result)) {
            EXPECT_EQ(result.offset, pingAt) << "a record of zeros";
            ++handed;
        }
        EXPECT_EQ(handed, cut.records);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, QStringLiteral("records"), cut.told));
    }
}

TEST(RawReaderKmAllTest, AttitudeItemsCarryWhatTheDataContentsName)
{
    QTemporaryDir dir;
    for (const KmAttitudeContents::Case &c : KmAttitudeContents::cases) {
        SCOPED_TRACE(testing::Message() << c);
        RawReaderKmAll reader;
        ASSERT_TRUE(reader.open(
            writeFile(dir, kmAllFile(true) + kmAttitude(c.contents), QStringLiteral("a.kmall"))));
        RawReadResult last;
        for (RawReadResult result;;) {
            reader.readNext(result);
            if (result.status != RawReadResult::StatusRecord)
                break;
            last = result;
        }
        ASSERT_EQ(quint32(last.recordType), kmAllType("#SKM"));
        if (!KmAttitudeContents::anyAttitude(c)) {
            EXPECT_TRUE(last.items.empty());
            continue;
        }
        ASSERT_EQ(last.items.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const auto &motion = dynamic_cast<const Tvl::Data::RawDataMotion &>(*last.items[i]);
            EXPECT_EQ(motion.getSource().second, 200001);
            EXPECT_DOUBLE_EQ(motion.getDecodedTime(), kmSeconds + 0.2 * i);
            KmAttitudeContents::expectItem(motion, c, i);
        }
    }
}
