/*
 * Feeds a line planning layer from an in-memory source and inspects the curves it leaves in its
 * plot. The tests change the fake's fields, tell the layer through onPlanningChanged,
 * setRecordingArea or applySettings, then pick curves out by pen style and colour and measure
 * their areas or first vertices. A change in the source has to be announced with the matching
 * flag, as the flags decide which part the layer takes over.
 */
#include "viewlayers/ILinePlanningSource.h"
#include "viewlayers/LinePlanningLayer.h"

#include "math/StationedLine.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;
using Tvl::ViewLayers::LinePlanningLayer;
using Tvl::ViewLayers::RecordingAreaSetup;

namespace {

// The vertices are gathered first and handed over in one call, in the order given; that order is
// the line's stored direction, which the reversal test relies on.
PlannedLine line(int id, const QString &name, std::vector<Point3D> points)
{
    PolyLine3D vertices;
    for (const auto &p : points)
        vertices.addPoint(p);
    PlannedLine l;
    l.setId(id);
    l.setName(name);
    l.setVertices(vertices, 0.0);
    return l;
}

// Hands out its public fields by value, so a list or transit line the layer has already fetched
// does not change when a test edits the field.
class FakePlanning : public Tvl::ViewLayers::ILinePlanningSource
{
public:
    PlannedLineList getPlannedLines() const override { return lines; }
    PlannedLine getTransitLine() const override { return transit; }
    bool isLineReversed() const override { return reversed; }
    int activeLineNumber() const override { return active; }

    PlannedLineList lines;
    PlannedLine transit;
    bool reversed = false;
    // Separate from the active mark inside the lines list. Tests let the two disagree to see which
    // one the layer has read.
    int active = 0;
};

// Area enclosed by a curve, as half the absolute sum of the cross products of neighbouring
// vertices. For (0,0), (10,0), (10,100), (0,100) the terms are 0, 1000, 1000 and 0, so the area is
// 1000. The absolute value makes the drawing direction irrelevant, and an empty curve gives 0.
double shoelaceArea(const QCPCurve *curve)
{
    const auto data = curve->data();
    double twice = 0.0;
    for (auto a = data->constBegin(); a != data->constEnd(); ++a) {
        // The last vertex pairs with the first, so an open outline is closed here. If the curve
        // already repeats its first point at the end, that extra pair adds zero.
        auto b = a + 1;
        if (b == data->constEnd())
            b = data->constBegin();
        twice += a->key * b->value - b->key * a->value;
    }
    return std::abs(twice) / 2.0;
}

// Curves are recognised by pen alone, and the colour must match exactly, alpha included. The
// result keeps the plot's own order, on which the area test depends.
std::vector<const QCPCurve *> curves(const QCustomPlot &plot, Qt::PenStyle style, const QColor &colour)
{
    std::vector<const QCPCurve *> found;
    for (int i = 0; i < plot.plottableCount(); ++i) {
        // The plot's index accessor is not const, hence the cast; nothing is modified. Graphs and
        // other plottables turn into null and are skipped.
        const auto *curve = qobject_cast<const QCPCurve *>(const_cast<QCustomPlot &>(plot).plottable(i));
        if (curve && curve->pen().style() == style && curve->pen().color() == colour)
            found.push_back(curve);
    }
    return found;
}

class LinePlanningLayerTest : public testing::Test
{
protected:
    LinePlanningLayerTest()
    {
        planning.lines.addLine(line(1, QStringLiteral("L1"), {{0, 0, 0}, {0, 100, 0}}), false);
        planning.lines.addLine(line(2, QStringLiteral("L2"), {{50, 0, 0}, {50, 100, 0}}), false);
        planning.active = 1;
        planning.lines.setActiveLine(1);
    }

    FakePlanning planning;
};

} // namespace

TEST_F(LinePlanningLayerTest, ColoursWithoutTheMainKeyStayDefault)
{
    LinePlanningLayer::Colors colors;
    // Without the main line's colour the whole map is refused: the green offered for the other
    // lines is not taken, and black stays.
    EXPECT_FALSE(colors.fromSettings({{QStringLiteral("OtherLinesColor"), QColor(Qt::green)}}));
    EXPECT_EQ(colors.mainLineColor, QColor(0xFF, 0x00, 0xFF));
    EXPECT_EQ(colors.otherLinesColor, QColor(0, 0, 0));
    EXPECT_EQ(colors.transitLineColor, QColor(0xFF, 0xA5, 0x00));
    EXPECT_EQ(colors.recordingAreaColor, QColor(255, 0, 0, 175));
}

TEST_F(LinePlanningLayerTest, LayerIdentityAndActiveLineFromTheSource)
{
    // The constructor already reads the source, so an active line is there without a call to
    // onPlanningChanged.
    LinePlanningLayer layer(&planning);
    EXPECT_EQ(layer.layerSettings().Type, 7);
    EXPECT_TRUE(layer.layerSettings().ReadOnly);
    ASSERT_NE(layer.activeLine(), nullptr);
    EXPECT_EQ(layer.activeLine()->id(), 1);
}

