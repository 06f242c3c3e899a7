/*
 * Tests that save trajectories to a binary file, load them back and compare, and that feed the
 * reader bytes built by hand. The layout they pin down is a 1280-byte header, a name block, then
 * records that each begin with their length, merged by time. Small builders make sample records,
 * headers and raw records, and the fixture supplies a temporary folder. A test goes either through
 * Trajectory or directly through IO, where open comes before read or write and takes true for
 * reading. The later tests damage, cut or block files to check what a failed save or read leaves
 * behind.
 */
#include "data/traject/IO.h"

#include "data/traject/Trajectory.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/MappedFile.h"
#include "util/ProgressDummy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testing/ChangedWhileReadText.h"
#include "testing/ReadCutTrajectory.h"
#include "testing/FileSizeLimit.h"
#include "testing/FullDisk.h"
#include "testing/UnreadableBlock.h"

#include <limits>

using namespace Tvl::Traject;
using Tvl::Util::ByteReader;
using Tvl::Util::ByteWriter;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and can
// use the default file name without meeting a file of another test.
class TrajectoryFile : public ::testing::Test
{
protected:
    // Gives a path inside the temporary folder and creates nothing. Calls without a name mean the
    // same file throughout a test, so a second save replaces the first.
    QString path(const QString &name = QStringLiteral("t.tvltrj")) const
    {
        return dir.filePath(name);
    }

    // A file that cannot be opened reads as empty, so the callers assert the save before they use
    // the bytes.
    QByteArray bytesOf(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Replaces the whole content of the file. The return type is void because the ASSERT macros
    // need it; a failure leaves this method but not the calling test. The QFile closes at the end
    // of the scope, so the bytes are written out before a reader opens the path.
    void writeBytes(const QString &file, const QByteArray &bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Removes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;
};

// The fields get different values, some of them negative, so that two fields swapped or a sign
// lost between writer and reader shows up in expectSame. The time comes from the caller because
// sorting and time windows depend on it.
Position samplePosition(double time)
{
    Position p;
    p.fileNumber = 2;
    p.section = 3;
    p.quality = -1;
    p.rejectCode = 5;
    p.flags = 0x111;
    p.time = time;
    p.x = 630430.271;
    p.y = 5762742.653;
    p.dx = 0.125;
    p.dy = -0.25;
    p.z = -1.5f;
    p.dz = 0.75f;
    p.secondHeight = -1.25f;
    p.extra1 = 1.0f;
    p.extra2 = 2.0f;
    p.extra3 = 3.0f;
    p.extra4 = 4.0f;
    p.extra5 = 5.0f;
    p.sigmaX = 0.01f;
    p.sigmaY = 0.02f;
    p.sigmaZ = 0.03f;
    return p;
}

// Built on the same idea as samplePosition: the values differ from each other and the attributes
// alternate in sign, so a shifted field cannot pass unnoticed.
Motion sampleMotion(double time)
{
    Motion m;
    m.attr0 = 1;
    m.attr1 = -2;
    m.attr2 = 3;
    m.attr3 = -4;
    m.time = time;
    m.pitch = 1.5f;
    m.roll = -2.5f;
    m.heading = 359.5f;
    m.heave = 0.25f;
    m.dPitch = 0.1f;
    m.dRoll = 0.2f;
    m.dHeading = 0.3f;
    m.dHeave = 0.4f;
    return m;
}

// Compares floating-point fields exactly, as the file holds binary values and a round trip must
// not change them. EXPECT instead of ASSERT lets one run report every field compared here that
// differs.
void expectSame(const Position &a, const Position &b)
{
    EXPECT_EQ(a.fileNumber, b.fileNumber);
    EXPECT_EQ(a.section, b.section);
    EXPECT_EQ(a.quality, b.quality);
    EXPECT_EQ(a.rejectCode, b.rejectCode);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.dx, b.dx);
    EXPECT_EQ(a.dy, b.dy);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.dz, b.dz);
    EXPECT_EQ(a.secondHeight, b.secondHeight);
    EXPECT_EQ(a.extra1, b.extra1);
    EXPECT_EQ(a.extra5, b.extra5);
    EXPECT_EQ(a.sigmaX, b.sigmaX);
    EXPECT_EQ(a.sigmaY, b.sigmaY);
    EXPECT_EQ(a.sigmaZ, b.sigmaZ);
}

