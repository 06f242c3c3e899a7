/*
 * Checks a codec that stores ping beams as 28-byte point records behind a 476-byte header, which
 * it fills from an XML metadata file found by the data file's name. The tests put small files into
 * a temporary directory, let the codec, the XML reader or the file reader work on them, and
 * compare the resulting bytes or beams. Options reach the codec as a pointer and are set before
 * the header is written.
 */
#include "decode/mbes/CodecMbes.h"

#include "data/results/PingResult.h"
#include "decode/files/FileHeaderInfo.h"
#include "decode/files/FileTypes.h"
#include "decode/mbes/XmlReader.h"
#include "decode/registry/CodecFactory.h"
#include "decode/registry/ResultFileReader.h"
#include "math/Rect2D.h"
#include "util/ByteWriter.h"
#include "util/tests/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using Tvl::Data::PingResult;
using Tvl::Decode::CodecMbes;
using Tvl::Decode::CodecOptionsMbes;
using Tvl::Decode::WsvMbes::MbesHeader;

namespace {

class CodecMbesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Metadata with the given status texts and frequency text.
    void writeMetadata(const QString &name, const char *position, const char *frequency,
        const char *start = "2021-06-01T10:00:00.000+02:00") const
    {
        // The ß stands as its two UTF-8 bytes, and the literal is split behind them because a hex
        // escape takes in any hex digits that follow, here the e of the next part. The arguments
        // are pasted in unescaped, so they must not hold quotes, < or &.
        write(name,
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MBES_METADATA>"
                       "<Project Name=\"Elbe 2021\" Vessel=\"Peilboot\" Operator=\"Meier\"/>"
                       "<COMMENT><Header Wasserstra\xC3\x9F"
                       "ennummer=\"701\" "
                       "Dienststellenkennung=\"x\" Auftragsname=\"A-17\" Teilrevier=\"Nord\" "
                       "Lagestatus=\"")
                + position + "\" Hoehenstatus=\"\" Schwingerfrequenz=\"" + frequency
                + "\" Ortungsverfahren=\"DGPS\" Beschickungsverfahren=\"Tidetabelle\"/>"
                  "</COMMENT><LINE><UTC StartTime=\""
                + start + "\" "
                  "Min_KP=\"1.5\" Max_KP=\"2.5\"/></LINE></MBES_METADATA>\n");
    }

    QTemporaryDir m_dir;
};

// One point record as the codec lays it out: three doubles and a 32-bit state, 3 * 8 + 4 = 28
// bytes.
QByteArray record(double x, double y, double z, qint32 state)
{
    QByteArray r;
    Tvl::Util::ByteWriter writer(r);
    writer.f64(x);
    writer.f64(y);
    writer.f64(z);
    writer.i32(state);
    return r;
}

} // namespace

