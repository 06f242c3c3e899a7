#include "math/HillShadeParameters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <vector>

using namespace Tvl::Math;

namespace {

const double Degree = M_PI / 180.0;
const HillShadeParameters::Window Flat { 4, 4, 4, 4, 4, 4, 4, 4, 4 };

// An ESRI ASCII grid: row 0 north.
struct AsciiGrid
{
    int columns = 0;
    int rows = 0;
    double cellSize = 0.0;
    std::vector<double> values;

    double at(int column, int row) const { return values[row * columns + column]; }
};

AsciiGrid readAsciiGrid(const QString &name)
{
    AsciiGrid grid;
    QFile file(QStringLiteral(TVL_TEST_DATA_DIR "/hillshade/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return grid;
    QTextStream in(&file);
    for (int line = 0; line < 6; ++line) {
        const QStringList parts = in.readLine().simplified().split(' ');
        const QString key = parts.value(0).toLower();
        if (key == "ncols")
            grid.columns = parts.value(1).toInt();
        else if (key == "nrows")
            grid.rows = parts.value(1).toInt();
        else if (key == "cellsize")
            grid.cellSize = parts.value(1).toDouble();
    }
    while (!in.atEnd()) {
        for (const QString &value : in.readLine().simplified().split(' ', Qt::SkipEmptyParts))
            grid.values.push_back(value.toDouble());
    }
    return grid;
}

HillShadeParameters::Window windowAt(const AsciiGrid &grid, int column, int row)
{
    HillShadeParameters::Window window {};
    int i = 0;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c)
            window[i++] = grid.at(c, r);
    }
    return window;
}

} // namespace

TEST(HillShadeParametersTest, FlatWindow)
{
    const struct
    {
        int type;
        double expected;
    } cases[] = { { 2, std::sqrt(0.5) }, { 3, 1.0 }, { 4, std::sqrt(0.5) }, { 5, 1.0 } };
    for (const auto &c : cases) {
        const HillShadeParameters p(c.type, 1.0, 1.0, 315.0, 45.0);
        ASSERT_TRUE(p.hasKernel()) << c.type;
        EXPECT_NEAR(c.expected, p.evaluate(Flat), 1e-12) << c.type;
        EXPECT_TRUE(p.isGradientType()) << c.type;
    }
    // The single-precision inverse square root leaves the normal a little short.
    const HillShadeParameters fast(1, 1.0, 1.0, 315.0, 45.0);
    EXPECT_FALSE(fast.isGradientType());
    EXPECT_EQ(0.7059104428915657, fast.evaluate(Flat));
    EXPECT_NEAR(fast.light.directionZ(), fast.evaluate(Flat), 2e-3);
}

TEST(HillShadeParametersTest, OverheadLightOnFlatGroundGivesOne)
{
    for (int type = 2; type <= 5; ++type)
        EXPECT_NEAR(1.0, HillShadeParameters(type, 3.0, 2.0, 120.0, 90.0).evaluate(Flat), 1e-12);
    const double fast = HillShadeParameters(1, 3.0, 2.0, 120.0, 90.0).evaluate(Flat);
    EXPECT_LE(fast, 1.0);
    EXPECT_GT(fast, 0.998);
}

TEST(HillShadeParametersTest, SlopeAwayFromTheLightGivesZero)
{
    // Light low in the west; the ground falls steeply towards the east.
    const HillShadeParameters::Window fallingEast { 90, 0, -90, 90, 0, -90, 90, 0, -90 };
    for (int type = 1; type <= 5; ++type)
        EXPECT_EQ(0.0, HillShadeParameters(type, 1.0, 1.0, 270.0, 5.0).evaluate(fallingEast))
            << type;
}

TEST(HillShadeParametersTest, FastTypeRecord)
{
    // Light from the east: the sign flip of 180° - a shows in the light's y only.
    const HillShadeParameters p(1, -2.5, 4.0, 90.0, 0.0);
    EXPECT_EQ(1, p.type);
    EXPECT_EQ(2.5, p.zFactor);
    EXPECT_EQ(4.0, p.cellSize);
    EXPECT_NEAR(1.0, p.light.directionX(), 1e-12);
    EXPECT_NEAR(0.0, p.light.directionY(), 1e-12);
    const HillShadeParameters north(1, 1.0, 1.0, 0.0, 0.0);
    EXPECT_NEAR(0.0, north.light.directionX(), 1e-12);
    EXPECT_NEAR(-1.0, north.light.directionY(), 1e-12);
}