void expectSame(const Motion &a, const Motion &b)
{
    EXPECT_EQ(a.attr0, b.attr0);
    EXPECT_EQ(a.attr1, b.attr1);
    EXPECT_EQ(a.attr2, b.attr2);
    EXPECT_EQ(a.attr3, b.attr3);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.pitch, b.pitch);
    EXPECT_EQ(a.roll, b.roll);
    EXPECT_EQ(a.heading, b.heading);
    EXPECT_EQ(a.heave, b.heave);
    EXPECT_EQ(a.dPitch, b.dPitch);
    EXPECT_EQ(a.dRoll, b.dRoll);
    EXPECT_EQ(a.dHeading, b.dHeading);
    EXPECT_EQ(a.dHeave, b.dHeave);
}

// A header of the own file with the given counts and major version and nothing else set.
QByteArray header(qint64 positionCount, qint64 motionCount, quint8 major = 2)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    w.write("TVL TRJ\0", 8);
    w.u32(1280);
    w.u8(1);
    w.u8(major);
    w.i64(motionCount);
    // The writer stands at 22 here (8 + 4 + 1 + 1 + 8), and the position count belongs at 38. The
    // bytes jumped over are the fields left unset.
    w.seek(38);
    w.i64(positionCount);
    w.seek(66);
    w.i32(1);
    // Seeking past the end extends the array, which brings the header to its full 1280 bytes.
    // UnrecognisedFiles asserts this size.
    w.seek(1280);
    return bytes;
}

// Appends a type 3 record of 101 bytes that has a time and an x and is zero elsewhere. The length
// written first counts its own four bytes too.
void appendPositionRecord(QByteArray &bytes, double time, double x)
{
    ByteWriter w(bytes);
    w.seek(bytes.size());
    w.u32(101);
    w.u8(3);
    // The array has already grown by the 5 bytes of length and type, so this puts the time at
    // offset 17 of the record. Time and x end at 33, and 68 zeros then fill the record up to 101.
    w.seek(bytes.size() + 12);
    w.f64(time);
    w.f64(x);
    w.zeros(101 - 33);
}

// The earlier motion layout: no heave.
void appendOldMotionRecord(QByteArray &bytes, double time)
{
    // The parts add up to the length written: 4 + 1 + 2 + 6 + 8 + 6 * 4 = 45. The current layout
    // takes 53, the 8 bytes more being room for heave and its correction.
    ByteWriter w(bytes);
    w.seek(bytes.size());
    w.u32(45);
    w.u8(2);
    w.i16(7);
    w.zeros(6);
    w.f64(time);
    // The order is pitch, roll, heading and then the corrections of the three, as the test of old
    // motion records expects them back.
    for (float v : { 1.0f, 2.0f, 90.0f, 0.5f, 0.25f, 0.125f })
        w.f32(v);
}

} // namespace

// Saving a trajectory without records succeeds and gives 1280 header bytes plus a name block of
// 209 without entries, 1489 in all. The file opens as valid, yet read and loadFromFile answer
// false, so a caller cannot take an empty file for a successful load.
TEST_F(TrajectoryFile, EmptyTrajectoryWritesHeaderAndNameBlock)
{
    Trajectory t;
    ASSERT_TRUE(t.saveToFile(path()));
    const QByteArray bytes = bytesOf(path());
    ASSERT_EQ(bytes.size(), 1489);
    // The explicit length keeps the zero byte at the end of the tag; without it the array would
    // stop after 7 characters.
    EXPECT_EQ(bytes.left(8), QByteArray("TVL TRJ\0", 8));
    ByteReader r(bytes);
    r.seek(8);
    EXPECT_EQ(r.u32(), 1280u);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 2);
    r.seek(1280);
    EXPECT_EQ(r.u32(), 209u);
    EXPECT_EQ(r.u8(), 4);
    EXPECT_EQ(r.i32(), 0);

    IO io;
    const FileInfo info = io.open(path(), true);
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.fileFormat, 1);
    EXPECT_EQ(info.positionCount, 0);
    Trajectory back;
    EXPECT_FALSE(io.read(back, 0.0, 0.0));
    EXPECT_FALSE(back.loadFromFile(path()));
}

