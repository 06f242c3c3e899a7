/*
 * Bins random soundings twice, once in a Grid and once with GMT's blockmean, and compares the two
 * cell by cell. Each test writes the points it gave the grid to a text file in a temporary folder,
 * then hands grid, file, region and point total to expectCellsMatchBlockmean, which runs gmt and
 * parses its output. The first test adds soundings to the layer directly, the second goes through
 * GridUpdaterMulti in batches. The file has to be closed before gmt starts, and the grid's cells
 * must line up with whole metres as GMT's do.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdaterMulti.h"
#include "testing/ReferenceTool.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

namespace {

// Every cell of layer 0 against gmt blockmean over the same points: counts, means, extremes
// and spread; and no cell that GMT has not.
void expectCellsMatchBlockmean(
    const QString &gmt, Grid &grid, const QString &input, const QString &region, int64_t total)
{
    QProcess process;
    // The option -r makes whole metres the cell edges, -C reports cell centres instead of mean
    // positions, -E adds spread, minimum and maximum, and -Wo appends the weight sum, which is the
    // point count for unweighted input. That gives seven columns: x, y, mean, spread, minimum,
    // maximum, count.
    process.start(gmt,
        { QStringLiteral("blockmean"), input, region, QStringLiteral("-I1"),
            QStringLiteral("-r"), QStringLiteral("-C"), QStringLiteral("-E"), QStringLiteral("-Wo"),
            QStringLiteral("--FORMAT_FLOAT_OUT=%.17g") });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines = QString::fromLatin1(process.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Without this an empty answer would skip the loop below and compare nothing.
    ASSERT_GT(lines.size(), 100);

    ToolCellFinder finder(grid, 0);
    int64_t reference = 0;
    int64_t filled = 0;
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 7) << line.toStdString();
        // The position is a cell centre, half a metre from the nearest edge, so the lookup can't
        // slip into a neighbour.
        const auto cell = finder.valueAt(f[0].toDouble(), f[1].toDouble());
        ASSERT_TRUE(cell) << line.toStdString();
        const uint32_t n = static_cast<uint32_t>(f[6].toDouble());
        EXPECT_EQ(cell->count(), n) << line.toStdString();
        EXPECT_NEAR(cell->mean(), f[2].toDouble(), 1e-9) << line.toStdString();
        // The cells keep their extremes as floats, so GMT's double is narrowed the same way before
        // the exact comparison.
        EXPECT_EQ(cell->minimum(), static_cast<float>(f[4].toDouble())) << line.toStdString();
        EXPECT_EQ(cell->maximum(), static_cast<float>(f[5].toDouble())) << line.toStdString();
        // A single point has no n - 1 spread to convert. For n = 4 the factor below is sqrt(3 /
        // 4), about 0.866.
        if (n > 1) {
            // GMT divides by n - 1, the cells by n.
            const double population = f[3].toDouble() * std::sqrt((n - 1.0) / n);
            EXPECT_NEAR(cell->standardDeviation(), population, 1e-9) << line.toStdString();
        }
        reference += n;
    }
    // The loop above sees only cells GMT reported. Counting the filled ones among the 128 x 128
    // cells of each partition also reveals cells that the grid has in excess.
    for (const auto &entry : grid.layer(0)->partitions()) {
        for (int32_t i = 0; i < 16384; ++i)
            filled += entry.second->cell(i)->count() > 0 ? 1 : 0;
    }
    EXPECT_EQ(reference, total);
    EXPECT_EQ(filled, lines.size());
}

} // namespace

// Cell statistics against GMT's blockmean (gmt) on synthetic swaths: counts, means, extremes
// and spread per cell. Points keep 1e-6 from every cell edge, so both sides bin alike.
TEST(GmtReferenceTest, CellsMatchBlockmean)
{
    const QString gmt = QStandardPaths::findExecutable(QStringLiteral("gmt"));
    if (gmt.isEmpty())
        TVL_MISSING_TOOL("gmt is not installed");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("swaths.xyz"));

    // Origin (0, 0), cell size 1; three crossing swaths of 400 beams over 60 x 40 m.
    Grid grid;
    grid.setOrigin(64.0, 64.0, 1.0, false);
    std::mt19937 random(20261219);
    std::uniform_real_distribution<double> inside(1e-6, 1.0 - 1e-6);
    std::uniform_real_distribution<double> noise(-0.4, 0.4);
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    // Seventeen significant digits bring a double back unchanged. With the default six, 59.999998
    // would be written as 60 and land in the next column.
    out.setRealNumberPrecision(17);
    for (int swath = 0; swath < 3; ++swath) {
        for (int beam = 0; beam < 400; ++beam) {
            // Steps of 7 reach all 60 columns, as 7 and 60 share no factor, and 20 beams share a
            // row. Beam 150 of swath 1 falls in column 1063 % 60 = 43 and row 7 + 5 = 12. Rows 10
            // to 19 are hit by all three swaths.
            const int column = (beam * 7 + swath * 13) % 60;
            const int row = (beam / 20 + swath * 5) % 40;
            const double x = column + inside(random);
            const double y = row + inside(random);
            const double z = -10.0 - 0.05 * column + noise(random);
            grid.layer(0)->addValue(sounding(x, y, z));
            out << x << ' ' << y << ' ' << z << '\n';
        }
    }
    // Closing also flushes the text stream, so the separate gmt process finds all 1200 lines.
    file.close();

    expectCellsMatchBlockmean(gmt, grid, input, QStringLiteral("-R0/60/0/40"), 1200);
}

// The update path's partition lookup against GMT: soundings in random order over 90 partitions
// scattered across a 2560 m square, so that many partitions meet in the lookup's slots.
TEST(GmtReferenceTest, ShuffledSoundingsOverManyPartitionsMatchBlockmean)
{
    const QString gmt = QStandardPaths::findExecutable(QStringLiteral("gmt"));
    if (gmt.isEmpty())
        GTEST_SKIP() << "gmt is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("scattered.xyz"));

    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> partition(0, 19);
    std::uniform_int_distribution<int> local(0, 127);
    std::uniform_real_distribution<double> inside(1e-6, 1.0 - 1e-6);
    std::uniform_real_distribution<double> depth(-30.0, -5.0);
    std::vector<Tvl::Data::PingBeam> points;
    // The same partition may be drawn twice. The total stays 90 x 10 x 3 = 2700 because it counts
    // soundings, not partitions.
    for (int p = 0; p < 90; ++p) {
        const int pc = partition(random);
        const int pr = partition(random);
        for (int c = 0; c < 10; ++c) {
            const int column = pc * 128 + local(random);
            const int row = pr * 128 + local(random);
            // Three points in one cell give its mean, extremes and spread something to differ in.
            for (int k = 0; k < 3; ++k)
                points.push_back(
                    sounding(column + inside(random), row + inside(random), depth(random)));
        }
    }
    // Generated order would keep 30 soundings in a row in one partition; shuffled, neighbours in
    // the list mostly lie in different ones.
    std::shuffle(points.begin(), points.end(), random);

    Grid grid;
    grid.setOrigin(64.0, 64.0, 1.0, false);
    // The 2700 points reach the updater as six batches of 400 and a last one of 300.
    GridUpdaterMulti updater(grid, 0, -1, -1, -1);
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    out.setRealNumberPrecision(17);
    // In batches of a ping, as the importers hand them over.
    for (size_t i = 0; i < points.size(); i += 400)
        updater.addSoundings(points.data() + i, std::min<size_t>(400, points.size() - i));
    for (const auto &point : points)
        out << point.easting << ' ' << point.northing << ' ' << point.height << '\n';
    file.close();
    expectCellsMatchBlockmean(gmt, grid, input, QStringLiteral("-R0/2560/0/2560"), 2700);
}
