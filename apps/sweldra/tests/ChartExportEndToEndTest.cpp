/*
 * Builds a small project on disk, shows it in a window, exports the chart as a GeoTIFF and as a
 * DXF drawing, and lets the GDAL command line tools read both back. The reference is the range the
 * chart's axes really have after drawing, so the image corners and the drawing's extent are
 * checked against the same view. The project must be closed by its maker before the window loads
 * it, and the tools gdalinfo and ogrinfo must be on the path.
 */
#include "WriterFixtures.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"
#include "views/ChartView.h"
#include "views/ChartViewExport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives the tool's standard output, or an empty string when it doesn't start, runs longer than 60
// seconds or exits with an error. The callers rely on that: empty text parses to an empty JSON
// object and matches no pattern, so their assertions stop the test.
QString toolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ChartExportEndToEndTest, ChartViewOfAProjectOpensInGdalAndOgrTools)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraChartExportTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings().clear();

    // One file of 40 pings along x, 20 beams across each, at -12 m.
    QString index;
    {
        std::vector<Tvl::Data::PingResult> pings;
        for (int i = 0; i < 40; ++i) {
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            // The soundings cover x from 1000.5 to 1039.5 and y from 2000.5 to 2019.5, well inside
            // the view set further down.
            for (int j = 0; j < 20; ++j)
                beams.push_back({ { 1000.0 + i + 0.5, 2000.0 + j + 0.5 }, -12.0 });
            pings.push_back(WriterFixtures::makePing(1.7e9 + i, 1000.0 + i + 0.5, 2010.0, beams));
        }
        const QString file = folder.filePath("survey.tvlres");
        ASSERT_TRUE(WriterFixtures::writeResultFile(file, pings));
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Delivery");
        setup.gridCellSize = 1.0;
        setup.newProject = true;
        setup.files = QStringList { file };
        ProjectManagement maker;
        ASSERT_EQ(maker.addFiles(setup, nullptr).status, 0);
        maker.setProjectCrs(Tvl::Math::CRSDef(32631));
        // Taken while the project is still open; it is all that the window below needs to load it
        // again.
        index = maker.getIndexFilePath();
        ASSERT_TRUE(maker.closeProject());
    }
    {
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window.loadProject(index));
        window.resize(1000, 700);
        window.show();
        ChartView &chart = *window.chartView();
        chart.xAxis->setRange(990, 1050);
        chart.yAxis->setRange(1990, 2030);
        chart.replot(QCustomPlot::rpImmediateRefresh);
        QCoreApplication::processEvents();
        // Read back after the drawing instead of reusing the numbers asked for, so that a range
        // changed by the layout is the one the exports are held against.
        const QCPRange x = chart.xAxis->range();
        const QCPRange y = chart.yAxis->range();

        const QString tif = folder.filePath("chart.tif");
        ASSERT_TRUE(ChartViewExport(chart).exportGeoImage(tif, QString(), nullptr));
        const QJsonObject info
            = QJsonDocument::fromJson(toolOutput("gdalinfo", { "-json", tif }).toUtf8()).object();
        ASSERT_FALSE(info.isEmpty());
        const QJsonObject corners = info.value("cornerCoordinates").toObject();
        // A north-up image has its upper left corner at the smallest x and the largest y, hence
        // lower paired with upper here.
        EXPECT_NEAR(corners.value("upperLeft").toArray().at(0).toDouble(), x.lower, 0.01);
        EXPECT_NEAR(corners.value("upperLeft").toArray().at(1).toDouble(), y.upper, 0.01);
        EXPECT_NEAR(corners.value("lowerRight").toArray().at(0).toDouble(), x.upper, 0.01);
        EXPECT_NEAR(corners.value("lowerRight").toArray().at(1).toDouble(), y.lower, 0.01);

        const QString dxf = folder.filePath("chart.dxf");
        ASSERT_TRUE(ChartViewExport(chart).exportCadDrawing(dxf, QString()));
        // All layers, summary only: the feature count and the extent are printed without a dump of
        // each feature.
        const QString summary = toolOutput("ogrinfo", { "-al", "-so", dxf });
        const QRegularExpressionMatch count
            = QRegularExpression(QStringLiteral("Feature Count: (\\d+)")).match(summary);
        ASSERT_TRUE(count.hasMatch()) << summary.toStdString();
        EXPECT_GT(count.captured(1).toInt(), 0);
        // The captures are, in order, the smallest x, the smallest y, the largest x and the
        // largest y.
        const QRegularExpressionMatch extent = QRegularExpression(QStringLiteral(
            "Extent: \\(([-\\d.]+), ([-\\d.]+)\\) - \\(([-\\d.]+), ([-\\d.]+)\\)"))
                                                   .match(summary);
        ASSERT_TRUE(extent.hasMatch()) << summary.toStdString();
        // Nothing drawn may reach outside the view; the millimetre leaves room for coordinates
        // rounded when written as text.
        EXPECT_GE(extent.captured(1).toDouble(), x.lower - 1e-3);
        EXPECT_GE(extent.captured(2).toDouble(), y.lower - 1e-3);
        EXPECT_LE(extent.captured(3).toDouble(), x.upper + 1e-3);
        EXPECT_LE(extent.captured(4).toDouble(), y.upper + 1e-3);
        // The survey's track runs through the middle of the view.
        EXPECT_LT(extent.captured(1).toDouble(), 1001.0);
        // The pings run from x = 1000.5 to 1039.5, so with half a metre to spare at each end the
        // drawing must span the whole line. An export holding just a part of it would pass the
        // count above but fail here.
        EXPECT_GT(extent.captured(3).toDouble(), 1039.0);
    }
}
