/*
 * Exercises the point file cache on real files in a temporary folder, comparing what it reports
 * with what the disk holds. The usual path is to build file bytes in memory, write them out, read
 * pings through a cache, change the pings, collect the changes in an edit list and apply that
 * list. Applying fills the list with the values it overwrote, which is why an undo can only be
 * made from a list that has been applied. Results are then checked on the raw bytes or through a
 * second cache, which shares no streams or paths with the first. Later tests change the files
 * behind the cache's back and expect edits to be refused.
 */
#include "decode/sp/PointFileCache.h"

#include "decode/files/FileWriterTvl.h"
#include "decode/files/PlannedLine.h"
#include "decode/sp/PingEditList.h"
#include "decode/sp/PingResultIterator.h"
#include "decode/sp/PointFileSummary.h"
#include "util/IProgress.h"

#include "PointFiles.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "testing/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Tvl::Sp;
using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;

namespace {

// Keeps the percentages in the order they came, so a test can compare the whole sequence and not
// just the last value.
class ProgressLog : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        reported.push_back(percent);
        return true; // a cancel is not heeded while files are rewritten
    }
    bool isCancelled() override { return false; }
    std::vector<int> reported;
};

// GoogleTest builds a new fixture for each test, so the folder, the query and the saved bytes
// start empty. A file's index in the query is also its path number, but not its file id: after
// writeTwoFiles, index 0 is path(0) with id 1, and index 1 is path(1) with id 2.
class PointFileCacheTest : public ::testing::Test
{
protected:
    QString path(int n) const { return dir.filePath(QStringLiteral("f%1.tvlres").arg(n)); }

    // Two files of three pings each, five beams a ping.
    void writeTwoFiles()
    {
        // Ping numbers are 0, 1, 2 in the first file and 10, 11, 12 in the second, so a ping read
        // from the wrong file shows by its number.
        for (int f = 0; f < 2; ++f) {
            std::vector<PingResult> pings;
            for (int p = 0; p < 3; ++p)
                pings.push_back(PointFiles::makePing(10 * f + p, 5));
            pings.back().verticalCorrection = 0.375f; // stored, not applied
            const auto written = PointFiles::build(path(f), f + 1, pings);
            // ASSERT macros return without a value, so this helper has to be void.
            ASSERT_TRUE(PointFiles::writeFile(path(f), written.bytes));
            query.push_back(written.file);
            original.push_back(written.bytes);
        }
    }

    // Reads through the query entry at this index, so the query must be filled first. The path
    // goes along with each call, which means a cache that has never met the file can open it.
    // EXPECT is used because a function returning a value cannot hold an ASSERT; after a failed
    // read the test carries on with whatever the ping holds.
    PingResult readBack(PointFileCache &cache, int file, int record)
    {
        PingResult ping;
        EXPECT_TRUE(cache.readPing(
            ping, query[file].fileId, path(file), query[file].records[size_t(record)]));
        return ping;
    }

    // Removes the folder when the fixture is destroyed, which is after the caches local to the
    // test body have gone.
    QTemporaryDir dir;
    PingQuery query;
    // The bytes as first written, by the same index as the query; an undo has to bring the file
    // back to exactly these.
    std::vector<QByteArray> original;
};

} // namespace

// Each file is read once and in order here, so the stream opened first is also the one unused for
// longest; the test does not tell those two rules apart.
TEST_F(PointFileCacheTest, OpeningBeyondTheLimitClosesTheFirstStream)
{
    // One file more than the limit: with a limit of N, files 0 to N-1 fill the cache and file N
    // forces one stream out.
    const int count = PointFileCache::maxOpenFiles + 1;
    std::vector<PingQueryRecord> records;
    for (int i = 0; i < count; ++i) {
        // In this test the file id equals the path number, unlike in writeTwoFiles.
        const auto written = PointFiles::build(path(i), i, { PointFiles::makePing(i, 1) });
        ASSERT_TRUE(PointFiles::writeFile(path(i), written.bytes));
        records.push_back(written.file.records[0]);
    }
    PointFileCache cache;
    PingResult ping;
    for (int i = 0; i < count - 1; ++i)
        ASSERT_TRUE(cache.readPing(ping, i, path(i), records[i])) << i;
    EXPECT_EQ(cache.openStreamCount(), PointFileCache::maxOpenFiles);
    EXPECT_TRUE(cache.isStreamOpen(0));

    ASSERT_TRUE(cache.readPing(ping, count - 1, path(count - 1), records[count - 1]));
    // The count stays at the limit, so a stream was closed for the new one and the limit was not
    // stretched.
    EXPECT_EQ(cache.openStreamCount(), PointFileCache::maxOpenFiles);
    EXPECT_FALSE(cache.isStreamOpen(0));
    EXPECT_TRUE(cache.isStreamOpen(1));

    // No path given: the entry kept for the file knows it.
    ASSERT_TRUE(cache.readPing(ping, 0, QString(), records[0]));
    EXPECT_EQ(ping.pingNumber, 0);
    EXPECT_TRUE(cache.isStreamOpen(0));
    EXPECT_FALSE(cache.isStreamOpen(1)); // now the oldest went
}

