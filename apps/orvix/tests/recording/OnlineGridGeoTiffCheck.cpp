#include "OnlineGridGeoTiffCheck.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/export/GridExport.h"
#include "grid/tools/CellIterator.h"
#include "math/OrientedBox2D.h"
#include "math/Rect2D.h"
#include "onlinegrid/GridHandling.h"
#include "util/ProgressDummy.h"

#include <gdal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

void expectGeoTiffOfCells(GridHandling &online, Tvl::Grid::Grid &expected, const QString &path)
{
    std::map<std::pair<int32_t, int32_t>, double> means;
    int32_t minColumn = INT32_MAX;
    int32_t maxColumn = INT32_MIN;
    int32_t minRow = INT32_MAX;
    int32_t maxRow = INT32_MIN;
    Tvl::Grid::CellIterator cells(expected, Tvl::Math::Rect2D(), 0);
    for (Tvl::Grid::Cell *cell = cells.nextValid(); cell; cell = cells.nextValid()) {
        if (cell->count() == 0)
            continue;
        int32_t column = 0;
        int32_t row = 0;
        cells.cellIndex(column, row);
        means[{ column, row }] = cell->mean();
        minColumn = std::min(minColumn, column);
        maxColumn = std::max(maxColumn, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    }
    ASSERT_FALSE(means.empty());

    Tvl::Grid::Export::GridExportSettings settings;
    settings.Format = QStringLiteral("GTiff");
    settings.OutputFile = path;
    settings.ExportKML = false;
    settings.ExportRGB = false;
    settings.LayerID = 0;
    settings.Attribute = 1;
    Tvl::Grid::Export::GridExport job(settings, Tvl::Math::OrientedBox2D());
    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(online.exportGrid(job, &progress)) << job.errorText().toStdString();

    GDALAllRegister();
    GDALDatasetH dataset = GDALOpen(path.toUtf8().constData(), GA_ReadOnly);
    ASSERT_NE(nullptr, dataset);
    const int width = GDALGetRasterXSize(dataset);
    const int height = GDALGetRasterYSize(dataset);
    EXPECT_EQ(maxColumn - minColumn + 1, width);
    EXPECT_EQ(maxRow - minRow + 1, height);
    double transform[6] = {};
    ASSERT_EQ(CE_None, GDALGetGeoTransform(dataset, transform));
    const double size = expected.cellSize();
    const Tvl::Math::Point3D northWest = expected.cellCentre(minColumn, maxRow);
    EXPECT_NEAR(northWest.x - size / 2.0, transform[0], 1e-6);
    EXPECT_NEAR(northWest.y + size / 2.0, transform[3], 1e-6);
    EXPECT_EQ(size, transform[1]);
    EXPECT_EQ(-size, transform[5]);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    EXPECT_TRUE(hasNoData);
    std::vector<double> values(size_t(width) * size_t(height));
    ASSERT_EQ(CE_None,
        GDALRasterIO(band, GF_Read, 0, 0, width, height, values.data(), width, height, GDT_Float64, 0, 0));
    GDALClose(dataset);
    int filled = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double value = values[size_t(y) * size_t(width) + size_t(x)];
            const auto found = means.find({ minColumn + x, maxRow - y });
            if (found == means.end()) {
                EXPECT_EQ(noData, value) << x << "," << y;
            } else {
                EXPECT_NEAR(found->second, value, 1e-4 * std::max(1.0, std::abs(found->second)))
                    << x << "," << y;
                ++filled;
            }
        }
    }
    EXPECT_EQ(int(means.size()), filled);
}
