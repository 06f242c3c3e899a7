#include "grid/export/CreateGridExporter.h"
#include "grid/export/GridExporterTvlCenterLaz.h"

#include "data/results/PingBeam.h"
#include "decode/las/LaszipPointSource.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "math/PolyLine3D.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using namespace Tvl::Grid::Export;

TEST(GridExporterLazTest, NamedByItsFormat)
{
    const auto exporter = createGridExporter(QStringLiteral("TARVELIN - LAZ"));
    auto *laz = dynamic_cast<GridExporterTvlCenterLaz *>(exporter.get());
    ASSERT_NE(nullptr, laz);
    EXPECT_EQ(QStringLiteral("TARVELIN - LAZ"), laz->formatName());
    EXPECT_EQ(IGridExporter::InitReady, laz->init(GridExportSettings(), nullptr));
}

TEST(GridExporterLazTest, WithoutTheLibraryTheExportFailsClearly)
{
    if (Tvl::Decode::LaszipPointSource::isLibraryAvailable()) {
        GTEST_SKIP() << "LASzip is installed here";
    }
    QTemporaryDir dir;
    Grid grid;
    Tvl::Data::PingBeam beam;
    beam.easting = 1000.3;
    beam.northing = 2000.7;
    beam.height = -5.0;
    grid.layer(0)->addValue(beam);
    GridExportSettings settings;
    settings.Format = QStringLiteral("TARVELIN - LAZ");
    settings.OutputFile = dir.filePath(QStringLiteral("grid.laz"));
    settings.ExportKML = false;
    GridExporterTvlCenterLaz exporter;
    ASSERT_EQ(IGridExporter::InitReady, exporter.init(settings, nullptr));
    EXPECT_FALSE(exporter.run(grid, {}, QString(), nullptr));
    EXPECT_EQ(QStringLiteral("LASzip library not available"), exporter.errorText());
    EXPECT_FALSE(QFileInfo::exists(settings.OutputFile));
}
