#include "decode/formats/CodecASCII.h"

#include "data/results/PingResult.h"
#include "decode/files/FileHeaderInfo.h"
#include "decode/files/FileTypes.h"
#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/SeparatorRegExp.h"
#include "decode/registry/CodecFactory.h"
#include "decode/registry/ResultFileReader.h"
#include "math/Rect2D.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;
using Tvl::Decode::CodecASCII;
using Tvl::Decode::PointLabels;
using namespace Tvl::Decode::Fmt;

namespace {

FormatDef xyzFormat(const char *separator)
{
    FormatDef format = makeXyzFormat(true);
    format.Separator = QString::fromLatin1(separator);
    for (FieldDef &field : format.fields)
        field.FormatString = QStringLiteral("%.2f");
    return format;
}

int decode(CodecASCII &codec, PingBeam &beam, const QByteArray &bytes)
{
    PointLabels labels;
    return codec.decodeBeam(beam, labels, bytes.constData(), bytes.size());
}

// 2021-03-04 05:06:07.890 UTC, from Qt's own calendar.
double sampleTime()
{
    return QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 890), Qt::UTC).toMSecsSinceEpoch() / 1000.0;
}

PingResult samplePing()
{
    PingResult ping;
    ping.beams.resize(1);
    PingBeam &beam = ping.beams[0];
    beam.time = sampleTime();
    beam.easting = 123456.789;
    beam.northing = 6543210.5;
    beam.height = -12.3456;
    beam.beamAngle = 30.25f;
    beam.intensity = 12.5f;
    beam.value16 = 3;
    beam.classification = 2;
    ping.updateBeamsFromHeader();
    return ping;
}

} // namespace

TEST(CodecASCIITest, ExtendedFormatWritesAndReadsTheBeam)
{
    CodecASCII codec;
    FormatDef format = makeExtendAsciiFormat();
    codec.setOptions(&format);
    QByteArray bytes;
    codec.encodePing(bytes, samplePing(), 1);
    EXPECT_EQ(QByteArray("04-03-2021,05:06:07.890,123456.79,6543210.50,-12.35,30.25,12.50,3,2,1"
                         "\r\n"),
        bytes);

    PingBeam beam;
    beam.flags = 0x03;
    EXPECT_EQ(bytes.size(), decode(codec, beam, bytes));
    EXPECT_DOUBLE_EQ(sampleTime(), beam.time);
    EXPECT_DOUBLE_EQ(123456.79, beam.easting);
    EXPECT_DOUBLE_EQ(6543210.5, beam.northing);
    EXPECT_DOUBLE_EQ(-12.35, beam.height);
    EXPECT_FLOAT_EQ(30.25f, beam.beamAngle);
    EXPECT_FLOAT_EQ(12.5f, beam.intensity);
    EXPECT_EQ(3, beam.value16);
    EXPECT_EQ(2, beam.classification);
    EXPECT_EQ(0, beam.flags & 0x01);

    PingResult ping;
    EXPECT_TRUE(codec.markPingContent(ping));
    EXPECT_EQ(0x20 | 0x40 | 0x400, ping.flags);
    EXPECT_EQ(4, codec.contentKind(QString()));
}

TEST(CodecASCIITest, IntegerFieldsSaturateAndNanReadsAsZero)
{
    const struct
    {
        const char *value16;
        const char *classification;
        qint16 expected16;
        quint8 expectedClass;
    } cases[] = {
        { "7", "9", 7, 9 },
        { "x", "x", 0, 0 },
        { "nan", "nan", 0, 0 },
        { "40000", "300", 32767, 255 },
        { "inf", "inf", 32767, 255 },
        { "-inf", "-inf", -32768, 0 },
    };
    CodecASCII codec;
    FormatDef format = makeExtendAsciiFormat();
    codec.setOptions(&format);
    for (const auto &c : cases) {
        const QByteArray line = "04-03-2021,05:06:07.890,1,2,3,30.25,12.50," + QByteArray(c.value16)
            + "," + QByteArray(c.classification) + ",1\r\n";
        PingBeam beam;
        beam.value16 = 5;
        beam.classification = 5;
        EXPECT_EQ(line.size(), decode(codec, beam, line)) << line.constData();
        EXPECT_EQ(c.expected16, beam.value16) << line.constData();
        EXPECT_EQ(c.expectedClass, beam.classification) << line.constData();
    }
}

TEST(CodecASCIITest, EmptyTextReadsAsZero)
{
    CodecASCII codec;
    FormatDef format = xyzFormat(",");
    codec.setFormat(format);
    PingBeam beam;
    beam.northing = 99.0;
    beam.verticalCorrection = 1.0f;
    beam.flags = 0x10;
    EXPECT_EQ(8, decode(codec, beam, "12.5,,7\n"));
    EXPECT_DOUBLE_EQ(12.5, beam.easting);
    EXPECT_DOUBLE_EQ(0.0, beam.northing);
    EXPECT_DOUBLE_EQ(7.0, beam.height);
    EXPECT_EQ(0.0f, beam.verticalCorrection);
    EXPECT_EQ(0, beam.flags & 0x10);
}

