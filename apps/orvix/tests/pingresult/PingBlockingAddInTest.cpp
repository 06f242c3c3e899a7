#include "displays/pingresult/BLPSector.h"
#include "displays/pingresult/BlockLimitPairDefs.h"
#include "displays/pingresult/PingBlockingAddIn.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "view/TvlPlot.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Blocking;
using Tvl::SurveyConfig::eBlockingParameter;

namespace {

Tvl::SurveyConfig::SurveyConfiguration twoSounders()
{
    using namespace Tvl::SurveyConfig;
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    SystemSbe sbes;
    sbes.setId(3);
    sbes.setName(QStringLiteral("SBES"));
    vehicle.getSystems().append(sbes.clone());
    SystemMultibeam first;
    first.setId(4);
    first.setName(QStringLiteral("Port"));
    vehicle.getSystems().append(first.clone());
    SystemMultibeam second;
    second.setId(5);
    second.setName(QStringLiteral("Stbd"));
    vehicle.getSystems().append(second.clone());
    config.vehicles.append(vehicle);
    EsProcessingSettings a;
    a.setId(4);
    a.depthGate = {true, 1.0, 40.0};
    a.sectorGate = {true, -60.0, 60.0};
    EsProcessingSettings b;
    b.setId(5);
    b.depthGate = {true, 2.0, 50.0};
    b.rangeGate = {false, 0.0, 9.0};
    b.sectorGate = {true, -70.0, 10.0};
    EsProcessingSettings c;
    c.setId(3);
    c.horRangeGate = {true, -5.0, 5.0};
    config.esProcessingSettings = {a, b, c};
    return config;
}

QMouseEvent mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QMouseEvent(type, QPointF(pos), QPointF(pos), button, buttons, modifiers);
}

class PingBlockingAddInTest : public testing::Test
{
protected:
    PingBlockingAddInTest()
    {
        plot.resize(400, 400);
        plot.xAxis->setRange(-0.5, 0.5);
        plot.yAxis->setRange(-10.5, -9.5);
        plot.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&plot));
        addIn = new PingBlockingAddIn;
        plot.addAddIn(addIn);
        plot.replot(QCustomPlot::rpImmediateRefresh);
    }
    ~PingBlockingAddInTest() override { delete addIn; }

    void depthPair(double min, double max, const QString &name = QStringLiteral("MBES"))
    {
        sBlockLimitPairDef def;
        def.kind = 1;
        def.min = min;
        def.max = max;
        def.name = name;
        def.tags = {4, 5};
        addIn->setBlockLimitPairs({def}, true);
        plot.replot(QCustomPlot::rpImmediateRefresh);
    }
    QPoint pixel(double x, double y) const { return plot.coordToPixel(x, y); }
    void move(const QPoint &p, Qt::MouseButtons buttons = Qt::NoButton,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e = mouse(QEvent::MouseMove, p, Qt::NoButton, buttons, modifiers);
        // The plot hands events over unaccepted.
        e.setAccepted(false);
        addIn->mouseMoveEvent(&e);
        lastAccepted = e.isAccepted();
    }
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        move(from);
        QMouseEvent press = mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        addIn->mousePressEvent(&press);
        move(to, Qt::LeftButton, modifiers);
        QMouseEvent release = mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
        addIn->mouseReleaseEvent(&release);
    }

    Tvl::View::TvlPlot plot;
    PingBlockingAddIn *addIn = nullptr;
    bool lastAccepted = false;
};

} // namespace

