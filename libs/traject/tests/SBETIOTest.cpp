/*
 * Builds small files of 17-double records in a temporary directory and checks what SBETIO makes of
 * them. Records go from SbetRecord through sbetBytes and writeFile to disk; a reader then opens
 * the file and reads it into a Trajectory. Record times count from the start of a GPS week, so the
 * absolute times depend on a reference time, which is set before open or else derived from the
 * file. Later cases disturb the work with a cancel, an unreadable block and a file cut short
 * during the read.
 */
#include "traject/SBETIO.h"
#include "data/traject/Trajectory.h"
#include "util/IProgress.h"
#include "util/MappedFile.h"
#include "util/TimeConversion.h"

#include "testing/ChangedWhileReadText.h"
#include "testing/ReadCutTrajectory.h"
#include "testing/UnreadableBlock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

using namespace Tvl::Traject;

namespace {

constexpr double degToRad = M_PI / 180.0;

// Angles are in radians, so tests multiply degrees by degToRad before storing them and expect
// degrees back from the reader.
struct SbetRecord
{
    double time = 0.0;
    double latitude = 0.0; // radians
    double longitude = 0.0;
    double altitude = 0.0;
    double roll = 0.0;
    double pitch = 0.0;
    double heading = 0.0;
};

// Each record takes 17 doubles, 136 bytes. Fields 4 to 6 and 10 to 16 have no member in SbetRecord
// and stay zero through the initializer.
QByteArray sbetBytes(const std::vector<SbetRecord> &records)
{
    QByteArray bytes;
    for (const SbetRecord &r : records) {
        double fields[17] = {};
        fields[0] = r.time;
        fields[1] = r.latitude;
        fields[2] = r.longitude;
        fields[3] = r.altitude;
        fields[7] = r.roll;
        fields[8] = r.pitch;
        fields[9] = r.heading;
        // The test machine is little-endian, as the format.
        bytes.append(reinterpret_cast<const char *>(fields), sizeof fields);
    }
    return bytes;
}

// The QFile closes when the function returns, which flushes its buffer before a reader opens the
// returned path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// 2021-06-09 12:00 UTC, a Wednesday.
double wednesday()
{
    return QDateTime(QDate(2021, 6, 9), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch() / 1000.0;
}

} // namespace

TEST(SBETIOTest, OneRecordFileOpensAndReads)
{
    QTemporaryDir dir;
    SbetRecord r;
    r.time = 0.0;
    r.latitude = 52.0 * degToRad;
    r.longitude = 3.5 * degToRad;
    r.altitude = 12.5;
    // The reader brings headings into the range from 0 to 360, so -10 comes back as 350, while the
    // roll of -1 keeps its sign.
    r.heading = -10.0 * degToRad;
    r.pitch = 2.0 * degToRad;
    r.roll = -1.0 * degToRad;
    const QString path = writeFile(dir, "one.out", sbetBytes({ r }));

    SBETIO io;
    // The call answers with the start of the GPS week that holds the given time: Wednesday noon
    // goes back to Sunday 00:00. The record's time of 0 then falls exactly on that start.
    EXPECT_EQ(io.setReferenceTime(wednesday()),
        QDateTime(QDate(2021, 6, 6), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() / 1000.0);
    const FileInfo info = io.open(path, true);
    ASSERT_TRUE(info.valid);
    EXPECT_TRUE(info.relativeTimes);
    EXPECT_EQ(info.sourceFormat, 2);
    EXPECT_EQ(info.fileFormat, 2);
    EXPECT_EQ(info.startTime, info.endTime);
    // Sunday 2021-06-06 00:00:00 UTC.
    EXPECT_DOUBLE_EQ(info.startTime, 1622937600.0);
    EXPECT_EQ(info.positionCount, 1);
    EXPECT_EQ(info.motionCount, 1);

    Trajectory t;
    // Both window limits at 0 select the whole file.
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    ASSERT_EQ(t.positions.size(), 1u);
    ASSERT_EQ(t.motions.size(), 1u);
    EXPECT_EQ(t.coordinateState, 2);
    EXPECT_EQ(t.sourceFormat, 2);
    EXPECT_EQ(t.fileNames.at(0), QStringLiteral("one.out"));
    const Position &p = t.positions[0];
    EXPECT_DOUBLE_EQ(p.time, 1622937600.0);
    EXPECT_NEAR(p.x, 3.5, 1e-12);
    EXPECT_NEAR(p.y, 52.0, 1e-12);
    EXPECT_FLOAT_EQ(p.z, 12.5f);
    EXPECT_FLOAT_EQ(p.secondHeight, 12.5f);
    EXPECT_EQ(p.quality, -1);
    EXPECT_TRUE(p.flags & 0x100);
    EXPECT_NEAR(t.motions[0].heading, 350.0, 1e-4);
    EXPECT_NEAR(t.motions[0].pitch, 2.0, 1e-5);
    EXPECT_NEAR(t.motions[0].roll, -1.0, 1e-5);
    EXPECT_EQ(t.motions[0].heave, 0.0f);
}

TEST(SBETIOTest, FileShorterThanOneRecordDoesNotOpen)
{
    QTemporaryDir dir;
    // One byte less than a record. Without a whole record open fails, and a read after it returns
    // false.
    const QString path = writeFile(dir, "short.out", sbetBytes({ SbetRecord() }).left(135));
    SBETIO io;
    const FileInfo info = io.open(path, true);
    EXPECT_FALSE(info.valid);
    EXPECT_FALSE(io.isOpen());
    Trajectory t;
    EXPECT_FALSE(io.read(t, 0.0, 0.0));
}

TEST(SBETIOTest, RateLimitAndWindow)
{
    QTemporaryDir dir;
    std::vector<SbetRecord> records;
    for (int i = 0; i < 100; ++i) {
        SbetRecord r;
        r.time = 1000.0 + i * 0.02; // 50 Hz
        records.push_back(r);
    }
    const QString path = writeFile(dir, "rate.out", sbetBytes(records));
    SBETIO io;
    io.setReferenceTime(wednesday());
    // A limit of 10 Hz means 0.1 s between kept records, so the 100 records thin out to 100 / 5 =
    // 20.
    io.setUpdateRateLimit(10.0);
    ASSERT_TRUE(io.open(path, true).valid);
    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    // Every fifth record: 0.02 s steps against a 0.1 s interval.
    EXPECT_EQ(t.positions.size(), 20u);

    // This reader has no rate limit, so the window alone decides. The file runs from base + 1000.0
    // to base + 1001.98. The trajectory is reused: positions left from the first read would lie
    // outside the window and fail the checks.
    SBETIO windowed;
    windowed.setReferenceTime(wednesday());
    ASSERT_TRUE(windowed.open(path, true).valid);
    const double base = 1622937600.0;
    ASSERT_TRUE(windowed.read(t, base + 1000.5, base + 1000.9));
    ASSERT_FALSE(t.positions.empty());
    for (const Position &p : t.positions) {
        EXPECT_GE(p.time, base + 1000.5);
        EXPECT_LE(p.time, base + 1000.9);
    }
}

TEST(SBETIOTest, ReferenceFromFileTimeLandsInTheFirstRecordsWeek)
{
    QTemporaryDir dir;
    SbetRecord a, b;
    a.time = 3600.0;
    b.time = 7200.0;
    const QString path = writeFile(dir, "ref.out", sbetBytes({ a, b }));
    SBETIO io;
    const FileInfo info = io.open(path, true);
    ASSERT_TRUE(info.valid);
    // No reference time was set, so the reader derives one. The file's earliest time is taken as
    // the moment of the first record, that record's 3600 s are subtracted, and the result goes
    // back to the start of its GPS week.
    const double expected
        = Tvl::Util::gpsWeekStartSeconds(Tvl::Util::fileEarliestSeconds(path) - 3600.0);
    EXPECT_DOUBLE_EQ(info.referenceTime, expected);
    EXPECT_DOUBLE_EQ(info.startTime, expected + 3600.0);
}

namespace {

// Lets the given number of setProgress calls pass and asks to cancel from the next one on: with 3,
// the calls return false, false, false, true. As isCancelled stays false, the request reaches the
// reader through the return value alone.
class CancelAfter : public Tvl::Util::IProgress
{
public:
    explicit CancelAfter(int calls)
        : m_calls(calls)
    { }
    bool setProgress(int) override { return --m_calls < 0; }
    bool isCancelled() override { return false; }

private:
    int m_calls;
};

} // namespace

TEST(SBETIOTest, CancelKeepsWhatWasStored)
{
    QTemporaryDir dir;
    std::vector<SbetRecord> records(10);
    for (size_t i = 0; i < records.size(); ++i)
        records[i].time = 100.0 + double(i);
    SBETIO io;
    io.setReferenceTime(wednesday());
    ASSERT_TRUE(io.open(writeFile(dir, "cancel.out", sbetBytes(records)), true).valid);
    Trajectory t;
    CancelAfter progress(3);
    // A cancelled read still returns true. The fourth progress call asks to cancel and four
    // positions are stored, so the record at hand at that moment is kept.
    ASSERT_TRUE(io.read(t, 0.0, 0.0, &progress));
    EXPECT_EQ(t.positions.size(), 4u);
}

// A disk error inside the file opens nothing: no positions from bytes that are not in it.
TEST(SBETIOTest, ADiskErrorInsideTheFileOpensNothing)
{
    QTemporaryDir dir;
    std::vector<SbetRecord> records(100);
    for (size_t i = 0; i < records.size(); ++i)
        records[i].time = 1000.0 + double(i);
    const QByteArray bytes = sbetBytes(records);
    const QString path = writeFile(dir, "block.out", bytes);
    {
        // The block lies a third into the 13600 bytes, well past the first record. Its scope ends
        // before the second reader starts, which then finds all 100 records in the same file.
        Tvl::Testing::UnreadableBlock block(path, bytes.size() / 3);
        ASSERT_TRUE(block.isActive());
        SBETIO io;
        io.setReferenceTime(wednesday());
        EXPECT_FALSE(io.open(path, true).valid);
        Trajectory t;
        EXPECT_FALSE(io.read(t, 0.0, 0.0));
        EXPECT_TRUE(t.positions.empty());
    }
    SBETIO io;
    io.setReferenceTime(wednesday());
    ASSERT_TRUE(io.open(path, true).valid);
    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    EXPECT_EQ(t.positions.size(), 100u);
}

// Another program cuts a mapped trajectory shorter while it is read: on a page boundary, inside
// a page and inside the last page. The rest of a page cut inside reads as zeros without a
// fault; no record reaching past the cut is stored, and the read names the file and the first
// record it did not read instead of answering success.
TEST(SBETIOTest, AFileCutWhileReadKeepsOnlyItsWholeRecordsAndIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A thousand records beyond the mapping threshold, as the cut has to hit a file that is
    // mapped.
    const qint64 count = Tvl::Util::MappedFile::defaultThreshold / SBETIO::recordSize + 1000;
    std::vector<SbetRecord> records(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        records[size_t(i)].time = 1.0 + double(i) * 0.01;
        // With angles other than zero, a record taken from a zeroed page would stand out: its
        // latitude would be 0 instead of 52.
        records[size_t(i)].latitude = 52.0 * degToRad;
        records[size_t(i)].longitude = 3.5 * degToRad;
    }
    const QByteArray bytes = sbetBytes(records);
    const qint64 size = bytes.size();
    // Keeps the cut at size - 100 on the last page.
    ASSERT_GT(size % 4096, 100);
    const struct
    {
        // 40960000 / 136 is 301176 with 64 bytes left over, so the next record starts before the
        // cut and ends behind it; the error names its offset, 301176 * 136 = 40959936. The second
        // cut falls on a record's edge, and the third takes 100 bytes from the last record.
        qint64 cutAt;
        qint64 whole; // by hand: cutAt / 136
    } cases[] = {
        { 4096 * 10000, 301176 },
        { 136 * 200000, 200000 },
        { size - 100, count - 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cutAt);
        const QString path = writeFile(dir, "cut.out", bytes);
        SBETIO io;
        io.setReferenceTime(wednesday());
        const Trajectory trajectory = Tvl::Testing::readCutAtFirstProgress(io, path, c.cutAt);
        ASSERT_EQ(qint64(trajectory.positions.size()), c.whole);
        EXPECT_EQ(qint64(trajectory.motions.size()), c.whole);
        EXPECT_NEAR(trajectory.positions.front().y, 52.0, 1e-9);
        EXPECT_NEAR(trajectory.positions.back().y, 52.0, 1e-9);
        EXPECT_NEAR(trajectory.positions.back().time - trajectory.positions.front().time,
            double(c.whole - 1) * 0.01, 1e-6);
        EXPECT_EQ(io.readError(),
            Tvl::Testing::changedWhileReadText(path, "records", c.whole * SBETIO::recordSize));
        io.close();
    }
}