TEST_F(CodecMbesTest, HeaderFromTheMetadata)
{
    writeMetadata(QStringLiteral("line7.xml"), "LS155", "4130.0 (200-310 KHz)");
    CodecMbes codec;
    CodecOptionsMbes options(m_dir.path(), false, 150, 160);
    codec.setOptions(&options);
    QByteArray bytes;
    // The second and fourth values are the northings, the larger one first: 220 comes back as the
    // greatest northing and 120 as the least.
    const Tvl::Math::Rect2D extent(100.0, 220.0, 200.0, 120.0);
    // line7_rejected.mbes finds line7.xml, since the suffix is dropped from the name. The last
    // argument is only a fallback for the start; here the metadata brings its own.
    ASSERT_TRUE(codec.writeFileHeader(
        bytes, path(QStringLiteral("line7_rejected.mbes")), 42, extent, 1600000000.0));
    ASSERT_EQ(476, bytes.size());
    const MbesHeader header(bytes);
    EXPECT_EQ(QByteArray("MBES-Binary-File"), bytes.left(16));
    EXPECT_EQ(701, header.intAt(MbesHeader::WaterwayNumber));
    EXPECT_EQ(0, header.intAt(MbesHeader::OfficeCode));
    EXPECT_EQ(QStringLiteral("Peilboot"), header.text(MbesHeader::Vessel, 40));
    EXPECT_EQ(QStringLiteral("Elbe 2021"), header.text(MbesHeader::ProjectName, 80));
    EXPECT_EQ(QStringLiteral("A-17"), header.text(MbesHeader::OrderName, 40));
    EXPECT_EQ(QStringLiteral("Meier"), header.text(MbesHeader::Operator, 20));
    // The number is taken out of the text LS155. The height status is empty in the metadata, so
    // 160 remains there.
    EXPECT_EQ(155, header.intAt(MbesHeader::PositionStatus));
    EXPECT_EQ(160, header.intAt(MbesHeader::HeightStatus));
    EXPECT_EQ(4130.0, header.doubleAt(MbesHeader::TransducerFrequency));
    EXPECT_EQ(2, header.intAt(MbesHeader::PositioningMethod));
    EXPECT_EQ(2, header.intAt(MbesHeader::ReductionMethod));
    // The hour stays 10 as written with +02:00; in UTC it would be 8. The six fields are 32-bit
    // integers in a row, hence the step of 4 below.
    const int start[] = { 2021, 6, 1, 10, 0, 0 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(start[i], header.intAt(MbesHeader::StartYear + 4 * i)) << i;
    EXPECT_EQ(1.5, header.doubleAt(MbesHeader::MinKp));
    EXPECT_EQ(100.0, header.doubleAt(MbesHeader::MinEasting));
    EXPECT_EQ(120.0, header.doubleAt(MbesHeader::MinNorthing));
    EXPECT_EQ(220.0, header.doubleAt(MbesHeader::MaxNorthing));
    EXPECT_EQ(42, header.intAt(MbesHeader::PointCount));
    EXPECT_EQ(1, header.intAt(MbesHeader::Fixed388));
    EXPECT_EQ(QStringLiteral("line7.xml"), header.text(MbesHeader::MetadataFileName, 80));

    // With the override on, the options win over LS155 in the metadata. bytes still holds the
    // first header, so reading 151 also shows that the buffer is replaced and not appended to.
    options.overrideStatus = true;
    options.positionStatus = 151;
    options.heightStatus = 161;
    codec.setOptions(&options);
    ASSERT_TRUE(codec.writeFileHeader(bytes, path(QStringLiteral("line7.mbes")), 1, extent, 0.0));
    EXPECT_EQ(151, MbesHeader(bytes).intAt(MbesHeader::PositionStatus));
    EXPECT_EQ(161, MbesHeader(bytes).intAt(MbesHeader::HeightStatus));
}

// The start keeps the fields the metadata wrote, whatever the zone of the machine reading it: also
// a time its own clock skipped (Oslo's 02:00-03:00 of 2026-03-29), not the first ping's UTC time.
TEST_F(CodecMbesTest, StartInAnHourTheLocalClockSkipsKeepsItsFields)
{
    const Tvl::Util::Testing::ScopedTimeZone zone("Europe/Oslo");
    writeMetadata(QStringLiteral("line8.xml"), "LS155", "4130.0 (200-310 KHz)",
        "2026-03-29T02:30:15.000+01:00");
    CodecMbes codec;
    CodecOptionsMbes options(m_dir.path(), false, 150, 160);
    codec.setOptions(&options);
    QByteArray bytes;
    ASSERT_TRUE(codec.writeFileHeader(bytes, path(QStringLiteral("line8.mbes")), 1,
        Tvl::Math::Rect2D(100.0, 220.0, 200.0, 120.0), 1600000000.0));
    const MbesHeader header(bytes);
    // The fallback time would show as the year 2020, and a move out of the skipped hour as an hour
    // other than 2, so either mistake is seen in these fields.
    const int start[] = { 2026, 3, 29, 2, 30, 15 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(start[i], header.intAt(MbesHeader::StartYear + 4 * i)) << i;
}

TEST_F(CodecMbesTest, StatusAndFrequencyTexts)
{
    // A status without digits gives 150, and a frequency without the range in brackets gives 0.0,
    // although 4130.0 itself is a number.
    writeMetadata(QStringLiteral("a.xml"), "L", "4130.0");
    MbesHeader header;
    ASSERT_TRUE(Tvl::Decode::WsvMbes::XmlReader(path(QStringLiteral("a.xml"))).read(header));
    EXPECT_EQ(150, header.intAt(MbesHeader::PositionStatus));
    EXPECT_EQ(0.0, header.doubleAt(MbesHeader::TransducerFrequency));
    EXPECT_EQ(QStringLiteral("Unbekant"), Tvl::Decode::WsvMbes::transducerFrequencyLabel(0));
    EXPECT_EQ(5, Tvl::Decode::WsvMbes::positioningMethodCode(QStringLiteral("Andere")));

    // Without metadata the defaults stay; a first time fills the start.
    CodecMbes codec;
    QByteArray bytes;
    ASSERT_TRUE(codec.writeFileHeader(
        bytes, path(QStringLiteral("none.mbes")), 0, Tvl::Math::Rect2D(), 1600000000.0));
    const MbesHeader defaults(bytes);
    EXPECT_EQ(150, defaults.intAt(MbesHeader::PositionStatus));
    // Metadata that is absent altogether keeps 4130.0, unlike the unusable frequency text above,
    // which ended as 0.0.
    EXPECT_EQ(4130.0, defaults.doubleAt(MbesHeader::TransducerFrequency));
    EXPECT_EQ(3, defaults.intAt(MbesHeader::PositioningMethod));
    EXPECT_EQ(4, defaults.intAt(MbesHeader::ReductionMethod));
    // 1600000000 s is 2020-09-13 12:26:40 UTC.
    EXPECT_EQ(2020, defaults.intAt(MbesHeader::StartYear));
    EXPECT_EQ(40, defaults.intAt(MbesHeader::StartYear + 20));
    EXPECT_TRUE(defaults.text(MbesHeader::MetadataFileName, 80).isEmpty());

    // The document ends with elements still open, so read() reports failure, yet the project name
    // met before that point is already stored. After a false result the header may be partly
    // filled.
    write(QStringLiteral("broken.xml"), "<MBES_METADATA><Project Name=\"P\"/><COMMENT>");
    MbesHeader partial;
    EXPECT_FALSE(Tvl::Decode::WsvMbes::XmlReader(path(QStringLiteral("broken.xml"))).read(partial));
    EXPECT_EQ(QStringLiteral("P"), partial.text(MbesHeader::ProjectName, 80));
}

TEST_F(CodecMbesTest, MissingMetadataReport)
{
    CodecOptionsMbes options(m_dir.path(), false, 150, 160);
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files.append(QStringLiteral("/data/f%1.mbes").arg(i, 2, 10, QLatin1Char('0')));
    // Nothing is in the directory yet, so the metadata of the 12 files is missing: ten names are
    // listed and the other 12 - 10 are given as a count.
    const QString report = options.missingFilesReport(files);
    EXPECT_EQ(QStringLiteral("f00.xml\nf01.xml\nf02.xml\nf03.xml\nf04.xml\nf05.xml\nf06.xml\n"
                             "f07.xml\nf08.xml\nf09.xml\n+2"),
        report);
    writeMetadata(QStringLiteral("f00.xml"), "LS150", "");
    EXPECT_TRUE(options.missingFilesReport({ files[0] }).isEmpty());
    // The suffix is dropped in capitals too, and the directory of the data file is replaced by the
    // one from the options.
    EXPECT_EQ(path(QStringLiteral("f00.xml")),
        options.metadataPathFor(QStringLiteral("/x/f00_REJECTED.mbes")));
    EXPECT_EQ(15, options.clone()->fileType());
}

TEST_F(CodecMbesTest, RecordsAndStates)
{
    auto codec = Tvl::Decode::createCodec(Tvl::Decode::FileType::Mbes, nullptr);
    ASSERT_NE(nullptr, codec);
    Tvl::Decode::FileHeaderInfo info;
    const QByteArray shortHeader(475, '\0');
    codec->decodeHeader(info, shortHeader.constData(), shortHeader.size());
    EXPECT_EQ(0, info.headerSize);

    PingResult ping;
    ping.beams.resize(4);
    // The two low bits mark a rejected beam and the next two tell the states apart: 0x00 gives 0,
    // 0x03 alone gives 2, with 0x04 added it is 1 and with 0x08 added it is 3.
    const quint8 flags[] = { 0x00, 0x07, 0x0B, 0x03 };
    for (int i = 0; i < 4; ++i) {
        ping.beams[size_t(i)].flags = flags[i];
        ping.beams[size_t(i)].easting = 10.0 + i;
        ping.beams[size_t(i)].height = -5.0;
    }
    ping.updateBeamsFromHeader();
    QByteArray bytes;
    codec->encodePing(bytes, ping, 3);
    ASSERT_EQ(4 * 28, bytes.size());
    EXPECT_EQ(record(10.0, 0.0, -5.0, 0), bytes.mid(0, 28));
    EXPECT_EQ(record(11.0, 0.0, -5.0, 1), bytes.mid(28, 28));
    EXPECT_EQ(record(12.0, 0.0, -5.0, 3), bytes.mid(56, 28));
    EXPECT_EQ(record(13.0, 0.0, -5.0, 2), bytes.mid(84, 28));
    // Mode 1 leaves only the beam with clear flags. The buffer held 112 bytes before, so a size of
    // 28 shows that it is replaced.
    codec->encodePing(bytes, ping, 1);
    EXPECT_EQ(28, bytes.size());

    PingResult back;
    // Two records and two stray bytes, 28 + 28 + 2 = 58. The tail is counted as consumed but makes
    // no beam. Less than one whole record, as with 27 bytes below, returns 0.
    const QByteArray two = record(1.0, 2.0, 3.0, 0) + record(4.0, 5.0, 6.0, 2) + "xx";
    EXPECT_EQ(58, codec->decodePing(back, two.constData(), two.size()));
    ASSERT_EQ(2u, back.beams.size());
    EXPECT_EQ(0x03, back.beams[1].flags);
    EXPECT_EQ(2, back.beams[1].beamNumber);
    EXPECT_EQ(0, codec->decodePing(back, two.constData(), 27));
}

TEST_F(CodecMbesTest, ReaderSkipsTheHeader)
{
    QByteArray file = MbesHeader().bytes();
    for (int i = 0; i < 5; ++i)
        file += record(100.0 + i, 200.0, -7.0, i == 2 ? 1 : 0);
    write(QStringLiteral("a.mbes"), file);
    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::Mbes, false);
    ASSERT_TRUE(reader.open(path(QStringLiteral("a.mbes"))));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    // The format has no ping boundaries, so the five points come back as one ping whose position
    // is the end of the header, and the next read finds nothing.
    ASSERT_EQ(5u, ping.beams.size());
    EXPECT_DOUBLE_EQ(104.0, ping.beams[4].easting);
    EXPECT_EQ(0x03, ping.beams[2].flags & 0x03);
    EXPECT_EQ(476, ping.recordPosition);
    EXPECT_FALSE(reader.readNextPing(ping));
}
