#include "decode/las/PointExporterLas.h"

#include "data/results/PingResult.h"
#include "decode/las/LaszipPointSource.h"

#include "TestBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "testing/FullDisk.h"
#include "testing/UnreadableBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using Tvl::Data::PingResult;
using Tvl::Decode::IPointExporter;
using Tvl::Decode::PointExporterLas;

namespace {

// Offsets of the public LAS 1.2 header and of point format 3.
constexpr int OffsetToPoints = 96;
constexpr int PointCount = 107;
constexpr int XOffset = 155;
constexpr int XScale = 131;

template<typename T> T at(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

double doubleAt(const QByteArray &bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

PingResult pingAt(double x, double y, double z, int beams)
{
    PingResult ping;
    ping.tdEasting = x;
    ping.tdNorthing = y;
    ping.tdHeight = z;
    ping.fileId = 0x12345;
    ping.beams.resize(size_t(beams));
    for (int i = 0; i < beams; ++i) {
        auto &beam = ping.beams[size_t(i)];
        beam.easting = x + i;
        beam.northing = y;
        beam.height = z - i;
        beam.time = 1600000000.0;
    }
    return ping;
}

class PointExporterLasTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PointExporterLasTest, FirstPingGivesTheOffsets)
{
    struct Case
    {
        double x;
        double offset;
    };
    const Case cases[] = { { 512345.6, 1000000.0 }, { 1499999.0, 1000000.0 },
        { 1600000.0, 2000000.0 }, { 0.0, 0.0 } };
    for (const Case &c : cases) {
        PointExporterLas exporter(false);
        EXPECT_EQ(QStringLiteral("las"), exporter.defaultSuffix());
        ASSERT_TRUE(exporter.open(path("a.las"), 1, IPointExporter::SelectAccepted));
        EXPECT_TRUE(exporter.isOpen());
        ASSERT_TRUE(exporter.writePing(pingAt(c.x, 0.0, 0.0, 1)));
        ASSERT_TRUE(exporter.close(IPointExporter::CloseNormal));
        const QByteArray bytes = readAll(path("a.las"));
        EXPECT_EQ(c.offset, doubleAt(bytes, XOffset)) << c.x;
        EXPECT_EQ(0.0, doubleAt(bytes, XOffset + 8)) << c.x;
        EXPECT_EQ(0.001, doubleAt(bytes, XScale));
    }
}

TEST_F(PointExporterLasTest, BeamFieldsAndSelection)
{
    PingResult ping = pingAt(512345.6, 5762100.5, -10.0, 3);
    ping.beams[0].intensity = 70000.0f;
    ping.beams[0].classification = 0xE2; // only the low 5 bits are written
    ping.beams[0].value32 = 0x00FF8001;
    ping.beams[1].flags = 0x01; // rejected
    ping.beams[1].classification = 7;
    ping.beams[2].verticalCorrection = 0.5f;
    ping.beams[2].flags = 0x10; // the beam's own correction applies

    struct Case
    {
        int flags;
        int points;
    };
    for (const Case c : { Case { IPointExporter::SelectAccepted, 2 },
             Case { IPointExporter::SelectRejected, 1 }, Case { 255, 3 } }) {
        const QString file = path("b.las");
        PointExporterLas exporter(false);
        ASSERT_TRUE(exporter.open(file, 1, c.flags));
        ASSERT_TRUE(exporter.writePing(ping));
        ASSERT_TRUE(exporter.close(IPointExporter::CloseNormal));
        const QByteArray bytes = readAll(file);
        ASSERT_EQ(c.points, int(at<quint32>(bytes, PointCount))) << c.flags;
        ASSERT_EQ(227 + 34 * c.points, bytes.size());
        if (c.flags != 255) {
            continue;
        }
        const char *first = bytes.constData() + 227;
        EXPECT_EQ(65535, qFromLittleEndian<quint16>(first + 12));
        EXPECT_EQ(0x02, uchar(first[15]));
        EXPECT_EQ(0x2345, qFromLittleEndian<quint16>(first + 18));
        double gps = 0.0;
        const quint64 bits = qFromLittleEndian<quint64>(first + 20);
        std::memcpy(&gps, &bits, sizeof gps);
        EXPECT_EQ(284035218.0, gps);
        EXPECT_EQ(0xFF00, qFromLittleEndian<quint16>(first + 28));
        EXPECT_EQ(0x8000, qFromLittleEndian<quint16>(first + 30));
        EXPECT_EQ(0x0100, qFromLittleEndian<quint16>(first + 32));
        const char *second = first + 34;
        EXPECT_EQ(0x87, uchar(second[15])); // class 7, withheld
        const char *third = second + 34;
        // z = -10 - 2 + 0.5 = -11.5 from an offset of 0: -11500 mm.
        EXPECT_EQ(-11500, qFromLittleEndian<qint32>(third + 8));
    }
}

TEST_F(PointExporterLasTest, NoPingWritesNoFile)
{
    PointExporterLas exporter(false);
    ASSERT_TRUE(exporter.open(path("none.las"), 1, 255));
    EXPECT_FALSE(exporter.writePing(PingResult()));
    EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));
    EXPECT_FALSE(QFileInfo::exists(path("none.las")));
    EXPECT_FALSE(exporter.isOpen());
    EXPECT_FALSE(exporter.writePing(pingAt(1.0, 2.0, 3.0, 1)));
}