TEST(CodecASCIITest, SplittingAndPassingOver)
{
    CodecASCII codec;
    FormatDef spaced = xyzFormat(" ");
    spaced.fields.removeLast();
    codec.setFormat(spaced);
    PingBeam beam;
    EXPECT_EQ(8, decode(codec, beam, "12.5  7\n"));
    EXPECT_DOUBLE_EQ(7.0, beam.northing);

    // A line with too few parts and a line of text are passed over with the next record.
    codec.setFormat(xyzFormat(","));
    const QByteArray text("1,2\nname,x,y\n4,5,6\n7,8,9");
    EXPECT_EQ(19, decode(codec, beam, text));
    EXPECT_DOUBLE_EQ(6.0, beam.height);
    EXPECT_EQ(0, decode(codec, beam, text.mid(19)));
    EXPECT_EQ(0, decode(codec, beam, QByteArray()));
}

TEST(CodecASCIITest, ShortYearsAndFlags)
{
    CodecASCII codec;
    FormatDef format;
    format.Separator = QStringLiteral(",");
    format.fields
        = { FieldDef(509, QStringLiteral("dd/MM/yy")), FieldDef(607, QStringLiteral("%.0f")) };
    codec.setFormat(format);
    PingBeam beam;
    ASSERT_GT(decode(codec, beam, "01/02/24,0\n"), 0);
    EXPECT_EQ(
        2024, QDateTime::fromMSecsSinceEpoch(qint64(beam.time * 1000), Qt::UTC).date().year());
    EXPECT_EQ(0x03, beam.flags & 0x03);
    ASSERT_GT(decode(codec, beam, "01/02/24,1\n"), 0);
    EXPECT_EQ(0, beam.flags & 0x01);
}

TEST(CodecASCIITest, SeparatorsAreTakenLiterally)
{
    FormatDef format;
    format.Separator = QStringLiteral(",");
    format.Separator2Used = true;
    format.Separator2 = QStringLiteral("-");
    format.Separator3Used = true;
    format.Separator3 = QStringLiteral(":");
    const QRegularExpression expression = separatorRegExp(format);
    ASSERT_TRUE(expression.isValid());
    // Unescaped, ",-:" is a range that takes "." and the digits too.
    EXPECT_EQ(
        (QStringList { "1.5", "2", "3", "4" }), QStringLiteral("1.5,2-3:4").split(expression));

    CodecASCII codec;
    format.fields
        = { FieldDef(603, QStringLiteral("%.2f")), FieldDef(604, QStringLiteral("%.2f")) };
    codec.setFormat(format);
    PingBeam beam;
    ASSERT_GT(decode(codec, beam, "10.25-20.5\n"), 0);
    EXPECT_DOUBLE_EQ(10.25, beam.easting);
    EXPECT_DOUBLE_EQ(20.5, beam.northing);
}

TEST(CodecASCIITest, WritingSelectionsAndLeftOutFields)
{
    CodecASCII codec;
    FormatDef format = xyzFormat(",");
    format.fields.insert(1, FieldDef(101, QString(), QString()));
    codec.setFormat(format);
    PingResult ping = samplePing();
    ping.beams.push_back(ping.beams[0]);
    ping.beams[1].flags = 0x03;
    ping.updateBeamsFromHeader();
    QByteArray bytes;
    codec.encodePing(bytes, ping, 0);
    EXPECT_TRUE(bytes.isEmpty());
    codec.encodePing(bytes, ping, 3);
    EXPECT_EQ(QByteArray("123456.79,6543210.50,-12.35\r\n123456.79,6543210.50,-12.35\r\n"), bytes);
    codec.encodePing(bytes, ping, 2);
    EXPECT_EQ(QByteArray("123456.79,6543210.50,-12.35\r\n"), bytes);
}

