/*
 * These tests pin down the exact bytes a buffered, printf-style line writer sends to a device.
 * Values are formatted into the writer's buffer first and reach the device on a flush or once the
 * fill passes a threshold, so most tests write, flush and then compare. They also cover formats
 * that do not fit the values, lines longer than the threshold, and two writers that share one
 * device under a mutex.
 */
#include "grid/export/BufferedLineWriter.h"

#include <QBuffer>
#include <QMutex>

#include <gtest/gtest.h>

#include <clocale>

using Tvl::Grid::Export::BufferedLineWriter;

namespace {

class LineWriterTest : public ::testing::Test
{
protected:
    // A fatal assertion in SetUp keeps the test body from running on a device that did not open.
    void SetUp() override { ASSERT_TRUE(device.open(QIODevice::WriteOnly)); }
    QByteArray written() const { return device.data(); }

    QBuffer device;
    BufferedLineWriter writer;
};

} // namespace

TEST_F(LineWriterTest, XyzLineWithCommaAndThreeDecimals)
{
    writer.setXyzFormat(',', 3);
    EXPECT_EQ(writer.format(), QByteArray("%.3f,%.3f,%.3f\r\n"));
    // False means that the line was buffered and nothing went out, which the empty device
    // confirms.
    EXPECT_FALSE(writer.writeXyz(device, 1.0, 2.5, -3.25));
    EXPECT_TRUE(written().isEmpty());
    writer.flush(device);
    EXPECT_EQ(written(), QByteArray("1.000,2.500,-3.250\r\n"));
    EXPECT_EQ(writer.fillPosition(), 0);
}

TEST_F(LineWriterTest, DecimalPointWhateverTheLocale)
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    writer.setXyzFormat(' ', 2);
    writer.writeXyz(device, 1.5, -2.25, 0.125);
    writer.flush(device);
    // The locale belongs to the whole process, so it is set back before the comparison. With the
    // German decimal comma in effect, a plain printf would have given "1,50".
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(written(), QByteArray("1.50 -2.25 0.12\r\n"));
}

TEST_F(LineWriterTest, BufferGoesOutPastThreshold)
{
    writer.setXyzFormat(' ', 2);
    // "1000.00 2000.00 3.00\r\n" is 22 bytes; count lines until the writer flushes.
    int lines = 0;
    bool flushed = false;
    qint64 expectedBytes = 0;
    while (!flushed && lines < 1000) {
        expectedBytes += 22;
        flushed = writer.writeXyz(device, 1000.0, 2000.0, 3.0);
        ++lines;
    }
    ASSERT_TRUE(flushed);
    // The write happens on the first line that takes the fill beyond 3696 bytes.
    EXPECT_EQ(lines, 3696 / 22 + 1);
    EXPECT_EQ(written().size(), expectedBytes);
    EXPECT_EQ(writer.fillPosition(), 0);
}

TEST_F(LineWriterTest, DoubleListsOfOneToTwenty)
{
    writer.setFormat("%.1f;%.1f\r\n");
    // Twenty-one values and an empty list lie just outside the accepted 1 to 20; both are refused
    // without touching the buffer.
    EXPECT_FALSE(writer.writeDoubles(device, std::vector<double>(21, 1.0)));
    EXPECT_FALSE(writer.writeDoubles(device, {}));
    EXPECT_EQ(writer.fillPosition(), 0);
    writer.writeDoubles(device, {1.25, 2.0});
    writer.writeVariants(device, {QVariant(3), QVariant(QStringLiteral("4.5"))});
    writer.flush(device);
    // 1.25 is exact in binary, so the tie goes to the even digit and prints as 1.2. The variants,
    // an integer and a text, are converted to double first.
    EXPECT_EQ(written(), QByteArray("1.2;2.0\r\n3.0;4.5\r\n"));

    writer.setFormat(QStringLiteral("%.0f ").repeated(20));
    std::vector<double> twenty;
    for (int i = 1; i <= 20; ++i) {
        twenty.push_back(i);
    }
    QBuffer other;
    other.open(QIODevice::WriteOnly);
    writer.writeDoubles(other, twenty);
    writer.flush(other);
    EXPECT_EQ(other.data(), QByteArray("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 "));
}

