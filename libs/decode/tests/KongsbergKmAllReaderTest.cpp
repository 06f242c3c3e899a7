#include "decode/kongsberg/KongsbergKmAllReader.h"

#include "KongsbergEMTestDatagrams.h"
#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "testing/ChangedWhileReadText.h"
#include "util/MappedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using Tvl::Data::PingResult;
using Tvl::Decode::KongsbergKmAllReader;
using Tvl::Decode::ResultReaderOptions;
using Tvl::Util::ByteWriter;
using namespace KongsbergEMTestDatagrams;

namespace {

// 3 E 52 N in UTM zone 31N (cs2cs, EPSG 4326 to 32631); scale on the central meridian.
constexpr double easting = 500000.0;
constexpr double northing = 5761038.212590;
constexpr double centralScale = 0.9996;
constexpr int sectors = 3;

// The two-sounding "#MRZ" of the parser tests moved to 3 E 52 N, heading north, water
// level 2 m and ellipsoid height 41 m; sounding 0 straight down 10 m, sounding 1 3 m to
// starboard, or not finite.
QByteArray mrz(quint16 datagrams = 1, bool finite = true, quint8 systemId = 9)
{
    QByteArray bytes = mrzDatagram(datagrams);
    ByteWriter w(bytes);
    w.seek(9);
    w.u8(systemId);
    w.seek(mrzPingInfo + 96);
    w.f32(0.0f);
    w.seek(mrzPingInfo + 108);
    w.f32(2.0f);
    w.seek(mrzPingInfo + 124);
    w.f64(52.0);
    w.f64(3.0);
    w.f32(41.0f);
    const float across[] = { 0.0f, finite ? 3.0f : std::numeric_limits<float>::infinity() };
    for (int i = 0; i < 2; ++i) {
        w.seek(mrzSounding(sectors, i) + 96);
        w.f32(10.0f);
        w.f32(across[i]);
        w.f32(0.0f);
    }
    return bytes;
}

ResultReaderOptions options(bool useNavigationHeight)
{
    ResultReaderOptions result;
    result.crs = Tvl::Math::CRSDef(32631);
    result.keepHeights = true;
    result.useNavigationHeight = useNavigationHeight;
    return result;
}

class KongsbergKmAllReaderTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("test.kmall"))
    {
        return writeTestFile(m_dir.path(), bytes, name);
    }

    // A ping, a datagram up to secondAt, a second ping there, then a datagram, stepped over
    // unread, that takes the file past the mapping threshold; empty when not written.
    QString writeMapped(qint64 secondAt)
    {
        const QByteArray head
            = mrz() + kmAllDatagram("#SKM", secondAt - mrz().size(), nullptr) + mrz();
        const qint64 filler = Tvl::Util::MappedFile::defaultThreshold + 4096;
        const QString path = write(head + kmAllDatagram("#SKM", filler, nullptr).left(20));
        return QFile::resize(path, head.size() + filler) ? path : QString();
    }

    // Every ping handed out, with or without beams.
    std::vector<PingResult> readAll(KongsbergKmAllReader &reader)
    {
        std::vector<PingResult> pings;
        PingResult ping;
        while (reader.readNextPing(ping) && pings.size() < 100)
            pings.push_back(ping);
        return pings;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(KongsbergKmAllReaderTest, BeamsHangBelowTheWaterLevelOrTheEllipsoidHeight)
{
    for (const bool useNavigation : { false, true }) {
        SCOPED_TRACE(useNavigation);
        KongsbergKmAllReader reader(options(useNavigation));
        ASSERT_TRUE(reader.open(write(mrz())));
        const std::vector<PingResult> pings = readAll(reader);
        ASSERT_EQ(pings.size(), 1u);
        const PingResult &ping = pings[0];
        ASSERT_EQ(ping.beams.size(), 2u);
        const double reference = useNavigation ? 41.0 : 2.0;
        EXPECT_NEAR(ping.tdHeight, reference, 1e-9);
        EXPECT_NEAR(ping.beams[0].height, reference - 10.0, 1e-6);
        EXPECT_NEAR(ping.tdEasting, easting, 1e-3);
        EXPECT_NEAR(ping.tdNorthing, northing, 1e-3);
        EXPECT_NEAR(ping.beams[0].easting, ping.tdEasting, 1e-9);
        EXPECT_NEAR(ping.beams[1].easting, ping.tdEasting + 3.0 * centralScale, 1e-6);
        EXPECT_NEAR(ping.beams[1].northing, ping.tdNorthing, 1e-6);
        EXPECT_EQ(ping.beams[0].value16, 7);
        EXPECT_FLOAT_EQ(ping.beams[0].intensity, -21.5f);
        EXPECT_DOUBLE_EQ(ping.time, double(kmSeconds) + 0.25);
        EXPECT_EQ(ping.systemId, 9);
        EXPECT_EQ(ping.pingNumber, 1);
        EXPECT_EQ(ping.flags & 0x64, 0x64);
        EXPECT_EQ(ping.recordPosition, 0);
        EXPECT_EQ(ping.recordLength, mrz().size());
    }
}

TEST_F(KongsbergKmAllReaderTest, NonFiniteSoundingSitsAtTheReferencePoint)
{
    KongsbergKmAllReader reader(options(false));
    ASSERT_TRUE(reader.open(write(mrz(1, false))));
    const std::vector<PingResult> pings = readAll(reader);
    ASSERT_EQ(pings.size(), 1u);
    ASSERT_EQ(pings[0].beams.size(), 2u);
    EXPECT_NEAR(pings[0].beams[1].easting, pings[0].tdEasting, 1e-9);
    EXPECT_NEAR(pings[0].beams[1].northing, pings[0].tdNorthing, 1e-9);
    EXPECT_NEAR(pings[0].beams[1].height, pings[0].tdHeight, 1e-9);
}

TEST_F(KongsbergKmAllReaderTest, OtherAndPartitionedDatagramsGiveEmptyPings)
{
    const QByteArray other = kmAllDatagram("#SKM", 40, nullptr);
    const QByteArray bytes = other + kmAllDatagram("#SPO", 40, nullptr) + mrz(2) + mrz();
    KongsbergKmAllReader reader(options(false));
    ASSERT_TRUE(reader.open(write(bytes)));
    const std::vector<PingResult> pings = readAll(reader);
    ASSERT_EQ(pings.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pings[size_t(i)].beams.empty()) << i;
    EXPECT_EQ(pings[3].beams.size(), 2u);
    EXPECT_EQ(pings[3].pingNumber, 1);
    EXPECT_EQ(pings[3].recordPosition, 80 + mrz(2).size());
    EXPECT_EQ(reader.progressPercent(), 100);
}

TEST_F(KongsbergKmAllReaderTest, CorruptHeaderOrTruncatedDatagramEndsTheRead)
{
    const QByteArray garbage(24, 'x');
    for (const QByteArray &file : { mrz() + garbage + mrz(), mrz() + mrz().left(100) }) {
        KongsbergKmAllReader reader(options(false));
        ASSERT_TRUE(reader.open(write(file)));
        const std::vector<PingResult> pings = readAll(reader);
        ASSERT_EQ(pings.size(), 2u);
        EXPECT_EQ(pings[0].beams.size(), 2u);
        EXPECT_TRUE(pings[1].beams.empty());
    }
}

// A file large enough to be mapped, cut shorter by another program while it is read: on the
// page boundary in the second ping's first sounding, or where that ping's datagram starts inside
// a page (as a shorter copy of the file ends; the rest of that page reads as zeros without a
// fault). The ping that reached the cut is not handed out, the reading ends there, and the user
// is told from where: the second ping's datagram on.
TEST_F(KongsbergKmAllReaderTest, APingCutOffByAnotherProgramWhileMappedEndsTheRead)
{
    // The second ping starts so that a cut on the page boundary falls in its first sounding.
    const qint64 secondAt = 4096 - mrzSounding(sectors, 0) - 50;
    ASSERT_NE(0, secondAt % 4096);
    for (const qint64 cutAt : { qint64(4096), secondAt }) {
        SCOPED_TRACE(cutAt);
        const QString path = writeMapped(secondAt);
        ASSERT_FALSE(path.isEmpty());
        KongsbergKmAllReader reader(options(false));
        ASSERT_TRUE(reader.open(path));
        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping));
        ASSERT_EQ(ping.beams.size(), 2u);
        ASSERT_TRUE(reader.readNextPing(ping));
        EXPECT_TRUE(ping.beams.empty());
        ASSERT_TRUE(QFile::resize(path, cutAt));
        int handed = 0;
        while (handed < 4 && reader.readNextPing(ping)) {
            EXPECT_TRUE(ping.beams.empty()) << "a ping of zeros";
            ++handed;
        }
        EXPECT_EQ(handed, 0);
        EXPECT_EQ(reader.readError(),
            path
                + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): "
                                 "the pings from byte %1 on were not read")
                      .arg(secondAt))
            << reader.readError().toStdString();
    }
}

