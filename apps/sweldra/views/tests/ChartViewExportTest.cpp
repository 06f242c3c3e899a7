/*
 * Exports a chart as a georeferenced image and as a CAD drawing, then reads the files back with
 * GDAL's command line tools, so the result is judged by an independent reader. The fixture shows a
 * view with one known track, and each test writes into its own temporary directory. Expected
 * positions come from the view's axis ranges as they are after layout, not from the ranges asked
 * for, because the view widens them to equal scales.
 */
#include "views/ChartViewExport.h"

#include "views/ChartView.h"
#include "views/TrackLayer.h"

#include "project/ProjectManagement.h"
#include "util/InspectionArea.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;

namespace {

// The standard output of a gdal-bin tool; empty when it is missing or fails.
QString runTool(const QString &name, const QStringList &arguments)
{
    // A missing tool marks the test as failed but does not end it, as ADD_FAILURE carries on. The
    // empty string returned then trips the caller's own ASSERT.
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        ADD_FAILURE() << name.toStdString() << " (gdal-bin) is not installed";
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program does not start or runs longer than a
    // minute.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A 400 x 300 pixel view over 100..300 x 0..150 in UTM 31N with one track at y = 50.
struct Fixture
{
    Fixture()
    {
        project.setProjectCrs(Tvl::Math::CRSDef(32631));
        TrackInfo info;
        info.fileId = 1;
        info.name = QStringLiteral("line1");
        info.enabled = true;
        // Eleven vertices, 10 apart, from x = 100 to x = 200. The drawing test finds the track
        // again by this count.
        for (int x = 0; x <= 10; ++x)
            info.line.addPoint(Point3D(100 + 10 * x, 50));
        project.setTrack(info);
        view.resize(400, 300);
        view.show();
        view.updateLayersCrs();
        view.xAxis->setRange(100, 300);
        view.yAxis->setRange(0, 150);
        // The first replot settles the ranges, the track layer is then refreshed for them, and the
        // second replot draws the result.
        view.replot();
        view.trackLayer().refresh();
        view.replot();
    }
    // The body runs before the members are destroyed, so background jobs finish while the view and
    // the project still exist.
    ~Fixture() { QThreadPool::globalInstance()->waitForDone(); }

    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    // Declared last because its initialiser takes the addresses of the two members above.
    ChartView view { &project, &area };
};

} // namespace

TEST(ChartViewExportTest, GeoTiffCoversTheVisibleArea)
{
    Fixture f;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chart.tif"));
    // The image covers the axis rectangle, which is smaller than the 400 x 300 widget when margins
    // are drawn around it.
    const QSize shown = f.view.axisRect()->rect().size();
    ASSERT_TRUE(ChartViewExport(f.view).exportGeoImage(path, QString(), nullptr));

    const QJsonObject info
        = QJsonDocument::fromJson(runTool(QStringLiteral("gdalinfo"), { "-json", path }).toUtf8())
              .object();
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.value("driverShortName").toString(), QStringLiteral("GTiff"));
    const QJsonArray size = info.value("size").toArray();
    EXPECT_EQ(size.at(0).toInt(), shown.width());
    EXPECT_EQ(size.at(1).toInt(), shown.height());
    const QJsonObject corners = info.value("cornerCoordinates").toObject();
    const QJsonArray upperLeft = corners.value("upperLeft").toArray();
    const QJsonArray lowerRight = corners.value("lowerRight").toArray();
    // The view's axis ranges (widened to equal scales), to well under a pixel (0.6 m).
    const QCPRange x = f.view.xAxis->range();
    const QCPRange y = f.view.yAxis->range();
    EXPECT_LE(x.lower, 100.0);
    EXPECT_GE(x.upper, 300.0);
    // The upper left corner pairs the lowest x with the highest y: map y grows upwards while image
    // rows run downwards.
    EXPECT_NEAR(upperLeft.at(0).toDouble(), x.lower, 0.01);
    EXPECT_NEAR(upperLeft.at(1).toDouble(), y.upper, 0.01);
    EXPECT_NEAR(lowerRight.at(0).toDouble(), x.upper, 0.01);
    EXPECT_NEAR(lowerRight.at(1).toDouble(), y.lower, 0.01);
    EXPECT_TRUE(info.value("coordinateSystem").toObject().value("wkt").toString().contains(
        QStringLiteral("UTM zone 31N")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("chart.tfw"))));
}

TEST(ChartViewExportTest, DxfHoldsTheTrackInsideTheVisibleArea)
{
    Fixture f;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chart.dxf"));
    ASSERT_TRUE(ChartViewExport(f.view).exportCadDrawing(path, QString()));
    const QCPRange x = f.view.xAxis->range();
    const QCPRange y = f.view.yAxis->range();
    // Map units per pixel. With a pixel of 0.6 m the track may be off by 0.9 m, far less than the
    // 10 m between its vertices.
    const double pixel = x.size() / f.view.axisRect()->width();

    const QString summary = runTool(QStringLiteral("ogrinfo"), { "-al", "-so", path });
    ASSERT_FALSE(summary.isEmpty());
    const QRegularExpressionMatch count
        = QRegularExpression(QStringLiteral("Feature Count: (\\d+)")).match(summary);
    ASSERT_TRUE(count.hasMatch()) << summary.toStdString();
    EXPECT_GT(count.captured(1).toInt(), 0);
    const QRegularExpressionMatch extent
        = QRegularExpression(QStringLiteral(
                                 "Extent: \\(([-\\d.]+), ([-\\d.]+)\\) - \\(([-\\d.]+), ([-\\d.]+)\\)"))
              .match(summary);
    ASSERT_TRUE(extent.hasMatch()) << summary.toStdString();
    // Everything lies inside the view, as on screen (the map grid runs far beyond it).
    EXPECT_GE(extent.captured(1).toDouble(), x.lower - 1e-3);
    // The small margin allows for rounding in the printed extent.
    EXPECT_GE(extent.captured(2).toDouble(), y.lower - 1e-3);
    EXPECT_LE(extent.captured(3).toDouble(), x.upper + 1e-3);
    EXPECT_LE(extent.captured(4).toDouble(), y.upper + 1e-3);

    // The track: its 11 vertices from (100, 50) to (200, 50), each within a pixel and a half
    // (the track layer replays a picture recorded with the plot's own half-pixel shifts).
    const QString all = runTool(QStringLiteral("ogrinfo"), { "-al", path });
    bool found = false;
    const QRegularExpression lineText(QStringLiteral("LINESTRING Z \\(([^)]*)\\)"));
    for (auto it = lineText.globalMatch(all); it.hasNext() && !found;) {
        const QStringList vertices = it.next().captured(1).split(',');
        // Lines with another number of vertices are passed over, and the search stops at the first
        // match.
        if (vertices.size() != 11)
            continue;
        found = true;
        for (int k = 0; k < 11; ++k) {
            const QStringList xyz = vertices[k].trimmed().split(' ');
            EXPECT_NEAR(xyz[0].toDouble(), 100.0 + 10.0 * k, 1.5 * pixel) << k;
            EXPECT_NEAR(xyz[1].toDouble(), 50.0, 1.5 * pixel) << k;
        }
    }
    // Without this check a file holding no such line would pass, as the loop would compare
    // nothing.
    EXPECT_TRUE(found) << all.left(3000).toStdString();
}
