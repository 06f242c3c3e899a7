#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include "testing/ReferenceTool.h"

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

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
    out.setRealNumberPrecision(17);
    for (int swath = 0; swath < 3; ++swath) {
        for (int beam = 0; beam < 400; ++beam) {
            const int column = (beam * 7 + swath * 13) % 60;
            const int row = (beam / 20 + swath * 5) % 40;
            const double x = column + inside(random);
            const double y = row + inside(random);
            const double z = -10.0 - 0.05 * column + noise(random);
            grid.layer(0)->addValue(sounding(x, y, z));
            out << x << ' ' << y << ' ' << z << '\n';
        }
    }
    file.close();

    QProcess process;
    process.start(gmt,
        { QStringLiteral("blockmean"), input, QStringLiteral("-R0/60/0/40"), QStringLiteral("-I1"),
            QStringLiteral("-r"), QStringLiteral("-C"), QStringLiteral("-E"), QStringLiteral("-Wo"),
            QStringLiteral("--FORMAT_FLOAT_OUT=%.17g") });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines = QString::fromLatin1(process.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 100);

    ToolCellFinder finder(grid, 0);
    int64_t reference = 0;
    int64_t filled = 0;
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 7) << line.toStdString();
        const auto cell = finder.valueAt(f[0].toDouble(), f[1].toDouble());
        ASSERT_TRUE(cell) << line.toStdString();
        const uint32_t n = static_cast<uint32_t>(f[6].toDouble());
        EXPECT_EQ(cell->count(), n) << line.toStdString();
        EXPECT_NEAR(cell->mean(), f[2].toDouble(), 1e-9) << line.toStdString();
        EXPECT_EQ(cell->minimum(), static_cast<float>(f[4].toDouble())) << line.toStdString();
        EXPECT_EQ(cell->maximum(), static_cast<float>(f[5].toDouble())) << line.toStdString();
        if (n > 1) {
            // GMT divides by n - 1, the cells by n.
            const double population = f[3].toDouble() * std::sqrt((n - 1.0) / n);
            EXPECT_NEAR(cell->standardDeviation(), population, 1e-9) << line.toStdString();
        }
        reference += n;
    }
    for (const auto &entry : grid.layer(0)->partitions()) {
        for (int32_t i = 0; i < 16384; ++i)
            filled += entry.second->cell(i)->count() > 0 ? 1 : 0;
    }
    EXPECT_EQ(reference, 1200);
    EXPECT_EQ(filled, lines.size());
}
