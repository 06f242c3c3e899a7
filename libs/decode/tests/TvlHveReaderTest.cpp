/*
 * Writes small heave files and checks what the reader takes from them: file order, time bounds,
 * refused headers, damaged ends, cancelling and files cut during reading. The helpers frame the
 * 42-byte records by hand behind an encoded file header, the fixture stores the bytes in its
 * temporary directory, and a reader then opens that path. Reading moves forward through the file,
 * so a test that needs the data again has to open it again. The last two tests build a file large
 * enough to be mapped and shorten it once reading has begun.
 */
#include "decode/files/TvlFileHeader.h"
#include "decode/heave/DelayedHeaveCoverage.h"
#include "decode/heave/TvlHveReader.h"
#include "util/IProgress.h"
#include "util/MappedFile.h"

#include "testing/ChangedWhileReadText.h"
#include "testing/CutAtFirstProgress.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

using namespace Tvl::Decode;
using namespace Tvl::Decode::DelayedHeave;

namespace {

// The bytes go out little-endian whatever the host's order: 42 becomes 2a 00 00 00.
void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putDouble(QByteArray &out, double v)
{
    // The bit pattern is copied into an integer of the same size, because the byte swap must work
    // on bits and not on the number.
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

void putFloat(QByteArray &out, float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    putU32(out, bits);
}

// A type-10 record laid out by hand: length, type, version, header size, system id at 8,
// time at 10, delayed heave at 18, real-time heave at 22, latency at 26, padding to 42.
QByteArray heaveRecord(double time, float delayed, float realTime)
{
    QByteArray r;
    putU32(r, 42);
    r.append(char(10));
    r.append(char(1));
    // The header size takes two bytes, low byte first: 42, then 0. The system id below is written
    // the same way, as 3, then 0.
    r.append(char(42));
    r.append(char(0));
    r.append(char(3));
    r.append(char(0));
    putDouble(r, time);
    putFloat(r, delayed);
    putFloat(r, realTime);
    putFloat(r, 0.05f);
    // 30 bytes are written by now, so 12 zeros bring the record to the length of 42 stored at its
    // start.
    r.append(QByteArray(42 - r.size(), '\0'));
    return r;
}

// Just the length and the type are meaningful. The filler also covers the header size, which then
// reads as 0x5555, far more than the record holds, so a reader has to step over it by the total
// length.
QByteArray otherRecord(int length)
{
    QByteArray r;
    putU32(r, quint32(length));
    r.append(char(7));
    r.append(QByteArray(length - 5, '\x55'));
    return r;
}

QByteArray heaveHeader()
{
    QByteArray header;
    TvlFileHeader h;
    h.setProgramVersion();
    TvlFileHeader::encode(TvlFileKind::DelayedHeave, header, h);
    return header;
}

// Asks to stop at the given call of setProgress: with 2, the first call leaves 1 and returns
// false, the second reaches 0 and returns true. Asking isCancelled uses up no call.
class CancelAfter : public Tvl::Util::IProgress
{
public:
    explicit CancelAfter(int calls) : m_left(calls) { }
    bool setProgress(int) override { return --m_left <= 0; }
    bool isCancelled() override { return m_left <= 0; }

private:
    int m_left;
};

class TvlHveReaderTest : public ::testing::Test
{
protected:
    // Each call replaces the same file, so a test can try several contents in turn. The file is
    // closed on return, which puts the bytes in place before a reader opens the path.
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("heave.tvlhve"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(TvlHveReaderTest, ThreeRecordsComeInFileOrderWithoutBounds)
{
    const QString path = write(heaveHeader() + heaveRecord(300.0, 0.1f, 0.2f)
        + heaveRecord(100.0, 0.3f, 0.4f) + heaveRecord(200.0, 0.5f, 0.6f));
    TvlHveReader reader;
    ASSERT_TRUE(reader.open(path));
    std::vector<DelayedHeaveSample> out;
    // Both bounds at 0.0 mean no bounds. The times 300, 100, 200 are out of order so that any
    // sorting would show.
    ASSERT_TRUE(reader.readRange(out, 0.0, 0.0, nullptr));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_DOUBLE_EQ(out[0].time, 300.0);
    EXPECT_DOUBLE_EQ(out[1].time, 100.0);
    EXPECT_DOUBLE_EQ(out[2].time, 200.0);
    EXPECT_FLOAT_EQ(float(out[0].delayedHeave), 0.1f);
    EXPECT_FLOAT_EQ(float(out[0].realTimeHeave), 0.2f);
    // The records are consumed: a second read finds none.
    EXPECT_FALSE(reader.readRange(out, 0.0, 0.0, nullptr));
    // The vector still held three samples before this call, so a read that finds nothing also
    // clears it.
    EXPECT_TRUE(out.empty());
}

TEST_F(TvlHveReaderTest, BoundsAreIncludedAndOtherRecordsSkipped)
{
    // The first and last samples lie 0.001 outside the bounds, two lie exactly on them, and the
    // foreign record sits in the middle, so reading has to go on behind it.
    const QString path = write(heaveHeader() + heaveRecord(99.999, 0, 0)
        + heaveRecord(100.0, 0, 0) + otherRecord(60) + heaveRecord(150.0, 0, 0)
        + heaveRecord(200.0, 0, 0) + heaveRecord(200.001, 0, 0));
    TvlHveReader reader;
    ASSERT_TRUE(reader.open(path));
    std::vector<DelayedHeaveSample> out;
    ASSERT_TRUE(reader.readRange(out, 100.0, 200.0, nullptr));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_DOUBLE_EQ(out[0].time, 100.0);
    EXPECT_DOUBLE_EQ(out[1].time, 150.0);
    EXPECT_DOUBLE_EQ(out[2].time, 200.0);
}

TEST_F(TvlHveReaderTest, HeaderOnlyShortOrForeignFiles)
{
    TvlHveReader reader;
    // A header without records opens; it is the read that reports that nothing was found.
    ASSERT_TRUE(reader.open(write(heaveHeader())));
    std::vector<DelayedHeaveSample> out;
    EXPECT_FALSE(reader.readRange(out, 0.0, 0.0, nullptr));

    // The header is 256 bytes long, so this is one byte short.
    EXPECT_FALSE(reader.open(write(heaveHeader().left(255))));
    QByteArray foreign = heaveHeader();
    // Bytes 12 and 13 are cleared one at a time, each in a fresh header. Either zero is enough for
    // a refusal, even with a whole record behind it.
    foreign[12] = 0;
    EXPECT_FALSE(reader.open(write(foreign + heaveRecord(1.0, 0, 0))));
    QByteArray noVersion = heaveHeader();
    noVersion[13] = 0;
    EXPECT_FALSE(reader.open(write(noVersion + heaveRecord(1.0, 0, 0))));
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("missing.tvlhve"))));
}

TEST_F(TvlHveReaderTest, TruncatedLastRecordAndZeroLengthEndTheData)
{
    TvlHveReader reader;
    // The second record lacks just its last padding byte. It is still dropped, because its length
    // of 42 reaches past the end of the file.
    ASSERT_TRUE(reader.open(write(heaveHeader() + heaveRecord(1.0, 0, 0)
        + heaveRecord(2.0, 0, 0).left(41))));
    std::vector<DelayedHeaveSample> out;
    ASSERT_TRUE(reader.readRange(out, 0.0, 0.0, nullptr));
    EXPECT_EQ(out.size(), 1u);

    // A zero length gives no step to a next record, so the data ends there and the good record
    // behind it is not reached.
    ASSERT_TRUE(reader.open(write(heaveHeader() + heaveRecord(1.0, 0, 0) + QByteArray(42, '\0')
        + heaveRecord(2.0, 0, 0))));
    ASSERT_TRUE(reader.readRange(out, 0.0, 0.0, nullptr));
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(TvlHveReaderTest, CancelStopsWithFalse)
{
    TvlHveReader reader;
    ASSERT_TRUE(reader.open(write(heaveHeader() + heaveRecord(1.0, 0, 0)
        + heaveRecord(2.0, 0, 0) + heaveRecord(3.0, 0, 0))));
    CancelAfter cancel(2);
    std::vector<DelayedHeaveSample> out;
    EXPECT_FALSE(reader.readRange(out, 0.0, 0.0, &cancel));
    // The samples taken before the stop stay in the vector, so a caller has to go by the return
    // value and not by whether there are samples.
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(reader.fileExtension(), QStringLiteral("tvlhve"));
    EXPECT_EQ(TvlHveReader::fileFilter(), QStringLiteral("Tarvelin Heave File (*.tvlhve)"));
}

// Another program cuts a mapped heave file shorter while it is read: on a page boundary, inside
// a page and inside the last page. The rest of a page cut inside reads as zeros without a
// fault; no record reaching past the cut is handed out, and the reader names the file and the
// first record it did not read.
TEST_F(TvlHveReaderTest, AFileCutWhileReadEndsAtTheCutAndIsNamed)
{
    const QByteArray header = heaveHeader();
    const qint64 base = header.size();
    const QByteArray record = heaveRecord(100.0, 0.5f, 0.25f);
    // The division drops less than one record and 1000 are added, so the file is larger than the
    // threshold for mapping.
    const qint64 count = Tvl::Util::MappedFile::defaultThreshold / 42 + 1000;
    QByteArray bytes = header;
    bytes.reserve(int(base + count * 42));
    for (qint64 i = 0; i < count; ++i)
        bytes += record;
    const qint64 size = bytes.size();
    // With more than 100 bytes in the last page, cutting 30 off the end stays inside that page.
    ASSERT_GT(size % 4096, 100);
    for (const qint64 cut : { qint64(4096) * 1000, base + 42 * 50000 + 20, size - 30 }) {
        SCOPED_TRACE(cut);
        // Counts the records that end before the cut. For the second cut this is (42 * 50000 + 20)
        // / 42 = 50000; the third leaves 12 bytes of the last record, so one record is lost.
        const qint64 whole = (cut - base) / 42;
        const QString path = write(bytes);
        TvlHveReader reader;
        ASSERT_TRUE(reader.open(path));
        DelayedHeaveSample sample;
        // One record is read before the cut, so the reader already works on the file at its full
        // length; the count below therefore starts at 1.
        ASSERT_TRUE(reader.readNext(sample));
        ASSERT_TRUE(QFile::resize(path, cut));
        qint64 read = 1;
        while (reader.readNext(sample)) {
            // A record cut after 20 bytes would lose the upper half of the delayed heave at 18 and
            // give 0 instead of 0.5.
            EXPECT_FLOAT_EQ(float(sample.delayedHeave), 0.5f);
            ++read;
        }
        EXPECT_EQ(read, whole);
        // The place named is the start of the first unread record, not the cut: 256 + 50000 * 42 =
        // 2100256, while the cut is at 2100276.
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, "records", base + whole * 42));
    }
}