// One position adds 101 bytes to the 1489 of an empty trajectory, hence 1590. With a single record
// the start and end times in FileInfo are equal, and the projected state has to show there as not
// geographic.
TEST_F(TrajectoryFile, SinglePositionRoundTrip)
{
    Trajectory t;
    t.vehicleId = 4;
    t.origin = Tvl::Math::Point3D(1.0, 2.0, 3.0);
    t.coordinateState = Trajectory::StateProjected;
    t.sourceFormat = 7;
    t.crs = Tvl::Math::CRSDef(3, L"+proj=utm +zone=31 +datum=WGS84 +no_defs");
    t.positions.push_back(samplePosition(1700000000.25));
    ASSERT_TRUE(t.saveToFile(path()));
    EXPECT_EQ(bytesOf(path()).size(), 1590);

    IO io;
    const FileInfo info = io.open(path(), true);
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.sourceFormat, 7);
    EXPECT_FALSE(info.geographic);
    EXPECT_EQ(info.positionCount, 1);
    EXPECT_EQ(info.startTime, 1700000000.25);
    EXPECT_EQ(info.endTime, 1700000000.25);
    io.close();

    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(path()));
    ASSERT_EQ(back.positions.size(), 1u);
    expectSame(back.positions[0], t.positions[0]);
    EXPECT_EQ(back.vehicleId, 4);
    EXPECT_EQ(back.origin.z, 3.0);
    EXPECT_EQ(back.coordinateState, Trajectory::StateProjected);
    EXPECT_EQ(back.sourceFormat, 7);
    EXPECT_EQ(back.crs, t.crs);
}

// At equal times the motion is written before the position: motions at 10 and 15 with positions at
// 10 and 20 give the types 5, 3, 5, 3. The positions are added in the wrong order so that the sort
// on writing is covered too.
TEST_F(TrajectoryFile, RecordsMergedByTimeMotionFirst)
{
    Trajectory t;
    t.positions.push_back(samplePosition(20.0));
    t.positions.push_back(samplePosition(10.0)); // sorted on writing
    t.motions.push_back(sampleMotion(10.0));
    t.motions.push_back(sampleMotion(15.0));
    t.fileNames[2] = QStringLiteral("second.tvlraw");
    t.fileNames[1] = QStringLiteral("first \u00e9.tvlraw");
    ASSERT_TRUE(t.saveToFile(path()));

    const QByteArray bytes = bytesOf(path());
    // A name entry takes 260 bytes, which is a 4-byte key and 128 characters of two bytes.
    const int names = 209 + 2 * 260;
    ASSERT_EQ(bytes.size(), 1280 + names + 2 * 101 + 2 * 53);
    ByteReader r(bytes);
    r.seek(1280 + 209);
    EXPECT_EQ(r.i32(), 1); // entries in key order
    qint64 at = 1280 + names;
    // Adding a record's length to its start gives the start of the next record. A wrong length
    // therefore shows up as a wrong type in the following round, and the offset is printed with
    // it.
    for (int expectedType : { 5, 3, 5, 3 }) {
        r.seek(at);
        const quint32 length = r.u32();
        EXPECT_EQ(r.u8(), expectedType) << at;
        at += length;
    }

    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(path()));
    ASSERT_EQ(back.positions.size(), 2u);
    ASSERT_EQ(back.motions.size(), 2u);
    expectSame(back.positions[0], samplePosition(10.0));
    expectSame(back.motions[1], sampleMotion(15.0));
    EXPECT_EQ(back.fileNames, t.fileNames);
}

