/*
 * Checks the position statistics against small samples that can be worked out by hand, and the
 * viewer before a file is loaded. Each sample uses the same points as projected and geographic
 * positions, so no real projection is involved. The summary has nine lines that are tested by
 * index, so inserting or moving a line breaks these checks.
 */
#include "viewers/DiaTvlPosViewer.h"
#include "viewers/PositionStatistics.h"

#include "math/GeoTransformDummy.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using Tvl::Math::Point3D;

namespace {

PositionSample sampleOf(const std::vector<Point3D> &points, double first = 100.0, double last = 100.0)
{
    PositionSample sample;
    sample.projected = points;
    sample.geographic = points;
    sample.firstTime = first;
    sample.lastTime = last;
    return sample;
}

} // namespace

TEST(PositionStatisticsTest, OnePositionHasNoSpreadNoResolutionAndNoDuration)
{
    const PositionSample sample = sampleOf({ Point3D(4.5, 52.0, 10.0) });
    Tvl::Math::GeoTransformDummy transform;
    const auto resolution = PositionStatistics::estimateResolution(sample.geographic, transform);
    EXPECT_EQ(resolution, (std::array<double, 3> { 0.0, 0.0, 0.0 }));
    const QStringList lines = PositionStatistics::summaryLines("GPS(id:2)", sample, PositionTarget(), resolution);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "Positioning System:GPS(id:2)");
    EXPECT_EQ(lines[1], "Position Count = 1");
    EXPECT_TRUE(lines[2].endsWith(", 0 seconds"));
    // One point must print zeros, not the NaN that a division by count minus one would give.
    EXPECT_EQ(lines[6], "Standard Deviation Easting = 0.000, Northing = 0.000, Height = 0.000");
    EXPECT_EQ(lines[7], "Estimated Resolution Easting = 0.000000, Northing = 0.000000, Height = 0.0000");
}

TEST(PositionStatisticsTest, StepsBelowTheThresholdsDoNotCount)
{
    Tvl::Math::GeoTransformDummy transform;
    const auto fine = PositionStatistics::estimateResolution(
        { Point3D(4.5, 52.0, 1.0), Point3D(4.5, 52.0 + 5e-10, 1.0) }, transform);
    // A latitude step of 5e-10 is below the limit, so the resolution stays exactly 0. Zero means
    // that no step was found, which is why isCoarse is false for it below.
    EXPECT_EQ(fine[0], 0.0);
    EXPECT_EQ(fine[1], 0.0);
    const auto heights = PositionStatistics::estimateResolution(
        { Point3D(4.5, 52.0, 10.0), Point3D(4.5, 52.0, 10.01), Point3D(4.5, 52.0, 10.03) }, transform);
    // The steps are 0.01 and 0.02, and the smaller is the estimate. The tolerance is needed
    // because 10.01 - 10.0 is not exact in binary.
    EXPECT_NEAR(heights[2], 0.01, 1e-12);
    EXPECT_TRUE(PositionStatistics::isCoarse(heights));
    EXPECT_FALSE(PositionStatistics::isCoarse(fine));
}

TEST(PositionStatisticsTest, TheDifferenceToTheTargetCountsTheInstrumentHeight)
{
    const PositionSample sample = sampleOf({ Point3D(100.0, 200.0, 7.0), Point3D(102.0, 202.0, 8.0) }, 100.0, 160.0);
    PositionTarget target;
    target.instrumentHeight = 2.0;
    target.height = 5.0;
    target.easting = 100.0;
    target.northing = 200.0;
    const QStringList lines
        = PositionStatistics::summaryLines("GPS", sample, target, { 0.0, 0.0, 0.0 });
    // The mean antenna height is (7 + 8) / 2 = 7.5, less the instrument height 2 gives 5.5. C-O is
    // target minus mean: 100 - 101 = -1 and 5 - 5.5 = -0.5.
    EXPECT_EQ(lines[3], "Mean Easting = 101.000, Northing = 201.000, Ant Height = 7.500, Height = 5.500");
    EXPECT_EQ(lines[8], "C-O dEasting = -1.000, dNorthing = -1.000, dHeight = -0.500");
    EXPECT_TRUE(lines[2].endsWith(", 60 seconds"));
}

TEST(PositionStatisticsTest, PointsEastOfTheTargetLieLeftInTheVerticalScatter)
{
    const PositionSample sample = sampleOf({ Point3D(13.0, 0.0, 1.0), Point3D(7.0, 0.0, 1.0) });
    PositionTarget target;
    target.easting = 10.0;
    const auto vertical = PositionStatistics::verticalScatter(sample, target);
    ASSERT_EQ(vertical.size(), 2u);
    // The vertical view takes target minus point, 10 - 13 = -3. The horizontal view takes point
    // minus target, 13 - 10 = 3.
    EXPECT_DOUBLE_EQ(vertical[0].first, -3.0);
    EXPECT_DOUBLE_EQ(vertical[1].first, 3.0);
    EXPECT_DOUBLE_EQ(vertical[0].second, -1.0);
    const auto horizontal = PositionStatistics::horizontalScatter(sample, target);
    EXPECT_DOUBLE_EQ(horizontal[0].first, 3.0);
}

TEST(PositionStatisticsTest, ApplyWithoutPositionsChangesNothing)
{
    QTemporaryDir folder;
    QCoreApplication::setOrganizationName("TarvelinTest");
    QCoreApplication::setApplicationName("PositionStatisticsTest");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    // The braces matter: with parentheses this line would declare a function. Declared after
    // folder, the viewer is destroyed before the settings folder goes.
    DiaTvlPosViewer viewer { QString() };
    auto *apply = viewer.findChild<QPushButton *>("btnApply");
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());
    viewer.findChild<QDoubleSpinBox *>("spTargetEasting")->setValue(5.0);
    EXPECT_TRUE(apply->isEnabled());
    viewer.onApply();
    // Still enabled, so the edit stays pending after an apply that had no positions to work on.
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(viewer.summaryLines().isEmpty());
}
