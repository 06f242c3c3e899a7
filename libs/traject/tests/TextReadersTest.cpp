/*
 * Checks the text trajectory readers, from the splitting of bytes into lines up to whole files.
 * Some cases hand single lines to parseLine and look at the resulting position; others write a
 * file, open it and read it into a Trajectory. ASCII_IO takes its columns from a FormatDef,
 * NRCanadaPPP needs a column header first, and TerraPosNMA goes by the position of the parts in a
 * line. Two cases shorten a large file during the read and compare the kept records and the error
 * text with values worked out from the line length.
 */
#include "data/traject/Trajectory.h"
#include "traject/ASCII_IO.h"
#include "traject/NRCanadaPPP.h"
#include "traject/TerraPosNMA.h"
#include "traject/TextLines.h"
#include "util/MappedFile.h"

#include "testing/ChangedWhileReadText.h"
#include "testing/ReadCutTrajectory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Tvl::Traject;
namespace Fmt = Tvl::Decode::Fmt;

namespace {

// QFile's destructor closes the file on return, so the bytes are flushed before the caller opens
// the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// 21 parts: date, seconds of day, latitude, longitude, height, three errors, filler, the
// quality at part 19.
QByteArray terraPosLine(double seconds, double latitude, int parts = 21)
{
    QStringList p { "2021", "6", "9", QString::number(seconds, 'f', 1),
        QString::number(latitude, 'f', 8), "3.50000000", "41.250", "0.011", "0.012", "0.030" };
    // The size before the append is the index of the part being added, so index 19 gets the
    // quality 4 and the other filler parts get 0.
    while (p.size() < parts)
        p << QString::number(p.size() == 19 ? 4 : 0);
    // The cut by mid matters when fewer than the ten fixed parts are asked for; longer lists
    // already have the right size.
    return p.mid(0, parts).join(QLatin1Char(' ')).toLatin1() + '\n';
}

} // namespace

TEST(TextLinesTest, LastLineWithoutFeedIsALine)
{
    const QByteArray bytes("a\r\nbb\ncc");
    TextLines lines(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    const auto all = lines.linesFrom(0);
    // The lines start at offsets 0, 3 and 6. The carriage return is dropped from the first line's
    // text but still counts in the offsets after it.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].text, QStringLiteral("a"));
    EXPECT_EQ(all[2].text, QStringLiteral("cc"));
    EXPECT_EQ(all[2].offset, 6);
    // From the middle of a line: that line's rest is no line.
    const auto tail = lines.linesFrom(4);
    // Offset 4 is the second b, so reading resumes behind the line feed at offset 5.
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0].text, QStringLiteral("cc"));
}

TEST(TerraPosNMATest, LinesOfTwentyPartsAreNoRecord)
{
    TerraPosNMA reader;
    QTemporaryDir dir;
    // The middle line has 20 parts, with the quality among them, and still gives no record. Two
    // positions remain, at 43200.5 s and 43202.5 s of the day.
    const QByteArray bytes = QByteArray("# TerraPos export\n") + terraPosLine(43200.5, 52.0)
        + terraPosLine(43201.5, 52.0, 20) + terraPosLine(43202.5, 52.001);
    // The last line has no line feed: it is read all the same.
    const QString path = writeFile(dir, "run.nma", bytes.chopped(1));
    const FileInfo info = reader.open(path, true);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sourceFormat, 6);
    // Midnight of 2021-06-09 is 1623196800 in UTC seconds; the line's 43200.5 s are added to it.
    EXPECT_DOUBLE_EQ(info.startTime, 1623240000.5);
    EXPECT_DOUBLE_EQ(info.endTime, 1623240002.5);
    Trajectory t;
    ASSERT_TRUE(reader.read(t, 0.0, 0.0));
    ASSERT_EQ(t.positions.size(), 2u);
    EXPECT_TRUE(t.motions.empty());
    const Position &p = t.positions[0];
    EXPECT_DOUBLE_EQ(p.y, 52.0);
    EXPECT_DOUBLE_EQ(p.x, 3.5);
    EXPECT_FLOAT_EQ(p.z, 41.25f);
    // The error columns come latitude first, so 0.011 belongs to y and 0.012 to x.
    EXPECT_FLOAT_EQ(p.sigmaY, 0.011f);
    EXPECT_FLOAT_EQ(p.sigmaX, 0.012f);
    EXPECT_FLOAT_EQ(p.sigmaZ, 0.030f);
    EXPECT_EQ(p.quality, 4);
    EXPECT_DOUBLE_EQ(t.positions[1].y, 52.001);
}