// The first file has a good tag and version but no byte after the header, the second a major
// version above 2, the third a changed letter in its tag. Each must fail to open, and a read after
// the failed open must answer false.
TEST_F(TrajectoryFile, UnrecognisedFiles)
{
    QByteArray exactHeader = header(0, 0);
    ASSERT_EQ(exactHeader.size(), 1280);
    QByteArray newerMajor = header(1, 0, 3);
    appendPositionRecord(newerMajor, 1.0, 2.0);
    QByteArray otherTag = header(1, 0);
    otherTag[6] = 'X';
    appendPositionRecord(otherTag, 1.0, 2.0);
    for (const QByteArray &bytes : { exactHeader, newerMajor, otherTag }) {
        writeBytes(path(), bytes);
        IO io;
        EXPECT_FALSE(io.open(path(), true).valid);
        Trajectory t;
        EXPECT_FALSE(io.read(t, 0.0, 0.0));
    }
    // Tagged, but of no version: opened, and nothing is read.
    QByteArray noVersion = header(1, 0, 0);
    appendPositionRecord(noVersion, 1.0, 2.0);
    writeBytes(path(), noVersion);
    IO io;
    EXPECT_TRUE(io.open(path(), true).valid);
    Trajectory t;
    EXPECT_FALSE(io.read(t, 0.0, 0.0));
    // The IO still has the earlier file open here, so this also checks that a failed open does not
    // keep the valid answer of the one before.
    EXPECT_FALSE(io.open(path(QStringLiteral("missing.tvltrj")), true).valid);
    EXPECT_FALSE(io.errorString().isEmpty());
}

// Both ends of the window are included, and a start later than the end is read as if the two were
// swapped: 100 to 50 finds 50 and 100, and 100 to 0 finds 40, 50 and 100. Zero for both means no
// limit and gives all four.
TEST_F(TrajectoryFile, ReadWindow)
{
    QByteArray bytes = header(4, 0);
    for (double time : { 40.0, 50.0, 100.0, 110.0 })
        appendPositionRecord(bytes, time, time);
    writeBytes(path(), bytes);
    struct Case
    {
        double start, end;
        size_t count;
    };
    for (const Case &c : { Case { 100.0, 50.0, 2 }, Case { 0.0, 0.0, 4 }, Case { 0.0, 50.0, 2 },
             Case { 100.0, 0.0, 3 } }) {
        IO io;
        ASSERT_TRUE(io.open(path(), true).valid);
        Trajectory t;
        EXPECT_TRUE(io.read(t, c.start, c.end));
        EXPECT_EQ(t.positions.size(), c.count) << c.start << " " << c.end;
    }
}

// A true answer of the progress stops the read; the records read by then stay.
TEST_F(TrajectoryFile, ProgressStopsTheRead)
{
    QByteArray bytes = header(100, 0);
    for (int k = 0; k < 100; ++k)
        appendPositionRecord(bytes, 10.0 + k, k);
    writeBytes(path(), bytes);
    // Answers true from 50 percent on and keeps the last value it was given. That last equals 50
    // shows that the reader reported this very step and made no further call once it was told to
    // stop.
    class StopAtFifty : public Tvl::Util::ProgressDummy
    {
    public:
        bool setProgress(int percent) override
        {
            last = percent;
            return percent >= 50;
        }
        int last = -1;
    };
    StopAtFifty stop;
    Trajectory t;
    EXPECT_FALSE(t.loadFromFile(path(), &stop));
    EXPECT_EQ(stop.last, 50);
    EXPECT_GT(t.positions.size(), 0u);
    EXPECT_LT(t.positions.size(), 100u);
    Tvl::Util::ProgressDummy quiet;
    // Loading into the same trajectory replaces the partial result; if it appended, there would be
    // more than 100 positions.
    EXPECT_TRUE(t.loadFromFile(path(), &quiet));
    EXPECT_EQ(t.positions.size(), 100u);
}