TEST(HillShadeParametersTest, GradientTypeRecord)
{
    const HillShadeParameters horn(2, 4.0, 2.0, 315.0, 30.0);
    EXPECT_EQ(2.0, horn.nsRes);
    EXPECT_EQ(2.0, horn.ewRes);
    EXPECT_NEAR(0.5, horn.sinAlt, 1e-15);
    EXPECT_NEAR(std::cos(30.0 * Degree) * 0.5, horn.cosAltZ, 1e-15);
    EXPECT_NEAR(225.0 * Degree, horn.azimuth, 1e-15);
    EXPECT_EQ(0.25, horn.zScaledSquare);
    EXPECT_NEAR(M_PI * M_PI / 4.0, horn.halfPiSquare, 1e-15);

    const HillShadeParameters zt(5, 4.0, 2.0, 90.0, 30.0);
    EXPECT_EQ(4.0, zt.zScaledSquare);
    EXPECT_NEAR(90.0 * Degree, zt.azimuth, 1e-15);
}

TEST(HillShadeParametersTest, UnknownTypesHaveNoKernel)
{
    for (int type : { 0, 6, -1 }) {
        const HillShadeParameters p(type, 1.0, 1.0, 315.0, 45.0);
        EXPECT_FALSE(p.hasKernel()) << type;
        EXPECT_EQ(type, p.type);
    }
}

// Against GDAL's DEM tool on a cone (see data/hillshade/README.md): the tool writes
// 1 + 254 · factor rounded to a byte.
TEST(HillShadeParametersTest, MatchesGdaldemOnACone)
{
    const AsciiGrid cone = readAsciiGrid("cone.asc");
    ASSERT_EQ(15, cone.columns);
    ASSERT_EQ(15, cone.rows);
    ASSERT_EQ(cone.values.size(), 225u);

    const struct
    {
        const char *file;
        int type;
        double azimuth;
        double elevation;
        double z;
    } cases[] = {
        { "horn_315_45_1.asc", 2, 315, 45, 1 },
        { "horn_90_30_2.5.asc", 2, 90, 30, 2.5 },
        { "horn_200_60_0.5.asc", 2, 200, 60, 0.5 },
        { "horn_315_45_1_combined.asc", 3, 315, 45, 1 },
        { "horn_90_30_2.5_combined.asc", 3, 90, 30, 2.5 },
        { "horn_200_60_0.5_combined.asc", 3, 200, 60, 0.5 },
        { "zt_315_45_1.asc", 4, 315, 45, 1 },
        { "zt_90_30_2.5.asc", 4, 90, 30, 2.5 },
        { "zt_200_60_0.5.asc", 4, 200, 60, 0.5 },
        { "zt_315_45_1_combined.asc", 5, 315, 45, 1 },
        { "zt_90_30_2.5_combined.asc", 5, 90, 30, 2.5 },
        { "zt_200_60_0.5_combined.asc", 5, 200, 60, 0.5 },
    };
    for (const auto &c : cases) {
        const AsciiGrid shade = readAsciiGrid(c.file);
        ASSERT_EQ(cone.values.size(), shade.values.size()) << c.file;
        const HillShadeParameters p(c.type, c.z, cone.cellSize, c.azimuth, c.elevation);
        double lowest = 1.0;
        double highest = 0.0;
        for (int row = 1; row + 1 < cone.rows; ++row) {
            for (int column = 1; column + 1 < cone.columns; ++column) {
                const double expected = (shade.at(column, row) - 1.0) / 254.0;
                const double f = p.evaluate(windowAt(cone, column, row));
                EXPECT_NEAR(expected, f, 2.0 / 254.0)
                    << c.file << " column " << column << " row " << row;
                lowest = std::min(lowest, f);
                highest = std::max(highest, f);
            }
        }
        // The cone shows light and shadow, so the comparison is not a flat one.
        EXPECT_GT(highest - lowest, 0.2) << c.file;
    }
}

TEST(HillShadeParametersTest, CombinedShadeFacingTheLightStaysFinite)
{
    // The gradient turns the cell straight into a 7° sun from 10°; the light cosine rounds
    // to just above 1, where acos has no value.
    const HillShadeParameters p(5, 1.0, 1.0, 10.0, 7.0);
    const HillShadeParameters::Window facing { 0, 0, 0, 2.828501831011921, 0, 0, 0,
        16.041231010973327, 0 };
    const double f = p.evaluate(facing);
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_NEAR(1.0, f, 1e-7);
}
