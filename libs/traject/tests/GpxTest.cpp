/*
 * Checks a GPX exporter and reader on small files in temporary directories, by the bytes written
 * and by the points read back. An exported trajectory is compared as text, offered to gpsbabel
 * where that is installed, and then read with readGpx. The reader's own tests put hand-made bytes
 * on disk and expect either a list of GpxPoint or a false return with an error text. The
 * table-driven tests rewrite one file per row, so a row is written, read and checked before the
 * next.
 */
#include "traject/GPX_Export.h"
#include "traject/GpxFile.h"

#include "data/traject/Trajectory.h"
#include "util/tests/ScopedTimeZone.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Traject;

namespace {

// A file that cannot be opened and an empty one both give an empty array. Only checks for text
// that must be present notice a missing export; the EXPECT_FALSE checks alone would pass.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The QFile is local, so it is closed before the caller hands the returned path to the reader.
// WriteOnly truncates, which lets a table write a short row over a longer one. The open check is
// an EXPECT because gtest's ASSERT macros need a function returning void.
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
    // 12.9996 s must come out as 13; cutting off the fraction would give 12. The two copies below
    // stand at 13.9996 and 14.9996 s, hence seconds 14 and 15.
    good.time = 1609459200.0 + 12.9996;
    good.x = 568649.705;
    good.y = 5761510.317;
    // z plus dz is 41.5 + 0.5 = 42, the elevation expected in the text and in the point read back.
    // Both values are exact in a float.
    good.z = 41.5f;
    good.dz = 0.5f;
    Position anomaly = good;
    // A non-zero reject code without the accepted flag keeps the position out of the file, so
    // second 14 must not appear.
    anomaly.rejectCode = 0x02;
    anomaly.time += 1.0;
    Position fixed = anomaly;
    // This copy still carries reject code 0x02 from the anomaly; the accepted flag overrules it
    // and the position is exported.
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
        // unicsv writes local times: the reference is in UTC whatever the machine's zone.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        babel.setProcessEnvironment(environment);
        babel.start(QStringLiteral("gpsbabel"),
            { QStringLiteral("-t"), QStringLiteral("-i"), QStringLiteral("gpx"), QStringLiteral("-f"),
                path, QStringLiteral("-o"), QStringLiteral("unicsv"), QStringLiteral("-F"),
                QStringLiteral("-") });
        ASSERT_TRUE(babel.waitForFinished(30000));
        // The whole output is compared, so an extra track point would fail too. Carriage returns
        // are taken out first, which makes the text the same for either line-end style.
        EXPECT_EQ(babel.readAllStandardOutput().replace('\r', QByteArray()),
            QByteArray("No,Latitude,Longitude,Altitude,Date,Time\n"
                       "1,52.000000,4.000000,42.0,2021/01/01,00:00:13\n"
                       "2,52.000000,4.000000,42.0,2021/01/01,00:00:15\n"));
    }

    QList<GpxPoint> points;
    ASSERT_TRUE(readGpx(path, points));
    ASSERT_EQ(points.size(), 2);
    // 1e-8 degree of latitude is about 1 mm on the ground, in step with the projected input, which
    // is given to the millimetre.
    EXPECT_NEAR(points[0].latitude, 52.0, 1e-8);
    EXPECT_NEAR(points[0].longitude, 4.0, 1e-8);
    EXPECT_DOUBLE_EQ(points[0].elevation, 42.0);
}

// A track without points is a valid result on both sides: the export succeeds and the reader
// answers true. An empty list alone therefore does not mean failure; the return value tells.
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
    // The ele directly under gpx lies outside a track point and must not leak into one: the first
    // point, which has no lower-case ele, would then show 9 in place of 0. The second point swaps
    // the attribute order and has no time, and is still read.
    const QString path = write(dir, "in.gpx",
        "<gpx><ele>9</ele><trk><trkseg>"
        "<TRKPT lat=\"52.5\" lon=\"4.5\"><ELE>3</ELE><time>2021-01-01T00:00:01Z</time></TRKPT>"
        "<trkpt lon=\"5\" lat=\"52.75\"><ele>7.25</ele></trkpt>"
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

    // A missing file is reported by its path, without line and column and without a space after
    // the colon.
    EXPECT_FALSE(readGpx(dir.filePath(QStringLiteral("none.gpx")), points, &error));
    EXPECT_EQ(error, QStringLiteral("No such file:") + dir.filePath(QStringLiteral("none.gpx")));
}