TEST_F(PointFileCacheTest, OpenAndClose)
{
    writeTwoFiles();
    PointFileCache cache;
    EXPECT_FALSE(cache.open(5, QString())); // no path known
    EXPECT_FALSE(cache.open(5, dir.filePath(QStringLiteral("missing.tvlres"))));
    // A QFile opened for reading and writing creates a missing file, so the failed open has to be
    // shown to leave nothing behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.tvlres"))));
    EXPECT_FALSE(cache.seek(5, QString(), 0, false));
    EXPECT_FALSE(cache.close(5, false));

    // No open call comes first: a seek opens the stream itself when it is given a path. The next
    // seek passes an empty path and relies on the entry made here.
    ASSERT_TRUE(cache.seek(1, path(0), 300, false));
    EXPECT_TRUE(cache.seek(1, QString(), 300, false));
    // A negative offset is refused although the file is open and known.
    EXPECT_FALSE(cache.seek(1, QString(), -1, true));
    EXPECT_TRUE(cache.close(1, false)); // forgets the entry and its path
    EXPECT_FALSE(cache.seek(1, QString(), 300, false));
    ASSERT_TRUE(cache.open(2, path(1)));
    // Id 0 belongs to no file here. With the second argument true the cache picks the stream to
    // close itself, and file 2 is the one open. Its entry stays, unlike after the close of file 1
    // above, so the seek below can reopen it without a path.
    EXPECT_TRUE(cache.close(0, true));
    EXPECT_FALSE(cache.isStreamOpen(2));
    EXPECT_TRUE(cache.seek(2, QString(), 0, false)); // evicted: reopened by its path
    // Drops the paths along with the streams, which is why the last seek fails. closeStreams is
    // the call that keeps them.
    cache.closeAll();
    EXPECT_EQ(cache.openStreamCount(), 0);
    EXPECT_FALSE(cache.seek(2, QString(), 0, false));
}

TEST_F(PointFileCacheTest, FileSummaryFollowsTheHeader)
{
    Tvl::Decode::PlannedLine outline;
    outline.name = QStringLiteral("Area 7");
    outline.lineId = 42;
    Tvl::Math::PolyLine3D vertices;
    for (int i = 0; i < 8; ++i) // 312 + 8 x 48 bytes: more than the first read
        vertices.addPoint(Tvl::Math::Point3D(100.0 + i, 200.0 - i, 0.0));
    outline.setVertices(vertices, 0.0);
    QByteArray record;
    Tvl::Decode::CodecTvlResult().encodeLineRecord(record, 1700000000.0, outline);
    // The record comes to 312 + 8 x 48 = 696 bytes. Were it 256 or less, the case of an outline
    // that needs a further read would go untested.
    ASSERT_GT(record.size(), 256);
    const auto written = PointFiles::build(path(0), 1, { PointFiles::makePing(1, 2) }, record);
    ASSERT_TRUE(PointFiles::writeFile(path(0), written.bytes));

    PointFileCache cache;
    PointFileSummary summary;
    ASSERT_TRUE(cache.readFileSummary(summary, 1, path(0)));
    EXPECT_EQ(summary.text, QStringLiteral("Area 7"));
    EXPECT_EQ(summary.value, 42);
    ASSERT_EQ(summary.outline.count(), 8u);
    // The last vertex, 100 + 7 = 107, lies at the far end of the outline, so a record cut off
    // after the first read would show here.
    EXPECT_EQ(summary.outline.at(7).x, 107.0);

    // This file has no outline record. The call must return false and also empty the summary, or a
    // caller that reuses one object would show the previous file's text for this one.
    const auto plain = PointFiles::build(path(1), 2, { PointFiles::makePing(1, 2) });
    ASSERT_TRUE(PointFiles::writeFile(path(1), plain.bytes));
    summary.text = QStringLiteral("stale");
    EXPECT_FALSE(cache.readFileSummary(summary, 2, path(1)));
    EXPECT_TRUE(summary.text.isEmpty());
}