TEST(BlockLimitPairDefs, DepthMergedSectorPerSystem)
{
    const auto defs = createBlockLimitPairDefs(twoSounders());
    // Depth of both multibeams, then the single beam's across track, then two sectors.
    ASSERT_EQ(defs.size(), 4u);
    EXPECT_EQ(defs[0].kind, 1);
    EXPECT_EQ(defs[0].tags, (std::vector<int>{4, 5}));
    EXPECT_EQ(defs[0].min, 1.0);
    EXPECT_EQ(defs[0].max, 40.0);
    EXPECT_EQ(defs[0].name, QStringLiteral("Port"));
    EXPECT_EQ(defs[1].kind, 3);
    EXPECT_EQ(defs[1].tags, (std::vector<int>{3}));
    EXPECT_EQ(defs[2].kind, 4);
    EXPECT_EQ(defs[2].tags, (std::vector<int>{4}));
    EXPECT_EQ(defs[3].tags, (std::vector<int>{5}));
    EXPECT_EQ(defs[3].min, -70.0);

    // With a list the multibeams come first, whatever the list's order; unknown ids drop.
    const std::vector<int> ids = {3, 5, 77};
    const auto listed = createBlockLimitPairDefs(twoSounders(), &ids);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].tags, (std::vector<int>{5}));
    EXPECT_EQ(listed[0].min, 2.0);
    EXPECT_EQ(listed[1].kind, 3);
    EXPECT_EQ(listed[2].kind, 4);
}

TEST(BlockLimitPair, SectorAnglesAndThreshold)
{
    struct Case
    {
        QPointF mouse;
        double angle;
    };
    const Case cases[] = {{{0, -10}, 0.0}, {{10, -10}, 45.0}, {{-10, -10}, -45.0}, {{10, 0}, 90.0}};
    for (const Case &c : cases)
        EXPECT_NEAR(BLPSector::angleOf(QPointF(0, 0), c.mouse), c.angle, 1e-9) << c.angle;
    BLPSector sector;
    EXPECT_EQ(sector.min, -60.0);
    sector.drag({0, 0}, {10, -10}, -60.0, 60.0, true, true, false);
    EXPECT_NEAR(sector.max, 45.0, 1e-9);
    EXPECT_NEAR(sector.min, -45.0, 1e-9);
    sector.drag({0, 0}, {10, -10}, -60.0, 60.0, true, false, true);
    EXPECT_NEAR(sector.max, 45.0, 1e-9);
    EXPECT_NEAR(sector.min, -75.0, 1e-9);

    EXPECT_FALSE(PingBlockingAddIn::isRealChange(10.0, 10.04));
    EXPECT_TRUE(PingBlockingAddIn::isRealChange(10.0, 10.06));
    EXPECT_TRUE(PingBlockingAddIn::isRealChange(0.0, 0.01));
    EXPECT_TRUE(PingBlockingAddIn::isRealChange(0.3, 0.0));
    EXPECT_FALSE(PingBlockingAddIn::isRealChange(0.0, 0.0));
}

TEST_F(PingBlockingAddInTest, SmallDragIsRestoredLargerOneIsRounded)
{
    depthPair(10.0, 30.0);
    QSignalSpy spy(addIn, &PingBlockingAddIn::onPairMinMaxChanged);
    drag(pixel(0, -10.0), pixel(0, -10.04));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(addIn->pairs()[0]->min, 10.0);

    drag(pixel(0, -10.0), pixel(0, -10.06));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<std::vector<int>>(), (std::vector<int>{4, 5}));
    EXPECT_EQ(spy.at(0).at(1).value<eBlockingParameter>(), eBlockingParameter::Depth);
    EXPECT_DOUBLE_EQ(spy.at(0).at(2).toDouble(), 10.1);
    EXPECT_DOUBLE_EQ(spy.at(0).at(3).toDouble(), 30.0);
}

TEST_F(PingBlockingAddInTest, UpperDraggedBelowLowerIsReportedInOrder)
{
    depthPair(9.8, 10.2);
    QSignalSpy spy(addIn, &PingBlockingAddIn::onPairMinMaxChanged);
    drag(pixel(0, -10.2), pixel(0, -9.6));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.at(0).at(2).toDouble(), 9.6);
    EXPECT_DOUBLE_EQ(spy.at(0).at(3).toDouble(), 9.8);
}

