/*
 * Checks the exact text written for fields, from a complete GGA sentence down to a single number
 * pattern. encodeLine takes the values in field order, with an empty QVariant where the caller has
 * none, and a time in seconds since 1970 that feeds the date and time fields. formatField writes
 * one value by one field definition. formatCoordinate, formatNumberPattern and fixedText are also
 * called directly, so a wrong digit can be traced to its level.
 */
#include "decode/formats/FormatWriter.h"

#include "decode/formats/NumberFormat.h"
#include "decode/tests/GgaTestFormat.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode::Fmt;
using GgaTestFormat::field;
using GgaTestFormat::ggaFormat;

namespace {

// The item id picks the axis: 713 gives N or S and 714 gives E or W for the same "H" pattern.
QString coordinate(double value, qint32 itemId, const char *format)
{
    return formatCoordinate(value, field(itemId, format));
}

// 1970-01-01 plus the time of day.
double timeOfDay(int hour, int minute, double seconds)
{
    return hour * 3600.0 + minute * 60.0 + seconds;
}

} // namespace

TEST(FormatWriterTest, GgaSentence)
{
    FormatWriter writer(ggaFormat());
    // Each coordinate is passed twice because the sentence spends two fields on it, the digits and
    // the letter. 52.5 degrees is 52 degrees and 0.5 * 60 = 30 minutes, hence 5230.00000000.
    const std::vector<QVariant> values
        = { QVariant(), 52.5, 52.5, 4.25, 4.25, QVariant(), QVariant(), QVariant(), 43.2101,
              QVariant(), QVariant(), QVariant(), QVariant(), QVariant() };
    // 2021-03-17 12:34:56.789 UTC
    EXPECT_EQ(writer.encodeLine(values, 1615984496.789),
        QByteArray("$GPGGA,123456.789,5230.00000000,N,00415.00000000,E,4,20,1.00,43.210,M,"
                   "0.00,M,0,0*5B\r\n"));
}

TEST(FormatWriterTest, SeparatorsAndChecksum)
{
    FormatDef format;
    format.Separator = QStringLiteral(";");
    format.Terminator = QStringLiteral("\n");
    // A field of type 20 writes nothing and takes no separator with it, so the line starts with
    // "A" and not with ";".
    FieldDef none(20);
    format.fields = { none, field(101, "A"), field(101, "B") };
    FormatWriter writer(format);
    // Three empty values also serve the shorter formats below, so more values than fields must do
    // no harm.
    const std::vector<QVariant> values(3);
    EXPECT_EQ(writer.encodeLine(values, 0.0), QByteArray("A;B\n"));

    // Setting a checksum type does not add a checksum to every line: type 1 leaves this line,
    // which already holds a "*", as it is, and type 2 leaves "$X" bare.
    format.CheckSumType = 1;
    format.fields = { field(101, "$X"), field(101, "a*b") };
    EXPECT_EQ(FormatWriter(format).encodeLine(values, 0.0), QByteArray("$X;a*b\n"));
    format.CheckSumType = 2;
    format.fields = { field(101, "$X") };
    EXPECT_EQ(FormatWriter(format).encodeLine(values, 0.0), QByteArray("$X\n"));
}

TEST(FormatWriterTest, DateAndTimeFields)
{
    // Four z pad 0.123 to 1230. A time of 23:59:59.9996 is 24:00:00.000 to three decimals, so it
    // wraps to midnight. "U" gives whole and split seconds since 1970, 86400 + 43200 + 0.123 =
    // 129600.123, and "u" the fraction alone in microseconds.
    const struct
    {
        const char *pattern;
        double time;
        const char *expected;
    } cases[] = {
        { "HHmmss.zzzz", timeOfDay(12, 0, 0.123), "120000.1230" },
        { "HHmmss.zz", timeOfDay(12, 0, 0.123), "120000.12" },
        // The fraction is cut, not rounded: rounding up would need a carry into seconds.
        { "HHmmss.z", timeOfDay(12, 0, 0.950), "120000.9" },
        { "HH:mm:ss.zzz", timeOfDay(23, 59, 59.9996), "00:00:00.000" },
        { "U", 86400.0 + timeOfDay(12, 0, 0.123), "129600.123" },
        { "u", timeOfDay(12, 0, 0.123), "123000" },
        { "dd-MM-yyyy", 86400.0, "02-01-1970" },
    };
    for (const auto &c : cases) {
        FormatDef format;
        format.Terminator.clear();
        // The second field always writes a two-digit day. With the terminator cleared those are
        // the last two characters of the line, which the comparison cuts off.
        format.fields = { field(508, c.pattern), field(509, "dd") };
        // Set by hand so that every pattern, the date one too, is written under data type 15.
        format.fields.first().DataType = 15;
        FormatWriter writer(format);
        const QByteArray line = writer.encodeLine({ QVariant(), QVariant() }, c.time);
        EXPECT_EQ(line.left(line.size() - 2), QByteArray(c.expected)) << c.pattern;
    }
}