// Motion records of type 2 are still read, with heave and its correction left at zero, but a save
// writes them as type 5. The record grows from 45 to 53 bytes on the way.
TEST_F(TrajectoryFile, OldMotionRecordsReadWithoutHeaveAndAreRewrittenAsType5)
{
    QByteArray bytes = header(0, 1);
    appendOldMotionRecord(bytes, 12.5);
    writeBytes(path(), bytes);
    Trajectory t;
    ASSERT_TRUE(t.loadFromFile(path()));
    ASSERT_EQ(t.motions.size(), 1u);
    const Motion &m = t.motions[0];
    EXPECT_EQ(m.attr0, 7);
    EXPECT_EQ(m.time, 12.5);
    EXPECT_EQ(m.pitch, 1.0f);
    EXPECT_EQ(m.roll, 2.0f);
    EXPECT_EQ(m.heading, 90.0f);
    EXPECT_EQ(m.dPitch, 0.5f);
    EXPECT_EQ(m.dRoll, 0.25f);
    EXPECT_EQ(m.dHeading, 0.125f);
    EXPECT_EQ(m.heave, 0.0f);
    EXPECT_EQ(m.dHeave, 0.0f);

    ASSERT_TRUE(t.saveToFile(path(QStringLiteral("new.tvltrj"))));
    const QByteArray rewritten = bytesOf(path(QStringLiteral("new.tvltrj")));
    ASSERT_EQ(rewritten.size(), 1489 + 53);
    // The first record begins at 1489, right after the empty name block, and its type byte follows
    // the four bytes of length.
    EXPECT_EQ(rewritten.at(1489 + 4), 5);
}

// The reader uses a record's length to reach the next one even if it cannot use the record itself,
// so damage in the middle does not cost the good position behind it. The load still counts as a
// success.
TEST_F(TrajectoryFile, DamagedRecordsAreSkipped)
{
    QByteArray bytes = header(2, 0);
    appendPositionRecord(bytes, 1.0, 10.0);
    {
        ByteWriter w(bytes);
        w.seek(bytes.size());
        // The bytes written match the lengths given (4 + 1 + 15 = 20, then 4 + 1 + 4 = 9), so the
        // walk arrives exactly at the next good record.
        w.u32(20); // too short for a position
        w.u8(3);
        w.zeros(15);
        w.u32(9); // unknown type
        w.u8(77);
        w.zeros(4);
    }
    appendPositionRecord(bytes, 2.0, 20.0);
    QByteArray cut = bytes;
    appendPositionRecord(cut, 3.0, 30.0);
    cut.chop(1); // the last record does not fit
    QByteArray zeroLengths = bytes;
    zeroLengths.append(16, '\0'); // walked byte by byte to the end
    for (const QByteArray &file : { cut, zeroLengths }) {
        writeBytes(path(), file);
        Trajectory t;
        ASSERT_TRUE(t.loadFromFile(path()));
        ASSERT_EQ(t.positions.size(), 2u);
        EXPECT_EQ(t.positions[0].x, 10.0);
        EXPECT_EQ(t.positions[1].x, 20.0);
    }
}

// The header announces about 4.6e18 positions and 2^50 motions. Reserving memory for such counts
// would throw, so they have to be limited by what the file can hold, and the one record present
// must still be read.
TEST_F(TrajectoryFile, HeaderCountsBeyondTheFileReserveOnlyWhatItHolds)
{
    QByteArray bytes = header(std::numeric_limits<qint64>::max() / 2, qint64(1) << 50);
    appendPositionRecord(bytes, 1.0, 10.0);
    writeBytes(path(), bytes);
    IO io;
    const FileInfo info = io.open(path(), true);
    ASSERT_TRUE(info.valid);
    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    EXPECT_EQ(t.positions.size(), 1u);
    EXPECT_TRUE(t.motions.empty());
}