TEST_F(PingBlockingAddInTest, ShiftMovesTheBandAndTheLabelShowsBoth)
{
    depthPair(9.8, 10.2, QString());
    move(pixel(0, -9.8), Qt::NoButton, Qt::ShiftModifier);
    ASSERT_EQ(addIn->hoveredPair(), 0);
    EXPECT_TRUE(addIn->label()->visible());
    EXPECT_EQ(addIn->label()->text(), QStringLiteral("Depth:9.8 to 10.2"));
    QSignalSpy spy(addIn, &PingBlockingAddIn::onPairMinMaxChanged);
    drag(pixel(0, -9.8), pixel(0, -10.0), Qt::ShiftModifier);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_NEAR(spy.at(0).at(2).toDouble(), 10.0, 1e-9);
    EXPECT_NEAR(spy.at(0).at(3).toDouble(), 10.4, 1e-9);
}

TEST_F(PingBlockingAddInTest, HoverLabelEscapeAndReadOnly)
{
    depthPair(10.0, 30.0);
    move(pixel(0.2, -10.0));
    EXPECT_TRUE(lastAccepted);
    EXPECT_EQ(addIn->label()->text(), QStringLiteral("MBES - Min. Depth:10.0"));
    EXPECT_EQ(plot.cursor().shape(), Qt::SizeVerCursor);
    QMouseEvent press = mouse(QEvent::MouseButtonPress, pixel(0.2, -10.0), Qt::LeftButton, Qt::LeftButton);
    addIn->mousePressEvent(&press);
    EXPECT_TRUE(press.isAccepted());
    move(pixel(0.2, -10.3), Qt::LeftButton);
    EXPECT_NEAR(addIn->pairs()[0]->min, 10.3, 0.01);
    QSignalSpy spy(addIn, &PingBlockingAddIn::onPairMinMaxChanged);
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &escape);
    EXPECT_FALSE(addIn->isDragging());
    EXPECT_EQ(addIn->pairs()[0]->min, 10.0);
    EXPECT_FALSE(addIn->label()->visible());
    EXPECT_EQ(spy.count(), 0);

    // Away from the line nothing is hovered and the cursor comes back.
    move(pixel(0.2, -9.6));
    EXPECT_FALSE(lastAccepted);
    EXPECT_EQ(plot.cursor().shape(), Qt::ArrowCursor);

    addIn->setReadOnly(true);
    move(pixel(0.2, -10.0));
    EXPECT_EQ(addIn->hoveredPair(), 0);
    EXPECT_EQ(plot.cursor().shape(), Qt::ArrowCursor);
    QMouseEvent blocked = mouse(QEvent::MouseButtonPress, pixel(0.2, -10.0), Qt::LeftButton, Qt::LeftButton);
    blocked.setAccepted(false);
    addIn->mousePressEvent(&blocked);
    EXPECT_FALSE(blocked.isAccepted());
    EXPECT_FALSE(addIn->isDragging());
}

TEST_F(PingBlockingAddInTest, EmptyListHitsNothingAndColoursFollowTheKind)
{
    addIn->setBlockLimitPairs({}, true);
    move(pixel(0, -10.0));
    EXPECT_FALSE(lastAccepted);
    EXPECT_EQ(addIn->hitTest(pixel(0, -10.0)).first, -1);

    auto defs = createBlockLimitPairDefs(twoSounders());
    addIn->setBlockLimitPairs(defs, true);
    addIn->setPairColors({{4, Qt::red}, {5, Qt::blue}, {3, Qt::green}});
    EXPECT_EQ(addIn->pairs()[0]->colour, QColor(Qt::black));
    EXPECT_EQ(addIn->pairs()[1]->colour, QColor(Qt::black));
    EXPECT_EQ(addIn->pairs()[2]->colour, QColor(Qt::red));
    EXPECT_EQ(addIn->pairs()[3]->colour, QColor(Qt::blue));
    defs.resize(3);
    addIn->setBlockLimitPairs(defs, true);
    addIn->setPairColors({{4, Qt::red}});
    EXPECT_EQ(addIn->pairs()[2]->colour, QColor(Qt::black));
}