TEST_F(LineWriterTest, FormatsThatDoNotMatchTheValuesPrintNothing)
{
    // User formats: a text or pointer conversion, a star width or too many conversions would
    // read what was never passed.
    for (const char *format : {"%s\r\n", "%n", "%*.2f", "%.2f %.2f", "%d", "%Lf", "%p"}) {
        writer.setFormat(QString::fromLatin1(format));
        writer.writeDoubles(device, {1.0});
        EXPECT_EQ(writer.fillPosition(), 0) << format;
    }
    // A doubled percent sign prints one and takes no value, so this format still matches a single
    // double.
    writer.setFormat("100%% %.1f\r\n");
    writer.writeDoubles(device, {2.0});
    writer.flush(device);
    EXPECT_EQ(written(), QByteArray("100% 2.0\r\n"));
}

TEST_F(LineWriterTest, IntDoubleForMatrixRows)
{
    writer.setFormat("%d %.2f\r\n");
    writer.writeIntDouble(device, 3, -1.005);
    writer.writeIntDouble(device, 0, 12.0);
    writer.flush(device);
    // The double nearest to -1.005 is slightly smaller in magnitude, hence -1.00 and not -1.01.
    EXPECT_EQ(written(), QByteArray("3 -1.00\r\n0 12.00\r\n"));
}

TEST_F(LineWriterTest, TypedFields)
{
    writer.writeFields(device, {2, 10, 6}, {"%d", "", "%.2f"},
        {7, QStringLiteral("A"), 1.5}, QStringLiteral(";"));
    // A field of an unknown type adds nothing but keeps its separator.
    writer.writeFields(device, {2, 3, 6}, {"%d", "%d", "%.1f"}, {1, 2, 3.0}, QStringLiteral(";"));
    // 2021-03-04 05:06:07.891 UTC (python3: datetime(2021,3,4,5,6,7,891000,tz=utc).timestamp())
    writer.writeFields(device, {14, 15}, {"yyyy-MM-dd", "hh:mm:ss.zzz"},
        {1614834367.891, 1614834367.8914}, QStringLiteral(" "));
    // An empty separator joins the fields directly: 1.0 and 2.0 become "1.02.0".
    writer.writeFields(device, {6, 6}, {"%.1f", "%.1f"}, {1.0, 2.0}, QString());
    writer.flush(device);
    EXPECT_EQ(written(),
        QByteArray("7;A;1.50\r\n1;;3.0\r\n2021-03-04 05:06:07.891\r\n1.02.0\r\n"));
}

TEST_F(LineWriterTest, LongLinesAreKeptWholeAndInOrder)
{
    writer.setFormat("%.1f\r\n");
    writer.writeDoubles(device, {1.0});
    // The text alone exceeds the 3696 byte threshold, and it must not overtake the short line
    // still waiting in the buffer.
    const QString longText(5000, QLatin1Char('x'));
    writer.writeFields(device, {10}, {QString()}, {longText}, QString());
    writer.setFormat("%01000.1f\r\n");
    for (int i = 0; i < 8; ++i) {
        writer.writeDoubles(device, {2.0});
    }
    writer.flush(device);
    const QByteArray data = written();
    // 5 bytes for the first line, 5000 characters plus the line end for the text, then eight
    // numbers padded to 1000 characters plus their line ends.
    ASSERT_EQ(data.size(), 5 + 5002 + 8 * 1002);
    EXPECT_TRUE(data.startsWith("1.0\r\nxxx"));
    EXPECT_EQ(data.mid(5 + 5000, 2), QByteArray("\r\n"));
    EXPECT_TRUE(data.endsWith("0002.0\r\n"));
}

TEST_F(LineWriterTest, FlushOfEmptyBufferWritesNothing)
{
    writer.flush(device);
    EXPECT_FALSE(writer.flushIfFull(device));
    EXPECT_EQ(device.pos(), 0);
}

TEST_F(LineWriterTest, LockedWritesShareOneDevice)
{
    QMutex mutex;
    BufferedLineWriter second;
    writer.setFormat("%.0f\r\n");
    second.setFormat("%.0f\r\n");
    writer.writeDoublesLocked(device, mutex, {1.0});
    second.writeDoublesLocked(device, mutex, {2.0});
    // Each writer has its own buffer, so the order on the device follows the flushes, not the
    // writes: the second writer's line comes first.
    second.flush(device, &mutex);
    writer.flush(device, &mutex);
    EXPECT_EQ(written(), QByteArray("2\r\n1\r\n"));
}
