#include "displays/echosounder/DiaESBlocking.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "testing/WidgetScreenshot.h"
#include "view/TvlProfilePlot.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Display;

namespace {

// Two multibeams with depth and sector blocking.
Tvl::SurveyConfig::SurveyConfiguration twoMultibeams()
{
    using namespace Tvl::SurveyConfig;
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    for (int id : { 4, 5 }) {
        SystemMultibeam mbes;
        mbes.setId(id);
        mbes.setName(QStringLiteral("MBES %1").arg(id));
        vehicle.getSystems().append(mbes.clone());
    }
    config.vehicles.append(vehicle);
    EsProcessingSettings a;
    a.setId(4);
    a.depthGate = { true, 1.0, 40.0 };
    a.sectorGate = { true, -60.0, 60.0 };
    EsProcessingSettings b;
    b.setId(5);
    b.depthGate = { true, 2.0, 50.0 };
    b.sectorGate = { true, -70.0, 10.0 };
    config.esProcessingSettings = { a, b };
    return config;
}

QMouseEvent mouse(
    QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), QPointF(pos), button, buttons, Qt::NoModifier);
    e.setAccepted(false);
    return e;
}

} // namespace

TEST(DiaESBlockingTest, OneDepthPairAndOneSectorPairPerSystem)
{
    const auto config = twoMultibeams();
    DiaESBlocking dialog(config);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("E/S Quick blocking"));
    const auto &pairs = dialog.addIn().pairs();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0]->parameter(), 1);
    EXPECT_EQ(pairs[0]->tags, (std::vector<int> { 4, 5 }));
    EXPECT_EQ(pairs[1]->parameter(), 4);
    EXPECT_EQ(pairs[2]->parameter(), 4);
    EXPECT_EQ(pairs[0]->colour, QColor(Qt::black));
    EXPECT_EQ(dialog.plot()->interactionMode(), 0);
}

TEST(DiaESBlockingTest, DraggingChangesNothingInTheConfiguration)
{
    const auto config = twoMultibeams();
    const auto before = config;
    DiaESBlocking dialog(config);
    dialog.resize(432, 563);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Tvl::View::TvlProfilePlot *plot = dialog.plot();
    plot->xAxis->setRange(-50, 50);
    plot->yAxis->setRange(-60, 5);
    plot->replot(QCustomPlot::rpImmediateRefresh);
    QSignalSpy spy(&dialog.addIn(), &Blocking::PingBlockingAddIn::onPairMinMaxChanged);
    const QPoint from = plot->coordToPixel(0, -40.0);
    const QPoint to = plot->coordToPixel(0, -30.0);
    QMouseEvent hover = mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    dialog.addIn().mouseMoveEvent(&hover);
    ASSERT_EQ(dialog.addIn().hoveredPair(), 0);
    QMouseEvent press = mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    dialog.addIn().mousePressEvent(&press);
    QMouseEvent drag = mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    dialog.addIn().mouseMoveEvent(&drag);
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    dialog.addIn().mouseReleaseEvent(&release);
    // The line moved; nobody listens to the report and the configuration is untouched.
    EXPECT_NEAR(dialog.addIn().pairs()[0]->max, 30.0, 0.5);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(config.compareChanges(before), 0u);
    Tvl::Testing::screenshot(dialog, QStringLiteral("quick-blocking"));
}