namespace {

struct UnusablePointCase
{
    const char *what;
    const char *point; // the fourth line, after a usable point on the third
    int column; // where the reader stands after the refused element, counted by hand
    const char *reason;
};

} // namespace

// GPX times are UTC, also those written without a designator: one in the hour the local clock
// skips (Oslo's 02:00-03:00 of 2026-03-29, Lord Howe's 02:00-02:30 of 2026-10-04) reads as
// that UTC time; a time with a designator keeps it. Seconds from `date -u -d`.
TEST(GpxTest, TimesWithoutDesignatorAreUtcInEveryZone)
{
    struct Case
    {
        const char *zone;
        const char *text;
        qint64 seconds;
    };
    // The rows with an offset reach one instant by different sums: 03:30 minus one hour, 01:30
    // plus one hour and 00:30 plus two hours are all 02:30 UTC, 1774751400. They also vary the
    // spelling: with a colon, without one, and with a one-digit hour.
    const Case cases[] = { { "Europe/Oslo", "2026-03-29T02:30:00", 1774751400 },
        { "Europe/Oslo", "2026-03-29T01:30:00", 1774747800 },
        { "Europe/Oslo", "2026-03-29T02:30:00Z", 1774751400 },
        { "Europe/Oslo", "2026-03-29T03:30:00+01:00", 1774751400 },
        { "Europe/Oslo", "2026-03-29T01:30:00-0100", 1774751400 },
        { "Europe/Oslo", "2026-03-29T03:30:00+1:00", 1774751400 },
        { "UTC", "2026-03-29T00:30:00-2:00", 1774751400 },
        { "Australia/Lord_Howe", "2026-10-04T02:15:00", 1791080100 },
        { "Australia/Lord_Howe", "2026-10-04T02:15:00.000", 1791080100 } };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        const Tvl::Util::Testing::ScopedTimeZone zone(c.zone);
        const QString path = write(dir, "zone.gpx",
            QByteArray("<gpx><trk><trkseg><trkpt lat=\"52.5\" lon=\"4.5\"><time>") + c.text
                + "</time></trkpt></trkseg></trk></gpx>");
        QList<GpxPoint> points;
        QString error;
        ASSERT_TRUE(readGpx(path, points, &error)) << error.toStdString();
        ASSERT_EQ(points.size(), 1);
        EXPECT_EQ(points[0].time.toSecsSinceEpoch(), c.seconds);
    }
}

// A point the reader cannot use refuses the whole file, at the line and column where the
// reader stands: after the track point's start tag, or after the element whose text fails.
TEST(GpxTest, UnusablePointRefusesTheFileWhereItStands)
{
    const UnusablePointCase cases[] = {
        { "decimal comma in lat", "<trkpt lat=\"52,1\" lon=\"4.5\"><ele>1</ele></trkpt>", 28,
            "Failed to parse:52,1 as a double" },
        { "lon not a number", "<trkpt lat=\"52.5\" lon=\"abc\"><ele>1</ele></trkpt>", 28,
            "Failed to parse:abc as a double" },
        { "empty lat", "<trkpt lat=\"\" lon=\"4.5\"><ele>1</ele></trkpt>", 24,
            "Failed to parse: as a double" },
        { "decimal comma in ele", "<trkpt lat=\"52.5\" lon=\"4.5\"><ele>1,5</ele></trkpt>", 42,
            "Failed to parse 1,5 as double" },
        { "time not a time",
            "<trkpt lat=\"52.5\" lon=\"4.5\"><ele>1</ele><time>yesterday</time></trkpt>", 62,
            "Failed to parse yesterday as a time" },
        { "track point inside a track point",
            "<trkpt lat=\"52.5\" lon=\"4.5\"><trkpt lat=\"52.5\" lon=\"4.5\"></trkpt></trkpt>", 56,
            "Mismatched element open/close tags - there is already an open tag" },
    };
    QTemporaryDir dir;
    for (const UnusablePointCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = QByteArray("<gpx>\n<trk><trkseg>\n")
            + "<trkpt lat=\"52.5\" lon=\"4.5\"><ele>1</ele></trkpt>\n" + c.point
            + "\n</trkseg></trk></gpx>\n";
        const QString path = write(dir, "unusable.gpx", bytes);
        QList<GpxPoint> points;
        QString error;
        EXPECT_FALSE(readGpx(path, points, &error));
        EXPECT_TRUE(points.isEmpty());
        EXPECT_EQ(error.toStdString(),
            QStringLiteral("Line 4, column %1: %2")
                .arg(c.column)
                .arg(QLatin1String(c.reason))
                .toStdString());
    }
}