TEST_F(PointFileCacheTest, EditsAndTheirUndoRestoreTheFilesByteForByte)
{
    writeTwoFiles();
    PointFileCache cache;
    // The pings come from file ids 2, 1 and 1, out of order, so the sorting of the list shows. The
    // third is left unchanged and must yield no edit, hence two edits from three pings.
    std::vector<PingResult> pings { readBack(cache, 1, 2), readBack(cache, 0, 1),
        readBack(cache, 0, 0) };
    // Ping 0 of file 1, record 1: a rejected beam and a new correction on a beam.
    PingResult &a = pings[1];
    // Bit 0x01 rejects the beam and 0x20 says it was edited. Only the first of the three bits set
    // here is expected in the file.
    a.beams[0].flags |= 0x01 | 0x20 | 0x40; // the mark bit is not stored
    a.beams[0].classification = 7;
    a.beams[0].intensity = 99.5f;
    a.beams[3].flags |= 0x10 | 0x20;
    a.beams[3].verticalCorrection = -0.5f;
    // Beam 1 came with 0x10 set and an offset of 0.25. Clearing the bit is the whole edit: the
    // value in memory is not touched, yet the file must end up with 0.
    a.beams[1].flags = (a.beams[1].flags & ~0x10) | 0x20; // correction taken away
    // Ping of file 2: the ping's correction switched on.
    PingResult &b = pings[0];
    // A change to the ping's own correction is announced by this field, as the edited bit does for
    // a beam.
    b.correctionEdited = true;
    b.flags |= PingResult::FlagApplyCorrections;
    b.verticalCorrection = 1.25f;

    PingEditList list;
    list.addPings(pings);
    ASSERT_EQ(list.edits.size(), 2u);
    EXPECT_EQ(list.edits[0].fileId, 1); // sorted by file
    EXPECT_EQ(list.rejectedCount, 1);
    // Beams 1 and 3 of the first ping were edited but not rejected, which gives 2. The other
    // ping's correction moves its whole swath, so its five beams count too.
    EXPECT_EQ(list.acceptedCount, 2 + 5);

    ProgressLog progress;
    ASSERT_TRUE(cache.applyEdits(list, &progress));
    // Two edits give a single report of 50, halfway; neither 0 nor 100 is reported.
    EXPECT_EQ(progress.reported, (std::vector<int> { 50 }));
    EXPECT_EQ(cache.writeCount(), 2);
    // Applying numbers the edits in the order they were written, starting at 1. The number later
    // decides the order in which several writes of one record are undone, and 0 means not written.
    EXPECT_EQ(list.edits[0].sequence, 1);
    EXPECT_EQ(list.edits[1].sequence, 2);
    EXPECT_NE(PointFiles::readFile(path(0)), original[0]);
    EXPECT_NE(PointFiles::readFile(path(1)), original[1]);

    // A second cache with its own streams reads what is on disk and not what the first one may
    // still hold.
    PointFileCache fresh;
    const PingResult editedA = readBack(fresh, 0, 1);
    EXPECT_EQ(editedA.beams[0].flags, 0x01); // stored without the edited and mark bits
    EXPECT_EQ(editedA.beams[0].intensity, 99.5f);
    EXPECT_EQ(editedA.beams[3].flags, 0x10);
    EXPECT_EQ(editedA.beams[3].verticalCorrection, -0.5f);
    EXPECT_EQ(editedA.beams[1].flags, 0x00);
    EXPECT_EQ(editedA.beams[1].verticalCorrection, 0.0f);
    const PingResult editedB = readBack(fresh, 1, 2);
    EXPECT_EQ(editedB.flags & PingResult::FlagApplyCorrections, PingResult::FlagApplyCorrections);
    EXPECT_EQ(editedB.verticalCorrection, 1.25f);
    fresh.closeAll();

    // The list now carries the values that stood in the file before the write. The last ping of
    // file 2 held 0.375 with its switch off, so both the switch and the value must be kept:
    // putting back only the switch would leave 1.25 in the file.
    EXPECT_FALSE(list.edits[1].previousCorrectionApplies);
    EXPECT_EQ(list.edits[1].previousCorrection, 0.375f);
    const BeamEdit &first = list.edits[0].beamEdits[0];
    EXPECT_EQ(first.previousFlags, 0);
    EXPECT_EQ(first.previousClassification, 0);
    EXPECT_EQ(first.previousIntensity, 10.0f);
    // Beam edits follow beam order: index 1 is beam 1, whose offset of 0.25 was taken away,
    // although beam 3 was changed before it above.
    EXPECT_EQ(list.edits[0].beamEdits[1].previousHasCorrection, true);
    EXPECT_EQ(list.edits[0].beamEdits[1].previousCorrection, 0.25f);

    // Turns the list into its own reverse in place. Applying it goes on with the numbering of the
    // first call, so the first undo write gets 3 and not 1.
    list.makeUndo();
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    EXPECT_EQ(PointFiles::readFile(path(0)), original[0]);
    EXPECT_EQ(PointFiles::readFile(path(1)), original[1]);
    // The second write of a record sorts before its first.
    EXPECT_EQ(list.edits[0].sequence, 3);
}

TEST_F(PointFileCacheTest, CorrectionSwitchedOffAndBack)
{
    PingResult stored = PointFiles::makePing(1, 3);
    stored.flags |= PingResult::FlagApplyCorrections;
    stored.verticalCorrection = 0.5f;
    const auto written = PointFiles::build(path(0), 1, { stored });
    ASSERT_TRUE(PointFiles::writeFile(path(0), written.bytes));
    query.push_back(written.file);

    PointFileCache cache;
    PingResult ping = readBack(cache, 0, 0);
    ping.correctionEdited = true;
    // Both the switch and the value are cleared, so the undo has to bring back two things: the
    // flag and the 0.5.
    ping.flags &= ~PingResult::FlagApplyCorrections;
    ping.verticalCorrection = 0.0f;
    PingEditList list;
    list.addPings(ping);
    ASSERT_TRUE(list.edits.at(0).hasCorrectionEdit);
    EXPECT_FALSE(list.edits[0].correctionApplies);
    EXPECT_EQ(list.acceptedCount, 3); // every beam of a corrected ping counts
    ASSERT_TRUE(cache.applyEdits(list, nullptr));

    const PingResult off = readBack(cache, 0, 0);
    EXPECT_EQ(off.flags & PingResult::FlagApplyCorrections, 0);
    EXPECT_EQ(off.verticalCorrection, 0.0f);
    // With the ping's correction off and no offset on beam 0, its Z is the stored height alone.
    EXPECT_EQ(Tvl::Data::getBeamZ(off.beams[0]), stored.beams[0].height);

    list.makeUndo();
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    cache.closeAll();
    EXPECT_EQ(PointFiles::readFile(path(0)), written.bytes);
}

