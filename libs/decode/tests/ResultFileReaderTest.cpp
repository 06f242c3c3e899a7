#include "decode/registry/ResultFileReader.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/ICodec.h"
#include "decode/files/PlannedLine.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/registry/ReaderFactory.h"
#include "math/StationedLine.h"
#include "util/FileWindow.h"
#include "util/log/LogFileSink.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdlib>
#include <cstring>
#include <vector>

using Tvl::Data::PingResult;
using Tvl::Decode::ResultFileReader;

namespace {

class ResultFileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString writeText(const char *name, const QByteArray &text) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path(name);
    }

    QTemporaryDir m_dir;
};

PingResult pingWithBeams(int number, double time, int beamCount)
{
    PingResult ping;
    ping.pingNumber = number;
    ping.time = time;
    ping.systemId = 3;
    ping.tdEasting = 1000.0;
    ping.tdNorthing = 2000.0;
    ping.beams.resize(size_t(beamCount));
    for (int i = 0; i < beamCount; ++i) {
        ping.beams[size_t(i)].beamNumber = i + 1;
        ping.beams[size_t(i)].easting = 1000.0 + i;
        ping.beams[size_t(i)].northing = 2000.0;
        ping.beams[size_t(i)].height = -10.0 - i;
    }
    return ping;
}

// A codec that always asks to skip and records the sizes it was given.
class SkippingCodec : public Tvl::Decode::ICodec
{
public:
    explicit SkippingCodec(std::vector<qint64> &sizes)
        : m_sizes(sizes)
    { }
    int fileType() const override { return 99; }
    int contentKind(const QString &) const override { return WholePings; }
    bool formatOptionFlag() const override { return false; }
    bool hasSystemHeads() const override { return true; }
    void encodePing(QByteArray &, const PingResult &, int) override { }
    int decodePing(PingResult &, const char *, qint64 size) override
    {
        m_sizes.push_back(size);
        return -7;
    }

private:
    std::vector<qint64> &m_sizes;
};

} // namespace

TEST(ResultFileReaderNames, SystemIdsAndHeadsFromNames)
{
    EXPECT_EQ(65, ResultFileReader::systemIdFromName(QStringLiteral("MB[A]")));
    EXPECT_EQ(1, ResultFileReader::headNumberFromSystemId(65, 0));
    EXPECT_EQ(66, ResultFileReader::systemIdFromName(QStringLiteral("  MB  [B] ")));
    EXPECT_EQ(2, ResultFileReader::headNumberFromSystemId(66, 0));
    // A bracket at the end is no head letter.
    const QString name = QStringLiteral("Sonar  two[");
    const qint64 hash = static_cast<qint32>(qHash(QStringLiteral("Sonar two["), 0));
    const qint32 id = static_cast<qint32>(std::llabs(hash));
    EXPECT_EQ(id, ResultFileReader::systemIdFromName(name));

    const int heads[][3]
        = { { 72, 0, 1 }, { 76, 0, 2 }, { 0, 5, 5 }, { 100, 0, 4 }, { -100, 0, -4 } };
    for (const auto &h : heads)
        EXPECT_EQ(h[2], ResultFileReader::headNumberFromSystemId(h[0], h[1])) << h[0];
}

TEST_F(ResultFileReaderTest, OwnResultFileGivesVehiclePositionsAsEmptyPings)
{
    Tvl::Decode::FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("a.tvlres"), false));
    Tvl::Decode::PlannedLine line;
    line.name = QStringLiteral("L7");
    line.lineId = 7;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(0.0, 0.0));
    vertices.addPoint(Tvl::Math::Point3D(0.0, 100.0));
    vertices.addPoint(Tvl::Math::Point3D(50.0, 100.0));
    line.setVertices(vertices, 0.0);
    ASSERT_GT(writer.writeRecord(line, 5.0), 0);
    ASSERT_GT(writer.writePingResult(pingWithBeams(1, 10.0, 3)), 0);
    ASSERT_GT(writer.writeVehiclePosResult(Tvl::Decode::TvlVehiclePosRecord()), 0);
    ASSERT_GT(writer.writePingResult(pingWithBeams(2, 11.0, 2)), 0);
    writer.close();

    auto reader = Tvl::Decode::createResultFileReader(
        Tvl::Decode::FileType::TvlResult, Tvl::Decode::ResultReaderOptions());
    ASSERT_NE(nullptr, reader);
    ASSERT_TRUE(reader->open(path("a.tvlres")));
    Tvl::Math::StationedLine planned;
    ASSERT_TRUE(reader->plannedLine(planned));
    EXPECT_EQ(2u, planned.segments().size());
    EXPECT_EQ(std::wstring(L"L7"), planned.name());
    EXPECT_EQ(7, planned.number());
    EXPECT_DOUBLE_EQ(150.0, planned.totalLength());

    std::vector<size_t> beams;
    std::vector<int> numbers;
    PingResult ping;
    while (reader->readNextPing(ping)) {
        beams.push_back(ping.beams.size());
        numbers.push_back(ping.pingNumber);
    }
    EXPECT_EQ((std::vector<size_t> { 3, 0, 2 }), beams);
    EXPECT_EQ(1, numbers.front());
    EXPECT_EQ(2, numbers.back());
    EXPECT_EQ(100, reader->progressPercent());
}