// Loaded whole for a dialog while another program cuts it inside a page: nothing is taken, and
// the error names the file and the first record not read.
TEST_F(TvlHveReaderTest, AHeaveFileCutWhileLoadedGivesNoTableAndIsNamed)
{
    const QByteArray header = heaveHeader();
    const qint64 base = header.size();
    const QByteArray record = heaveRecord(100.0, 0.5f, 0.25f);
    const qint64 count = Tvl::Util::MappedFile::defaultThreshold / 42 + 1000;
    QByteArray bytes = header;
    bytes.reserve(int(base + count * 42));
    for (qint64 i = 0; i < count; ++i)
        bytes += record;
    const QString path = write(bytes);
    const qint64 cut = base + 42 * 50000 + 20;
    ASSERT_NE(0, cut % 4096);
    // The cut is made from the progress object, so it falls in the middle of the load.
    Tvl::Testing::CutAtFirstProgress progress(path, cut);
    std::vector<DelayedHeaveSample> samples;
    QString error;
    EXPECT_FALSE(Tvl::Decode::DelayedHeave::loadSortedHeaveFile(path, samples, &progress, &error));
    // Unlike a cancelled readRange, a failed load hands back no partial samples.
    EXPECT_TRUE(samples.empty());
    EXPECT_EQ(error, Tvl::Testing::changedWhileReadText(path, "records", base + 50000 * 42));
}