TEST(NRCanadaPPPTest, DegreesMinutesSecondsKeepTheSign)
{
    QTemporaryDir dir;
    const QByteArray header = "DIR YEAR-MM-DD HR:MN:SS.S LATDD LATMN LATSS LONDD LONMN LONSS "
                              "HGT(m) SDLAT SDLON SDHGT\n";
    // In the second row the sign stands on a zero: read as an integer, -0 is plain 0 and the
    // latitude would come out as 0.5. The sign has to be taken from the text. The last row also
    // ends without a line feed.
    const QByteArray data
        = "FWD 2020-03-15 10:20:30.0 -33 30 00.0 151 12 36.0 25.500 0.010 0.020 0.040\n"
          "FWD 2020-03-15 10:20:31.0 -0 30 00.0 151 12 36.0 25.600 0.010 0.020 0.040";
    NRCanadaPPP reader;
    // The column header is the second line of the file, so the reader has to pass over the first
    // one to find it.
    const QString path = writeFile(dir, "site.pos", QByteArray("header\n") + header + data);
    const FileInfo info = reader.open(path, true);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sourceFormat, 7);
    EXPECT_DOUBLE_EQ(info.startTime, 1584267630.0);
    EXPECT_DOUBLE_EQ(info.endTime, 1584267631.0);
    Trajectory t;
    ASSERT_TRUE(reader.read(t, 0.0, 0.0));
    ASSERT_EQ(t.positions.size(), 2u);
    // The minutes and seconds follow the sign of the degrees: -(33 + 30 / 60) = -33.5. The
    // longitude is 151 + 12 / 60 + 36 / 3600 = 151.21.
    EXPECT_DOUBLE_EQ(t.positions[0].y, -33.5);
    EXPECT_DOUBLE_EQ(t.positions[0].x, 151.21);
    EXPECT_FLOAT_EQ(t.positions[0].z, 25.5f);
    EXPECT_FLOAT_EQ(t.positions[0].sigmaX, 0.02f);
    EXPECT_FLOAT_EQ(t.positions[0].sigmaY, 0.01f);
    EXPECT_TRUE(t.positions[0].flags & 0x100);
    EXPECT_DOUBLE_EQ(t.positions[1].y, -0.5);

    // The same rows without a column header do not open.
    NRCanadaPPP withoutHeader;
    EXPECT_FALSE(withoutHeader.open(writeFile(dir, "bare.pos", data), true).valid);
}

TEST(NRCanadaPPPTest, MissingHeightIsStillARecord)
{
    NRCanadaPPP reader;
    // The header goes in before any line, as it tells the reader which columns there are. This one
    // names neither a height nor errors.
    ASSERT_TRUE(reader.readHeader(
        QStringLiteral("DIR YEAR-MM-DD HR:MN:SS.S LATDD LATMN LATSS LONDD LONMN LONSS")));
    Position p;
    ASSERT_TRUE(reader.parseLine(QStringLiteral("FIX 2020-03-15 10:20:30.0 10 0 0 20 0 0"), p));
    // Bit 0x100 is clear here but set in the test above, whose header names a height. It tells a
    // missing height from a height of 0.
    EXPECT_EQ(p.flags & 0x100, 0u);
    // The first word counts too: FIX is taken and XXX refused, with the rest of the line
    // unchanged.
    EXPECT_FALSE(reader.parseLine(QStringLiteral("XXX 2020-03-15 10:20:30.0 10 0 0 20 0 0"), p));
}