// A definition of 588 characters still fits and must come back whole. One character more makes the
// write fail instead of being cut off, as a shortened text would no longer be the same definition.
TEST_F(TrajectoryFile, ReferenceSystemTextTheHeaderCannotHoldIsRefused)
{
    Trajectory t;
    t.positions.push_back(samplePosition(1.0));
    t.crs = Tvl::Math::CRSDef(3, std::wstring(588, L'a'));
    ASSERT_TRUE(t.saveToFile(path()));
    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(path()));
    EXPECT_EQ(back.crs, t.crs);

    // Refused whole: the file written before stays as it was.
    const QByteArray before = bytesOf(path());
    t.crs.definition.push_back(L'b');
    IO io;
    // Opening for writing succeeds and must leave the existing file alone, because the refusal
    // comes later, in write. The failed write also closes the IO.
    ASSERT_TRUE(io.open(path(), false).valid);
    EXPECT_FALSE(io.write(t));
    EXPECT_TRUE(io.errorString().contains(QStringLiteral("588")));
    EXPECT_FALSE(io.isOpen());
    EXPECT_EQ(bytesOf(path()), before);
}

TEST_F(TrajectoryFile, LongFileNamesAreCut)
{
    Trajectory t;
    t.positions.push_back(samplePosition(1.0));
    // The last but one character takes two UTF-16 units, so the name has 127 + 2 + 1 = 130 of
    // them. A plain cut at 128 would split that pair and leave half a character at the end.
    const QString longName = QString(127, QLatin1Char('n')) + QString::fromUtf8("\U0001F600x");
    t.fileNames[1] = longName;
    t.fileNames[2] = QString(200, QLatin1Char('m'));
    ASSERT_TRUE(t.saveToFile(path()));
    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(path()));
    // A character of two units that does not fit whole is left out.
    EXPECT_EQ(back.fileNames[1], QString(127, QLatin1Char('n')));
    EXPECT_EQ(back.fileNames[2], QString(128, QLatin1Char('m')));
}

#if defined(__linux__)
// The old file has 1590 bytes and the limit is 1600, while 101 positions need 1489 + 101 * 101 =
// 11690. The write therefore fails partway, and the old bytes must still be there afterwards.
TEST_F(TrajectoryFile, AWriteCutShortKeepsTheOldFile)
{
    Trajectory t;
    t.positions.push_back(samplePosition(1.0));
    ASSERT_TRUE(t.saveToFile(path()));
    const QByteArray before = bytesOf(path());
    for (int i = 0; i < 100; ++i)
        t.positions.push_back(samplePosition(2.0 + i));

    // A file-size limit below the new file's size stands in for a full disk.
    IO io;
    // The results are carried out of the block in variables so that the checks, with the output
    // they may print, run after the scope of the limit.
    bool opened = false;
    bool written = true;
    {
        const FileSizeLimit limit(static_cast<rlim_t>(before.size() + 10));
        ASSERT_TRUE(limit.isActive());
        opened = io.open(path(), false).valid;
        written = opened && io.write(t);
    }

    EXPECT_TRUE(opened);
    EXPECT_FALSE(written);
    EXPECT_FALSE(io.errorString().isEmpty());
    EXPECT_EQ(bytesOf(path()), before);
}
#endif

// Without an open file, write and read answer false. The last line shows that saving does not
// create missing folders but fails.
TEST_F(TrajectoryFile, NothingOpen)
{
    IO io;
    Trajectory t;
    EXPECT_FALSE(io.isOpen());
    EXPECT_FALSE(io.write(t));
    EXPECT_FALSE(io.read(t, 0.0, 0.0));
    EXPECT_EQ(io.fileSuffix(), QStringLiteral("tvltrj"));
    EXPECT_EQ(io.setReferenceTime(5.0), 0.0);
    EXPECT_FALSE(t.saveToFile(dir.filePath(QStringLiteral("no/such/folder/t.tvltrj"))));
}

