// Saving a project's edit state to an edit file and merging it back.
#include "FeedbackLog.h"
#include "ProjectFixture.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "editing/operations/EditStateRecords.h"
#include "editing/operations/PingShiftWriter.h"
#include "editing/operations/SopLoadEdits.h"
#include "editing/operations/SopSaveEdits.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "math/OrientedBox2D.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "testing/FileSizeLimit.h"
#include "testing/ReadOnlyFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <set>

using OperationTests::FeedbackLog;
using Tvl::Data::PingResult;
using namespace EditStateRecords;

namespace {

// Rejects one footprint of a ping by hand, gives another an offset and shifts a third ping.
class HandEdits : public ISpatialOperation
{
public:
    bool isCancellable() const override { return false; }
    int undoKind() const override { return 3; }
    QString name() const override { return QStringLiteral("Reject"); }
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &) override
    {
        Tvl::Sp::FileQueryResults query;
        accessor.getIndex().readPingsOfFile(query, 1);
        PingShiftWriter writer(accessor);
        auto pings = accessor.createPingIterator(query);
        for (int p = 0; pings->next(); ++p) {
            PingResult ping = pings->ping();
            if (p == 2) {
                ping.beams[0].flags |= 0x25;
            } else if (p == 4) {
                ping.beams[1].verticalCorrection = 0.25f;
                ping.beams[1].flags |= 0x30;
            } else if (p == 6) {
                ping.verticalCorrection = 0.5f;
                ping.flags |= PingResult::FlagApplyCorrections;
                ping.correctionEdited = true;
            } else {
                continue;
            }
            writer.write(ping);
        }
        return Done;
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EditStateFileTest : public ProjectFixtures::ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0),
            makeFile(QStringLiteral("b.tvlres"), 20.0) });
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        runner->setSettleMilliseconds(0);
        runner->setGridUpdate([](const Tvl::Math::Rect2D &, Tvl::Util::IProgress &) {});
        QDir().mkpath(project.getEditStatesFolder());
    }

    QString save()
    {
        SopSaveEdits op(project.getEditStatesFolder(), false);
        EXPECT_EQ(runner->run(op).result, ISpatialOperation::Done);
        return op.writtenPath();
    }

    FeedbackLog feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
};

} // namespace

TEST(EditStateRecords, PingRecordLayout)
{
    PingEdit edit;
    edit.fileId = 3;
    edit.sequence = 7;
    edit.pingNumber = 0xfffffffeu;
    edit.time = 1.5;
    edit.footprintCount = 4;
    edit.hasShift = true;
    edit.shift = 0.25;
    edit.systemId = 2;
    edit.footprints.push_back({ 1, 0.5f, 0x05 });
    const QByteArray bytes = encodePingEdit(edit);
    ASSERT_EQ(bytes.size(), 112 + 12);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData()), 124u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 0x0070010Cu);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 8), 3);
    EXPECT_EQ(qFromLittleEndian<quint64>(bytes.constData() + 20), 0xfffffffeull);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 44), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 112), 1);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 116), 0x3f000000u); // 0.5f
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 120), 5);
    PingEdit back;
    ASSERT_TRUE(decodePingEdit(bytes, back));
    EXPECT_EQ(back.pingNumber, edit.pingNumber);
    EXPECT_EQ(back.footprints.size(), 1u);
    EXPECT_FALSE(decodePingEdit(bytes.left(120), back));
    QByteArray version2 = bytes;
    version2[5] = 2;
    EXPECT_FALSE(decodePingEdit(version2, back));
}

// What the loader needs to tell pings apart lies in bytes the version before left zero: the
// ping's shape after its system id, the systems whose times repeat in the file entry's tail. A
// record or entry of that version reads as one without them.
TEST(EditStateRecords, EvidenceLiesInTheFreeBytes)
{
    PingResult ping;
    for (int b = 0; b < 3; ++b) {
        Tvl::Data::PingBeam beam;
        beam.easting = 10.0 + 3.0 * b;
        beam.northing = 20.0 + 4.0 * b;
        beam.height = -10.0 - (b == 1 ? 0.5 : 0.0);
        ping.beams.push_back(beam);
    }
    PingEdit edit = composePingEdit(ping, 1);
    ASSERT_TRUE(edit.shape.present);
    edit.systemPlace = 7;
    edit.placesShared = true;
    // Heights -10, -10.5, -10; mean -61/6; steps 0.5 + 0.5; 10 m first to last, 5 + 5 through.
    const float wanted[] = { -10.0f, -10.5f, -10.0f, float(-61.0 / 6.0), 1.0f, 10.0f, 10.0f };
    for (int k = 0; k < PingShape::Values; ++k)
        EXPECT_FLOAT_EQ(edit.shape.values[k], wanted[k]) << k;
    const QByteArray bytes = encodePingEdit(edit);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 56), 7u);
    EXPECT_EQ(bytes[60], '\1');
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 76), 1u);
    // The mean height's bits after three others (python3: struct.pack('<f', -61 / 6)).
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 92), 0xc122aaabu);
    PingEdit back;
    ASSERT_TRUE(decodePingEdit(bytes, back));
    EXPECT_TRUE(back.shape.present);
    EXPECT_TRUE(back.shape.agreesWith(edit.shape));
    QByteArray earlier = bytes;
    earlier.replace(48, 16, QByteArray(16, '\0'));
    earlier.replace(76, 36, QByteArray(36, '\0'));
    ASSERT_TRUE(decodePingEdit(earlier, back));
    EXPECT_FALSE(back.shape.present);
    EXPECT_EQ(back.places, 0u);
    EXPECT_EQ(back.systemPlace, 0u);
    EXPECT_FALSE(back.placesShared);

    // What a re-import may change at 10.17 m: 5 cm + 1 % of the depth, 15.2 cm, for each height
    // about the mean, twice that and 1 % for the sum of steps, 15.2 cm and 1 % for distances.
    const struct
    {
        const char *what;
        float change[PingShape::Values];
        bool agrees;
        // Heights about the mean to the millimetre.
        bool exactly;
    } changes[] = {
        { "another tide: every height 0.37 m up", { 0.37f, 0.37f, 0.37f, 0.37f, 0, 0, 0 }, true, true },
        { "a heave of 1.2 m down", { -1.2f, -1.2f, -1.2f, -1.2f, 0, 0, 0 }, true, true },
        { "another CRS's scale, 0.2 %", { 0, 0, 0, 0, 0, 0.02f, 0.02f }, true, true },
        // Middle sounding 0.12 m deeper: mean 0.04 deeper, the middle 0.08 about it; steps 1.24.
        { "sound velocity: middle 0.12 m deeper", { 0, -0.12f, 0, -0.04f, 0.24f, 0, 0 }, true, false },
        // 0.30 m deeper: the middle 0.20 about the mean, past 15.2 cm.
        { "middle 0.30 m deeper", { 0, -0.3f, 0, -0.1f, 0.6f, 0, 0 }, false, false },
        // First 0.3 m up: the mean 0.1 up, the first 0.2 about it.
        { "first 0.3 m up, the rest alike", { 0.3f, 0, 0, 0.1f, 0.3f, 0, 0 }, false, false },
        { "swath 0.3 m wider", { 0, 0, 0, 0, 0, 0.3f, 0.3f }, false, false },
    };
    for (const auto &c : changes) {
        PingShape changed = edit.shape;
        for (int k = 0; k < PingShape::Values; ++k)
            changed.values[k] += c.change[k];
        EXPECT_EQ(changed.agreesWith(edit.shape), c.agrees) << c.what;
        EXPECT_EQ(edit.shape.agreesWith(changed), c.agrees) << c.what;
        EXPECT_EQ(changed.agreesExactly(edit.shape), c.exactly) << c.what;
    }

    FileTable table;
    FileEntry entry;
    entry.name = QStringLiteral("a.all");
    entry.startTime = 5.0;
    entry.endTime = 9.0;
    table.files = { entry, entry };
    table.files[1].systemTimesKnown = true;
    table.files[1].systemsRepeatingTimes = { 4 };
    const QByteArray tableBytes = encodeFileTable(table);
    EXPECT_EQ(tableBytes.mid(2048 + 560, 80), QByteArray(80, '\0'));
    EXPECT_EQ(qFromLittleEndian<qint32>(tableBytes.constData() + 2048 + 640 + 564), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(tableBytes.constData() + 2048 + 640 + 568), 4);
    FileTable read;
    ASSERT_TRUE(decodeFileTable(tableBytes, read));
    // The earlier entry judges the whole line by its end time.
    EXPECT_FALSE(read.files[0].systemTimesKnown);
    EXPECT_TRUE(read.files[0].timesTellPingsApart(4));
    read.files[0].endTime = read.files[0].startTime;
    EXPECT_FALSE(read.files[0].timesTellPingsApart(1));
    EXPECT_FALSE(read.files[1].timesTellPingsApart(4));
    EXPECT_TRUE(read.files[1].timesTellPingsApart(1));
}