TEST_F(PointFileCacheTest, FailedEditsWriteNothingAndTheRestGoOn)
{
    writeTwoFiles();
    PointFileCache cache;
    PingEdit badIndex;
    badIndex.fileId = 1;
    badIndex.recordPosition = query[0].records[0].recordPosition;
    badIndex.recordLength = query[0].records[0].recordLength;
    BeamEdit beyond;
    // The ping has five beams, so valid indexes run from 0 to 4 and 5 is the first one beyond.
    beyond.beamIndex = 5;
    badIndex.beamEdits.push_back(beyond);
    EXPECT_FALSE(cache.applyPingEdit(badIndex)); // no path known for file 1 yet either
    PingResult ping;
    // Reading a ping teaches the cache the path of file 1. The same edit is then refused for its
    // beam index and no longer for want of a path.
    ASSERT_TRUE(cache.readPing(ping, 1, path(0), query[0].records[0]));
    EXPECT_FALSE(cache.applyPingEdit(badIndex));
    EXPECT_EQ(PointFiles::readFile(path(0)), original[0]);

    // An edit that changes nothing counts as done, not as failed.
    PingEdit nothing;
    EXPECT_TRUE(cache.applyPingEdit(nothing));

    PingEdit good = badIndex;
    good.beamEdits[0].beamIndex = 4;
    good.beamEdits[0].flags = 0x01;
    PingEdit wrongLength = good;
    // One byte off from the length stored in the file is enough for the edit to be refused, since
    // the place may then hold another record.
    wrongLength.recordLength -= 1;
    PingEditList list;
    // The failing edit stands first, so the good one is reached only if the list goes on after a
    // failure. The call still returns false, and the write count of 1 tells that the good edit
    // went in.
    list.edits = { wrongLength, good };
    EXPECT_FALSE(cache.applyEdits(list, nullptr));
    EXPECT_EQ(cache.writeCount(), 1);
    PointFileCache fresh;
    EXPECT_EQ(readBack(fresh, 0, 0).beams[4].flags, 0x01);
}

TEST_F(PointFileCacheTest, EndToEndFileHoldsItsFirstBytesAgain)
{
    // A result file as the recording writes it: header, outline record, pings.
    const QString file = path(0);
    PingQueryFile selected;
    selected.path = file.toStdWString();
    selected.fileId = 7;
    {
        // The inner scope ends the writer before the file is copied and read, so nothing is left
        // in its buffers.
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.open(false, file, Tvl::Decode::TvlFileKind::Result));
        Tvl::Decode::PlannedLine outline;
        outline.name = QStringLiteral("Block A");
        outline.lineId = 3;
        Tvl::Math::PolyLine3D vertices;
        vertices.addPoint(Tvl::Math::Point3D(500000.0, 5800000.0));
        vertices.addPoint(Tvl::Math::Point3D(500100.0, 5800000.0));
        outline.setVertices(vertices, 0.0);
        ASSERT_GT(writer.writeRecord(outline, 1700000000.0), 0);
        for (int p = 0; p < 4; ++p) {
            PingQueryRecord record;
            // The position has to be taken before the write, as it is the start of the record; the
            // length is known only afterwards, from the return value.
            record.recordPosition = writer.position();
            const qint64 length = writer.writePingResult(PointFiles::makePing(p, 6));
            ASSERT_GT(length, 0);
            record.recordLength = static_cast<qint32>(length);
            selected.records.push_back(record);
        }
        writer.close();
    }
    const QString copy = dir.filePath(QStringLiteral("first.tvlres"));
    // The untouched reference for the final comparison, so it must be made before the first edit.
    ASSERT_TRUE(QFile::copy(file, copy));
    query = { selected };

    PointFileCache cache;
    PointFileSummary summary;
    ASSERT_TRUE(cache.readFileSummary(summary, 7, file));
    EXPECT_EQ(summary.text, QStringLiteral("Block A"));
    EXPECT_EQ(summary.outline.count(), 2u);

    PingResultIterator it(query, cache);
    std::vector<PingResult> pings;
    while (it.next()) {
        PingResult ping = it.ping();
        for (PingBeam &beam : ping.beams) {
            // Beam numbers start at 1, so of six beams numbers 2, 4 and 6 are changed: three in
            // each ping and twelve in the file.
            if (beam.beamNumber % 2 == 0) {
                beam.flags |= 0x21;
                beam.classification = 3;
                beam.intensity = 1.0f;
            }
        }
        pings.push_back(ping);
    }
    ASSERT_EQ(pings.size(), 4u);
    PingEditList list;
    list.addPings(pings);
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    // Shows that the edits reached the file; without this, an apply that did nothing would pass
    // the comparison after the undo.
    EXPECT_NE(PointFiles::readFile(file), PointFiles::readFile(copy));
    list.makeUndo();
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    cache.closeAll();

    PointFileCache again;
    PingResultIterator reread(query, again);
    int count = 0;
    while (reread.next()) {
        for (const PingBeam &beam : reread.ping().beams) {
            EXPECT_EQ(beam.flags & 0x01, 0);
            // Intensities rise by one from 10 at beam number 1 to 15 at beam number 6, so a value
            // put back on the wrong beam would show.
            EXPECT_EQ(beam.intensity, 10.0f + beam.beamNumber - 1);
        }
        ++count;
    }
    EXPECT_EQ(count, 4);
    again.closeAll();

    // The final comparison is left to the system's cmp tool, which shares no code with the
    // program. It exits with 0 for equal files and 1 for differing ones, and an exit code means
    // something only after a normal exit, so that is checked first.
    const QString cmp = QStandardPaths::findExecutable(QStringLiteral("cmp"));
    ASSERT_FALSE(cmp.isEmpty());
    QProcess process;
    process.start(cmp, { copy, file });
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().constData();
}

