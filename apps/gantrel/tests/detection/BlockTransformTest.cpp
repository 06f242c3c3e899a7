#include "../common/TransformTestMath.h"
#include "detection/BlockTransform.h"
#include "detection/DetectionSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Gantrel::BlockTransform;
using Tvl::Gantrel::DetectionSettings;

TEST(BlockTransform, MatrixMatchesThePlainRotations)
{
    const double cases[][3] = {{0, 0, 0}, {90, 0, 0}, {30, 1, -0.5}, {-120, 7, 3}, {359, -10, 10}};
    for (const auto &c : cases) {
        BlockTransform t;
        t.heading = c[0];
        t.pitch = c[1];
        t.roll = c[2];
        t.x = 1.5;
        t.y = -2.0;
        t.z = 3.25;
        const auto m = t.toMatrix();
        const auto e = TransformTestMath::placement(c[0], c[1], c[2]);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(m[r * 4 + k], e[r][k], 1e-12) << c[0] << " " << r << k;
        EXPECT_EQ(m[3], 1.5);
        EXPECT_EQ(m[7], -2.0);
        EXPECT_EQ(m[11], 3.25);
        EXPECT_EQ(m[12], 0.0);
        EXPECT_EQ(m[15], 1.0);
    }
}

TEST(BlockTransform, PositiveHeadingTurnsClockwiseFromAbove)
{
    BlockTransform t;
    t.heading = 90.0;
    const auto m = t.toMatrix();
    // (1, 0, 0) goes to (0, -1, 0).
    EXPECT_NEAR(m[0], 0.0, 1e-15);
    EXPECT_NEAR(m[4], -1.0, 1e-15);
}

TEST(BlockTransform, MatrixReadsBackRoundedWithHeadingInRange)
{
    struct Case
    {
        double heading, pitch, roll, expectedHeading;
    };
    const Case cases[] = {{30, 1, -0.5, 30}, {-10, 2.5, 0, 350}, {-0.001, 0, 0, 0}, {200.004, -3.126, 4.5, 200}};
    for (const Case &c : cases) {
        const auto e = TransformTestMath::placement(c.heading, c.pitch, c.roll);
        BlockTransform::Matrix m = {e[0][0], e[0][1], e[0][2], 10.004, e[1][0], e[1][1], e[1][2], -20.006, e[2][0],
            e[2][1], e[2][2], 0.125, 0, 0, 0, 1};
        const BlockTransform t = BlockTransform::fromMatrix(m);
        EXPECT_NEAR(t.heading, c.expectedHeading, 1e-9) << c.heading;
        EXPECT_NEAR(t.pitch, std::round(c.pitch * 100) / 100, 1e-9) << c.heading;
        EXPECT_NEAR(t.roll, std::round(c.roll * 100) / 100, 1e-9) << c.heading;
        EXPECT_DOUBLE_EQ(t.x, 10.0);
        EXPECT_DOUBLE_EQ(t.y, -20.01);
        EXPECT_DOUBLE_EQ(t.z, 0.13);
    }
}

// Pitch and roll come back on their own axes, also when both are large and
// unlike, so a decomposition in another order than the builder's shows.
TEST(BlockTransform, DecompositionUndoesTheMatrixBuilder)
{
    const BlockTransform cases[] = {{500000.25, 5800000.5, -12.0, 47.25, 3.5, -1.75},
        {-3.0, 4.0, 2.0, 312.4, -6.2, 8.9}, {0.0, 0.0, 0.0, 0.5, 12.0, -20.0}, {1.0, 2.0, 3.0, 181.0, -25.0, 15.0}};
    for (const BlockTransform &placed : cases) {
        const BlockTransform back = BlockTransform::fromMatrix(placed.toMatrix());
        EXPECT_NEAR(back.heading, placed.heading, 1e-9) << placed.heading;
        EXPECT_NEAR(back.pitch, placed.pitch, 1e-9) << placed.heading;
        EXPECT_NEAR(back.roll, placed.roll, 1e-9) << placed.heading;
        EXPECT_DOUBLE_EQ(back.x, placed.x);
        EXPECT_DOUBLE_EQ(back.y, placed.y);
        EXPECT_DOUBLE_EQ(back.z, placed.z);
    }
}

class DetectionSettingsStore : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QSettings store{dir.filePath(QStringLiteral("Gantrel.conf")), QSettings::IniFormat};
};

TEST_F(DetectionSettingsStore, FirstStartKeepsTheDefaults)
{
    DetectionSettings s;
    s.load(store);
    EXPECT_TRUE(s.gridSurvey);
    EXPECT_DOUBLE_EQ(s.surveyCellSize, 0.02);
    EXPECT_DOUBLE_EQ(s.gridInterval, 0.05);
    EXPECT_DOUBLE_EQ(s.filterDistance, 0.3);
    EXPECT_FALSE(s.clipHeightOn);
    EXPECT_DOUBLE_EQ(s.clipHeight, 0.0);
    EXPECT_FALSE(s.icpMethod);
    EXPECT_FALSE(s.fixedRoll || s.fixedPitch || s.fixedHeading);
    EXPECT_EQ(s.transform, BlockTransform());
}

TEST_F(DetectionSettingsStore, SavedRecordReadsBackAndMissingKeysReadEmpty)
{
    DetectionSettings s;
    s.surveyFile = QStringLiteral("/data/a.pts");
    s.templateFile = QStringLiteral("/data/b.xml");
    s.gridSurvey = false;
    s.surveyCellSize = 0.04;
    s.clipHeightOn = true;
    s.clipHeight = 0.5;
    s.filterDistance = 0.2;
    s.fixedPitch = true;
    s.icpMethod = true;
    s.facets = QStringList{QStringLiteral("Left"), QStringLiteral("Aft")};
    s.transform = BlockTransform{1, 2, 3, 4, 5, 6};
    s.save(store);
    EXPECT_EQ(store.value(QStringLiteral("m_dHeading")).toDouble(), 4.0);
    EXPECT_EQ(store.value(QStringLiteral("Facets")).toStringList(), s.facets);

    DetectionSettings read;
    read.load(store);
    EXPECT_EQ(read.surveyFile, s.surveyFile);
    EXPECT_EQ(read.templateFile, s.templateFile);
    EXPECT_FALSE(read.gridSurvey);
    EXPECT_DOUBLE_EQ(read.clipHeight, 0.5);
    EXPECT_TRUE(read.fixedPitch);
    EXPECT_TRUE(read.icpMethod);
    EXPECT_EQ(read.facets, s.facets);
    EXPECT_EQ(read.transform, s.transform);

    store.remove(QStringLiteral("m_dFilterDist"));
    read.reset();
    read.load(store);
    EXPECT_DOUBLE_EQ(read.filterDistance, 0.0);
}