TEST_F(PointExporterLasTest, LazWithoutTheLibraryFailsClearly)
{
    if (Tvl::Decode::LaszipPointSource::isLibraryAvailable()) {
        GTEST_SKIP() << "LASzip is installed here";
    }
    PointExporterLas exporter(true);
    EXPECT_EQ(QStringLiteral("laz"), exporter.defaultSuffix());
    EXPECT_FALSE(exporter.open(path("c.laz"), 1, 255));
    EXPECT_EQ(QStringLiteral("LASzip library not available"), exporter.errorText());
    EXPECT_FALSE(exporter.isOpen());
    EXPECT_FALSE(exporter.writePing(pingAt(1.0, 2.0, 3.0, 1)));
    EXPECT_FALSE(QFileInfo::exists(path("c.laz")));

    // An existing LAZ file: its header marks compression in the point format.
    QByteArray header(227, '\0');
    std::memcpy(header.data(), "LASF", 4);
    header[24] = 1;
    header[25] = 2;
    TestBytes::putU16(header, 94, 227);
    TestBytes::putU32(header, OffsetToPoints, 227);
    header[104] = char(3 | 0x80);
    TestBytes::putU16(header, 105, 34);
    QFile file(path("survey.laz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header);
    file.close();
    EXPECT_FALSE(exporter.open(path("survey.laz"), IPointExporter::ModeUpdate, 255));
    EXPECT_EQ(QStringLiteral("LASzip library not available"), exporter.errorText());
    EXPECT_FALSE(QFileInfo::exists(path("EDIT_survey.laz")));
}

TEST_F(PointExporterLasTest, UpdateChangesOnlyClassificationAndWithheld)
{
    // Three points written directly, then updated: points 1 and 2 by a ping starting at
    // index 1, point 0 and the rest copied as they were.
    PingResult source = pingAt(512345.6, 5762100.5, -10.0, 4);
    source.beams[0].classification = 2;
    source.beams[1].classification = 2;
    source.beams[2].classification = 2;
    source.beams[3].classification = 9;
    const QString input = path("survey.las");
    {
        PointExporterLas exporter(false);
        ASSERT_TRUE(exporter.open(input, 1, 255));
        ASSERT_TRUE(exporter.writePing(source));
        ASSERT_TRUE(exporter.close(IPointExporter::CloseNormal));
    }
    EXPECT_EQ(m_dir.filePath(QStringLiteral("EDIT_survey.las")),
        PointExporterLas::editFileName(input));

    PingResult edited;
    edited.storedRecordPosition = 1;
    edited.beams = { source.beams[1], source.beams[2] };
    // Numbered from the ping's first point, as the reader numbers them.
    edited.beams[0].beamNumber = 1;
    edited.beams[1].beamNumber = 2;
    edited.beams[0].classification = 7;
    edited.beams[0].flags = 0x01;
    edited.beams[1].classification = 0x25; // low 5 bits: 5
    PointExporterLas updater(false);
    ASSERT_TRUE(updater.open(input, IPointExporter::ModeUpdate, 0));
    ASSERT_TRUE(updater.writePing(edited));
    ASSERT_TRUE(updater.close(IPointExporter::CloseNormal));

    const QByteArray before = readAll(input);
    const QByteArray after = readAll(path("EDIT_survey.las"));
    ASSERT_EQ(before.size(), after.size());
    ASSERT_EQ(227 + 4 * 34, after.size());
    QByteArray expected = before;
    expected[227 + 34 + 15] = char(0x87);
    expected[227 + 68 + 15] = char(0x05);
    EXPECT_EQ(expected.toHex(), after.toHex());
}

// A disk error in what follows the points fails the update and leaves no edited copy, rather
// than a copy without the file's tail, wherever in the tail the error lies.
TEST_F(PointExporterLasTest, AnUpdateMeetingADiskErrorLeavesNoCopy)
{
    const struct
    {
        int tail;
        qint64 errorInTail;
    } cases[] = { { 64, 16 }, { 40000, 16 }, { 40000, 30000 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.errorInTail);
        const PingResult source = pingAt(512345.6, 5762100.5, -10.0, 4);
        const QString input = path("tail.las");
        {
            PointExporterLas exporter(false);
            ASSERT_TRUE(exporter.open(input, 1, 255));
            ASSERT_TRUE(exporter.writePing(source));
            ASSERT_TRUE(exporter.close(IPointExporter::CloseNormal));
        }
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(QByteArray(c.tail, 'w')), c.tail);
        file.close();
        const qint64 points = 227 + 4 * 34;
        ASSERT_EQ(readAll(input).size(), points + c.tail);

        PingResult edited;
        edited.storedRecordPosition = 1;
        edited.beams = { source.beams[1] };
        edited.beams[0].beamNumber = 1;
        edited.beams[0].classification = 7;
        {
            Tvl::Testing::UnreadableBlock block(input, points + c.errorInTail);
            ASSERT_TRUE(block.isActive());
            PointExporterLas updater(false);
            ASSERT_TRUE(updater.open(input, IPointExporter::ModeUpdate, 0));
            ASSERT_TRUE(updater.writePing(edited));
            EXPECT_FALSE(updater.close(IPointExporter::CloseNormal));
            EXPECT_GT(block.failedReads(), 0);
        }
        EXPECT_FALSE(QFileInfo::exists(path("EDIT_tail.las")));
        EXPECT_EQ(readAll(input).size(), points + c.tail);
    }
}

TEST_F(PointExporterLasTest, UpdateOfAMissingOrBrokenFileFails)
{
    PointExporterLas exporter(false);
    EXPECT_FALSE(exporter.open(path("missing.las"), IPointExporter::ModeUpdate, 0));
    EXPECT_FALSE(exporter.errorText().isEmpty());
    EXPECT_FALSE(exporter.isOpen());

    QFile file(path("short.las"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LASF and nothing else");
    file.close();
    EXPECT_FALSE(exporter.open(path("short.las"), IPointExporter::ModeUpdate, 0));
    EXPECT_FALSE(exporter.errorText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("EDIT_short.las")));
}

TEST_F(PointExporterLasTest, UpdateFindsPointsByNumberAndMovesOnlyEditedHeights)
{
    PingResult source = pingAt(512345.6, 5762100.5, -10.0, 5);
    const QString input = path("lines.las");
    {
        PointExporterLas exporter(false);
        ASSERT_TRUE(exporter.open(input, 1, 255));
        ASSERT_TRUE(exporter.writePing(source));
        ASSERT_TRUE(exporter.close(IPointExporter::CloseNormal));
    }
    const QByteArray before = readAll(input);
    ASSERT_EQ(227 + 5 * 34, before.size());
    const double zScale = doubleAt(before, XScale + 16);
    ASSERT_GT(zScale, 0.0);

    // The ping as a project holds it after an import without point 2 (its beam 2) and with
    // its coordinates transformed and heights scaled: beams 1, 3 and 4 of the ping at point 1.
    PingResult edited;
    edited.storedRecordPosition = 1;
    edited.pingNumber = 8;
    for (const int number : { 1, 3, 4 }) {
        Tvl::Data::PingBeam beam = source.beams[size_t(number)];
        beam.beamNumber = number;
        beam.easting += 0.37;
        beam.northing -= 1.5;
        beam.height *= 2.0;
        edited.beams.push_back(beam);
    }
    edited.beams[1].flags = 0x01; // point 3 rejected
    edited.beams[2].flags = 0x10; // point 4 raised by 0.25 m
    edited.beams[2].verticalCorrection = 0.25f;
    edited.updateBeamsFromHeader();
    PointExporterLas updater(false);
    ASSERT_TRUE(updater.open(input, IPointExporter::ModeUpdate, 0));
    ASSERT_TRUE(updater.updatePing(edited));
    ASSERT_TRUE(updater.close(IPointExporter::CloseNormal));

    QByteArray expected = before;
    const int point3 = 227 + 3 * 34;
    expected[point3 + 15] = char(quint8(expected[point3 + 15]) | 0x80);
    const int point4 = 227 + 4 * 34;
    TestBytes::putI32(
        expected, point4 + 8, at<qint32>(before, point4 + 8) + qint32(std::lround(0.25 / zScale)));
    EXPECT_EQ(expected.toHex(), readAll(path("EDIT_lines.las")).toHex());

    // A beam before the ping's first point or past the last point fails the ping.
    for (const int number : { 0, 5 }) {
        PingResult stray = edited;
        stray.beams.back().beamNumber = number;
        PointExporterLas again(false);
        ASSERT_TRUE(again.open(input, IPointExporter::ModeUpdate, 0));
        EXPECT_FALSE(again.updatePing(stray)) << number;
        EXPECT_FALSE(again.errorText().isEmpty());
        again.close(IPointExporter::CloseNormal);
    }
}

TEST_F(PointExporterLasTest, AFullDiskKeepsTheOldFileOrWritesTheNewOneWhole)
{
    const auto exportPings = [](const QString &file, QString *reason) {
        PointExporterLas exporter(false);
        bool ok = exporter.open(file, 1, 255);
        for (int i = 0; ok && i < 50; ++i)
            ok = exporter.writePing(pingAt(512345.6 + i, 5762100.5, -10.0, 4));
        ok = exporter.close(IPointExporter::CloseNormal) && ok;
        if (!ok)
            *reason = exporter.errorText();
        return ok;
    };
    const QByteArray saved
        = Tvl::Testing::saveOverOnFullDisks(exportPings, QStringLiteral("survey.las"));
    EXPECT_EQ(saved.size(), 227 + 200 * 34);
}

// The edited copy is made anew each time (an old copy goes first): on a full disk there is then
// no copy, the source is as it was and the update fails with the reason.
TEST_F(PointExporterLasTest, AnUpdateOnAFullDiskLeavesNoCopyAndTheSourceAsItWas)
{
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")), 128 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString input = disk.filePath(QStringLiteral("survey.las"));
    {
        PointExporterLas exporter(false);
        ASSERT_TRUE(exporter.open(input, 1, 255));
        // More than two pages, as the old copy frees one.
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(exporter.writePing(pingAt(512345.6 + i, 5762100.5, -10.0, 4)));
        ASSERT_TRUE(exporter.close(IPointExporter::CloseNormal));
    }
    const QByteArray source = readAll(input);
    const QString copy = PointExporterLas::editFileName(input);
    for (const qint64 free : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(free);
        Tvl::Testing::putFileBytes(copy, "an older copy");
        ASSERT_TRUE(disk.leaveFree(free));
        PingResult edited;
        edited.storedRecordPosition = 1;
        edited.beams = { pingAt(512345.6, 5762100.5, -10.0, 4).beams[1] };
        edited.beams[0].beamNumber = 1;
        edited.beams[0].classification = 7;
        PointExporterLas updater(false);
        bool ok = updater.open(input, IPointExporter::ModeUpdate, 0);
        ok = ok && updater.writePing(edited);
        ok = updater.close(IPointExporter::CloseNormal) && ok;
        disk.makeRoom();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(updater.errorText().contains(QStringLiteral("No space left on device")))
            << updater.errorText().toStdString();
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_EQ(readAll(input), source);
    }
}