TEST_F(ResultFileReaderTest, KeptOffsetsAreTheRecordsPlaces)
{
    Tvl::Decode::FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("b.tvlres"), false));
    const qint64 length = writer.writePingResult(pingWithBeams(1, 10.0, 2));
    writer.close();

    for (const bool keep : { false, true }) {
        ResultFileReader reader(Tvl::Decode::FileType::TvlResult, keep);
        ASSERT_TRUE(reader.open(path("b.tvlres")));
        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping));
        EXPECT_EQ(256, ping.recordPosition);
        EXPECT_EQ(length, ping.recordLength);
        EXPECT_EQ(keep ? 256 : 0, ping.storedRecordPosition);
        EXPECT_EQ(keep ? length : 0, ping.storedRecordLength);
        EXPECT_EQ(256, ping.beams[1].recordPosition);
        EXPECT_FALSE(reader.readNextPing(ping));
    }
}

TEST_F(ResultFileReaderTest, SkippingStopsAtTheEnd)
{
    std::vector<qint64> sizes;
    ResultFileReader reader(std::make_unique<SkippingCodec>(sizes), false);
    ASSERT_TRUE(reader.open(writeText("s.bin", QByteArray(20, 'x'))));
    PingResult ping;
    EXPECT_FALSE(reader.readNextPing(ping));
    EXPECT_EQ((std::vector<qint64> { 20, 13, 6 }), sizes);
    EXPECT_FALSE(reader.readNextPing(ping));
    EXPECT_EQ(3u, sizes.size());
}

TEST_F(ResultFileReaderTest, PointFileDeliversItsLastPing)
{
    // Ten points 1 m apart along x, then a jump: spacing needs more than 50 distances, so a
    // file this short is one ping.
    QByteArray text("x,y,z\r\n");
    for (int i = 0; i < 10; ++i)
        text += QByteArray::number(500.0 + i) + " 6000.5 -" + QByteArray::number(i) + "\r\n";
    auto reader = Tvl::Decode::createResultFileReader(
        Tvl::Decode::FileType::Xyz, Tvl::Decode::ResultReaderOptions());
    ASSERT_NE(nullptr, reader);
    ASSERT_TRUE(reader->open(writeText("p.xyz", text)));
    PingResult ping;
    ASSERT_TRUE(reader->readNextPing(ping));
    ASSERT_EQ(10u, ping.beams.size());
    EXPECT_EQ(1, ping.pingNumber);
    EXPECT_EQ(1, ping.beams[0].beamNumber);
    EXPECT_EQ(10, ping.beams[9].beamNumber);
    EXPECT_DOUBLE_EQ(509.0, ping.beams[9].easting);
    EXPECT_DOUBLE_EQ(-9.0, ping.beams[9].height);
    EXPECT_EQ(0, ping.recordPosition);
    EXPECT_EQ(text.size(), ping.recordLength);
    EXPECT_FALSE(reader->readNextPing(ping));
}

TEST_F(ResultFileReaderTest, HeldPointStartsTheLastPingAndNeverTheNextFile)
{
    // 60 points 1 m apart and a last one far off: the far point makes a ping of its own.
    QByteArray text;
    for (int i = 0; i < 60; ++i)
        text += QByteArray::number(i) + ",0,1\n";
    text += "1000,0,2\n";
    const QString first = writeText("a.xyz", text);
    const QString second = writeText("b.xyz", "5,5,5\n6,5,5\n");

    ResultFileReader reader(Tvl::Decode::FileType::Xyz, false);
    ASSERT_TRUE(reader.open(first));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    EXPECT_EQ(60u, ping.beams.size());
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_EQ(1u, ping.beams.size());
    EXPECT_DOUBLE_EQ(1000.0, ping.beams[0].easting);
    EXPECT_EQ(2, ping.pingNumber);
    EXPECT_FALSE(reader.readNextPing(ping));

    // Read the first ping only, so that the far point is held, then open another file.
    ASSERT_TRUE(reader.open(first));
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_TRUE(reader.open(second));
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_EQ(2u, ping.beams.size());
    EXPECT_DOUBLE_EQ(5.0, ping.beams[0].easting);
    EXPECT_EQ(1, ping.pingNumber);
}

