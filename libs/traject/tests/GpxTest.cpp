#include "traject/GPX_Export.h"
#include "traject/GpxFile.h"

#include "data/traject/Trajectory.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Traject;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString write(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

} // namespace

// 52 N 4 E is 568649.705 5761510.317 in UTM 31N (GeoConvert); 2021-01-01 00:00:00 UTC is
// 1609459200 s.
TEST(GpxTest, ExportWritesUsablePositionsInWgs84AndRoundsTimesToSeconds)
{
    QTemporaryDir dir;
    Trajectory t;
    t.coordinateState = Trajectory::StateProjected;
    t.crs = Tvl::Math::CRSDef(32631);
    Position good;
    good.time = 1609459200.0 + 12.9996;
    good.x = 568649.705;
    good.y = 5761510.317;
    good.z = 41.5f;
    good.dz = 0.5f;
    Position anomaly = good;
    anomaly.rejectCode = 0x02;
    anomaly.time += 1.0;
    Position fixed = anomaly;
    fixed.flags = Position::FlagAccepted;
    fixed.time += 1.0;
    t.positions = { good, anomaly, fixed };

    const QString path = dir.filePath(QStringLiteral("out.gpx"));
    ASSERT_TRUE(GPX_Export(t.crs).exportFile(t, path, nullptr));
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.startsWith("<gpx version=\"1.1\" creator=\"Tornwick\"")) << text.constData();
    EXPECT_FALSE(text.contains("<?xml"));
    EXPECT_TRUE(text.contains("\n<trk>\n<trkseg>\n<trkpt lat=\""));
    EXPECT_TRUE(text.contains("<ele>42</ele>"));
    EXPECT_TRUE(text.contains("<time>2021-01-01T00:00:13Z</time>"));
    EXPECT_TRUE(text.contains("<time>2021-01-01T00:00:15Z</time>"));
    EXPECT_FALSE(text.contains("<time>2021-01-01T00:00:14Z</time>"));

    // An independent reader sees the same track.
    if (!QStandardPaths::findExecutable(QStringLiteral("gpsbabel")).isEmpty()) {
        QProcess babel;
        babel.start(QStringLiteral("gpsbabel"),
            { QStringLiteral("-t"), QStringLiteral("-i"), QStringLiteral("gpx"), QStringLiteral("-f"),
                path, QStringLiteral("-o"), QStringLiteral("unicsv"), QStringLiteral("-F"),
                QStringLiteral("-") });
        ASSERT_TRUE(babel.waitForFinished(30000));
        EXPECT_EQ(babel.readAllStandardOutput().replace('\r', QByteArray()),
            QByteArray("No,Latitude,Longitude,Altitude,Date,Time\n"
                       "1,52.000000,4.000000,42.0,2021/01/01,00:00:13\n"
                       "2,52.000000,4.000000,42.0,2021/01/01,00:00:15\n"));
    }

    QList<GpxPoint> points;
    ASSERT_TRUE(readGpx(path, points));
    ASSERT_EQ(points.size(), 2);
    EXPECT_NEAR(points[0].latitude, 52.0, 1e-8);
    EXPECT_NEAR(points[0].longitude, 4.0, 1e-8);
    EXPECT_DOUBLE_EQ(points[0].elevation, 42.0);
}

TEST(GpxTest, AllAnomaliesGiveAnEmptySegment)
{
    QTemporaryDir dir;
    Trajectory t;
    t.crs = Tvl::Math::CRSDef(32631);
    Position p;
    p.rejectCode = 0x10;
    t.positions = { p };
    const QString path = dir.filePath(QStringLiteral("empty.gpx"));
    ASSERT_TRUE(GPX_Export(t.crs).exportFile(t, path, nullptr));
    QList<GpxPoint> points;
    EXPECT_TRUE(readGpx(path, points));
    EXPECT_TRUE(points.isEmpty());
}

TEST(GpxTest, ReaderTakesCapitalTrackPointsAndSkipsWhatItCannotUse)
{
    QTemporaryDir dir;
    const QString path = write(dir, "in.gpx",
        "<gpx><ele>9</ele><trk><trkseg>"
        "<TRKPT lat=\"52.5\" lon=\"4.5\"><ELE>3</ELE><time>2021-01-01T00:00:01Z</time></TRKPT>"
        "<trkpt lon=\"5\" lat=\"north\"><ele>7.25</ele></trkpt>"
        "</trkseg></trk></gpx>");
    QList<GpxPoint> points;
    QString error;
    ASSERT_TRUE(readGpx(path, points, &error));
    ASSERT_EQ(points.size(), 2);
    EXPECT_DOUBLE_EQ(points[0].latitude, 52.5);
    // The capital ELE is not an elevation.
    EXPECT_DOUBLE_EQ(points[0].elevation, 0.0);
    EXPECT_EQ(points[0].time, QDateTime(QDate(2021, 1, 1), QTime(0, 0, 1), Qt::UTC));
    EXPECT_DOUBLE_EQ(points[1].longitude, 5.0);
    EXPECT_DOUBLE_EQ(points[1].elevation, 7.25);

    EXPECT_FALSE(readGpx(dir.filePath(QStringLiteral("none.gpx")), points, &error));
    EXPECT_EQ(error, QStringLiteral("No such file:") + dir.filePath(QStringLiteral("none.gpx")));
    const QString nested = write(dir, "nested.gpx", "<gpx><trkpt><trkpt></trkpt></trkpt></gpx>");
    EXPECT_FALSE(readGpx(nested, points, &error));
    EXPECT_EQ(error, QStringLiteral("Mismatched element open/close tags - there is already an open tag"));
}