TEST_F(PointFileCacheTest, AClearedOffsetIsWrittenAsZeroAndItsUndoPutsItBack)
{
    // A height-shifted ping: its shift adds a beam's stored offset whatever the beam's 0x10.
    PingResult stored = PointFiles::makePing(4, 3);
    stored.flags |= PingResult::FlagApplyCorrections;
    stored.verticalCorrection = 1.0f;
    const auto written = PointFiles::build(path(0), 1, { stored });
    ASSERT_TRUE(PointFiles::writeFile(path(0), written.bytes));
    query.push_back(written.file);
    PingResult expected = stored;
    expected.beams[1].flags = 0;
    expected.beams[1].verticalCorrection = 0.0f;
    // The bytes the edited file should have, built with the same file id 1. They stay in memory:
    // path(1) is only handed to the builder and nothing is written there.
    const QByteArray cleared = PointFiles::build(path(1), 1, { expected }).bytes;

    PointFileCache cache;
    PingResult ping = readBack(cache, 0, 0);
    ASSERT_EQ(ping.beams[1].verticalCorrection, 0.25f);
    // The offset taken away by its flag alone, its value still in memory.
    ping.beams[1].flags = (ping.beams[1].flags & ~0x10) | 0x20;
    PingEditList list;
    list.addPings(ping);
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    // The stream stays open, so pending writes have to be pushed out before the file is read past
    // the cache.
    cache.flushAll();
    EXPECT_EQ(PointFiles::readFile(path(0)), cleared);
    // Height and ping shift, nothing more: -19 - 0.125 + 1.
    EXPECT_DOUBLE_EQ(Tvl::Data::getBeamZ(readBack(cache, 0, 0).beams[1]), -19.125 + 1.0);

    list.makeUndo();
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    cache.closeAll();
    EXPECT_EQ(PointFiles::readFile(path(0)), written.bytes);
}

TEST_F(PointFileCacheTest, ARecordWrittenTwiceEndsInItsLastStateOnReplayInWriteOrder)
{
    writeTwoFiles();
    PointFileCache cache;
    PingEditList step;
    // The intensity goes from 10 to 4 and then to 9. The second round reads the ping again, so its
    // edit starts from the 4 just written.
    for (const float intensity : { 4.0f, 9.0f }) {
        PingResult ping = readBack(cache, 0, 2);
        ping.beams[0].intensity = intensity;
        ping.beams[0].flags |= 0x20;
        PingEditList once;
        once.addPings(ping);
        ASSERT_TRUE(cache.applyEdits(once, nullptr));
        // Merged only after applying, so each edit brings its sequence number and the value it
        // replaced: 10 for the first and 4 for the second.
        step.merge(once);
    }
    ASSERT_EQ(readBack(cache, 0, 2).beams[0].intensity, 9.0f);

    // An undo has to run backwards, from 9 to 4 and then to 10. Taken in write order it would put
    // back 10 first and end at 4.
    PingEditList undo = step;
    undo.makeUndo();
    ASSERT_TRUE(cache.applyEdits(undo, nullptr));
    EXPECT_EQ(readBack(cache, 0, 2).beams[0].intensity, 10.0f);

    PingEditList redo = step;
    // A redo needs the opposite order, 4 and then 9. Without this switch the later write of a
    // record is applied first and the beam would end at 4.
    redo.replayInWriteOrder = true;
    ASSERT_TRUE(cache.applyEdits(redo, nullptr));
    EXPECT_EQ(readBack(cache, 0, 2).beams[0].intensity, 9.0f);
}