TEST(EditStateRecords, MergeOnlyAdds)
{
    PingResult ping;
    ping.beams.resize(3);
    ping.beams[1].flags = 0x03; // already rejected by the source
    PingEdit edit;
    edit.footprints
        = { { 0, 0.0f, 0x05 }, { 1, 0.0f, 0x09 }, { 2, 0.0f, 0x00 }, { 7, 0.0f, 0x01 } };
    EXPECT_TRUE(mergeInto(edit, ping));
    EXPECT_EQ(ping.beams[0].flags, 0x25);
    EXPECT_EQ(ping.beams[1].flags, 0x03); // keeps its own class
    EXPECT_EQ(ping.beams[2].flags, 0x00); // nothing is accepted or cleared
    EXPECT_FALSE(mergeInto(edit, ping));

    // A filter rejection keeps the source bit, clears the hand bit.
    PingResult other;
    other.beams.resize(1);
    other.beams[0].flags = 0x06;
    PingEdit filtered;
    filtered.footprints = { { 0, 0.0f, 0x0b } };
    EXPECT_TRUE(mergeInto(filtered, other));
    EXPECT_EQ(other.beams[0].flags, 0x2b);
}

TEST_F(EditStateFileTest, SaveUndoLoadGivesTheEditedFilesBack)
{
    HandEdits edits;
    ASSERT_EQ(runner->run(edits).result, ISpatialOperation::Done);
    project.fileCache().flushAll();
    const QByteArray edited = readAll(pointFile(1));
    const QByteArray otherFile = readAll(pointFile(2));

    const QString path = save();
    EXPECT_TRUE(path.startsWith(project.getEditStatesFolder() + QLatin1Char('/')));
    EXPECT_TRUE(path.endsWith(QStringLiteral("_Quay.tvledt")));
    const QByteArray bytes = readAll(path);
    // Header, a table of two files, records of the three edited pings (one entry each but the
    // shifted one).
    EXPECT_EQ(bytes.left(7), QByteArray("TVL EDT"));
    EXPECT_EQ(bytes.size(), 256 + 2048 + 2 * 640 + 3 * 112 + 2 * 12);
    ASSERT_FALSE(feedback.messages.isEmpty());
    EXPECT_EQ(feedback.messages.last(),
        QStringLiteral("I|Save Project Edits to file|Saved 2  ping edits from 2 file(s) to:\n")
            + path);
    FileTable table;
    ASSERT_TRUE(decodeFileTable(bytes.mid(256, 2048 + 2 * 640), table));
    ASSERT_EQ(table.files.size(), 2u);
    EXPECT_EQ(table.files[0].name, QStringLiteral("a.tvlres"));
    EXPECT_EQ(table.files[0].pingsVisited, 10u);
    EXPECT_EQ(table.files[0].pingsWithFootprints, 2u);
    EXPECT_EQ(table.files[0].size, edited.size());
    EXPECT_EQ(table.description, QStringLiteral("Sweldra Project Edits"));
    EXPECT_EQ(project.undoStack().count(), 1); // saving leaves no step

    project.undoStack().undo();
    project.fileCache().flushAll();
    ASSERT_NE(readAll(pointFile(1)), edited);

    SopLoadEdits load(path, false);
    EXPECT_EQ(load.name(), QStringLiteral("Load Project Edits"));
    ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
    EXPECT_EQ(load.modifiedPings(), 3u);
    EXPECT_EQ(load.unmatchedRecords(), 0u);
    project.fileCache().flushAll();
    EXPECT_EQ(readAll(pointFile(1)), edited);
    EXPECT_EQ(readAll(pointFile(2)), otherFile);
    const auto fileName = QFileInfo(path).fileName();
    EXPECT_EQ(feedback.messages.last(),
        QStringLiteral("I|Load Project Edits|Edit File: ") + fileName
            + QStringLiteral("\nModifications were made to 3  ping(s)."));

    SopLoadEdits again(path, false);
    ASSERT_EQ(runner->run(again).result, ISpatialOperation::Done);
    EXPECT_EQ(again.modifiedPings(), 0u);
    EXPECT_EQ(feedback.messages.last(),
        QStringLiteral("I|Load Project Edits|Edit File: ") + fileName
            + QStringLiteral("\nNo pings were modified."));
}