namespace {

struct RefusedCase
{
    const char *what;
    QByteArray bytes;
    int line; // where the XML goes wrong, counted by hand
};

struct ReadPoint
{
    double latitude;
    double longitude;
    double elevation;
    QDateTime time;
};

struct ReadCase
{
    const char *what;
    QByteArray bytes;
    QList<ReadPoint> points;
};

QDateTime utc(int hour, int minute, int second)
{
    return QDateTime(QDate(2021, 6, 1), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

TEST(GpxTest, RefusedFileSaysWhyAndWhere)
{
    const RefusedCase cases[] = {
        { "empty file", QByteArray(), 1 },
        { "truncated inside a track point",
            "<gpx>\n<trk>\n<trkseg>\n<trkpt lat=\"52\" lon=\"4\"><ele>1", 4 },
        { "mismatched end tag", "<gpx>\n<trk>\n<trkseg>\n</trk>\n</gpx>\n", 4 },
        { "binary garbage", QByteArray("\x01\x02\x03garbage\xff\xfe", 12), 1 },
        { "text trajectory, not XML", "Time,Latitude,Longitude\n2021-06-01T12:00:00Z,52,4\n", 1 },
        { "second root element", "<gpx>\n</gpx>\n<gpx/>\n", 3 },
        { "attribute quote left open", "<gpx>\n<trk><trkseg>\n<trkpt lat=\"52 lon=\"4\"/>\n", 3 },
        { "bare ampersand", "<gpx>\n<metadata><desc>fish & chips</desc></metadata>\n</gpx>\n", 2 },
    };
    QTemporaryDir dir;
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(dir, "refused.gpx", c.bytes);
        QList<GpxPoint> points;
        QString error;
        EXPECT_FALSE(readGpx(path, points, &error));
        EXPECT_TRUE(points.isEmpty());
        const QString where = QStringLiteral("Line %1, column ").arg(c.line);
        // The column is left open here: only the line is compared, and the pattern below accepts
        // any number for the column.
        EXPECT_TRUE(error.startsWith(where)) << error.toStdString();
        // The parser's own reason follows the position.
        const QRegularExpression form(QStringLiteral("^Line \\d+, column \\d+: \\S.*$"));
        EXPECT_TRUE(form.match(error).hasMatch()) << error.toStdString();
    }
}

// A namespace-aware parser normally rejects a prefix without an xmlns declaration, and XML itself
// predefines just five entities, nbsp and eacute not among them. The reader has to accept both and
// still deliver the right coordinates.
TEST(GpxTest, ReadsUndeclaredPrefixesHtmlEntitiesCommentsAndCdata)
{
    // The elevations are the hard part: 12.5 followed by a no-break space and 4 preceded by one
    // must still parse, text split by a comment must be joined (12 and .5 give 12.5), and CDATA
    // counts as ordinary text.
    const ReadCase cases[] = {
        { "extension prefix never declared",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<gpx version=\"1.1\" creator=\"watch\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
            "<trk><trkseg>\n"
            "<trkpt lat=\"52.1234567\" lon=\"4.7654321\"><ele>-1.25</ele>"
            "<time>2021-06-01T12:00:00Z</time><extensions><gpxtpx:TrackPointExtension>"
            "<gpxtpx:hr>120</gpxtpx:hr><gpxtpx:cad>80</gpxtpx:cad>"
            "</gpxtpx:TrackPointExtension></extensions></trkpt>\n"
            "<trkpt lat=\"52.1235\" lon=\"4.7655\" gpxx:note=\"x\"><ele>3</ele>"
            "<time>2021-06-01T12:00:05Z</time><extensions><gpxtpx:TrackPointExtension>"
            "<gpxtpx:hr>121</gpxtpx:hr></gpxtpx:TrackPointExtension></extensions></trkpt>\n"
            "</trkseg></trk></gpx>\n",
            { { 52.1234567, 4.7654321, -1.25, utc(12, 0, 0) },
                { 52.1235, 4.7655, 3.0, utc(12, 0, 5) } } },
        { "extension prefix declared",
            "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" "
            "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">"
            "<trk><trkseg><trkpt lat=\"-33.5\" lon=\"151.25\"><ele>8</ele>"
            "<time>2021-06-01T23:59:59Z</time><extensions><gpxtpx:TrackPointExtension>"
            "<gpxtpx:hr>99</gpxtpx:hr></gpxtpx:TrackPointExtension></extensions></trkpt>"
            "</trkseg></trk></gpx>",
            { { -33.5, 151.25, 8.0, utc(23, 59, 59) } } },
        { "HTML entities in descriptions and names",
            "<gpx>\n<metadata><name>Caf&eacute; run</name>"
            "<desc>Quay&nbsp;3 &ndash; north &amp; south</desc></metadata>\n"
            "<trk><name>T&uuml;r</name><desc>&copy; survey</desc><trkseg>\n"
            "<trkpt lat=\"51.5\" lon=\"-0.125\"><ele>12.5&nbsp;</ele>"
            "<time>2021-06-01T12:00:00Z</time><desc>Buoy&nbsp;&#8470;3</desc></trkpt>\n"
            "<trkpt lat=\"51.25\" lon=\"-0.5\"><desc>&eacute;</desc><ele>&nbsp;4</ele>"
            "<time>2021-06-01T12:00:01Z</time></trkpt>\n"
            "</trkseg></trk></gpx>\n",
            { { 51.5, -0.125, 12.5, utc(12, 0, 0) }, { 51.25, -0.5, 4.0, utc(12, 0, 1) } } },
        { "comment and CDATA inside an elevation",
            "<gpx><trk><trkseg>"
            "<trkpt lat=\"10\" lon=\"20\"><ele>12<!-- to be checked -->.5</ele>"
            "<time>2021-06-01T00:00:00Z</time></trkpt>"
            "<trkpt lat=\"11\" lon=\"21\"><ele><![CDATA[7.25]]></ele>"
            "<time>2021-06-01T00:00:01Z</time></trkpt>"
            "</trkseg></trk></gpx>",
            { { 10.0, 20.0, 12.5, utc(0, 0, 0) }, { 11.0, 21.0, 7.25, utc(0, 0, 1) } } },
    };
    QTemporaryDir dir;
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(dir, "read.gpx", c.bytes);
        QList<GpxPoint> points;
        QString error;
        EXPECT_TRUE(readGpx(path, points, &error)) << error.toStdString();
        EXPECT_EQ(points.size(), c.points.size());
        // The loop below indexes both lists with the same i, so unequal sizes must skip it. EXPECT
        // with continue lets the remaining rows run, where an ASSERT would end the test.
        if (points.size() != c.points.size())
            continue;
        for (int i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(points[i].latitude, c.points[i].latitude);
            EXPECT_DOUBLE_EQ(points[i].longitude, c.points[i].longitude);
            EXPECT_DOUBLE_EQ(points[i].elevation, c.points[i].elevation);
            EXPECT_EQ(points[i].time, c.points[i].time);
        }
    }
}