TEST_F(PointFileCacheTest, UnwrittenRecordsAreCounted)
{
    writeTwoFiles();
    PointFileCache cache;
    PingResult ping = readBack(cache, 0, 0);
    ping.beams[0].flags |= 0x21;
    PingEditList list;
    list.addPings(ping);
    PingEdit gone = list.edits[0];
    gone.fileId = 99; // no path known
    PingEdit shortened = list.edits[0];
    shortened.recordLength -= 2;
    list.edits.push_back(gone);
    list.edits.push_back(shortened);
    // Starts at a value no count can have, so the check shows that the call filled it in.
    qint64 unwritten = -1;
    EXPECT_FALSE(cache.applyEdits(list, nullptr, &unwritten));
    EXPECT_EQ(unwritten, 2);
    list.edits.resize(1);
    // The edit left over was already written by the first call. Applying it to a record that holds
    // the change succeeds, and the count starts again from 0.
    EXPECT_TRUE(cache.applyEdits(list, nullptr, &unwritten));
    EXPECT_EQ(unwritten, 0);
}

// Edits into a point file that refuses the writes: none counts as written, the file is as it
// was; once it takes writes again, every edit counted as written is in it.
TEST_F(PointFileCacheTest, AnEditTheFileRefusedIsNotCountedAsWritten)
{
    writeTwoFiles();
    PointFileCache cache;
    std::vector<PingResult> pings { readBack(cache, 0, 0), readBack(cache, 0, 1) };
    for (PingResult &ping : pings) {
        ASSERT_EQ(ping.beams[0].flags & 0x01, 0);
        ping.beams[0].flags |= 0x21;
    }
    const QByteArray before = PointFiles::readFile(path(0));
    // As a full copy-on-write disk refuses a rewrite in place, even through the open handle.
    if (!Tvl::Testing::setImmutableFlag(path(0), true))
        GTEST_SKIP() << "the file cannot be made immutable here";
    PingEditList list;
    list.addPings(pings);
    qint64 unwritten = -1;
    // The result is only stored here and checked once the flag is off again. A failed ASSERT
    // before that would leave an immutable file, which the temporary folder could not delete.
    const bool written = cache.applyEdits(list, nullptr, &unwritten);
    ASSERT_TRUE(Tvl::Testing::setImmutableFlag(path(0), false));
    EXPECT_FALSE(written);
    EXPECT_EQ(unwritten, 2);
    for (const PingEdit &edit : list.edits)
        EXPECT_EQ(edit.sequence, 0) << "counted as written";
    // Closing the streams gives any write still held back its chance to reach the file, so the
    // comparison would catch one that was refused but kept in a buffer.
    cache.closeStreams();
    EXPECT_EQ(PointFiles::readFile(path(0)), before);

    PingEditList again;
    again.addPings(pings);
    EXPECT_TRUE(cache.applyEdits(again, nullptr, &unwritten));
    EXPECT_EQ(unwritten, 0);
    PointFileCache fresh;
    for (int record = 0; record < 2; ++record)
        EXPECT_EQ(readBack(fresh, 0, record).beams[0].flags & 0x01, 0x01) << record;
}

// The acquisition program stores each beam's uncertainties in a block of the record, and the
// record's flags never show it (that bit marks computed angles in memory): an edit keeps the
// block and its values, and its undo gives back the file byte for byte.
TEST_F(PointFileCacheTest, AnEditKeepsTheUncertaintiesOfTheRecord)
{
    std::vector<PingResult> pings;
    for (int p = 0; p < 2; ++p) {
        PingResult ping = PointFiles::makePing(p, 4);
        ping.flags |= 0x100;
        for (size_t b = 0; b < ping.beams.size(); ++b) {
            // The values differ from beam to beam, so a shifted block would show: 0.25 to 0.625
            // for the first and 0.5 to 0.6875 for the second. All are exact in binary, so they can
            // be compared with EXPECT_EQ.
            ping.beams[b].thu = 0.25f + 0.125f * float(b);
            ping.beams[b].tvu = 0.5f + 0.0625f * float(b);
        }
        pings.push_back(ping);
    }
    const auto written = PointFiles::build(path(0), 1, pings);
    ASSERT_TRUE(PointFiles::writeFile(path(0), written.bytes));
    query.push_back(written.file);
    // 94 + 21 n, the intensities 18 + 4 n and the uncertainties 18 + 8 n.
    ASSERT_EQ(written.file.records[0].recordLength, 94 + 21 * 4 + 18 + 4 * 4 + 18 + 8 * 4);

    PointFileCache cache;
    std::vector<PingResult> edited { readBack(cache, 0, 1) };
    edited[0].beams[2].flags |= 0x01 | 0x20;
    PingEditList list;
    list.addPings(edited);
    qint64 unwritten = -1;
    ASSERT_TRUE(cache.applyEdits(list, nullptr, &unwritten));
    EXPECT_EQ(unwritten, 0);
    EXPECT_NE(PointFiles::readFile(path(0)), written.bytes);

    PointFileCache fresh;
    const PingResult back = readBack(fresh, 0, 1);
    EXPECT_EQ(back.beams[2].flags, 0x01);
    for (size_t b = 0; b < back.beams.size(); ++b) {
        EXPECT_EQ(back.beams[b].thu, pings[1].beams[b].thu) << b;
        EXPECT_EQ(back.beams[b].tvu, pings[1].beams[b].tvu) << b;
    }
    fresh.closeAll();

    list.makeUndo();
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    cache.closeAll();
    EXPECT_EQ(PointFiles::readFile(path(0)), written.bytes);
}