TEST_F(EditStateFileTest, OtherFileIdsMatchByNameAndStrangersWarn)
{
    HandEdits edits;
    ASSERT_EQ(runner->run(edits).result, ISpatialOperation::Done);
    project.fileCache().flushAll();
    const QByteArray edited = readAll(pointFile(1));
    const QString path = save();
    project.undoStack().undo();

    // The same edits as saved by a project that gave a.tvlres the id 7.
    QByteArray bytes = readAll(path);
    FileTable table;
    ASSERT_TRUE(decodeFileTable(bytes.mid(256, 2048 + 2 * 640), table));
    table.files[0].fileId = 7;
    QByteArray moved = bytes.left(256) + encodeFileTable(table);
    int at = 256 + 2048 + 2 * 640;
    while (at < bytes.size()) {
        PingEdit edit;
        const int length = int(qFromLittleEndian<quint32>(bytes.constData() + at));
        ASSERT_TRUE(decodePingEdit(bytes.mid(at, length), edit));
        edit.fileId = 7;
        moved += encodePingEdit(edit);
        at += length;
    }
    const QString movedPath = project.getEditStatesFolder() + QStringLiteral("/moved.tvledt");
    QFile out(movedPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(moved);
    out.close();
    SopLoadEdits load(movedPath, false);
    ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
    EXPECT_EQ(load.modifiedPings(), 3u);
    project.fileCache().flushAll();
    EXPECT_EQ(readAll(pointFile(1)), edited);

    // A file the project does not hold: its records stay unmatched.
    table.files[0].name = QStringLiteral("zzz.tvlres");
    QByteArray stranger
        = bytes.left(256) + encodeFileTable(table) + moved.mid(256 + 2048 + 2 * 640);
    QFile out2(movedPath);
    ASSERT_TRUE(out2.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out2.write(stranger);
    out2.close();
    SopLoadEdits strangers(movedPath, false);
    ASSERT_EQ(runner->run(strangers).result, ISpatialOperation::Done);
    EXPECT_EQ(strangers.unmatchedRecords(), 3u);
    EXPECT_TRUE(feedback.messages.last().startsWith(QStringLiteral("W|")));
    EXPECT_TRUE(feedback.messages.last().endsWith(
        QStringLiteral("\nNo pings were modified.\nWarning: For 3 edit records a matching ping "
                       "could not be found.")));

    // Not an edit file, or no file: nothing changes.
    SopLoadEdits missing(project.getEditStatesFolder() + QStringLiteral("/none.tvledt"), false);
    ASSERT_EQ(runner->run(missing).result, ISpatialOperation::Done);
    EXPECT_EQ(missing.modifiedPings(), 0u);
}

// A damaged edit file applies what it holds before the damage, and its result is a warning that
// names what was wrong; it never reads as a file with nothing to apply.
TEST_F(EditStateFileTest, ADamagedFileIsNamedInAWarning)
{
    HandEdits edits;
    ASSERT_EQ(runner->run(edits).result, ISpatialOperation::Done);
    const QString path = save();
    const QByteArray bytes = readAll(path);
    // Header, table of two files, then the records of pings 2 (124 bytes), 4 (124) and 6 (112).
    const int records = 256 + 2048 + 2 * 640;
    ASSERT_EQ(bytes.size(), records + 124 + 124 + 112);
    const auto withU32 = [&bytes](int at, quint32 value) {
        QByteArray changed = bytes;
        qToLittleEndian(value, changed.data() + at);
        return changed;
    };
    const QString cut = QStringLiteral("\nWarning: The file ends inside a record after %1 records.");
    const QString noTable = QStringLiteral("\nWarning: The file table is missing or cannot be read.");
    const QString none = QStringLiteral("\nNo pings were modified.");
    const QString two = QStringLiteral("\nModifications were made to 2  ping(s).");
    const QString one = QStringLiteral("\nModifications were made to 1  ping(s).");
    const struct
    {
        const char *what;
        QByteArray file;
        QString message;
    } cases[] = {
        { "cut inside the last record", bytes.left(bytes.size() - 5), two + cut.arg(3) },
        { "cut in half", bytes.left(bytes.size() / 2), none + cut.arg(0) + noTable },
        { "second ping record's length past the end", withU32(records + 124, 100000),
            one + cut.arg(2) },
        { "second ping record's length impossible", withU32(records + 124, 0x7fffffff),
            one
                + QStringLiteral("\nWarning: The file is damaged after 2 records: the next "
                                 "record's length cannot be right.") },
        { "second ping record's length 0", withU32(records + 124, 0),
            one
                + QStringLiteral("\nWarning: The file is damaged after 2 records: the next "
                                 "record's length cannot be right.") },
        { "first ping record's entry count beyond its length", withU32(records + 40, 2),
            two + QStringLiteral("\nWarning: 1 damaged record(s) were skipped.") },
        { "file table's count beyond its length", withU32(256 + 1652, 5), none + noTable },
        { "the header alone", bytes.left(256), none + noTable },
        { "5000 bytes of another file", QByteArray(5000, 'x'),
            none + QStringLiteral("\nWarning: The file is not an edit-state file.") },
    };
    const QString damagedPath = project.getEditStatesFolder() + QStringLiteral("/damaged.tvledt");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the project without the edits.
        while (project.undoStack().canUndo())
            project.undoStack().undo();
        project.undoStack().clear();
        {
            QFile out(damagedPath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(c.file), c.file.size());
        }
        SopLoadEdits load(damagedPath, false);
        ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
        ASSERT_FALSE(feedback.messages.isEmpty());
        EXPECT_EQ(feedback.messages.last(),
            QStringLiteral("W|Load Project Edits|Edit File: damaged.tvledt") + c.message);
    }

    // The whole file still loads as before.
    while (project.undoStack().canUndo())
        project.undoStack().undo();
    SopLoadEdits load(path, false);
    ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
    EXPECT_EQ(load.modifiedPings(), 3u);
    EXPECT_TRUE(feedback.messages.last().startsWith(QStringLiteral("I|")));
}

TEST_F(EditStateFileTest, FileNameFromTheCreationTime)
{
    // 1709294400 s is 2024-03-01 12:00:00 UTC (date -u -d @1709294400).
    EXPECT_EQ(SopSaveEdits::fileNameOf(1709294400.0, QStringLiteral("Quay")),
        QStringLiteral("20240301_120000_Quay.tvledt"));
    SopSaveEdits unwritable(QStringLiteral("/nonexistent/folder"), false);
    EXPECT_EQ(runner->run(unwritable).result, ISpatialOperation::Failed);
}

// A disk that takes only part of the file: the save fails and leaves no file that would load as
// a complete edit state.
TEST_F(EditStateFileTest, APartlyWrittenFileIsNoEditState)
{
    HandEdits edits;
    ASSERT_EQ(runner->run(edits).result, ISpatialOperation::Done);
    project.fileCache().flushAll();
    SopSaveEdits op(project.getEditStatesFolder(), false);
    ISpatialOperation::OperationResult result = ISpatialOperation::Done;
    {
        const FileSizeLimit full(2048);
        result = runner->run(op).result;
    }
    EXPECT_EQ(result, ISpatialOperation::Failed);
    EXPECT_TRUE(QDir(project.getEditStatesFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(save().isEmpty(), false);
}

namespace {

// Rejects the first footprint of some pings of a file by hand.
class RejectOne : public ISpatialOperation
{
public:
    RejectOne(int32_t fileId, std::set<int> pings)
        : m_fileId(fileId)
        , m_pings(std::move(pings))
    { }
    bool isCancellable() const override { return false; }
    int undoKind() const override { return 3; }
    QString name() const override { return QStringLiteral("Reject"); }
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &) override
    {
        Tvl::Sp::FileQueryResults query;
        accessor.getIndex().readPingsOfFile(query, m_fileId);
        PingShiftWriter writer(accessor);
        auto pings = accessor.createPingIterator(query);
        for (int p = 0; pings->next(); ++p) {
            if (m_pings.count(p) == 0)
                continue;
            PingResult ping = pings->ping();
            ping.beams[0].flags |= 0x25;
            writer.write(ping);
        }
        return Done;
    }

private:
    int32_t m_fileId;
    std::set<int> m_pings;
};

// The state as a version without places wrote it: every ping record's head is zero after the
// system id but for the shift.
bool dropPlaces(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    for (int at = 256; at + 8 <= bytes.size();) {
        const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + at);
        if (length < 8 || at + qint64(length) > bytes.size())
            return false;
        if (quint8(bytes[at + 4]) == PingEditType)
        {
            bytes.replace(at + 48, 16, QByteArray(16, '\0'));
            bytes.replace(at + 76, 36, QByteArray(36, '\0'));
        }
        at += int(length);
    }
    return file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace

// A line whose pings share one time and have no number, saved with the reject of the sounding
// at x 43.5, then imported again from a source that starts a ping later: loading the state
// rejects that sounding, now in the ping before, and no other.
TEST_F(EditStateFileTest, AStateLoadedAfterAnImportAgainNeverLandsOnAnotherSounding)
{
    const QString source = sources() + QStringLiteral("/c.tvlres");
    const auto writeLine = [&source](int first) {
        std::vector<PingResult> pings;
        for (int p = first; p < first + 8; ++p)
            pings.push_back(WriterFixtures::makePing(1.7e9, 40.0 + p + 0.5, 1.0,
                { { { 40.0 + p + 0.5, 0.5 }, -4.0 }, { { 40.0 + p + 0.5, 1.5 }, -5.0 } }));
        return WriterFixtures::writeResultFile(source, pings);
    };
    ASSERT_TRUE(writeLine(0));
    AddFilesSetup add;
    add.projectName = QStringLiteral("Quay");
    add.files = QStringList { source };
    ASSERT_EQ(project.addFiles(add, nullptr).status, 0);
    const auto entry = project.getIndex().findFileByName(QStringLiteral("c.tvlres"));
    ASSERT_NE(entry, project.getIndex().end()) << project.getFileNames(false).join(',').toStdString();
    const int32_t id = entry->first;
    RejectOne reject(id, { 3 });
    ASSERT_EQ(runner->run(reject).result, ISpatialOperation::Done);
    const QString path = save();
    project.undoStack().undo();

    ASSERT_TRUE(writeLine(1));
    AddFilesSetup again = add;
    again.reimportExisting = true;
    ASSERT_EQ(project.addFiles(again, nullptr).status, 0);
    SopLoadEdits load(path, false);
    ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
    EXPECT_EQ(load.modifiedPings(), 1u);
    EXPECT_EQ(load.unmatchedRecords(), 0u);
    project.fileCache().flushAll();
    for (const PingResult &ping : storedPings(id)) {
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            const bool touched = beam.easting == 43.5 && beam.northing == 0.5;
            EXPECT_EQ(beam.flags & 0x01, touched ? 0x01 : 0x00) << "beam at x " << beam.easting;
        }
    }
}

// Lines of 8 pings of two soundings, saved with the hand rejects of the first sounding of pings
// 2 and 5, undone and loaded again: each record lands on the ping it was saved from and on no
// other, whatever the line's times and numbers, also from a file of an earlier version, whose
// records carry no places.
TEST_F(EditStateFileTest, EachRecordLandsOnThePingItWasSavedFrom)
{
    enum class Times
    {
        Distinct,
        None,
        Shared
    };
    const struct
    {
        Times times;
        bool numbers;
        bool places;
    } cases[] = {
        { Times::Distinct, true, true },
        { Times::Distinct, true, false },
        { Times::Distinct, false, true },
        { Times::Distinct, false, false },
        { Times::None, true, true },
        { Times::None, true, false },
        { Times::None, false, true },
        { Times::None, false, false },
        { Times::Shared, true, true },
        { Times::Shared, true, false },
        { Times::Shared, false, true },
        { Times::Shared, false, false },
    };
    const std::set<int> rejected { 2, 5 };
    for (size_t n = 0; n < std::size(cases); ++n) {
        const auto &c = cases[n];
        SCOPED_TRACE(testing::Message() << "times " << int(c.times) << ", numbers " << c.numbers
                                        << ", places " << c.places);
        const QString name = QStringLiteral("line%1.tvlres").arg(n);
        std::vector<PingResult> pings;
        for (int p = 0; p < 8; ++p) {
            const double x = 40.0 + p + 0.5;
            const double time
                = c.times == Times::Distinct ? 1.7e9 + p : c.times == Times::Shared ? 1.7e9 : 0.0;
            pings.push_back(WriterFixtures::makePing(
                time, x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
            pings.back().pingNumber = c.numbers ? 100 + p : 0;
        }
        ASSERT_TRUE(WriterFixtures::writeResultFile(sources() + QLatin1Char('/') + name, pings));
        AddFilesSetup add;
        add.projectName = QStringLiteral("Quay");
        add.files = QStringList { sources() + QLatin1Char('/') + name };
        ASSERT_EQ(project.addFiles(add, nullptr).status, 0);
        const auto entry = project.getIndex().findFileByName(name);
        ASSERT_NE(entry, project.getIndex().end());
        const int32_t id = entry->first;
        RejectOne reject(id, rejected);
        ASSERT_EQ(runner->run(reject).result, ISpatialOperation::Done);
        const QString path = save();
        project.undoStack().undo();
        if (!c.places) {
            ASSERT_TRUE(dropPlaces(path));
        }

        SopLoadEdits load(path, false);
        ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
        EXPECT_EQ(load.modifiedPings(), 2u);
        EXPECT_EQ(load.unmatchedRecords(), 0u);
        const std::vector<PingResult> stored = storedPings(id);
        ASSERT_EQ(stored.size(), 8u);
        for (size_t p = 0; p < stored.size(); ++p) {
            EXPECT_EQ(stored[p].beams.at(0).flags & 0x01, rejected.count(int(p)) ? 0x01 : 0x00)
                << "ping " << p;
            EXPECT_EQ(stored[p].beams.at(1).flags & 0x01, 0x00) << "ping " << p;
        }
    }
}

// The same from a file of an earlier version, after the line (one shared time, no numbers) was
// imported again from a source that ends after its fourth ping or starts a ping later: with other
// pings than the save visited a record's place says nothing, so no sounding is rejected and both
// records are told as unmatched.
TEST_F(EditStateFileTest, AnEarlierRecordWithoutItsPingIsUnmatched)
{
    const struct
    {
        int first;
        int end;
    } sources[] = { { 0, 4 }, { 1, 8 } };
    for (const auto &again : sources) {
        SCOPED_TRACE(testing::Message() << "pings " << again.first << " to " << again.end - 1);
        const QString name = QStringLiteral("d%1.tvlres").arg(again.first);
        const QString source = this->sources() + QLatin1Char('/') + name;
        const auto writeLine = [&source](int first, int end) {
            std::vector<PingResult> pings;
            for (int p = first; p < end; ++p) {
                const double x = 40.0 + p + 0.5;
                pings.push_back(WriterFixtures::makePing(
                    1.7e9, x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
            }
            return WriterFixtures::writeResultFile(source, pings);
        };
        ASSERT_TRUE(writeLine(0, 8));
        AddFilesSetup add;
        add.projectName = QStringLiteral("Quay");
        add.files = QStringList { source };
        ASSERT_EQ(project.addFiles(add, nullptr).status, 0);
        const auto entry = project.getIndex().findFileByName(name);
        ASSERT_NE(entry, project.getIndex().end());
        const int32_t id = entry->first;
        RejectOne reject(id, { 2, 5 });
        ASSERT_EQ(runner->run(reject).result, ISpatialOperation::Done);
        const QString path = save();
        project.undoStack().undo();
        ASSERT_TRUE(dropPlaces(path));

        ASSERT_TRUE(writeLine(again.first, again.end));
        AddFilesSetup reimport = add;
        reimport.reimportExisting = true;
        ASSERT_EQ(project.addFiles(reimport, nullptr).status, 0);
        SopLoadEdits load(path, false);
        ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
        EXPECT_EQ(load.modifiedPings(), 0u);
        EXPECT_EQ(load.unmatchedRecords(), 2u);
        const std::vector<PingResult> stored = storedPings(id);
        ASSERT_EQ(stored.size(), size_t(again.end - again.first));
        for (const PingResult &ping : stored)
            EXPECT_EQ(ping.beams.at(0).flags & 0x01, 0x00) << "sounding at x " << ping.beams.at(0).easting;
    }
}

// Two heads of one system whose pings come in pairs sharing a time, one sounding of the first
// head's third ping rejected: the state loaded back rejects that sounding alone, not the other
// head's at the same time, whether the pings are numbered or not.
TEST_F(EditStateFileTest, ARecordLandsOnlyOnItsHeadWhenTheHeadsShareTimes)
{
    for (const bool numbers : { true, false }) {
        SCOPED_TRACE(numbers ? "numbered" : "without numbers");
        const QString name = numbers ? QStringLiteral("pairs1.tvlres") : QStringLiteral("pairs0.tvlres");
        std::vector<PingResult> pings;
        for (int p = 0; p < 8; ++p) {
            const double x = 40.0 + p + 0.5;
            pings.push_back(WriterFixtures::makePing(
                1.7e9 + p / 2, x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
            pings.back().pingNumber = numbers ? 100 + p : 0;
        }
        ASSERT_TRUE(WriterFixtures::writeResultFile(sources() + QLatin1Char('/') + name, pings));
        AddFilesSetup add;
        add.projectName = QStringLiteral("Quay");
        add.files = QStringList { sources() + QLatin1Char('/') + name };
        ASSERT_EQ(project.addFiles(add, nullptr).status, 0);
        const auto entry = project.getIndex().findFileByName(name);
        ASSERT_NE(entry, project.getIndex().end());
        const int32_t id = entry->first;
        RejectOne reject(id, { 2 });
        ASSERT_EQ(runner->run(reject).result, ISpatialOperation::Done);
        const QString path = save();
        project.undoStack().undo();

        SopLoadEdits load(path, false);
        ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
        EXPECT_EQ(load.modifiedPings(), 1u);
        const std::vector<PingResult> stored = storedPings(id);
        ASSERT_EQ(stored.size(), 8u);
        for (size_t p = 0; p < stored.size(); ++p)
            EXPECT_EQ(stored[p].beams.at(0).flags & 0x01, p == 2 ? 0x01 : 0x00) << "ping " << p;
        project.undoStack().undo();
    }
}

// A file of an earlier version (no places) of two heads of one system whose pings come in
// pairs sharing a number, without times or with one shared time: the record of the first
// head's third ping lands there, not on the other head's ping of the same number.
TEST_F(EditStateFileTest, AnEarlierRecordLandsOnlyOnItsHeadWhenTheHeadsShareNumbers)
{
    for (const double time : { 0.0, 1.7e9 }) {
        SCOPED_TRACE(testing::Message() << "time " << time);
        const QString name = QStringLiteral("heads%1.tvlres").arg(time == 0.0 ? 0 : 1);
        std::vector<PingResult> pings;
        for (int p = 0; p < 8; ++p) {
            const double x = 40.0 + p + 0.5;
            pings.push_back(WriterFixtures::makePing(
                time, x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
            pings.back().pingNumber = 100 + p / 2;
        }
        ASSERT_TRUE(WriterFixtures::writeResultFile(sources() + QLatin1Char('/') + name, pings));
        AddFilesSetup add;
        add.projectName = QStringLiteral("Quay");
        add.files = QStringList { sources() + QLatin1Char('/') + name };
        ASSERT_EQ(project.addFiles(add, nullptr).status, 0);
        const auto entry = project.getIndex().findFileByName(name);
        ASSERT_NE(entry, project.getIndex().end());
        const int32_t id = entry->first;
        RejectOne reject(id, { 2 });
        ASSERT_EQ(runner->run(reject).result, ISpatialOperation::Done);
        const QString path = save();
        project.undoStack().undo();
        ASSERT_TRUE(dropPlaces(path));

        SopLoadEdits load(path, false);
        ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
        EXPECT_EQ(load.modifiedPings(), 1u);
        EXPECT_EQ(load.unmatchedRecords(), 0u);
        const std::vector<PingResult> stored = storedPings(id);
        ASSERT_EQ(stored.size(), 8u);
        for (size_t p = 0; p < stored.size(); ++p)
            EXPECT_EQ(stored[p].beams.at(0).flags & 0x01, p == 2 ? 0x01 : 0x00) << "ping " << p;
        project.undoStack().undo();
    }
}

namespace {

// How the pings of a line of 8 keep their times.
enum class LineTimes
{
    Distinct,
    // No times at all.
    None,
    // One time for every ping.
    Shared,
    // Distinct but for the last two pings, which share one (a clock's repeat).
    Repeat,
    // Two heads of one system whose pings come in pairs sharing a time.
    Heads
};

const char *nameOf(LineTimes times)
{
    switch (times) {
    case LineTimes::Distinct:
        return "distinct times";
    case LineTimes::None:
        return "no times";
    case LineTimes::Shared:
        return "one shared time";
    case LineTimes::Repeat:
        return "one repeated time";
    case LineTimes::Heads:
        return "two heads sharing times";
    }
    return "";
}

// Pings first to first + 7 of a survey line, two soundings each at x = 40.5 + p (+ dx), y = 0.5
// and 1.5, numbered 100 + p, or 100 + their place in the file (byOrder), or not.
std::vector<PingResult> linePings(
    LineTimes times, bool numbers, double dx, int first = 0, bool byOrder = false)
{
    std::vector<PingResult> pings;
    for (int p = first; p < first + 8; ++p) {
        const double x = 40.0 + p + 0.5 + dx;
        double time = 1.7e9 + p;
        if (times == LineTimes::None)
            time = 0.0;
        else if (times == LineTimes::Shared)
            time = 1.7e9;
        else if (times == LineTimes::Repeat)
            time = 1.7e9 + std::min(p, 6);
        else if (times == LineTimes::Heads)
            time = 1.7e9 + std::floor(p / 2.0);
        pings.push_back(
            WriterFixtures::makePing(time, x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
        pings.back().pingNumber = numbers ? 100 + (byOrder ? p - first : p) : 0;
    }
    return pings;
}

// Imports the point file again into the project, as the user's re-import does: its status.
int importedAgain(ProjectManagement &project, const QString &source)
{
    AddFilesSetup again;
    again.projectName = QStringLiteral("Quay");
    again.files = QStringList { source };
    again.reimportExisting = true;
    return project.addFiles(again, nullptr).status;
}

// Adds the line to the project, rejects the first sounding of the pings by hand, saves the
// state and undoes the reject: the state's path, and the line's id; empty where a step failed.
QString savedAndUndone(ProjectManagement &project, SpatialOperationRunner &runner,
    const QString &source, const std::set<int> &pings, int32_t &id)
{
    AddFilesSetup add;
    add.projectName = QStringLiteral("Quay");
    add.files = QStringList { source };
    if (project.addFiles(add, nullptr).status != 0)
        return QString();
    const auto entry = project.getIndex().findFileByName(QFileInfo(source).fileName());
    if (entry == project.getIndex().end())
        return QString();
    id = entry->first;
    RejectOne reject(id, pings);
    if (runner.run(reject).result != ISpatialOperation::Done)
        return QString();
    SopSaveEdits op(project.getEditStatesFolder(), false);
    if (runner.run(op).result != ISpatialOperation::Done)
        return QString();
    project.undoStack().undo();
    return op.writtenPath();
}

} // namespace

// Lines of 8 pings of every kind of times, numbered or not, the first sounding of pings 2 and 5
// rejected by hand, saved, undone, imported again as they were or moved 5 cm (corrected
// navigation), and loaded: the records land on pings 2 and 5 alone wherever the line's times tell
// its pings apart, or the soundings lie where they were saved; a moved line whose times do not
// tell every ping apart takes no reject and tells both records unmatched.
TEST_F(EditStateFileTest, AStateComesBackAfterTheLineIsImportedAgainMoved)
{
    int n = 0;
    for (const LineTimes times : { LineTimes::Distinct, LineTimes::None, LineTimes::Shared,
             LineTimes::Repeat, LineTimes::Heads }) {
        for (const bool numbers : { true, false }) {
            for (const bool moved : { false, true }) {
                SCOPED_TRACE(testing::Message() << nameOf(times) << (numbers ? ", numbered" : ", no numbers")
                                                << (moved ? ", moved" : ", as it was"));
                const QString name = QStringLiteral("moved%1.tvlres").arg(n++);
                const QString source = sources() + QLatin1Char('/') + name;
                ASSERT_TRUE(WriterFixtures::writeResultFile(source, linePings(times, numbers, 0.0)));
                int32_t id = 0;
                const QString path = savedAndUndone(project, *runner, source, { 2, 5 }, id);
                ASSERT_FALSE(path.isEmpty());

                ASSERT_TRUE(WriterFixtures::writeResultFile(
                    source, linePings(times, numbers, moved ? 0.05 : 0.0)));
                ASSERT_EQ(importedAgain(project, source), 0);
                // Without times that told every saved ping apart, moved soundings leave nothing
                // that names the ping: its number may be its place in the file, and a time it
                // has alone may have been another's too (ping 7 of a repeated time).
                const bool told = times == LineTimes::Distinct || !moved;
                SopLoadEdits load(path, false);
                ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
                EXPECT_EQ(load.modifiedPings(), told ? 2u : 0u);
                EXPECT_EQ(load.unmatchedRecords(), told ? 0u : 2u);
                const std::vector<PingResult> stored = storedPings(id);
                ASSERT_EQ(stored.size(), 8u);
                for (size_t p = 0; p < stored.size(); ++p) {
                    EXPECT_EQ(stored[p].beams.at(0).flags & 0x01,
                        told && (p == 2 || p == 5) ? 0x01 : 0x00)
                        << "ping " << p;
                    EXPECT_EQ(stored[p].beams.at(1).flags & 0x01, 0x00) << "ping " << p;
                }
            }
        }
    }
}

// Lines of 8 numbered pings whose times do not all differ, the first sounding of pings 2 and 5
// rejected by hand, saved, undone, then imported again from a source that starts one ping later
// (pings removed) or earlier (pings added), two heads' pings by the pair, numbered by their order in the file as formats
// without numbers of their own give them: a number now names another ping, of another time and
// other soundings. Each record lands on the sounding it was saved on or is told unmatched, never
// on another ping.
TEST_F(EditStateFileTest, ARecordNeverLandsOnAnotherPingWhosePlaceInTheFileTookItsNumber)
{
    int n = 0;
    // Two heads' pings come and go in pairs.
    const std::pair<LineTimes, int> cases[] = { { LineTimes::Repeat, 1 }, { LineTimes::Repeat, -1 },
        { LineTimes::Repeat, 2 }, { LineTimes::Heads, 2 }, { LineTimes::Heads, -2 } };
    for (const auto &c : cases) {
        const LineTimes times = c.first;
        const int first = c.second;
        {
            SCOPED_TRACE(testing::Message() << nameOf(times) << ", first ping " << first);
            const QString source
                = sources() + QLatin1Char('/') + QStringLiteral("renumbered%1.tvlres").arg(n++);
            const auto writeLine = [&](int from) {
                std::vector<PingResult> pings;
                for (int p = from; p < from + 8; ++p) {
                    const double x = 40.0 + p + 0.5;
                    const double time = times == LineTimes::Repeat
                        ? 1.7e9 + std::min(p, 6)
                        : 1.7e9 + (p + 2) / 2;
                    pings.push_back(WriterFixtures::makePing(
                        time, x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
                    pings.back().pingNumber = 100 + (p - from);
                }
                return WriterFixtures::writeResultFile(source, pings);
            };
            ASSERT_TRUE(writeLine(0));
            int32_t id = 0;
            const QString path = savedAndUndone(project, *runner, source, { 2, 5 }, id);
            ASSERT_FALSE(path.isEmpty());

            ASSERT_TRUE(writeLine(first));
            ASSERT_EQ(importedAgain(project, source), 0);
            SopLoadEdits load(path, false);
            ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
            EXPECT_EQ(load.modifiedPings() + load.unmatchedRecords(), 2u);
            project.fileCache().flushAll();
            for (const PingResult &ping : storedPings(id)) {
                for (const Tvl::Data::PingBeam &beam : ping.beams) {
                    const bool saved = (beam.easting == 42.5 || beam.easting == 45.5)
                        && beam.northing == 0.5;
                    if (!saved) {
                        EXPECT_EQ(beam.flags & 0x01, 0x00)
                            << "beam at x " << beam.easting << ", y " << beam.northing;
                    }
                }
            }
        }
    }
}

// A reject the point file refused (made immutable) is held by the project, not in the file the
// state is read from: Save Project Edits names it as not in the state, with the file, and warns.
TEST_F(EditStateFileTest, AHeldEditIsNamedAsNotInTheState)
{
    const QString target = pointFile(1);
    const auto entry = project.getIndex().find(1);
    project.setInspectionArea(true, Tvl::Math::OrientedBox2D(entry->second.extent), nullptr);
    ASSERT_FALSE(project.inspection().insideBeams().empty());
    project.fileCache().closeStreams();
    if (!Tvl::Testing::setImmutableFlag(target, true))
        GTEST_SKIP() << "chattr +i does not work here";
    project.setPointsRejected(true, { 0 });
    const bool held = project.holdsRefusedEdits();
    feedback.messages.clear();
    SopSaveEdits op(project.getEditStatesFolder(), false);
    const ISpatialOperation::OperationResult result = runner->run(op).result;
    ASSERT_TRUE(Tvl::Testing::setImmutableFlag(target, false));
    ASSERT_TRUE(held);
    EXPECT_EQ(result, ISpatialOperation::Done);
    ASSERT_FALSE(feedback.messages.isEmpty());
    const QString shown = feedback.messages.back();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("W|"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Saved 0  ping edits from 2 file(s) to:\n")
        + op.writtenPath()))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\nWarning: 1 point edit(s) the project holds are not "
                                              "in this state: the project's point file ")
        + QDir::toNativeSeparators(target) + QStringLiteral(" did not take them yet.")))
        << shown.toStdString();
}

// States the version before places were kept wrote (its own writer, built from that commit) of
// a line of two heads sharing times, numbered 100 + p ("l96.tvlres") or not ("l104.tvlres"), the
// first sounding of pings 2 and 5 rejected by hand. That writer judged the times among the saved
// pings only, so its files say "by time"; loaded into the line as it was or moved 5 cm, each
// record lands on its own head's ping and on no other.
TEST_F(EditStateFileTest, AnEarlierStateOfHeadsSharingTimesLandsOnItsOwnHead)
{
    const struct
    {
        const char *state;
        const char *line;
        bool numbers;
    } files[] = { { "two-heads-numbered-356d16a5.tvledt", "l96.tvlres", true },
        { "two-heads-unnumbered-356d16a5.tvledt", "l104.tvlres", false } };
    for (const auto &f : files) {
        for (const bool moved : { false, true }) {
            SCOPED_TRACE(testing::Message() << f.state << (moved ? ", moved" : ", as it was"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("src"))));
            const QString source = dir.filePath(QStringLiteral("src/") + QLatin1String(f.line));
            ASSERT_TRUE(WriterFixtures::writeResultFile(
                source, linePings(LineTimes::Heads, f.numbers, moved ? 0.05 : 0.0)));
            ProjectManagement own;
            AddFilesSetup add;
            add.parentFolder = dir.path();
            add.projectName = QStringLiteral("Quay");
            add.gridCellSize = 1.0;
            add.newProject = true;
            add.lastFolder = dir.filePath(QStringLiteral("src"));
            add.files = QStringList { source };
            ASSERT_EQ(own.addFiles(add, nullptr).status, 0);
            FeedbackLog log;
            SpatialOperationRunner run(own, log);
            run.setSettleMilliseconds(0);
            run.setGridUpdate([](const Tvl::Math::Rect2D &, Tvl::Util::IProgress &) {});
            SopLoadEdits load(QStringLiteral(TVL_EDIT_STATES_DATA "/") + QLatin1String(f.state), false);
            ASSERT_EQ(run.run(load).result, ISpatialOperation::Done);
            EXPECT_EQ(load.modifiedPings(), 2u);
            EXPECT_EQ(load.unmatchedRecords(), 0u);
            own.fileCache().flushAll();
            const auto entry = own.getIndex().findFileByName(QLatin1String(f.line));
            ASSERT_NE(entry, own.getIndex().end());
            const std::vector<PingResult> stored
                = WriterFixtures::readResultFile(own.getIndex().getFilePath(entry));
            ASSERT_EQ(stored.size(), 8u);
            for (size_t p = 0; p < stored.size(); ++p) {
                EXPECT_EQ(stored[p].beams.at(0).flags & 0x01, p == 2 || p == 5 ? 0x01 : 0x00)
                    << "ping " << p;
                EXPECT_EQ(stored[p].beams.at(1).flags & 0x01, 0x00) << "ping " << p;
            }
        }
    }
}

namespace {

// How a line's pings are numbered when it is imported again: the numbers travel with the pings,
// or a format gives them by the order in the file.
enum class Numbering
{
    Own,
    ByOrder
};

} // namespace

// Lines of 8 pings of no, one or distinct times (and two heads' pairs sharing times, and times
// that begin at 0), numbered by the pings or by their order in the file, the first sounding of
// pings 2 and 5 (x 42.5 and 45.5) rejected by hand and saved, then imported again with pings added
// or removed at the start, as they were or moved 5 cm, and loaded. A record lands on its own
// sounding where its soundings lie where they were saved, or the ping's own number names it;
// every other record is told unmatched, and no other sounding is ever rejected.
TEST_F(EditStateFileTest, AReimportWithPingsAddedOrRemovedAtTheStartNeverPutsARejectElsewhere)
{
    const struct
    {
        LineTimes times;
        // Times 0, 1, 2, ... as a file of seconds in the line gives them.
        bool fromZero;
    } kinds[] = { { LineTimes::None, false }, { LineTimes::Shared, false },
        { LineTimes::Distinct, false }, { LineTimes::Distinct, true }, { LineTimes::Heads, false } };
    int n = 0;
    for (const auto &kind : kinds) {
        for (const Numbering numbering : { Numbering::Own, Numbering::ByOrder }) {
            for (const int first : { -1, 1, -2, 2 }) {
                // Two pings more or fewer only where the issue of pairs needs them.
                if (std::abs(first) == 2 && kind.times != LineTimes::Shared
                    && kind.times != LineTimes::Heads)
                    continue;
                for (const bool moved : { false, true }) {
                    const double dx = moved ? 0.05 : 0.0;
                    const char *numbers = numbering == Numbering::Own ? "own numbers" : "numbers by order";
                    SCOPED_TRACE(testing::Message()
                        << (kind.fromZero ? "times from 0" : nameOf(kind.times)) << ", " << numbers
                        << ", first ping " << first << (moved ? ", moved" : ", as it was"));
                    const QString source
                        = sources() + QStringLiteral("/again%1.tvlres").arg(n++);
                    const bool byOrder = numbering == Numbering::ByOrder;
                    std::vector<PingResult> saved = linePings(kind.times, true, 0.0, 0, byOrder);
                    if (kind.fromZero)
                        for (size_t p = 0; p < saved.size(); ++p)
                            saved[p].time = double(p);
                    ASSERT_TRUE(WriterFixtures::writeResultFile(source, saved));
                    int32_t id = 0;
                    const QString path = savedAndUndone(project, *runner, source, { 2, 5 }, id);
                    ASSERT_FALSE(path.isEmpty());

                    std::vector<PingResult> again = linePings(kind.times, true, dx, first, byOrder);
                    if (kind.fromZero)
                        for (size_t p = 0; p < again.size(); ++p)
                            again[p].time = double(int(p) + first);
                    ASSERT_TRUE(WriterFixtures::writeResultFile(source, again));
                    ASSERT_EQ(importedAgain(project, source), 0);

                    // Soundings where they were saved name the ping. Moved, the pings of this
                    // line look all alike, so only its own number does, which stayed with it
                    // while its place changed: a number by order moves with the place, and a
                    // time alone could have been moved by whole intervals.
                    const bool found = !moved || numbering == Numbering::Own;
                    SopLoadEdits load(path, false);
                    ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
                    EXPECT_EQ(load.modifiedPings(), found ? 2u : 0u);
                    EXPECT_EQ(load.unmatchedRecords(), found ? 0u : 2u);
                    ASSERT_FALSE(feedback.messages.isEmpty());
                    EXPECT_TRUE(feedback.messages.last().endsWith(found
                            ? QStringLiteral("\nModifications were made to 2  ping(s).")
                            : QStringLiteral("\nNo pings were modified.\nWarning: For 2 edit records "
                                             "a matching ping could not be found.")))
                        << feedback.messages.last().toStdString();
                    QStringList rejected;
                    for (const PingResult &ping : storedPings(id))
                        for (const Tvl::Data::PingBeam &beam : ping.beams)
                            if (beam.flags & 0x01)
                                rejected << QStringLiteral("%1/%2").arg(beam.easting).arg(beam.northing);
                    const QStringList wanted = found
                        ? QStringList { QStringLiteral("%1/0.5").arg(42.5 + dx),
                              QStringLiteral("%1/0.5").arg(45.5 + dx) }
                        : QStringList();
                    EXPECT_EQ(rejected.join(' ').toStdString(), wanted.join(' ').toStdString());
                    if (qEnvironmentVariableIsSet("TVL_PRINT_MATCH_TABLE"))
                        std::cout << (kind.fromZero ? "times from 0" : nameOf(kind.times)) << " | "
                                  << numbers << " | " << first << " | " << (moved ? "moved" : "as it was")
                                  << " | modified " << load.modifiedPings() << ", unmatched "
                                  << load.unmatchedRecords() << " | rejects at "
                                  << rejected.join(' ').toStdString() << "\n";
                }
            }
        }
    }
}

// A line whose pings share times (two heads in pairs, a clock that repeats its last second), the
// first sounding of one ping rejected and saved; imported again without that ping, so that the
// ping that shared its time is now alone at it (and, numbered by order, has its number). The
// record's ping is not in the line: it is told unmatched and no sounding is rejected.
TEST_F(EditStateFileTest, ARecordWhosePingWasDroppedNeverLandsOnThePingThatSharedItsTime)
{
    const struct
    {
        LineTimes times;
        int rejected;
        // The first ping of the line imported again: 1 drops ping 0; -1 drops ping 7.
        int first;
    } cases[] = { { LineTimes::Heads, 0, 1 }, { LineTimes::Repeat, 7, -1 } };
    enum class Numbers
    {
        None,
        Own,
        ByOrder
    };
    int n = 0;
    for (const auto &c : cases) {
        for (const Numbers numbers : { Numbers::None, Numbers::Own, Numbers::ByOrder }) {
            SCOPED_TRACE(testing::Message() << nameOf(c.times) << ", numbers "
                                            << (numbers == Numbers::None        ? "none"
                                                       : numbers == Numbers::Own ? "own"
                                                                                 : "by order"));
            const QString source = sources() + QStringLiteral("/dropped%1.tvlres").arg(n++);
            const bool numbered = numbers != Numbers::None;
            const bool byOrder = numbers == Numbers::ByOrder;
            ASSERT_TRUE(
                WriterFixtures::writeResultFile(source, linePings(c.times, numbered, 0.0, 0, byOrder)));
            int32_t id = 0;
            const QString path = savedAndUndone(project, *runner, source, { c.rejected }, id);
            ASSERT_FALSE(path.isEmpty());

            ASSERT_TRUE(WriterFixtures::writeResultFile(
                source, linePings(c.times, numbered, 0.0, c.first, byOrder)));
            ASSERT_EQ(importedAgain(project, source), 0);

            SopLoadEdits load(path, false);
            ASSERT_EQ(runner->run(load).result, ISpatialOperation::Done);
            EXPECT_EQ(load.modifiedPings(), 0u);
            EXPECT_EQ(load.unmatchedRecords(), 1u);
            for (const PingResult &ping : storedPings(id))
                for (const Tvl::Data::PingBeam &beam : ping.beams)
                    EXPECT_EQ(beam.flags & 0x01, 0)
                        << "sounding at x " << beam.easting << " y " << beam.northing;
        }
    }
}
