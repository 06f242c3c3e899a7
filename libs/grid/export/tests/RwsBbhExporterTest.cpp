#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/export/CreateGridExporter.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/IGridExporter.h"
#include "grid/export/IPingDataProvider.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "util/IProgress.h"

#include <QFile>

#include <algorithm>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using namespace Tvl::Grid::Export;

namespace {

const QByteArray Header
    = "X,Y,Zgem,Hits,Standaard Deviatie,Gecorrigeerde SD,Hellingshoek,Hellingsrichting,RCx,RCy,MGD\r\n";

class PingsProvider : public IPingDataProvider
{
public:
    std::shared_ptr<Tvl::Sp::PingResultIterator> pingsInArea(const Tvl::Math::OrientedBox2D &) override
    {
        return nullptr;
    }
    void visitPings(const Tvl::Math::OrientedBox2D &, const PingVisitor &visit) override { visit(ping); }
    Tvl::Data::PingResult ping;
};

class BbhTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.OutputFile = dir.filePath(QStringLiteral("grid.csv"));
        settings.ExportKML = false;
    }

    void add(double x, double y, double z)
    {
        Tvl::Data::PingBeam beam;
        beam.easting = x;
        beam.northing = y;
        beam.height = z;
        grid.layer(0)->addValue(beam);
        provider.ping.beams.push_back(beam);
    }

    QByteArray exportWith(IPingDataProvider *withProvider)
    {
        auto exporter = createGridExporter(QStringLiteral("TARVELIN - RWS-BBH"));
        EXPECT_EQ(exporter->init(settings, withProvider), IGridExporter::InitReadsSoundings);
        EXPECT_TRUE(exporter->run(grid, {}, QString(), nullptr));
        QFile file(settings.OutputFile);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir dir;
    GridExportSettings settings;
    Grid grid;
    PingsProvider provider;
};

} // namespace

TEST_F(BbhTest, SingleSounding)
{
    add(1000.3, 2000.7, -5.25);
    EXPECT_EQ(exportWith(&provider),
        Header + "1000.50,2000.50,-5.25,1,0.000,0.000,0.0000,0.0000,0.000,0.000,-5.25\r\n");
}

TEST_F(BbhTest, WithoutProviderOnlyTheHeader)
{
    add(1000.3, 2000.7, -5.25);
    EXPECT_EQ(exportWith(nullptr), Header);
}

TEST_F(BbhTest, FiveSoundingsFitNoPlane)
{
    // Sample deviation of 1..5 is 1.581 (python3 statistics.stdev).
    for (int i = 1; i <= 5; ++i) {
        add(1000.1 + 0.1 * i, 2000.5, i);
    }
    EXPECT_EQ(exportWith(&provider),
        Header + "1000.50,2000.50,3.00,5,1.581,0.000,0.0000,0.0000,0.000,0.000,5.00\r\n");
}

TEST_F(BbhTest, SixSoundingsOnAPlane)
{
    // z = 0.1 (x - 1000) + 0.2 (y - 2000) - 5; python3: mean -4.85, stdev 0.080, max -4.73,
    // slope atan(hypot(0.1, 0.2)) = 12.6044 degrees, rising towards atan2(0.1, 0.2) = 26.5651.
    const double points[6][2] = { { 1000.1, 2000.1 }, { 1000.9, 2000.1 }, { 1000.1, 2000.9 },
        { 1000.9, 2000.9 }, { 1000.5, 2000.5 }, { 1000.3, 2000.7 } };
    for (const auto &p : points) {
        add(p[0], p[1], 0.1 * (p[0] - 1000.0) + 0.2 * (p[1] - 2000.0) - 5.0);
    }
    EXPECT_EQ(exportWith(&provider),
        Header + "1000.50,2000.50,-4.85,6,0.080,0.000,12.6044,26.5651,0.100,0.200,-4.73\r\n");
}

TEST_F(BbhTest, MultiplierNegatesTheHeights)
{
    add(1000.2, 2000.2, -5.0);
    add(1000.4, 2000.4, -7.0);
    settings.Multiplier = -1.0;
    settings.DecimalPrecision = 1;
    EXPECT_EQ(exportWith(&provider),
        Header + "1000.5,2000.5,6.0,2,1.41,0.00,0.000,0.000,0.00,0.00,7.0\r\n");
}

TEST_F(BbhTest, ManyPartitionsAllRowsArrive)
{
    // One sounding in each of 40 partitions, 128 m apart, twelve in the first cell.
    for (int i = 0; i < 40; ++i) {
        add(1000.5 + 128.0 * i, 2000.5, -1.0);
    }
    for (int i = 0; i < 11; ++i) {
        add(1000.5, 2000.5, -1.0);
    }
    const QList<QByteArray> lines = exportWith(&provider).split('\n');
    ASSERT_EQ(lines.size(), 1 + 40 + 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const QByteArray &line) { return line.contains(",12,"); }),
        1);
}

namespace {
class CancelAll : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return true; }
    bool isCancelled() override { return true; }
};
} // namespace

TEST_F(BbhTest, CancelStopsEveryTaskAndKeepsNoFile)
{
    for (int i = 0; i < 20; ++i) {
        add(1000.5 + 128.0 * i, 2000.5, -1.0);
    }
    auto exporter = createGridExporter(QStringLiteral("TARVELIN - RWS-BBH"));
    exporter->init(settings, &provider);
    CancelAll cancel;
    EXPECT_FALSE(exporter->run(grid, {}, QString(), &cancel));
    EXPECT_FALSE(QFile::exists(settings.OutputFile));
}