TEST_F(PointFileCacheTest, APingKeepsItsPlaceInTheSourceFileBesideItsPlaceHere)
{
    // A source offset past 2 GiB, as the record's 32 bits hold it.
    PingResult source = PointFiles::makePing(4, 2);
    // This is 4294967280, which fits 32 bits only without a sign; read as a signed number it would
    // come back as -16.
    source.recordPosition = 0xFFFFFFF0LL;
    source.recordLength = 1234;
    const auto written = PointFiles::build(path(0), 1, { source });
    ASSERT_TRUE(PointFiles::writeFile(path(0), written.bytes));
    query.push_back(written.file);

    PointFileCache cache;
    const PingQueryRecord &record = query[0].records[0];
    const PingResult ping = readBack(cache, 0, 0);
    // The position and length handed back are those in this file, whatever the source ping held.
    // An edit needs them to find the record, so the source's own place is kept in separate fields.
    EXPECT_EQ(ping.recordPosition, record.recordPosition);
    EXPECT_EQ(ping.recordLength, record.recordLength);
    EXPECT_EQ(ping.storedRecordPosition, 0xFFFFFFF0LL);
    EXPECT_EQ(ping.storedRecordLength, 1234);
    EXPECT_EQ(ping.beams.at(1).recordPosition, record.recordPosition);
}

TEST_F(PointFileCacheTest, StreamsClosedKeepTheirPathsForTheUndoOfEarlierEdits)
{
    writeTwoFiles();
    PointFileCache cache;
    std::vector<PingResult> pings { readBack(cache, 0, 1), readBack(cache, 1, 0) };
    pings[0].beams[2].flags |= 0x01 | 0x20;
    pings[1].correctionEdited = true;
    pings[1].flags |= PingResult::FlagApplyCorrections;
    pings[1].verticalCorrection = 0.25f;
    PingEditList list;
    list.addPings(pings);
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    ASSERT_NE(PointFiles::readFile(path(0)), original[0]);
    ASSERT_NE(PointFiles::readFile(path(1)), original[1]);

    // The undo below names its files by id alone, so it works only because the paths outlive the
    // streams. After closeAll the same undo would find no file.
    cache.closeStreams();
    EXPECT_EQ(cache.openStreamCount(), 0);
    EXPECT_FALSE(cache.isStreamOpen(1));
    EXPECT_FALSE(cache.isStreamOpen(2));
    list.makeUndo();
    ASSERT_TRUE(cache.applyEdits(list, nullptr));
    EXPECT_EQ(PointFiles::readFile(path(0)), original[0]);
    EXPECT_EQ(PointFiles::readFile(path(1)), original[1]);
}

// Another program replaces a point file (another project's file renamed over it) or removes it
// while the project has it open: an edit is refused, not written into the file that is gone, and
// the file is named; the file at the path keeps its bytes. Also when the stream was closed
// between the read and the edit.
TEST_F(PointFileCacheTest, AnEditIntoAPointFileReplacedOrRemovedIsRefusedAndTheFileNamed)
{
    enum Change { Replaced, Removed };
    for (const bool streamsClosed : { false, true }) {
        for (const Change change : { Replaced, Removed }) {
            SCOPED_TRACE(testing::Message() << "closed " << streamsClosed << " change " << change);
            // The four rounds share one fixture and writeTwoFiles appends, so old entries would
            // stay at the indexes that readBack uses.
            query.clear();
            original.clear();
            writeTwoFiles();
            PointFileCache cache;
            std::vector<PingResult> pings { readBack(cache, 0, 1), readBack(cache, 1, 0) };
            if (streamsClosed)
                cache.closeStreams();
            const QString other = dir.filePath(QStringLiteral("other.tvlres"));
            // QFile::copy does not overwrite, and a round that removes the point file leaves this
            // copy behind.
            QFile::remove(other);
            ASSERT_TRUE(QFile::copy(path(1), other));
            if (change == Replaced) {
                // The system's rename replaces an existing target, which QFile::rename refuses to
                // do. A stream already open still reaches the old file, which no longer has a
                // name, so a write through it would seem to succeed and be lost.
                ASSERT_TRUE(::rename(QFile::encodeName(other).constData(),
                                QFile::encodeName(path(0)).constData())
                    == 0);
            } else {
                ASSERT_TRUE(QFile::remove(path(0)));
            }
            const QByteArray atPath = PointFiles::readFile(path(0));

            for (PingResult &ping : pings)
                ping.beams[2].flags |= 0x01 | 0x20;
            PingEditList list;
            list.addPings(pings);
            qint64 unwritten = 0;
            EXPECT_FALSE(cache.applyEdits(list, nullptr, &unwritten));
            // Only the edit into the first file is refused; the second file's edit goes ahead in
            // the same call.
            EXPECT_EQ(unwritten, 1);
            EXPECT_EQ(cache.writeCount(), 1) << "the other file's edit is written";
            const std::vector<PointFileCache::UnreadFile> unread = cache.unreadFilesSince(0);
            ASSERT_EQ(unread.size(), 1u);
            EXPECT_EQ(unread[0].path, path(0));
            EXPECT_EQ(unread[0].cause,
                change == Replaced ? PointFileCache::Unread::Replaced
                                   : PointFileCache::Unread::Gone);
            EXPECT_EQ(PointFiles::readFile(path(0)), atPath);
            PointFileCache fresh;
            EXPECT_EQ(readBack(fresh, 1, 0).beams[2].flags & 0x01, 0x01);
            QFile::remove(path(0));
        }
    }
}