TEST_F(LinePlanningLayerTest, OffTrackBoxAndRecordingCorridorAreas)
{
    LinePlanningLayer layer(&planning);
    RecordingAreaSetup setup;
    setup.mode = 2;
    // The limit applies to each side, so the corridor is 2 x 25 = 50 m wide. The offsets lengthen
    // the 100 m line by 10 m at both ends, giving 50 x 120 = 6000 square metres.
    setup.maxOffTrack = 25.0;
    setup.solOffset = 10.0;
    setup.eolOffset = 10.0;
    layer.setRecordingArea(setup);
    // A 100 m line: 10 m wide box; the corridor 50 m wide over 120 m (as a flat-cap buffer
    // of the line in python3-shapely).
    const auto boxes = curves(layer.plot(), Qt::DashLine, Qt::black);
    std::vector<double> areas;
    for (const QCPCurve *c : boxes)
        areas.push_back(shoelaceArea(c));
    // areas[0] is the box only as long as the layer adds it to the plot before the run-in and
    // run-out. Its area is 10 x 100 = 1000.
    ASSERT_EQ(areas.size(), 3u); // box, run-in, run-out
    EXPECT_NEAR(areas[0], 1000.0, 1e-6);
    const auto corridor = curves(layer.plot(), Qt::DashLine, QColor(255, 0, 0, 175));
    ASSERT_EQ(corridor.size(), 1u);
    EXPECT_NEAR(shoelaceArea(corridor[0]), 6000.0, 1e-6);
}

TEST_F(LinePlanningLayerTest, WithoutAnActiveLineModeTwoDrawsNoCorridor)
{
    // Both the number and the list's mark are cleared before the layer is built, as either could
    // otherwise name an active line.
    planning.active = 0;
    planning.lines.clearActiveLine();
    LinePlanningLayer layer(&planning);
    RecordingAreaSetup setup;
    setup.mode = 2;
    layer.setRecordingArea(setup);
    EXPECT_TRUE(curves(layer.plot(), Qt::DashLine, QColor(255, 0, 0, 175)).empty());
    // Both lines are other lines now.
    EXPECT_EQ(curves(layer.plot(), Qt::SolidLine, Qt::black).size(), 2u);
}

TEST_F(LinePlanningLayerTest, ReversedActiveLineStartsAtItsStoredEnd)
{
    planning.reversed = true;
    LinePlanningLayer layer(&planning);
    layer.onPlanningChanged(64);
    const auto active = curves(layer.plot(), Qt::SolidLine, Qt::magenta);
    ASSERT_EQ(active.size(), 1u);
    // The line is stored from y = 0 to y = 100, so when reversed its first drawn vertex has y =
    // 100.
    EXPECT_DOUBLE_EQ(active[0]->data()->constBegin()->value, 100.0);
    // The start marker graph sits at the first drawn vertex.
    const QCPGraph *start = const_cast<QCustomPlot &>(layer.plot()).graph(0);
    ASSERT_NE(start, nullptr);
    EXPECT_DOUBLE_EQ(start->data()->constBegin()->value, 100.0);
}

TEST_F(LinePlanningLayerTest, ChangeFlagsDecideWhatIsCopied)
{
    LinePlanningLayer layer(&planning);
    // HasUpdate is overloaded, so the signature has to be picked. The spy starts after
    // construction and counts just the updates that follow.
    QSignalSpy updates(&layer, qOverload<Tvl::Math::Rect2D>(&Tvl::View::TvlPlotLayer::HasUpdate));
    planning.lines.addLine(line(3, QStringLiteral("L3"), {{90, 0, 0}, {90, 100, 0}}), false);
    planning.active = 2;
    layer.onPlanningChanged(1);
    EXPECT_EQ(layer.activeLine()->id(), 2);
    EXPECT_EQ(updates.size(), 1);
    layer.onPlanningChanged(128);
    EXPECT_EQ(layer.activeLine()->id(), 1); // the source's list still has 1 active
    planning.transit = line(9, QStringLiteral("T"), {{0, -50, 0}, {0, 0, 0}});
    planning.transit.setEnabled(false);
    // Flag 128 covers the transit line too. A disabled one leaves no solid orange curve; enabled
    // and announced again, it gives one.
    layer.onPlanningChanged(128);
    EXPECT_TRUE(curves(layer.plot(), Qt::SolidLine, QColor(255, 165, 0)).empty());
    planning.transit.setEnabled(true);
    layer.onPlanningChanged(128);
    EXPECT_EQ(curves(layer.plot(), Qt::SolidLine, QColor(255, 165, 0)).size(), 1u);
}

TEST_F(LinePlanningLayerTest, HiddenOtherLinesLeaveTheActiveLine)
{
    LinePlanningLayer layer(&planning);
    // Starting from the full default map keeps the main line colour present, the key without which
    // fromSettings returns false.
    QVariantMap map = LinePlanningLayer::Colors().toSettings();
    map[QStringLiteral("ShowOtherLines")] = false;
    layer.applySettings(map);
    layer.refresh();
    EXPECT_TRUE(curves(layer.plot(), Qt::SolidLine, Qt::black).empty());
    EXPECT_EQ(curves(layer.plot(), Qt::SolidLine, Qt::magenta).size(), 1u);
}

TEST_F(LinePlanningLayerTest, ArrowsFollowTheScaleOnly)
{
    LinePlanningLayer layer(&planning);
    // 200 x 300 world units on 400 x 600 pixels, so 2 pixels a unit both ways.
    const Tvl::Util::ViewPortInfo view(Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(-100, 200, 100, -100)), QSize(400, 600));
    EXPECT_TRUE(layer.updateViewPort(view));
    const int arrows = layer.arrowCount();
    EXPECT_GT(arrows, 0);
    // The same view has the same scale, so the second call has no arrows to redo and reports
    // false.
    EXPECT_FALSE(layer.updateViewPort(view));
}