// ReadCheck sets the counts announced in the header against the records met on the walk through
// the file. A damaged file can still load with success, so this comparison is how a caller learns
// that records are missing.
TEST_F(TrajectoryFile, ReadCheckComparesTheRecordsFoundWithTheHeader)
{
    Trajectory t;
    for (int i = 0; i < 60; ++i)
        t.positions.push_back(samplePosition(100.0 + i));
    t.motions.push_back(sampleMotion(99.5));
    t.motions.push_back(sampleMotion(130.5));
    t.fileNames[2] = QStringLiteral("run2.db");
    ASSERT_TRUE(t.saveToFile(path()));
    const QByteArray whole = bytesOf(path());
    // Header, a name block of one entry, the first motion record, then the positions.
    const int firstPosition = 1280 + 209 + 260 + 53;
    // Copies the intact file and overwrites just the length field of one position, leaving its
    // type and data in place.
    const auto withLength = [&](int record, quint32 length) {
        QByteArray bytes = whole;
        ByteWriter w(bytes);
        w.seek(firstPosition + 101 * record);
        w.u32(length);
        return bytes;
    };
    QByteArray cut = whole;
    cut.chop(50); // inside the last position

    struct Case
    {
        const char *name;
        QByteArray bytes;
        qint64 positions;
        qint64 motions;
        bool complete;
    };
    // The intact file has 1802 + 60 * 101 + 53 = 7915 bytes. Position 10 begins at 2812, so a
    // length of 5000 still fits: the record counts as the eleventh position, and the walk goes on
    // at 7812, two bytes before the last record, where it finds nothing more.
    const Case cases[] = {
        { "whole", whole, 60, 2, true },
        // Walked byte by byte into the record, whose type byte then reads as a length past
        // the end of the file.
        { "length 0", withLength(10, 0), 10, 1, false },
        { "length 5000", withLength(10, 5000), 11, 1, false },
        { "cut", cut, 59, 2, false },
    };
    for (const Case &c : cases) {
        writeBytes(path(), c.bytes);
        Trajectory back;
        ReadCheck check;
        ASSERT_TRUE(IO::readFile(path(), back, &check)) << c.name;
        EXPECT_EQ(check.announcedPositions, 60) << c.name;
        EXPECT_EQ(check.announcedMotions, 2) << c.name;
        EXPECT_EQ(check.foundPositions, c.positions) << c.name;
        EXPECT_EQ(check.foundMotions, c.motions) << c.name;
        EXPECT_EQ(check.isComplete(), c.complete) << c.name;
        EXPECT_EQ(qint64(back.positions.size()), c.positions) << c.name;
    }
    // A cut and a zero length are lengths no record can have.
    writeBytes(path(), cut);
    IO io;
    ASSERT_TRUE(io.open(path(), true).valid);
    Trajectory back;
    ASSERT_TRUE(io.read(back, 0.0, 0.0));
    EXPECT_TRUE(io.readCheck().badLength);

    // A time window reads fewer records, yet finds them all.
    writeBytes(path(), whole);
    // With both ends included, 110 to 119 gives 10 positions. They replace the 59 that the read of
    // the cut file left in the same trajectory.
    ASSERT_TRUE(io.open(path(), true).valid);
    ASSERT_TRUE(io.read(back, 110.0, 119.0));
    EXPECT_EQ(back.positions.size(), 10u);
    EXPECT_TRUE(io.readCheck().isComplete());
}

// With 2000 bytes the file is longer than a header, so it is refused for its content and not for
// its size. The count preset to 7 shows that readFile resets the check even when it fails.
TEST_F(TrajectoryFile, ReadCheckOfAFileThatIsNoTrajectory)
{
    writeBytes(path(), QByteArray(2000, 'x'));
    Trajectory t;
    t.positions.push_back(samplePosition(1.0));
    ReadCheck check;
    check.foundPositions = 7;
    EXPECT_FALSE(IO::readFile(path(), t, &check));
    EXPECT_EQ(check.foundPositions, 0);
    EXPECT_EQ(t.positions.size(), 1u); // untouched when not recognised
}

// The lambda lets the helper run the save on paths of its own choice, which is why no fixture is
// needed. By the sizes used above, 200 positions make 1489 + 200 * 101 = 21689 bytes, well above
// the 4096 asked for.
TEST(TrajectoryFileOnFullDisk, KeepsTheOldFileOrIsWrittenWhole)
{
    Trajectory trajectory;
    for (int i = 0; i < 200; ++i)
        trajectory.positions.push_back(samplePosition(1700000000.0 + i));
    const QByteArray saved = Tvl::Testing::saveOverOnFullDisks(
        [&](const QString &path, QString *reason) { return trajectory.saveToFile(path, reason); },
        QStringLiteral("t.tvltrj"));
    EXPECT_GT(saved.size(), 4096);
}