TEST(FormatWriterTest, CoordinatePatterns)
{
    // A longitude of 180 keeps its digits, yet its letter is W. Zero counts as N and E, and a
    // latitude of 95 is limited to 90.
    EXPECT_EQ(coordinate(180.0, 714, "dddmm.mmmmmmmm"), QStringLiteral("18000.00000000"));
    EXPECT_EQ(coordinate(180.0, 714, "H"), QStringLiteral("W"));
    EXPECT_EQ(coordinate(0.0, 713, "H"), QStringLiteral("N"));
    EXPECT_EQ(coordinate(0.0, 714, "H"), QStringLiteral("E"));
    EXPECT_EQ(coordinate(-0.5, 1211, "H"), QStringLiteral("S"));
    EXPECT_EQ(coordinate(95.0, 713, "ddmm.mmmmmmmm"), QStringLiteral("9000.00000000"));
    // The value is 1e-13 degrees short of 5, about 6e-12 minutes, far below the eighth decimal, so
    // it must not print as 4 degrees and 60 minutes.
    EXPECT_EQ(coordinate(4.9999999999999, 714, "dddmm.mmmmmmmm"), QStringLiteral("00500.00000000"));
    // Minutes that would print as 60.00000000 carry into the degrees.
    EXPECT_EQ(coordinate(4.99999999994444, 713, "ddmm.mmmmmmmm"), QStringLiteral("0500.00000000"));
    EXPECT_EQ(
        coordinate(4.99999999994444, 714, "dddmm.mmmmmmmm"), QStringLiteral("00500.00000000"));
    EXPECT_EQ(
        coordinate(123.5, 714, "dd mm ss.ssssssss H"), QStringLiteral("123 30 00.00000000 E"));
    EXPECT_EQ(
        coordinate(-52.25, 713, "dd mm ss.ssssssss H"), QStringLiteral("52 15 00.00000000 S"));
    // "D" cuts to whole degrees, while a number pattern prints the decimal degrees.
    EXPECT_EQ(coordinate(4.75, 714, "D"), QStringLiteral("4"));
    EXPECT_EQ(coordinate(4.75, 714, "%.4f"), QStringLiteral("4.7500"));
}

TEST(FormatWriterTest, ScaleOffsetAndTexts)
{
    FieldDef integer(16, QStringLiteral("%.0f"));
    // The scale is applied before the offset: 10 * 0.5 + 2 = 7, whereas the other order would give
    // 6.
    integer.ScaleFactor = 0.5;
    integer.CmO = 2.0;
    // An empty definition will do, because formatField works from the field it is handed.
    const FormatWriter writer { FormatDef() };
    EXPECT_EQ(writer.formatField(10, integer), QStringLiteral("7"));
    EXPECT_EQ(
        writer.formatField(QStringLiteral("Line 7"), field(1108, "%s")), QStringLiteral("Line 7"));
    // A 101 field writes its own pattern as the text and ignores the value.
    EXPECT_EQ(writer.formatField(QStringLiteral("x"), field(101, "T")), QStringLiteral("T"));
    FieldDef none(20);
    EXPECT_TRUE(writer.formatField(1.0, none).isEmpty());
}

// Only literal text, "%%" and one bounded double conversion reach snprintf.
TEST(FormatWriterTest, UnsafePatternsGiveEmptyFields)
{
    // snprintf gets one double, so a conversion that expects a pointer, an int, a long double or a
    // second argument would read something that was not passed. Widths and precisions of 100 are
    // over the limit, and a pattern without any conversion has no place for the value.
    for (const char *pattern : { "%s", "%n", "%*f", "%.*f", "%f %f", "%d", "%x", "%100f", "%.100f",
             "%%", "abc", "%", "%5", "%Lf", "%hf" }) {
        EXPECT_FALSE(isNumberPattern(QString::fromLatin1(pattern))) << pattern;
        EXPECT_TRUE(formatNumberPattern(QString::fromLatin1(pattern), 1.5).isEmpty()) << pattern;
    }
    // The refusal must also hold one level up, for coordinates and for whole fields.
    EXPECT_TRUE(coordinate(1.5, 700, "%s").isEmpty());
    FieldDef integer(16, QStringLiteral("%n"));
    EXPECT_TRUE(FormatWriter(FormatDef()).formatField(1.0, integer).isEmpty());
    // Sign, zeros and digits fill the nine places, "+0001.500", and "%%" prints one percent sign.
    // In the next pattern "-" pads on the right to six places.
    EXPECT_EQ(
        formatNumberPattern(QStringLiteral("E=%+09.3f%%"), 1.5), QStringLiteral("E=+0001.500%"));
    EXPECT_EQ(formatNumberPattern(QStringLiteral("%-6.1lf|"), 1.5), QStringLiteral("1.5   |"));
    EXPECT_EQ(formatNumberPattern(QStringLiteral("%.2e"), 1500.0), QStringLiteral("1.50e+03"));
}

// Exact binary halves round the same way in every number text (to even, as the C library does).
TEST(FormatWriterTest, OneRoundingForHalves)
{
    // 0.125 is exact in binary and lies midway between 0.12 and 0.13, so the even last digit
    // decides. In the same way 2.5 becomes 2.
    EXPECT_EQ(formatNumberPattern(QStringLiteral("%.2f"), 0.125), QStringLiteral("0.12"));
    EXPECT_EQ(fixedText(0.125, 2), QStringLiteral("0.12"));
    EXPECT_EQ(formatNumberPattern(QStringLiteral("%.0f"), 2.5), QStringLiteral("2"));
    EXPECT_EQ(fixedText(-12.5, 2), QStringLiteral("-12.50"));
    // 1e300 has 301 digits before the point, so the text must not be cut to a small fixed buffer.
    EXPECT_EQ(fixedText(1e300, 0).size(), 301);
}