// Cut inside a page, so that a datagram reaches past the cut and its rest reads as zeros
// without a fault: inside the second ping, which lies in the first page, or inside the last
// page. No ping that reaches past the cut is handed out, and the user is told from where.
TEST_F(KongsbergKmAllReaderTest, APingReachingPastACutInsideAPageIsNotHandedOut)
{
    const qint64 secondAt = mrz().size() + 256;
    const qint64 fillerAt = secondAt + mrz().size();
    ASSERT_LT(fillerAt, 4096);
    const qint64 fileSize = fillerAt + Tvl::Util::MappedFile::defaultThreshold + 4096;
    struct Cut
    {
        qint64 at;
        int pings;
        qint64 told;
    };
    for (const Cut &cut :
        { Cut { secondAt + mrz().size() / 2, 0, secondAt }, Cut { fileSize - 100, 1, fillerAt } }) {
        SCOPED_TRACE(cut.at);
        ASSERT_NE(0, cut.at % 4096);
        const QString path = writeMapped(secondAt);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_EQ(fileSize, QFileInfo(path).size());
        KongsbergKmAllReader reader(options(false));
        ASSERT_TRUE(reader.open(path));
        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping));
        ASSERT_EQ(ping.beams.size(), 2u);
        ASSERT_TRUE(reader.readNextPing(ping));
        EXPECT_TRUE(ping.beams.empty());
        ASSERT_TRUE(QFile::resize(path, cut.at));
        int handed = 0;
        while (handed < 4 && reader.readNextPing(ping)) {
            EXPECT_EQ(ping.beams.size(), 2u) << "a ping of zeros";
            ++handed;
        }
        EXPECT_EQ(handed, cut.pings);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, QStringLiteral("pings"), cut.told));
    }
}