// Another program writes the file again in place (the same file, its pings one later): an edit
// made on a ping is not written onto the ping now at its place, and says so.
TEST_F(PointFileCacheTest, AnEditIsWrittenOnlyOntoThePingItWasMadeOn)
{
    writeTwoFiles();
    PointFileCache cache;
    std::vector<PingResult> pings { readBack(cache, 0, 0) };
    pings[0].beams[0].flags |= 0x21;
    PingEditList list;
    list.addPings(pings);
    ASSERT_EQ(list.edits.size(), 1u);
    EXPECT_TRUE(list.edits[0].pingKnown);

    std::vector<PingResult> later;
    for (int p = 1; p < 4; ++p)
        later.push_back(PointFiles::makePing(p, 5));
    const QByteArray shifted = PointFiles::build(path(0), 1, later).bytes;
    // Equal sizes mean that the records lie at the same places with the same lengths. Position and
    // length alone cannot tell ping 1 from ping 0, so the ping itself has to be compared.
    ASSERT_EQ(shifted.size(), original[0].size());
    {
        // Opening for reading and writing neither truncates nor replaces the file. It stays the
        // same file to the system, so this differs from the replaced file of the test before.
        QFile file(path(0));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(shifted), shifted.size());
    }
    cache.closeStreams();
    EXPECT_FALSE(cache.applyEdits(list, nullptr));
    EXPECT_TRUE(list.edits[0].pingMissing);
    EXPECT_EQ(PointFiles::readFile(path(0)), shifted);
}

// The file written again in place with pings of the same numbers and times (as pings without a
// time, or sharing one, numbered by their order) whose soundings lie elsewhere: neither the edit
// nor, once written, its undo reaches the ping now at the place.
TEST_F(PointFileCacheTest, AnEditAndItsUndoNeverReachAPingWhoseSoundingsLieElsewhere)
{
    writeTwoFiles();
    PointFileCache cache;
    std::vector<PingResult> pings { readBack(cache, 0, 0) };
    pings[0].beams[0].flags |= 0x21;
    PingEditList list;
    list.addPings(pings);
    ASSERT_EQ(list.edits.size(), 1u);
    // The copy is applied and turned into an undo, while the first list stays unapplied. Both
    // directions can then be tried on the changed file.
    PingEditList undo = list;
    ASSERT_TRUE(cache.applyEdits(undo, nullptr));
    undo.makeUndo();

    std::vector<PingResult> moved;
    for (int p = 0; p < 3; ++p) {
        moved.push_back(PointFiles::makePing(p, 5));
        for (Tvl::Data::PingBeam &beam : moved.back().beams)
            beam.easting += 1.0;
    }
    const QByteArray elsewhere = PointFiles::build(path(0), 1, moved).bytes;
    ASSERT_EQ(elsewhere.size(), original[0].size());
    {
        QFile file(path(0));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(elsewhere), elsewhere.size());
    }
    cache.closeStreams();
    EXPECT_FALSE(cache.applyEdits(list, nullptr));
    EXPECT_TRUE(list.edits[0].pingMissing);
    EXPECT_FALSE(cache.applyEdits(undo, nullptr));
    EXPECT_TRUE(undo.edits[0].pingMissing);
    EXPECT_EQ(PointFiles::readFile(path(0)), elsewhere);
}

// A file that takes no writes when first opened (a disk gone read-only) is still read; once it
// takes writes again, an edit opens it anew for writing.
TEST_F(PointFileCacheTest, AFileThatTookNoWritesIsReadAndOpenedAnewForAWrite)
{
    writeTwoFiles();
    if (!Tvl::Testing::setImmutableFlag(path(0), true))
        GTEST_SKIP() << "the file cannot be made immutable here";
    PointFileCache cache;
    PingResult ping;
    // The cache first opens the file while it takes no writes, so the stream it keeps can only
    // read. As above, results are stored and checked after the flag is off.
    const bool read = cache.readPing(ping, query[0].fileId, path(0), query[0].records[0]);
    std::vector<PingResult> pings { ping };
    pings[0].beams[0].flags |= 0x21;
    PingEditList refused;
    refused.addPings(pings);
    const bool writtenWhileImmutable = cache.applyEdits(refused, nullptr);
    ASSERT_TRUE(Tvl::Testing::setImmutableFlag(path(0), false));
    ASSERT_TRUE(read);
    EXPECT_FALSE(writtenWhileImmutable);
    EXPECT_EQ(PointFiles::readFile(path(0)), original[0]);

    PingEditList again;
    again.addPings(pings);
    // The same cache is used and nothing closed its stream in between, so the apply itself has to
    // open the file again for writing.
    EXPECT_TRUE(cache.applyEdits(again, nullptr));
    PointFileCache fresh;
    EXPECT_EQ(readBack(fresh, 0, 0).beams[0].flags & 0x01, 0x01);
}
