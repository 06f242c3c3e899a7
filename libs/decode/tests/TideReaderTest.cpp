/*
 * Checks the tide table reader against small text files written to a temporary folder. Most tests
 * pass their text through a fixture helper that writes the file, opens a reader on it and collects
 * the records until the reader returns null. They cover the three line formats, lines that must be
 * skipped, line ends, time offset and value scale. The last test shortens a large file while its
 * reader is open and checks both the records and the error text.
 */
#include "decode/tide/TideReader.h"

#include "util/MappedFile.h"

#include "testing/ChangedWhileReadText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Decode::Tide;

namespace {

// date -u -d '2024-03-01 12:00:00' +%s
constexpr double noonFirstMarch2024 = 1709294400.0;

// Each test gets its own fixture and so its own temporary folder, which is removed with the
// fixture.
class TideReaderTest : public ::testing::Test
{
protected:
    // The file is closed when f goes out of scope, so the bytes are on disk before a reader opens
    // the returned path. Truncating lets a test reuse one name without leftovers from a longer
    // earlier file.
    QString write(const QByteArray &bytes, const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    // A file that fails to open gives the same empty result as one without records, so an empty
    // result alone does not tell the two apart.
    std::vector<TideRecord> readAll(const QByteArray &bytes, int format,
        const QString &name = QStringLiteral("t.tid"), int offset = 0, double scale = 1.0)
    {
        TideReader reader({ format, offset, scale });
        std::vector<TideRecord> out;
        if (!reader.open(write(bytes, name)))
            return out;
        while (const TideRecord *r = reader.readNext())
            out.push_back(*r);
        return out;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(TideReaderTest, OneLinePerFormatGivesTheSameRecord)
{
    struct Case
    {
        int format;
        QByteArray line;
        double value;
    };
    // Format 1 has the year first, format 2 has day/month/year, and format 3 starts with the time
    // and ends with month/day/year. So 01/03/2024 in format 2 and 03/01/2024 in format 3 are both
    // 1 March.
    const Case cases[] = {
        { 1, "2024-03-01 12:00:00 1.25\r\n", 1.25 },
        { 1, "2024-03-01\t12:00:00,1.25\r\n", 1.25 },
        { 2, "01/03/2024 12:00:00 1.25\r\n", 1.25 },
        { 2, "01/03/2024\t12:00:00 1.25\r\n", 1.25 },
        { 3, "12:00:00 1.25 03/01/2024\r\n", 1.25 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const auto records = readAll(c.line, c.format);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_DOUBLE_EQ(records[0].time, noonFirstMarch2024);
        EXPECT_DOUBLE_EQ(records[0].value, c.value);
    }
}

TEST_F(TideReaderTest, LinesThatGiveNoRecord)
{
    EXPECT_TRUE(readAll("2024-03-01 12:00:00 n/a\r\n", 1).empty());
    EXPECT_TRUE(readAll("01/03/2024 12:00:00 n/a\r\n", 2).empty());
    EXPECT_TRUE(readAll("12:00:00 n/a 03/01/2024\r\n", 3).empty());
    // Tabs separate fields in formats 1 and 2, but a format 3 line with tabs gives no record.
    EXPECT_TRUE(readAll("12:00:00\t1.25\t03/01/2024\r\n", 3).empty());
    EXPECT_TRUE(readAll("2024-03-01 12:00:00\r\n", 1).empty());
    // A month of 13 rejects the line; it does not roll over into the next year.
    EXPECT_TRUE(readAll("2024-13-01 12:00:00 1.0\r\n", 1).empty());
}

// A time or date field that is no number makes the line no record, in every layout; read as 0
// it would become a second sample at the whole hour or minute.
TEST_F(TideReaderTest, AMalformedTimeOrDateFieldGivesNoRecord)
{
    struct Layout
    {
        int format;
        const char *name;
        // A plain function pointer is enough because the lambdas capture nothing. It hides the
        // field order, which differs in format 3, where the date comes last.
        QByteArray (*line)(const QByteArray &date, const QByteArray &time, const char *value);
        // The date of 1 March 2024 as the layout writes it, and with a letter O in the year.
        const char *date;
        const char *badDate;
    };
    const Layout layouts[] = {
        { 1, "t.tid", [](const QByteArray &d, const QByteArray &t, const char *v) {
             return d + ' ' + t + ' ' + v + "\r\n"; },
            "2024-03-01", "2O24-03-01" },
        { 2, "t.txt", [](const QByteArray &d, const QByteArray &t, const char *v) {
             return d + ' ' + t + ' ' + v + "\r\n"; },
            "01/03/2024", "01/03/2O24" },
        { 3, "t.tdx", [](const QByteArray &d, const QByteArray &t, const char *v) {
             return t + ' ' + v + ' ' + d + "\r\n"; },
            "03/01/2024", "03/01/2O24" },
    };
    const char *badTimes[] = { "12:O5:00", "1x:05:00", "12:05:0z", "12::00" };
    for (const Layout &layout : layouts) {
        // Rounds 0 to 3 damage the time with one of the four bad strings; round 4 keeps a good
        // time and damages the date.
        for (int bad = 0; bad < 5; ++bad) {
            const QByteArray date = layout.date;
            const QByteArray damaged = bad < 4
                ? layout.line(date, badTimes[bad], "9.999")
                : layout.line(layout.badDate, "12:05:00", "9.999");
            SCOPED_TRACE(damaged.toStdString());
            // The damaged line stands between good ones, so the test also shows that reading goes
            // on after it. A fourth record, or a value of 9.999, would mean that it was accepted.
            // The good lines lie 0, 330 and 600 seconds after noon.
            const auto records = readAll(layout.line(date, "12:00:00", "1.20") + damaged
                    + layout.line(date, "12:05:30", "1.50") + layout.line(date, "12:10", "1.75"),
                layout.format, QString::fromLatin1(layout.name));
            ASSERT_EQ(records.size(), 3u);
            EXPECT_DOUBLE_EQ(records[0].time, noonFirstMarch2024);
            EXPECT_DOUBLE_EQ(records[0].value, 1.20);
            EXPECT_DOUBLE_EQ(records[1].time, noonFirstMarch2024 + 330.0);
            EXPECT_DOUBLE_EQ(records[1].value, 1.50);
            // Seconds that the layout leaves out read as 0.
            EXPECT_DOUBLE_EQ(records[2].time, noonFirstMarch2024 + 600.0);
        }
    }
}

TEST_F(TideReaderTest, AQinsyPlaceholderLineIsSkippedNotReadAsZero)
{
    const auto records = readAll("01/03/2024 12:00:00 1.20\n01/03/2024 12:05:00 n/a\n"
                                 "01/03/2024 12:10:00 1.50\n",
        2, QStringLiteral("t.txt"));
    // The 12:05 line leaves a gap, so the second record is the one 600 seconds after noon.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_DOUBLE_EQ(records[0].value, 1.20);
    EXPECT_DOUBLE_EQ(records[1].time, noonFirstMarch2024 + 600.0);
    EXPECT_DOUBLE_EQ(records[1].value, 1.50);
}

TEST_F(TideReaderTest, LineFeedAndCarriageReturnLineEndsBothRead)
{
    // The blank line in the middle gives no record and does not end the reading, and the last line
    // counts although no line feed closes it.
    const QByteArray lf = "2024-03-01 12:00:00 1.25\n2024-03-01 12:10:00 1.30\n"
                          "\n2024-03-01 12:20:00 1.35";
    const auto records = readAll(lf, 1);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_DOUBLE_EQ(records[1].time, noonFirstMarch2024 + 600.0);
    EXPECT_DOUBLE_EQ(records[2].value, 1.35);

    const QByteArray crlf = "2024-03-01 12:00:00 1.25\r\n2024-03-01 12:10:00 1.30";
    EXPECT_EQ(readAll(crlf, 1).size(), 2u);
}

TEST_F(TideReaderTest, OffsetScaleAndFormatByName)
{
    const auto records = readAll("2024-03-01 12:00:00 1.25\r\n", 1, QStringLiteral("t.tid"), 30, 2.0);
    ASSERT_EQ(records.size(), 1u);
    // The offset is added to the time in seconds and the scale multiplies the value: 1.25 * 2.0 =
    // 2.5.
    EXPECT_DOUBLE_EQ(records[0].time, noonFirstMarch2024 + 30.0);
    EXPECT_DOUBLE_EQ(records[0].value, 2.5);

    // The extension is matched without regard to case. Format 1 is the fallback, also for a name
    // without an extension and for ".txt", where the dot starts the name.
    EXPECT_EQ(TideReader::formatFromFileName(QStringLiteral("a.TXT")), 2);
    EXPECT_EQ(TideReader::formatFromFileName(QStringLiteral("a.tdx")), 3);
    EXPECT_EQ(TideReader::formatFromFileName(QStringLiteral("a.tid")), 1);
    EXPECT_EQ(TideReader::formatFromFileName(QStringLiteral(".txt")), 1);
    EXPECT_EQ(TideReader::formatFromFileName(QStringLiteral("noext")), 1);
}

TEST_F(TideReaderTest, CloseWithoutFileAndRewind)
{
    TideReader reader({});
    // Closing or reading a reader that has no file must do no harm: it stays closed and gives
    // null.
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.readNext(), nullptr);
    ASSERT_TRUE(reader.open(write("2024-03-01 12:00:00 1.25\n", QStringLiteral("r.tid"))));
    ASSERT_NE(reader.readNext(), nullptr);
    EXPECT_EQ(reader.readNext(), nullptr);
    EXPECT_EQ(reader.progress(), 100);
    // Rewinding after the end makes the same open file readable again from its first record.
    reader.rewind();
    EXPECT_NE(reader.readNext(), nullptr);
}

// Another program cuts a mapped tide table shorter while it is read: on a page boundary, inside
// a page and inside the last page. The rest of a page cut inside reads as zeros without a
// fault; no line reaching past the cut gives a record, and the reader names the file and the
// first line it did not read.
TEST_F(TideReaderTest, ATableCutWhileReadEndsAtTheCutAndIsNamed)
{
    // Lines of 1000 bytes: blanks before the line feed, which the reader passes over.
    const QByteArray line = QByteArray("2024-03-01 12:00:00 1.25").leftJustified(999, ' ') + '\n';
    // The extra 1000 lines make the file about a million bytes larger than the mapping threshold,
    // whatever that is set to.
    const qint64 lines = Tvl::Util::MappedFile::defaultThreshold / 1000 + 1000;
    QByteArray bytes;
    bytes.reserve(int(lines * 1000));
    for (qint64 i = 0; i < lines; ++i)
        bytes += line;
    const qint64 size = bytes.size();
    // The last cut takes 50 bytes off the end. With more than 100 bytes in the last page, that cut
    // stays inside it and does not move to the page before.
    ASSERT_GT(size % 4096, 100);
    for (const qint64 cut : { qint64(4096) * 1001, qint64(700500), size - 50 }) {
        SCOPED_TRACE(cut);
        const QString path = write(bytes, QStringLiteral("cut.tid"));
        TideReader reader({ 1, 0, 1.0 });
        ASSERT_TRUE(reader.open(path));
        // One record is read while the file is still whole, which is why the count below starts at
        // 1.
        ASSERT_NE(reader.readNext(), nullptr);
        ASSERT_TRUE(QFile::resize(path, cut));
        qint64 read = 1;
        while (const TideRecord *r = reader.readNext()) {
            EXPECT_DOUBLE_EQ(r->value, 1.25);
            ++read;
        }
        // Integer division gives the number of whole lines before the cut: a cut at 700500 leaves
        // 700 records. The line that starts at 700000 is incomplete, and that start is the offset
        // the error text must name.
        EXPECT_EQ(read, cut / 1000);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, "lines", cut / 1000 * 1000));
    }
}
