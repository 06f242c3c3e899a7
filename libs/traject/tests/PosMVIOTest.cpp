#include "traject/PosMVIO.h"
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

// Wednesday 12:00 of GPS week 2161 (2021-06-09), in GPS seconds of the week.
constexpr double noonOfWeek = 302400.0;
// 315964800 + 2161 * 604800 + 302400 - 18 leap seconds.
constexpr double noonUtc = 1623239982.0;

QByteArray group(quint16 id, int length, double time1)
{
    QByteArray g(length, '\0');
    Tvl::Util::ByteWriter w(g);
    g.replace(0, 4, "$GRP");
    w.seek(4);
    w.u16(id);
    w.u16(quint16(length - 8));
    w.f64(time1);
    w.f64(0.0);
    g[32] = char(0x21); // time 1 in GPS time, time 2 in UTC
    return g;
}

// GNSS status with no channels: the GPS week and the GPS-UTC offset that date the groups.
QByteArray gnssStatus(double time1)
{
    QByteArray g = group(3, 64, time1);
    Tvl::Util::ByteWriter w(g);
    g[34] = char(4);
    w.seek(52);
    w.i32(2161);
    w.f64(18.0);
    return g;
}

QByteArray navigation(double time1, double latitude)
{
    QByteArray g = group(102, 106, time1);
    Tvl::Util::ByteWriter w(g);
    w.seek(34);
    w.f64(latitude);
    w.f64(3.5);
    w.f64(40.0);
    w.seek(70);
    w.f64(1.0); // roll
    w.f64(-2.0); // pitch
    w.f64(-10.0); // heading
    w.seek(102);
    w.f32(0.25f);
    return g;
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("log.000");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray navigationRun(double interval, int count)
{
    QByteArray bytes = gnssStatus(noonOfWeek);
    for (int i = 0; i < count; ++i)
        bytes += navigation(noonOfWeek + i * interval, 52.0 + i * 1e-6);
    return bytes;
}

} // namespace

TEST(PosMVIOTest, RateAndCountFromTheNavigationGroups)
{
    QTemporaryDir dir;
    PosMVIO io;
    // 51 groups at 0.02 s: one second.
    const FileInfo info = io.open(writeFile(dir, navigationRun(0.02, 51)), true);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sourceFormat, 8);
    EXPECT_NEAR(info.startTime, noonUtc, 1e-6);
    EXPECT_NEAR(info.endTime, noonUtc + 1.0, 1e-6);
    EXPECT_EQ(info.positionCount, 50);

    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    // The walk stops before the last group.
    ASSERT_EQ(t.positions.size(), 50u);
    EXPECT_NEAR(t.positions[0].y, 52.0, 1e-12);
    EXPECT_NEAR(t.positions[0].x, 3.5, 1e-12);
    EXPECT_FLOAT_EQ(t.positions[0].z, 40.0f);
    EXPECT_NEAR(t.motions[0].heading, 350.0, 1e-4);
    EXPECT_FLOAT_EQ(t.motions[0].pitch, -2.0f);
    EXPECT_FLOAT_EQ(t.motions[0].heave, 0.25f);
}

TEST(PosMVIOTest, SlowGroupsGiveTheirRate)
{
    QTemporaryDir dir;
    PosMVIO io;
    const FileInfo info = io.open(writeFile(dir, navigationRun(0.3, 11)), true);
    ASSERT_TRUE(info.valid);
    // 3 Hz over 3 s.
    EXPECT_EQ(info.positionCount, 9);
}

TEST(PosMVIOTest, NoGroupsDoNotOpen)
{
    QTemporaryDir dir;
    PosMVIO io;
    EXPECT_FALSE(io.open(writeFile(dir, QByteArray(200, 'x')), true).valid);
}

// Another program cuts a mapped log shorter while it is read: on a page boundary, inside a page
// and inside the last page. The rest of a page cut inside reads as zeros without a fault; no
// record of a group reaching past the cut is stored, and the read names the file and the first
// group it did not read instead of answering success.
TEST(PosMVIOTest, AFileCutWhileReadKeepsOnlyWholeGroupsAndIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The GNSS status (64 bytes), then navigation groups of 106.
    const int count = int(Tvl::Util::MappedFile::defaultThreshold / 106) + 1000;
    const QByteArray bytes = navigationRun(0.02, count);
    const qint64 size = bytes.size();
    ASSERT_EQ(size, 64 + qint64(count) * 106);
    ASSERT_GT(size % 4096, 300);
    // The last page's cut lies in the group before the last: the walk never reads the last.
    for (const qint64 cut : { qint64(4096) * 1000, qint64(64 + 106 * 50000 + 30), size - 200 }) {
        SCOPED_TRACE(cut);
        const qint64 whole = (cut - 64) / 106;
        const QString path = writeFile(dir, bytes);
        PosMVIO io;
        const Trajectory t = Tvl::Testing::readCutAtFirstProgress(io, path, cut);
        EXPECT_EQ(qint64(t.positions.size()), whole);
        EXPECT_NEAR(t.positions.back().y, 52.0 + double(whole - 1) * 1e-6, 1e-9);
        EXPECT_EQ(io.readError(),
            Tvl::Testing::changedWhileReadText(path, "records", 64 + whole * 106));
    }
}