TEST(CodecASCIITest, GroupingHeaderAndTerminator)
{
    CodecASCII codec;
    EXPECT_EQ(2, codec.contentKind(QString()));
    FormatDef format = makeEdfFormat();
    codec.setFormat(format);
    EXPECT_EQ(4, codec.contentKind(QString()));
    format.fields.append(FieldDef(100));
    codec.setFormat(format);
    EXPECT_EQ(8, codec.contentKind(QString()));

    format.headerLines = QStringList { QStringLiteral("H1"), QStringLiteral("H2") };
    format.Terminator.clear();
    codec.setFormat(format);
    EXPECT_EQ(6, codec.headerSize(true));
    EXPECT_EQ(0, codec.headerSize(false));
    QByteArray header;
    EXPECT_TRUE(codec.writeFileHeader(header, QString(), 0, Tvl::Math::Rect2D(), 0.0));
    EXPECT_EQ(QByteArray("H1\nH2\n"), header);

    codec.setFormat(xyzFormat(","));
    Tvl::Decode::FileHeaderInfo info;
    const QByteArray text("1,2,3\r4,5,6\r");
    codec.decodeHeader(info, text.constData(), text.size());
    EXPECT_EQ(0, info.headerSize);
    PingBeam beam;
    EXPECT_EQ(6, decode(codec, beam, text));
}

TEST(CodecASCIITest, ReaderGroupsTextPointsByTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MB[A],01-02-2024,10:00:00.000,1,2,3\n"
                   "MB[A],01-02-2024,10:00:00.000,2,2,3\n"
                   "MB[B],01-02-2024,10:00:00.000,3,2,3\n"
                   "MB[B],01-02-2024,10:00:01.000,4,2,3\n");
    }
    FormatDef format;
    format.Separator = QStringLiteral(",");
    format.fields = { FieldDef(100), FieldDef(509, QStringLiteral("dd-MM-yyyy")),
        FieldDef(508, QStringLiteral("HH:mm:ss.zzz")), FieldDef(603), FieldDef(604),
        FieldDef(605) };
    Tvl::Decode::ResultFileReader reader(
        Tvl::Decode::FileType::UserAscii, false, Tvl::Math::CRSDef(), false, &format);
    ASSERT_TRUE(reader.open(path));
    std::vector<size_t> sizes;
    std::vector<int> systems;
    std::vector<int> heads;
    PingResult ping;
    while (reader.readNextPing(ping)) {
        sizes.push_back(ping.beams.size());
        systems.push_back(ping.systemId);
        for (const PingBeam &beam : ping.beams)
            heads.push_back(beam.headNumber);
    }
    EXPECT_EQ((std::vector<size_t> { 2, 1, 1 }), sizes);
    EXPECT_EQ((std::vector<int> { 65, 66, 66 }), systems);
    // The text gives no heads: 'A' stands for head 1, 'B' for head 2.
    EXPECT_EQ((std::vector<int> { 1, 1, 2, 2 }), heads);
    EXPECT_EQ(65, reader.systemIdByName(QStringLiteral("MB[A]")));
    EXPECT_EQ(2, reader.systems().size());
}

// Records of plain numbers, read by hand: trimmed, split at the separator (empty parts kept
// for a comma only), each part a number or 0, scaled and shifted.
TEST(CodecASCIITest, PlainNumberRecordsReadByTheRules)
{
    const struct
    {
        const char *separator;
        const char *line;
        bool point;
        double x, y, z;
    } cases[] = {
        { ",", " 1.5 , -2 ,3\r\n", true, 1.5, -2, 3 },
        { ",", "1,,3\n", true, 1, 0, 3 },
        { ",", ",,\n", false, 0, 0, 0 },
        { ",", "a,b,3\n", true, 0, 0, 3 },
        { ",", "1,2\n", false, 0, 0, 0 },
        { ",", "+1e2,2,3,4,5\n", true, 100, 2, 3 },
        { " ", "  1   2\t  3  \n", true, 1, 2, 3 },
        { " ", "1\t2 3 4\n", true, 0, 3, 4 }, // a tab is no separator here: "1\t2" is no number
        { "\t", "1\t\t2\t3\n", true, 1, 2, 3 },
        { ";", "1;2;3;\n", true, 1, 2, 3 },
        { ",", "1\xc2\xa0,2,3\n", true, 1, 2, 3 }, // read as text: a no-break space is trimmed
        { ",", "1\xc3\xa9,2,3\n", true, 0, 2, 3 },
    };
    for (const auto &c : cases) {
        CodecASCII codec;
        FormatDef format = xyzFormat(c.separator);
        codec.setFormat(format);
        PingBeam beam;
        beam.easting = -9.0;
        EXPECT_EQ(c.point ? int(qstrlen(c.line)) : 0, decode(codec, beam, c.line)) << c.line;
        if (c.point) {
            EXPECT_EQ(c.x, beam.easting) << c.line;
            EXPECT_EQ(c.y, beam.northing) << c.line;
            EXPECT_EQ(c.z, beam.height) << c.line;
        }
    }

    CodecASCII codec;
    FormatDef format = xyzFormat(",");
    format.fields[2].ScaleFactor = -1.0;
    format.fields[2].CmO = 0.5;
    codec.setFormat(format);
    PingBeam beam;
    EXPECT_EQ(7, decode(codec, beam, "1,2,10\n"));
    EXPECT_EQ(-9.5, beam.height);
}
