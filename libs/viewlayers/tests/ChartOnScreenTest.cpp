#include "view/View2DNew.h"
#include "viewlayers/EncLayer.h"
#include "viewlayers/FeatureLayer.h"
#include "viewlayers/FeatureLayerSettings.h"
#include "viewlayers/GeoTiffLayer.h"
#include "viewlayers/enc/EncCatalog.h"
#include "viewlayers/enc/RenderManager.h"
#include "viewlayers/enc/S57CellManager.h"

#include "util/FilePaths.h"
#include "viewlayers/enc/tests/EncTestSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Math::CRSDef;
using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::View::View2DNew;
using namespace Tvl::ViewLayers;

namespace {

const QString EncData = QStringLiteral(TVL_TEST_DATA_DIR "/../../enc/tests/data");
// The cell's centre (10.1 E, 54.05 N) in UTM 32N, by gdaltransform.
const Point3D CellCentre(572016.693905578, 5989644.37489509, 0.0);
const QColor DepthArea(152, 197, 242); // DRVAL1 5 m: between the shallow and the safety contour
const QColor Background(200, 60, 40);

// The global chart files and the presentation library in scratch folders.
class ChartEnvironment
{
public:
    ChartEnvironment()
    {
        m_oldShared = Tvl::Util::sharedAppDataFolder();
        Tvl::Util::setSharedAppDataFolder(m_shared.path());
        const QString lib = Tvl::Util::appDataFolder(true) + "/EncPresLib";
        QDir().mkpath(lib);
        for (const QString &name : QDir(EncData + "/EncPresLib").entryList(QDir::Files))
            QFile::copy(EncData + "/EncPresLib/" + name, lib + "/" + name);
        Tvl::Enc::EncCatalog catalog;
        catalog.addFolder(EncData + "/s57", false);
        Tvl::Enc::EncCellEntry e;
        e.id = "TS4TEST1.000";
        e.fileName = QDir::cleanPath(EncData + "/s57/TS4TEST1.000");
        e.bounds = Rect2D(10.0, 54.1, 10.2, 54.0);
        catalog.cells[e.id] = e;
        catalog.folders[0].bounds = e.bounds;
        Tvl::Enc::saveEncCatalog(catalog);
    }
    ~ChartEnvironment() { Tvl::Util::setSharedAppDataFolder(m_oldShared); }

private:
    EncTestSettings m_settings;
    QTemporaryDir m_shared;
    QString m_oldShared;
};

class ChartOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plot.resize(400, 300);
        raster = new GeoTiffLayer;
        raster->setCrs(CRSDef(32632));
        raster->load(TVL_TEST_DATA_DIR "/enc/background.tif", Qt::white, false, false, 100, true);
        chart = new EncLayer;
        chart->setCrs(CRSDef(32632));
        chart->applySettings({});
        furniture = new FeatureLayer;
        FeatureLayerSettings s;
        s.gridLinesVisible = false;
        s.colorScaleVisible = false;
        furniture->applySettings(s.toVariantMap());
        plot.addLayer(raster);
        plot.addLayer(chart);
        plot.addLayer(furniture);
        QElapsedTimer timer;
        timer.start();
        while (raster->isLoading() && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QImage show(double width, double heading, const char *name)
    {
        QSignalSpy updates(chart, qOverload<Rect2D>(&EncLayer::HasUpdate));
        plot.setView(CellCentre, width, width * 0.75, heading);
        // The view hands its view port to the layers when it paints: the first grab asks for
        // the chart's tiles, the second shows them.
        plot.grab();
        for (int i = 0; i < 200 && updates.isEmpty(); ++i)
            updates.wait(50);
        const QImage image = plot.grab().toImage();
        const QString folder = qEnvironmentVariable("TVL_SAVE_IMAGES");
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QString(name) + ".png"));
        return image;
    }

    ChartEnvironment environment;
    View2DNew plot;
    GeoTiffLayer *raster = nullptr;
    EncLayer *chart = nullptr;
    FeatureLayer *furniture = nullptr;
};

QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

TEST_F(ChartOnScreenTest, DepthAreaOverTheRasterAtTwoScales)
{
    // 30 km across: 75 m a pixel; the cell's west edge lies near 565.6 km E.
    const QImage wide = show(30000.0, 0.0, "chart-wide");
    EXPECT_EQ(at(wide, 200, 150), DepthArea);
    EXPECT_EQ(at(wide, 20, 150), Background);  // 558.5 km E: west of the cell
    EXPECT_EQ(at(wide, 200, 10), Background);  // 6000.9 km N: north of it
    // 15 km across: 37.5 m a pixel.
    const QImage close = show(15000.0, 0.0, "chart-close");
    EXPECT_EQ(at(close, 200, 150), DepthArea);
    EXPECT_EQ(at(close, 5, 150), Background);  // 564.7 km E
    EXPECT_EQ(at(close, 40, 150), DepthArea);  // 566.0 km E: inside
}

TEST_F(ChartOnScreenTest, NorthArrowTurnsWithTheView)
{
    show(30000.0, 0.0, "chart-north-up");
    const QSize upright = furniture->turnedArrow().size();
    const QImage turned = show(30000.0, 90.0, "chart-east-up");
    EXPECT_NEAR(furniture->turnedArrow().width(), upright.height(), 2.0);
    EXPECT_NEAR(furniture->turnedArrow().height(), upright.width(), 2.0);
    // East up: the cell's centre stays in the middle, the chart drawn turned.
    EXPECT_EQ(at(turned, 200, 150), DepthArea);
}