TEST_F(ResultFileReaderTest, TruncatedFileEndsWhereItsLastWholePingEnds)
{
    // Two pings of 3 beams: 256 header bytes, then records of 94 + 3 * 21 = 157 bytes.
    Tvl::Decode::FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("t.tvlres"), false));
    ASSERT_EQ(157, writer.writePingResult(pingWithBeams(1, 10.0, 3)));
    ASSERT_EQ(157, writer.writePingResult(pingWithBeams(2, 11.0, 3)));
    writer.close();
    QFile whole(path("t.tvlres"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    ASSERT_EQ(256 + 2 * 157, bytes.size());

    // Cut inside the second ping's header: it is no ping, and reading stops before it
    // (413 of 433 bytes). Cut inside its beams: the record claims more than is left, an empty
    // ping that ends the file. Cut in the file header: no ping, and it ends where the file does.
    // Nothing left: no file. Both cuts inside the second ping tell where it starts; a whole file, also one with the zeros a
    // mapped writer leaves behind its records, ends inside none.
    const struct
    {
        int size;
        bool opens;
        std::vector<size_t> beams;
        int percent;
        qint64 endedShortAt;
        int zeros;
    } cases[] = {
        { 256 + 157 + 20, true, { 3 }, 95, 413, 0 },
        { 256 + 157 + 94 + 5, true, { 3, 0 }, 100, 413, 0 },
        { 1, true, {}, 100, 1, 0 },
        { 100, true, {}, 100, 100, 0 },
        { 255, true, {}, 100, 255, 0 },
        { 0, false, {}, 0, -1, 0 },
        { 256 + 2 * 157, true, { 3, 3 }, 100, -1, 0 },
        { 256 + 2 * 157, true, { 3, 3 }, 100, -1, 64 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        SCOPED_TRACE(c.zeros);
        const QString cut
            = writeText("cut.tvlres", bytes.left(c.size) + QByteArray(c.zeros, '\0'));
        ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
        ASSERT_EQ(c.opens, reader.open(cut));
        std::vector<size_t> beams;
        PingResult ping;
        while (reader.readNextPing(ping))
            beams.push_back(ping.beams.size());
        EXPECT_EQ(c.beams, beams);
        if (c.zeros == 0) {
            EXPECT_EQ(c.percent, reader.progressPercent());
        }
        EXPECT_EQ(c.endedShortAt, reader.endedShortAt());
        EXPECT_TRUE(reader.readError().isEmpty()) << reader.readError().toStdString();
        reader.close();
    }
}

// A file that ends with its header while the header counts pings (a copy stopped there) ends
// short where they begin; a header that counts none is a whole, empty file.
TEST_F(ResultFileReaderTest, AHeaderAloneEndsShortWhereThePingsItCountsBegin)
{
    for (const qint64 pings : { qint64(2), qint64(0) }) {
        SCOPED_TRACE(pings);
        Tvl::Decode::TvlFileHeader header;
        header.setProgramVersion();
        header.recordCount = pings;
        header.soundingCount = 3 * pings;
        QByteArray bytes;
        Tvl::Decode::TvlFileHeader::encode(Tvl::Decode::TvlFileKind::Result, bytes, header);
        ASSERT_EQ(256, bytes.size());
        ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
        ASSERT_TRUE(reader.open(writeText("header.tvlres", bytes)));
        PingResult ping;
        EXPECT_FALSE(reader.readNextPing(ping));
        EXPECT_EQ(pings > 0 ? 256 : -1, reader.endedShortAt());
        EXPECT_TRUE(reader.readError().isEmpty()) << reader.readError().toStdString();
        reader.close();
    }
}

TEST_F(ResultFileReaderTest, PingsLongerThanAPieceAndAcrossPiecesReadWhole)
{
    // Records of 94 + 21 * n bytes after the 256 header bytes; the reader takes the file a
    // megabyte (1048576 bytes) at a time. Pings of 3000 beams (63094 bytes) straddle the pieces'
    // ends, one of 60000 beams (1260094 bytes) is longer than a piece.
    std::vector<int> beamCounts(20, 3000);
    beamCounts[5] = 60000;
    beamCounts[12] = 2;
    std::vector<qint64> positions;
    qint64 position = 256;
    for (int count : beamCounts) {
        positions.push_back(position);
        position += 94 + 21 * qint64(count);
    }
    Tvl::Decode::FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("long.tvlres"), false));
    for (size_t i = 0; i < beamCounts.size(); ++i)
        writer.writePingResult(pingWithBeams(int(i + 1), 10.0 + double(i), beamCounts[i]));
    writer.close();
    QFile whole(path("long.tvlres"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    ASSERT_EQ(position, bytes.size());

    // Whole; then cut 1000 bytes into the long ping, which then claims more than is left: an
    // empty ping that ends the file.
    const struct
    {
        qint64 size;
        size_t pings;
        bool emptyLast;
    } cases[] = {
        { position, beamCounts.size(), false },
        { positions[5] + 1000, 6, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QString file = writeText("cut.tvlres", bytes.left(int(c.size)));
        ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
        ASSERT_TRUE(reader.open(file));
        PingResult ping;
        size_t read = 0;
        while (reader.readNextPing(ping)) {
            ASSERT_LT(read, c.pings);
            EXPECT_EQ(positions[read], ping.recordPosition);
            if (c.emptyLast && read + 1 == c.pings) {
                EXPECT_TRUE(ping.beams.empty());
            } else {
                const int count = beamCounts[read];
                EXPECT_EQ(94 + 21 * count, ping.recordLength);
                ASSERT_EQ(size_t(count), ping.beams.size());
                EXPECT_EQ(int(read + 1), ping.pingNumber);
                EXPECT_DOUBLE_EQ(1000.0 + (count - 1), ping.beams.back().easting);
                EXPECT_DOUBLE_EQ(-10.0 - (count - 1), ping.beams.back().height);
                EXPECT_EQ(count, ping.beams.back().beamNumber);
            }
            ++read;
        }
        EXPECT_EQ(c.pings, read);
        EXPECT_EQ(100, reader.progressPercent());
    }
}

TEST_F(ResultFileReaderTest, DamagedRecordLengthsAreSkippedAndTheWindowStaysBounded)
{
    // After the 256 header bytes: ping 1 and ping 2 of 10 beams (94 + 210 = 304 bytes each),
    // then pings 3 to 22 of 3000 beams (63094 bytes each), more than the megabyte the reader
    // holds at a time. Ping 2's length is overwritten.
    Tvl::Decode::FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("d.tvlres"), false));
    ASSERT_EQ(304, writer.writePingResult(pingWithBeams(1, 10.0, 10)));
    ASSERT_EQ(304, writer.writePingResult(pingWithBeams(2, 11.0, 10)));
    for (int number = 3; number <= 22; ++number)
        ASSERT_EQ(63094, writer.writePingResult(pingWithBeams(number, 10.0 + number, 3000)));
    writer.close();
    QFile whole(path("d.tvlres"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    ASSERT_EQ(256 + 2 * 304 + 20 * 63094, bytes.size());

    std::vector<int> after;
    for (int number = 3; number <= 22; ++number)
        after.push_back(number);
    const struct
    {
        const char *name;
        quint32 length;
        qint64 skipped;
    } cases[] = {
        { "zero", 0, 304 },
        { "shorter than a header", 40, 304 },
        { "shorter than its beams", 200, 304 },
        { "one beam longer", 304 + 21, 304 },
        { "huge", 0xFFFFFFF0u, 304 },
        { "valid", 304, 0 },
    };
    const QString logPath = path("read.log");
    {
        Tvl::Util::LogFileSink log(logPath);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            QByteArray damaged = bytes;
            const quint32 length = qToLittleEndian(c.length);
            std::memcpy(damaged.data() + 256 + 304, &length, sizeof length);
            ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
            ASSERT_TRUE(reader.open(writeText("d.tvlres", damaged)));
            std::vector<int> numbers;
            PingResult ping;
            while (reader.readNextPing(ping)) {
                if (!ping.beams.empty())
                    numbers.push_back(ping.pingNumber);
            }
            std::vector<int> expected = { 1 };
            if (c.skipped == 0)
                expected.push_back(2);
            expected.insert(expected.end(), after.begin(), after.end());
            EXPECT_EQ(expected, numbers);
            EXPECT_EQ(100, reader.progressPercent());
            EXPECT_EQ(c.skipped, reader.skippedBytes());
            EXPECT_EQ(c.skipped == 0 ? 0 : 1, reader.damagedStretches());
            EXPECT_LE(reader.largestWindow(), Tvl::Util::FileWindow::pieceSize);
        }
    }
    // One line for each damaged file.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines
        = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(5, lines.size());
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(
            QStringLiteral(" Error d.tvlres: 304 damaged bytes skipped in 1 place(s)")))
            << line.toStdString();
}

TEST_F(ResultFileReaderTest, OpenFailsWithoutFileOrCodec)
{
    ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
    EXPECT_FALSE(reader.open(path("missing.tvlres")));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(0, reader.progressPercent());
    ResultFileReader none(Tvl::Decode::FileType::Gsf, false);
    EXPECT_FALSE(none.hasCodec());
    EXPECT_FALSE(none.open(writeText("x.gsf", "abc")));
    double lat = 1.0;
    double lon = 1.0;
    EXPECT_FALSE(none.firstPosition(lat, lon));
    EXPECT_EQ(0.0, lat);
    EXPECT_EQ(-1, none.systemIdByName(QStringLiteral("MB")));
}