namespace {

// The type chooses the target and the data type the parsing. In these tests types 13 to 16 fill x,
// y, z and the quality, and type 0 goes with dates and times. Data type 6 is a number, while 14
// and 15 are a date and a time read by the format string.
Fmt::FieldDef field(int type, int dataType, const QString &format = QString())
{
    Fmt::FieldDef f;
    f.FieldType = type;
    f.DataType = dataType;
    f.FormatString = format;
    return f;
}

} // namespace

TEST(ASCII_IOTest, SeparatorsSplitAsTheFormatSays)
{
    Fmt::FormatDef comma;
    comma.Separator = QStringLiteral(",");
    comma.fields = { field(13, 6), field(14, 6), field(15, 6) };
    ASCII_IO commaReader(comma);
    // With a comma, an empty field keeps its place and reads as 0, so the 2 lands in z and not in
    // y.
    ASSERT_TRUE(commaReader.parseLine(QStringLiteral("1,,2")));
    EXPECT_DOUBLE_EQ(commaReader.position().x, 1.0);
    EXPECT_DOUBLE_EQ(commaReader.position().y, 0.0);
    EXPECT_FLOAT_EQ(commaReader.position().z, 2.0f);

    Fmt::FormatDef space = comma;
    space.Separator = QStringLiteral(" ");
    space.fields = { field(13, 6), field(14, 6) };
    ASCII_IO spaceReader(space);
    // With a blank as separator, two blanks in a row split once and y becomes 2. The line below
    // has one part for two fields and is refused.
    ASSERT_TRUE(spaceReader.parseLine(QStringLiteral("1  2")));
    EXPECT_DOUBLE_EQ(spaceReader.position().y, 2.0);
    EXPECT_FALSE(spaceReader.parseLine(QStringLiteral("1")));
}

TEST(ASCII_IOTest, QualityThatIsNoQint16IsZero)
{
    Fmt::FormatDef format;
    format.Separator = QStringLiteral(",");
    format.fields = { field(13, 6), field(16, 6) };
    ASCII_IO reader(format);
    // Fractions are cut off, and text, infinities and values beyond the qint16 range give 0. A
    // plain conversion of such a number to an integer would be undefined in C++. The line itself
    // still parses, so a bad quality does not cost the position.
    const std::pair<const char *, qint16> cases[] = { { "4.8", 4 }, { "-32768", -32768 },
        { "x", 0 }, { "32768", 0 }, { "inf", 0 }, { "-inf", 0 }, { "nan", 0 } };
    for (const auto &[quality, expected] : cases) {
        ASSERT_TRUE(reader.parseLine(QStringLiteral("1,") + QLatin1String(quality))) << quality;
        EXPECT_EQ(reader.position().quality, expected) << quality;
    }
}

TEST(ASCII_IOTest, DateAndTimeMakeTheRecordTime)
{
    Fmt::FormatDef format;
    format.Separator = QStringLiteral(",");
    format.fields = { field(0, 14, QStringLiteral("yyyy-MM-dd")),
        field(0, 15, QStringLiteral("hh:mm:ss")), field(13, 6), field(14, 6) };
    // Option 2 on the x field goes with geographic coordinates, seen below as info.geographic and
    // coordinateState 2.
    format.fields[2].FieldOption = 2;
    ASCII_IO reader(format);
    ASSERT_TRUE(reader.parseLine(QStringLiteral("2021-06-09,12:00:00,3.5,52.0")));
    EXPECT_DOUBLE_EQ(reader.time(), 1623240000.0);
    // Month 13 and day 45 are no date: the line is refused, not carried over into the next year.
    EXPECT_FALSE(reader.parseLine(QStringLiteral("2021-13-45,12:00:00,3.5,52.0")));
    EXPECT_FALSE(reader.hasMotion());

    QTemporaryDir dir;
    const QString path = writeFile(
        dir, "track.txt", "2021-06-09,12:00:00,3.5,52.0\n2021-06-09,12:00:01,3.6,52.1\n");
    // The reader that just refused a line opens a file next; the refusal leaves nothing behind
    // that hinders open or read.
    const FileInfo info = reader.open(path, true);
    ASSERT_TRUE(info.valid);
    EXPECT_TRUE(info.geographic);
    EXPECT_EQ(info.motionCount, 0);
    Trajectory t;
    ASSERT_TRUE(reader.read(t, 0.0, 0.0));
    EXPECT_EQ(t.coordinateState, 2);
    EXPECT_EQ(t.positions.size(), 2u);
    EXPECT_TRUE(t.motions.empty());
}

