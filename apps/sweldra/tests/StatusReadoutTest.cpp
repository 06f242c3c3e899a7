/*
 * Feeds cursor positions to StatusReadout and reads the resulting texts back from a real
 * StatusBar. Every test starts with the Harbour project open but no active line; fixEastLine adds
 * one where a test needs it. Chart moves take a map position, while slice moves take a sounding.
 */
#include "shell/StatusReadout.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "data/results/PingBeam.h"
#include "math/Point3D.h"
#include "shell/StatusBar.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StatusReadoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraStatusReadoutTest")));
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    StatusBar bar;
    // Built from the context and the bar, so it must be declared after both: members are
    // initialised in declaration order.
    StatusReadout readout { context, bar, nullptr, nullptr };
};

} // namespace

// Along the line "East" (x 0 to 100 on y 0) the chainage is x and the offset is the distance
// to the right of travel: south positive, north negative.
TEST_F(StatusReadoutTest, ChainageAndOffsetOnTheActiveLine)
{
    double chainage = -1.0;
    double offset = -1.0;
    QString name;
    // With no active line the call returns false and the name stays empty.
    EXPECT_FALSE(readout.activeLineAt(Tvl::Math::Point3D(3.5, -5.0, 0.0), chainage, offset, &name));
    EXPECT_EQ(name, QString());

    fixEastLine(context.project());
    const struct
    {
        // Position first, then the expected values. Travelling east, (3.5, -5) lies 5 m to the
        // right, hence chainage 3.5 and offset +5; (10, 2) lies to the left, hence -2.
        double x, y, chainage, offset;
    } cases[] = { { 3.5, -5.0, 3.5, 5.0 }, { 10.0, 2.0, 10.0, -2.0 }, { 50.0, 0.0, 50.0, 0.0 } };
    for (const auto &c : cases) {
        ASSERT_TRUE(readout.activeLineAt(Tvl::Math::Point3D(c.x, c.y, 0.0), chainage, offset, &name));
        EXPECT_NEAR(chainage, c.chainage, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(offset, c.offset, 1e-9) << c.x << "," << c.y;
        EXPECT_EQ(name, QStringLiteral("East"));
    }
}

TEST_F(StatusReadoutTest, TheChartCursorReadsThePositionTheLineAndTheCell)
{
    readout.chartMoved(QPointF(3.5, -5.0));
    EXPECT_EQ(bar.cursorText(), QStringLiteral("E: 3.50   N: -5.00"));

    fixEastLine(context.project());
    // The same position as before, now with the line part: X is the offset 5.00 and MP the
    // chainage 3.50.
    readout.chartMoved(QPointF(3.5, -5.0));
    EXPECT_EQ(bar.cursorText(),
        QStringLiteral("E: 3.50   N: -5.00, Line:East ") + QChar(0x0394)
            + QStringLiteral("X:5.00 MP:3.50"));
    // The cell of the first column's lower row holds the sounding -4.
    readout.chartMoved(QPointF(3.5, 0.5));
    EXPECT_TRUE(bar.gridText().startsWith(QStringLiteral("Mean:-4.00")))
        << bar.gridText().toStdString();
}

TEST_F(StatusReadoutTest, TheSliceCursorReadsNothingWithoutPointsInTheInspectionArea)
{
    const QString before = bar.cursorText();
    Tvl::Data::PingBeam loose;
    // No inspection area has been filled here, so the earlier cursor text must survive the call.
    readout.sliceMoved(&loose, 0.0);
    EXPECT_EQ(bar.cursorText(), before);
}