// A disk error inside the file gives a failure that names the file, never positions made of
// bytes that are not in it.
TEST_F(TrajectoryFile, ADiskErrorInsideTheFileIsAFailureNamingTheFile)
{
    Trajectory t;
    for (int i = 0; i < 40; ++i)
        t.positions.push_back(samplePosition(1700000000.0 + i));
    ASSERT_TRUE(t.saveToFile(path()));
    const qint64 size = bytesOf(path()).size();
    {
        // The file has 1489 + 40 * 101 = 5529 bytes, so the offset given is 5329, among the last
        // records and far behind the header. Even so, open itself must fail and not just the read
        // after it.
        Tvl::Testing::UnreadableBlock block(path(), size - 200);
        ASSERT_TRUE(block.isActive());
        IO io;
        EXPECT_FALSE(io.open(path(), true).valid);
        EXPECT_TRUE(io.errorString().contains(path())) << io.errorString().toStdString();
        Trajectory back;
        EXPECT_FALSE(back.loadFromFile(path()));
        EXPECT_TRUE(back.positions.empty());
    }
    // The same file loads whole once the block is out of scope, so the failure above came from
    // reading and not from what was saved.
    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(path()));
    EXPECT_EQ(back.positions.size(), 40u);
}

// Another program cuts a mapped trajectory file shorter while it is read: on a page boundary,
// inside a page and inside the last page. The rest of a page cut inside reads as zeros without
// a fault; no record reaching past the cut is kept, and the read names the file and the first
// record it did not read instead of answering success.
TEST_F(TrajectoryFile, AFileCutWhileReadKeepsOnlyItsWholeRecordsAndIsNamed)
{
    // By hand: header and name block 1489 bytes, a position record 101. The record of a file
    // of one position repeated (the header's count is only a hint to the reader).
    const qint64 base = 1489;
    const qint64 record = 101;
    // The records alone exceed the threshold by more than 1000 records, which makes the file large
    // enough to be mapped.
    const qint64 count = Tvl::Util::MappedFile::defaultThreshold / record + 1001;
    Trajectory one;
    one.positions.push_back(samplePosition(1700000000.25));
    ASSERT_TRUE(one.saveToFile(path()));
    const QByteArray single = bytesOf(path());
    ASSERT_EQ(single.size(), base + record);
    QByteArray bytes = single.left(int(base));
    bytes.reserve(int(base + count * record));
    for (qint64 i = 0; i < count; ++i)
        bytes += single.mid(int(base));
    const QString original = path(QStringLiteral("whole.tvltrj"));
    writeBytes(original, bytes);
    const qint64 size = bytes.size();
    // The last page must hold more than the 60 bytes that the third cut takes away, or that cut
    // would not fall inside it.
    ASSERT_GT(size % 4096, 100);
    // The first cut lies on a page boundary, the second 40 bytes into record 50000 counted from
    // zero, and the third leaves 41 of the last record's 101 bytes.
    for (const qint64 cut : { qint64(4096) * 3000, base + 50000 * record + 40, size - 60 }) {
        SCOPED_TRACE(cut);
        // Integer division drops the record that is cut through: for the second cut, (50000 * 101
        // + 40) / 101 = 50000.
        const qint64 whole = (cut - base) / record;
        const QString file = path();
        // QFile::copy does not overwrite an existing file, so the one shortened in the previous
        // round has to be removed first.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(original, file));
        IO io;
        const Trajectory back = Tvl::Testing::readCutAtFirstProgress(io, file, cut);
        ASSERT_EQ(qint64(back.positions.size()), whole);
        expectSame(back.positions.back(), one.positions.front());
        // The offset named is where the first unread record begins, for the second cut 1489 +
        // 50000 * 101 = 5051489.
        EXPECT_EQ(io.readError(),
            Tvl::Testing::changedWhileReadText(file, "records", base + whole * record));
    }
}