// Another program cuts a mapped text trajectory shorter while it is read: on a page boundary,
// inside a page and inside the last page. The rest of a page cut inside reads as zeros without
// a fault; no line reaching past the cut gives a record, and the read names the file and the
// first line it did not read instead of answering success.
TEST(TerraPosNMATest, AFileCutWhileReadKeepsOnlyItsWholeLinesAndIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray header("# TerraPos export\n");
    // Padded to 1000 bytes with blanks, which the reader trims: fewer lines to read.
    QByteArray line = terraPosLine(43200.5, 52.0).chopped(1);
    line = line.leftJustified(999, ' ') + '\n';
    // A thousand lines beyond the mapping threshold, so that the file is large enough to be
    // mapped.
    const qint64 lines = Tvl::Util::MappedFile::defaultThreshold / line.size() + 1000;
    QByteArray bytes = header;
    bytes.reserve(int(header.size() + lines * line.size()));
    for (qint64 i = 0; i < lines; ++i)
        bytes += line;
    const qint64 size = bytes.size();
    // The cut 100 bytes before the end then still lies on the last page.
    ASSERT_GT(size % 4096, 100);
    for (const qint64 cut : { (size / 4096 - 2) * 4096, size - 5000, size - 100 }) {
        SCOPED_TRACE(cut);
        // The header's 18 bytes come off before the division by 1000. The cut at size - 5000
        // leaves exactly lines - 5 whole lines, and the cut at size - 100 leaves lines - 1, as the
        // last line loses its end. The expected error offset adds the header again.
        const qint64 whole = (cut - header.size()) / line.size();
        const QString path = writeFile(dir, "cut.nma", bytes);
        TerraPosNMA reader;
        const Trajectory t = Tvl::Testing::readCutAtFirstProgress(reader, path, cut);
        EXPECT_EQ(qint64(t.positions.size()), whole);
        EXPECT_DOUBLE_EQ(t.positions.back().y, 52.0);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(
                path, "records", header.size() + whole * line.size()));
    }
}

// The same for a text trajectory of a user's format: lines of "x,y", cut on a page boundary,
// inside a page and inside the last page.
TEST(ASCII_IOTest, AFileCutWhileReadKeepsOnlyItsWholeLinesAndIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Fmt::FormatDef format;
    format.Separator = QStringLiteral(",");
    format.fields = { field(0, 15, QStringLiteral("hh:mm:ss")), field(13, 6), field(14, 6) };
    // Padded to 1000 bytes with blanks, which the number's reading passes over.
    const QByteArray line = QByteArray("12:00:00,3.5,52.0").leftJustified(999, ' ') + '\n';
    const qint64 lines = Tvl::Util::MappedFile::defaultThreshold / line.size() + 1000;
    QByteArray bytes;
    bytes.reserve(int(lines * line.size()));
    for (qint64 i = 0; i < lines; ++i)
        bytes += line;
    const qint64 size = bytes.size();
    ASSERT_GT(size % 4096, 100);
    for (const qint64 cut : { (size / 4096 - 2) * 4096, size - 5000, size - 100 }) {
        SCOPED_TRACE(cut);
        // Without a header the first line starts at offset 0, so the first unread line starts at
        // whole * 1000, the offset expected in the error text.
        const qint64 whole = cut / line.size();
        const QString path = writeFile(dir, "cut.txt", bytes);
        ASCII_IO reader(format);
        const Trajectory t = Tvl::Testing::readCutAtFirstProgress(reader, path, cut);
        EXPECT_EQ(qint64(t.positions.size()), whole);
        EXPECT_DOUBLE_EQ(t.positions.back().y, 52.0);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, "records", whole * line.size()));
    }
}
