/*
 * Runs GridExport on a small in-memory grid and compares the file it writes byte for byte. The
 * fixture fills layer 0 with three soundings and sets up an XYZ export. A test then changes the
 * settings, builds a job from them and reads the output back. Refused formats must leave an
 * earlier file's bytes as they were.
 */
#include "grid/export/GridExport.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "math/OrientedBox2D.h"
#include "math/Rect2D.h"
#include "util/IProgress.h"

#include "data/results/PingBeam.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using namespace Tvl::Grid::Export;
using Tvl::Math::OrientedBox2D;
using Tvl::Math::Rect2D;

namespace {

// Keeps the first percentage reported; -1 marks that none has come yet, so later reports don't
// replace it. Both methods answer false, which lets the run go on.
class FirstProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        if (first < 0)
            first = percent;
        return false;
    }
    bool isCancelled() override { return false; }
    int first = -1;
};

class GridExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.OutputFile = dir.filePath(QStringLiteral("grid.xyz"));
        settings.ExportKML = false;
        // Turns the negative heights into positive depths in the output.
        settings.Multiplier = -1.0;
        settings.DecimalPrecision = 3;
        settings.Format = QStringLiteral("TARVELIN - XYZ");
        // This sounding and the next share the cell centred on 1000.5, 2000.5: their mean, -5.5,
        // times -1 is written as 5.500. The third has the cell at 1002.5 to itself.
        add(1000.3, 2000.7, -5.0);
        add(1000.4, 2000.6, -6.0);
        add(1002.1, 2000.2, -1.0);
    }

    void add(double x, double y, double z)
    {
        Tvl::Data::PingBeam beam;
        beam.easting = x;
        beam.northing = y;
        beam.height = z;
        grid.layer(0)->addValue(beam);
    }

    // Opened without the Text flag, so the \r\n line ends stay visible to the comparisons. A file
    // that can't be opened gives an empty array.
    QByteArray output() const
    {
        QFile file(settings.OutputFile);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir dir;
    GridExportSettings settings;
    Grid grid;
    // Covers the first cell only.
    const OrientedBox2D chartArea { Rect2D(999.0, 2002.0, 1001.5, 1999.0) };
};

} // namespace

TEST_F(GridExportTest, UnknownFormatLeavesTheOutputAlone)
{
    {
        QFile file(settings.OutputFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    settings.Format = QStringLiteral("TARVELIN - NOTHING");
    GridExport job(settings, chartArea);
    EXPECT_FALSE(job.run(grid, nullptr));
    EXPECT_EQ(job.errorText(), QStringLiteral("Unknown Grid Format"));
    EXPECT_EQ(output(), QByteArray("earlier"));
}

TEST_F(GridExportTest, WholeGridAtTheGridsOwnCellSize)
{
    // Differs from the grid's own 1.0 on purpose: the check after the run shows that the job
    // replaced it.
    settings.GridCellSize = 5.0;
    GridExport job(settings, chartArea);
    EXPECT_TRUE(job.areas().isEmpty());
    FirstProgress progress;
    ASSERT_TRUE(job.run(grid, &progress));
    EXPECT_EQ(progress.first, 0);
    EXPECT_DOUBLE_EQ(job.settings().GridCellSize, 1.0);
    EXPECT_EQ(output(), QByteArray("1000.500 2000.500 5.500\r\n1002.500 2000.500 1.000\r\n"));
    EXPECT_TRUE(job.errorText().isEmpty());
}

TEST_F(GridExportTest, ChartAreaSelectionExportsOnlyCellsInsideIt)
{
    // This selection makes the job use chartArea, whose east edge at 1001.5 leaves out the cell
    // centred on 1002.5.
    settings.InputSelection = 6;
    GridExport job(settings, chartArea);
    ASSERT_EQ(job.areas().size(), 1);
    EXPECT_TRUE(job.areas().front().isClosed());
    ASSERT_TRUE(job.run(grid, nullptr));
    EXPECT_EQ(output(), QByteArray("1000.500 2000.500 5.500\r\n"));
}

TEST_F(GridExportTest, FormatsWrittenFromSoundingsAreRefused)
{
    add(1000.3, 2000.7, 1.0);
    {
        QFile file(settings.OutputFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    // The file is written once before the loop, so each pass also needs the formats before it to
    // have left it untouched.
    for (const char *format : { "TARVELIN - SHOALEST", "TARVELIN - MEDIAN", "TARVELIN - RWS-BBH" }) {
        settings.Format = QString::fromLatin1(format);
        GridExport job(settings, chartArea);
        EXPECT_FALSE(job.run(grid, nullptr)) << format;
        EXPECT_EQ(job.errorText(),
            settings.Format + QStringLiteral(" needs the soundings, which the online grid does not keep"));
        EXPECT_EQ(output(), QByteArray("earlier"));
    }
}
