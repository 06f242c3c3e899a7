#include "traject/OxtsIO.h"
#include "data/traject/Trajectory.h"
#include "util/ByteWriter.h"
#include "util/MappedFile.h"

#include "testing/ChangedWhileReadText.h"
#include "testing/ReadCutTrajectory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Tvl::Traject;

namespace {

// 2020-03-01 12:00:00 counted in GPS minutes: (1583064000 - 315964800) / 60.
constexpr qint32 gpsMinutes = 21118320;
constexpr double minuteStartUtc = 1583064000.0 - 18.0;
// The device stamps its solution this much after the time it carries.
constexpr double solutionDelay = 0.005;

// A packet at index x 10 ms of the minute whose status channel cycles through the GPS minute
// (0), position accuracy (3), orientation accuracy (5), the UTC offset (16) and, for MCOM,
// the delayed-heave latency of 0.2 s (40). MCOM packets carry a delayed heave of index x
// 0.02 m.
QByteArray oxtsPacket(int index, bool ncom)
{
    const int length = ncom ? 72 : 84;
    const int channelAt = ncom ? 62 : 74;
    QByteArray p(length, '\0');
    p[0] = char(ncom ? 0xE7 : 0xE8);
    Tvl::Util::ByteWriter w(p);
    w.seek(1);
    w.u16(quint16(index * 10));
    p[21] = char(4); // navigation status
    w.seek(23);
    w.f64(0.9075712110370514); // 52 degrees
    w.f64(0.06108652381980153); // 3.5 degrees
    w.f32(12.0f);
    if (!ncom) {
        w.seek(62);
        w.i16(0);
        w.i16(qint16(index * 10));
    }
    QByteArray channel(8, '\0');
    Tvl::Util::ByteWriter c(channel);
    quint8 number = 0;
    switch (index % (ncom ? 4 : 5)) {
    case 0:
        c.i32(gpsMinutes);
        number = 0;
        break;
    case 1:
    case 2:
        c.u16(10);
        c.u16(20);
        c.u16(30);
        channel[6] = char(1); // fresh
        number = index % 5 == 1 ? 3 : 5;
        break;
    case 3:
        // Valid flag with an offset of -18 s.
        channel[7] = char(0xDD);
        number = 16;
        break;
    default:
        c.seek(4);
        c.u16(20); // 0.2 s
        number = 40;
        break;
    }
    p[channelAt] = char(number);
    p.replace(channelAt + 1, 8, channel);
    const auto sum = [&p](int last) {
        quint32 total = 0;
        for (int i = 1; i <= last; ++i)
            total += quint8(p[i]);
        return char(total & 0xFF);
    };
    p[22] = sum(21);
    p[61] = sum(60);
    p[length - 1] = sum(length - 2);
    return p;
}

QString writePackets(const QTemporaryDir &dir, int count, bool ncom = true)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += oxtsPacket(i, ncom);
    const QString path
        = dir.filePath(QStringLiteral("log%1.%2").arg(count).arg(ncom ? "ncom" : "mcom"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(OxtsIOTest, NinetyNinePacketsDoNotOpenAHundredDo)
{
    QTemporaryDir dir;
    OxtsIO shortFile(OxtsIO::Mode::Ncom);
    EXPECT_FALSE(shortFile.open(writePackets(dir, 99), true).valid);

    OxtsIO io(OxtsIO::Mode::Ncom);
    const FileInfo info = io.open(writePackets(dir, 100), true);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sourceFormat, 5);
    // Packet 3 is the first to know the minute, the offset and both accuracies.
    EXPECT_NEAR(info.startTime, minuteStartUtc + 0.030 - solutionDelay, 1e-6);
    EXPECT_NEAR(info.endTime, minuteStartUtc + 0.990 - solutionDelay, 1e-6);
    EXPECT_EQ(info.positionCount, 97);

    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    ASSERT_EQ(t.positions.size(), 97u);
    EXPECT_NEAR(t.positions[0].y, 52.0, 1e-9);
    EXPECT_NEAR(t.positions[0].x, 3.5, 1e-9);
    EXPECT_EQ(t.positions[0].quality, 4);
    EXPECT_FLOAT_EQ(t.positions[0].sigmaX, 0.02f);
    EXPECT_FLOAT_EQ(t.positions[0].sigmaY, 0.01f);
    EXPECT_FLOAT_EQ(t.positions[0].sigmaZ, 0.03f);
    EXPECT_EQ(t.motions.size(), 97u);
}

TEST(OxtsIOTest, RateLimitKeepsOnePacketPerPeriod)
{
    QTemporaryDir dir;
    OxtsIO io(OxtsIO::Mode::Ncom);
    io.setUpdateRateLimit(20.0); // 100 Hz packets, every fifth
    ASSERT_TRUE(io.open(writePackets(dir, 100), true).valid);
    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    EXPECT_EQ(t.positions.size(), 20u);
}

TEST(OxtsIOTest, McomDelayedHeaveReplacesTheRealTimeHeave)
{
    QTemporaryDir dir;
    OxtsIO io(OxtsIO::Mode::Mcom);
    const FileInfo info = io.open(writePackets(dir, 100, false), true);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sourceFormat, 4);
    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    ASSERT_EQ(t.motions.size(), 97u);
    // Packet j's record takes the delayed heave that packet j + 20 (0.2 s later) reported;
    // past the last sample the heave is 0.
    for (size_t m = 0; m < t.motions.size(); ++m) {
        const int j = int(m) + 3;
        const double expected = j + 20 <= 99 ? 0.02 * (j + 20) : 0.0;
        EXPECT_NEAR(t.motions[m].heave, expected, 1e-4) << j;
    }
}

// Another program cuts a mapped log shorter while it is read: on a page boundary, inside a page
// and inside the last page. The rest of a page cut inside reads as zeros without a fault; no
// record of a packet reaching past the cut is stored, and the read names the file and the
// first packet it did not read instead of answering success.
TEST(OxtsIOTest, AFileCutWhileReadKeepsOnlyWholePacketsAndIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A minute of packets, repeated past the size from which the reader maps the file.
    QByteArray minute;
    for (int i = 0; i < 6000; ++i)
        minute += oxtsPacket(i, true);
    QByteArray bytes;
    while (bytes.size() <= Tvl::Util::MappedFile::defaultThreshold)
        bytes += minute;
    bytes += minute.left(72 * 100);
    const qint64 size = bytes.size();
    ASSERT_GT(size % 4096, 100);
    const QString original = dir.filePath(QStringLiteral("whole.ncom"));
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), size);
    }
    for (const qint64 cut : { qint64(4096) * 1000, qint64(72) * 50000 + 30, size - 50 }) {
        SCOPED_TRACE(cut);
        // By hand: every whole packet from the fourth on is a record.
        const qint64 whole = cut / 72;
        const QString path = dir.filePath(QStringLiteral("cut.ncom"));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(original, path));
        OxtsIO io(OxtsIO::Mode::Ncom);
        const Trajectory t = Tvl::Testing::readCutAtFirstProgress(io, path, cut);
        EXPECT_EQ(qint64(t.positions.size()), whole - 3);
        for (const Position &p : { t.positions.front(), t.positions.back() })
            EXPECT_NEAR(p.y, 52.0, 1e-9);
        EXPECT_EQ(io.readError(),
            Tvl::Testing::changedWhileReadText(path, "records", whole * 72));
    }
}