TEST_F(KongsbergKmAllReaderTest, SystemsStayAcrossFiles)
{
    KongsbergKmAllReader reader(options(false));
    ASSERT_TRUE(reader.open(write(mrz(1, true, 9), QStringLiteral("a.kmall"))));
    readAll(reader);
    ASSERT_TRUE(reader.open(write(mrz(1, true, 12), QStringLiteral("b.kmall"))));
    const std::vector<PingResult> pings = readAll(reader);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].pingNumber, 1);
    const Tvl::Decode::TvlHeaderSystems systems = reader.systems();
    const auto &entries = systems.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at(9).name, QStringLiteral("EM2040"));
    EXPECT_EQ(entries.at(12).type, 4);
}

TEST_F(KongsbergKmAllReaderTest, FirstPositionIsTheFirstPingPosition)
{
    const QByteArray bytes = kmAllDatagram("#SKM", 40, nullptr) + mrz(2) + mrz();
    KongsbergKmAllReader reader(options(false));
    double latitude = 0.0;
    double longitude = 0.0;
    ASSERT_TRUE(reader.open(write(bytes)));
    ASSERT_TRUE(reader.firstPosition(latitude, longitude));
    EXPECT_DOUBLE_EQ(latitude, 52.0);
    EXPECT_DOUBLE_EQ(longitude, 3.0);
    ASSERT_TRUE(reader.open(write(kmAllDatagram("#SKM", 40, nullptr))));
    EXPECT_FALSE(reader.firstPosition(latitude, longitude));
}

TEST(KongsbergKmAllReaderFactoryTest, FileTypeNineteenMakesTheReader)
{
    const auto reader = Tvl::Decode::createResultFileReader(
        Tvl::Decode::FileType::KongsbergKmAll, ResultReaderOptions());
    ASSERT_NE(reader, nullptr);
    EXPECT_NE(dynamic_cast<KongsbergKmAllReader *>(reader.get()), nullptr);
}
