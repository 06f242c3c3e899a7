#include "planning/lines/AreaClip.h"
#include "planning/lines/CrossLines.h"
#include "planning/lines/WingLines.h"

#include "PlanningTestSupport.h"
#include "math/PolyLine3D.h"
#include "testing/TestLines.h"

#include <gtest/gtest.h>

#include <cmath>

using PlanningTestSupport::plannedLine;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Math::StationedLine;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;
using Tvl::Testing::lineOf;

namespace {

QStringList namesOf(const PlannedLineList &list)
{
    QStringList names;
    for (int k = 0; k < list.count(); ++k)
        names << list.lineAt(k)->name();
    return names;
}

void expectPoint(const Point3D &p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

} // namespace

TEST(WingLinesTest, NamesAndSides)
{
    const PlannedLine reference = plannedLine(3, "L7", lineOf({ { 0, 0 }, { 100, 0 } }), 500.0);
    const PlannedLineList wings = Tvl::Planning::createWingLines(reference, 2, 2, 25.0);
    EXPECT_EQ(namesOf(wings), QStringList({ "L7_P_-25", "L7_P_-50", "L7_S_25", "L7_S_50" }));
    EXPECT_EQ(wings.lineAt(0)->id(), 1);
    EXPECT_EQ(wings.lineAt(3)->id(), 4);
    // Port is left of travel to grid east: north.
    const StationedLine &port = wings.lineAt(1)->geometry();
    expectPoint(port.firstPoint(), 0, 50);
    expectPoint(port.lastPoint(), 100, 50);
    EXPECT_EQ(port.startChainage(), 0.0);
    expectPoint(wings.lineAt(2)->geometry().firstPoint(), 0, -25);

    EXPECT_EQ(namesOf(Tvl::Planning::createWingLines(
                  plannedLine(1, "A", reference.geometry().toPolyLine(false)), 2, 0, 20.0)),
        QStringList({ "A_P_-20", "A_P_-40" }));
    const PlannedLineList fractional = Tvl::Planning::createWingLines(
        plannedLine(1, "A", reference.geometry().toPolyLine(false)), 0, 3, 0.4);
    EXPECT_EQ(namesOf(fractional), QStringList({ "A_S_0", "A_S_1", "A_S_1" }));
    expectPoint(fractional.lineAt(2)->geometry().firstPoint(), 0, -1.2);

    const PlannedLineList none
        = Tvl::Planning::createWingLines(plannedLine(1, "B", PolyLine3D()), 1, 1, 5.0);
    EXPECT_EQ(namesOf(none), QStringList({ "B_P_-5", "B_S_5" }));
    EXPECT_FALSE(none.lineAt(0)->hasGeometry());
    EXPECT_EQ(Tvl::Planning::createWingLines(reference, 0, 0, 5.0).count(), 0);
}

TEST(WingLinesTest, BendsAreMitred)
{
    // East then north: the port side runs inside the bend, 10 m off both legs.
    const StationedLine offset = Tvl::Planning::createOffsetLine(
        StationedLine(lineOf({ { 0, 0 }, { 100, 0 }, { 100, 100 } })), -10.0);
    const PolyLine3D vertices = offset.toPolyLine(false);
    ASSERT_EQ(vertices.count(), 3u);
    expectPoint(vertices.at(0), 0, 10);
    expectPoint(vertices.at(1), 90, 10);
    expectPoint(vertices.at(2), 90, 100);
}

TEST(CrossLinesTest, ByIntervalAcrossAStraightLine)
{
    const PlannedLine reference = plannedLine(1, "L4", lineOf({ { 0, 0 }, { 100, 0 } }), 1000.0);
    const PlannedLineList lines
        = Tvl::Planning::createCrossLineList(reference, Tvl::Planning::CrossLineParameters());
    EXPECT_EQ(namesOf(lines),
        QStringList({ "L4_X_0", "L4_X_20", "L4_X_40", "L4_X_60", "L4_X_80", "L4_X_100" }));
    for (int k = 0; k < lines.count(); ++k) {
        const StationedLine &cross = lines.lineAt(k)->geometry();
        EXPECT_NEAR(cross.totalLength(), 200.0, 1e-9);
        expectPoint(cross.firstPoint(), 20.0 * k, 100); // port first
        expectPoint(cross.lastPoint(), 20.0 * k, -100);
        EXPECT_EQ(lines.lineAt(k)->id(), k + 1);
    }
}

TEST(CrossLinesTest, Stations)
{
    const StationedLine reference(lineOf({ { 0, 0 }, { 0, 100 } }));
    struct Case
    {
        const char *what;
        Tvl::Planning::CrossLineParameters p;
        std::vector<double> stations;
    };
    Tvl::Planning::CrossLineParameters fixed4;
    fixed4.byInterval = false;
    fixed4.lineCount = 4;
    Tvl::Planning::CrossLineParameters fixed1 = fixed4;
    fixed1.lineCount = 1;
    fixed1.useStartDistance = true;
    fixed1.startDistance = 30.0;
    Tvl::Planning::CrossLineParameters swapped;
    swapped.useStartDistance = swapped.useEndDistance = true;
    swapped.startDistance = 80.0;
    swapped.endDistance = 20.0;
    Tvl::Planning::CrossLineParameters wide;
    wide.lineInterval = 500.0;
    Tvl::Planning::CrossLineParameters before;
    before.useStartDistance = true;
    before.startDistance = -30.0;
    before.lineInterval = 50.0;
    const Case cases[] = {
        { "fixed 4", fixed4, { 0, 100.0 / 3, 200.0 / 3, 100 } },
        { "fixed 1", fixed1, { 30 } },
        { "swapped", swapped, { 20, 40, 60, 80 } },
        { "wide interval", wide, { 0 } },
        { "before the start", before, { -30, 20, 70 } },
    };
    for (const Case &c : cases) {
        const auto lines = Tvl::Planning::createCrossLines(reference, c.p);
        ASSERT_EQ(lines.size(), c.stations.size()) << c.what;
        for (size_t k = 0; k < lines.size(); ++k)
            EXPECT_NEAR(lines[k].first, c.stations[k], 1e-9) << c.what;
    }
    // Before the first vertex the line stands on the extension of the first segment.
    const auto extended = Tvl::Planning::createCrossLines(reference, before);
    expectPoint(extended[0].second.firstPoint(), -100, -30);

    const PlannedLineList named4 = Tvl::Planning::createCrossLineList(
        plannedLine(1, "R", reference.toPolyLine(false)), fixed4);
    EXPECT_EQ(namesOf(named4), QStringList({ "R_X_0", "R_X_33", "R_X_67", "R_X_100" }));
}

TEST(CrossLinesTest, SkewLengthsAndLimits)
{
    StationedLine north(lineOf({ { 0, 0 }, { 0, 100 } }));
    Tvl::Planning::CrossLineParameters p;
    p.useSkewAngle = true;
    p.skewAngle = 30.0;
    const StationedLine skewed = Tvl::Planning::createCrossLine(north, 50.0, p);
    const Point3D centre(0, 50);
    EXPECT_NEAR(centre.bearingTo(skewed.firstPoint()), 300.0, 1e-9);
    EXPECT_NEAR(centre.bearingTo(skewed.lastPoint()), 120.0, 1e-9);

    p.useSkewAngle = false;
    p.portSideLength = 0.0;
    const StationedLine fromTheLine = Tvl::Planning::createCrossLine(north, 50.0, p);
    expectPoint(fromTheLine.firstPoint(), 0, 50);
    expectPoint(fromTheLine.lastPoint(), 100, 50);

    // Ten thousand million stations are refused rather than built.
    Tvl::Planning::CrossLineParameters dense;
    dense.useEndDistance = true;
    dense.endDistance = 1.0e8;
    dense.lineInterval = 0.01;
    EXPECT_EQ(Tvl::Planning::crossLineCount(north, dense), 10000000001);
    EXPECT_TRUE(Tvl::Planning::createCrossLines(north, dense).empty());
}

namespace {

const PolyLine3D squareArea = lineOf({ { 0, -10 }, { 60, -10 }, { 60, 10 }, { 0, 10 } });

Tvl::Planning::ClipParameters clipWith(int mode)
{
    Tvl::Planning::ClipParameters p;
    p.mode = mode;
    p.area = squareArea;
    return p;
}

} // namespace

TEST(AreaClipTest, KeepInsideReportsTheShareCutOff)
{
    PlannedLineList lines;
    lines.addLine(plannedLine(1, "A", lineOf({ { -20, 0 }, { 80, 0 } }), 1000.0), false);
    lines.addLine(plannedLine(2, "Inside", lineOf({ { 10, 5 }, { 50, 5 } }), 7.0), false);
    lines.addLine(plannedLine(3, "Outside", lineOf({ { 0, 50 }, { 60, 50 } })), false);
    EXPECT_NEAR(Tvl::Planning::clipPlannedLines(lines, clipWith(1)), 40.0 * 100 / 140, 1e-6);
    ASSERT_EQ(lines.count(), 3);
    const StationedLine &a = lines.findLine(1)->geometry();
    expectPoint(a.firstPoint(), 0, 0);
    expectPoint(a.lastPoint(), 60, 0);
    EXPECT_EQ(a.startChainage(), 1000.0);
    EXPECT_EQ(lines.findLine(2)->startChainage(), 7.0);
    EXPECT_NEAR(lines.findLine(2)->geometry().totalLength(), 40.0, 1e-9);
    EXPECT_NEAR(lines.findLine(3)->geometry().totalLength(), 60.0, 1e-9);

    PlannedLineList single;
    single.addLine(plannedLine(1, "A", lineOf({ { -20, 0 }, { 80, 0 } })), false);
    EXPECT_NEAR(Tvl::Planning::clipPlannedLines(single, clipWith(1)), 40.0, 1e-6);
}

TEST(AreaClipTest, KeepOutsideSplitsAndCopiesAreNamed)
{
    PlannedLineList lines;
    lines.addLine(plannedLine(5, "L3", lineOf({ { -20, 0 }, { 80, 0 } }), 100.0), false);
    lines.addLine(plannedLine(2, "Far", lineOf({ { 0, 50 }, { 60, 50 } })), false);
    Tvl::Planning::clipPlannedLines(lines, clipWith(0));
    EXPECT_EQ(namesOf(lines), QStringList({ "L3", "Far", "L3_1" }));
    EXPECT_EQ(lines.lineAt(2)->id(), 6);
    // Both parts keep the line's direction, to grid east.
    for (const int index : { 0, 2 }) {
        const StationedLine &part = lines.lineAt(index)->geometry();
        EXPECT_LT(part.firstPoint().x, part.lastPoint().x);
        EXPECT_NEAR(part.totalLength(), 20.0, 1e-9);
    }
    EXPECT_EQ(lines.lineAt(0)->startChainage(), 100.0);
    EXPECT_EQ(lines.lineAt(2)->startChainage(), 0.0);

    PlannedLineList copied;
    copied.addLine(plannedLine(1, "L3", lineOf({ { 80, 0 }, { -20, 0 } })), false);
    Tvl::Planning::ClipParameters copy = clipWith(0);
    copy.makeCopy = true;
    copy.nameSuffix = "_Clipped";
    EXPECT_NEAR(Tvl::Planning::clipPlannedLines(copied, copy), 60.0, 1e-6);
    EXPECT_EQ(namesOf(copied), QStringList({ "L3", "L3_Clipped", "L3_Clipped_1" }));
    EXPECT_NEAR(copied.lineAt(0)->geometry().totalLength(), 100.0, 1e-9);
    EXPECT_GT(
        copied.lineAt(1)->geometry().firstPoint().x, copied.lineAt(1)->geometry().lastPoint().x);
}

TEST(AreaClipTest, RemovalSelectionAndTheAreaLine)
{
    PlannedLineList lines;
    lines.addLine(plannedLine(1, "Area", squareArea), false);
    lines.addLine(plannedLine(4, "Far", lineOf({ { 0, 50 }, { 60, 50 } })), false);
    lines.addLine(plannedLine(2, "A", lineOf({ { -20, 0 }, { 80, 0 } })), false);
    lines.addLine(plannedLine(3, "B", lineOf({ { -20, 5 }, { 80, 5 } })), false);
    // Removing with copies is what the dialog refuses: outside lines then stay.
    Tvl::Planning::ClipParameters p = clipWith(2);
    p.selectedIds = { 4, 3 };
    EXPECT_NEAR(Tvl::Planning::clipPlannedLines(lines, p), (60.0 + 40.0) * 100 / 160, 1e-6);
    EXPECT_EQ(namesOf(lines), QStringList({ "Area", "A", "B" }));
    EXPECT_NEAR(lines.findLine(2)->geometry().totalLength(), 100.0, 1e-9);

    // All lines: the area's own line is left alone, B now lies inside and keeps nothing
    // outside, so stays; the new id follows the whole list.
    Tvl::Planning::ClipParameters all = clipWith(0);
    Tvl::Planning::clipPlannedLines(lines, all);
    EXPECT_EQ(namesOf(lines), QStringList({ "Area", "A", "B", "A_1" }));
    EXPECT_EQ(lines.lineAt(0)->geometry().toPolyLine(false).count(), 4u);
    EXPECT_NEAR(lines.findLine(3)->geometry().totalLength(), 60.0, 1e-9);
    EXPECT_EQ(lines.lineAt(3)->id(), 4);

    Tvl::Planning::ClipParameters tooSmall = clipWith(1);
    tooSmall.area = lineOf({ { 0, 0 }, { 1, 1 } });
    EXPECT_EQ(Tvl::Planning::clipPlannedLines(lines, tooSmall), 0.0);
    EXPECT_EQ(lines.count(), 4);
}
