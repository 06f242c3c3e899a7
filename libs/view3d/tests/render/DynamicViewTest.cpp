#include "RenderTestSupport.h"

#include "data/results/PingResult.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/scene/LineFanObject.h"
#include "view3d/view/Widget3DViewDynamic.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <limits>

using namespace Tvl::VTKWidgets;
using Tvl::Math::Point3D;

namespace {

Tvl::Data::PingResult makePing(double easting, double northing, int beamCount)
{
    Tvl::Data::PingResult ping;
    ping.tdEasting = easting;
    ping.tdNorthing = northing;
    ping.tdHeight = 1.5;
    for (int i = 0; i < beamCount; ++i) {
        Tvl::Data::PingBeam beam;
        beam.easting = easting - beamCount / 2 + i;
        beam.northing = northing;
        beam.height = -10.0 - i * 0.1;
        beam.intensity = float(i);
        ping.beams.push_back(beam);
    }
    return ping;
}

class DynamicViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        view = std::make_unique<Widget3DViewDynamic>();
        view->setClock([this] { return now; });
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    int actorsInScene() const { return view->renderer()->GetActors()->GetNumberOfItems(); }

    double now = 1000.0;
    std::unique_ptr<Widget3DViewDynamic> view;
};

} // namespace

TEST_F(DynamicViewTest, FirstPingSetsTheOriginAtHeightZero)
{
    view->addPing(makePing(500000.0, 6000000.0, 10));
    EXPECT_DOUBLE_EQ(view->Origin().x, 500000.0);
    EXPECT_DOUBLE_EQ(view->Origin().y, 6000000.0);
    EXPECT_DOUBLE_EQ(view->Origin().z, 0.0);
    view->addPing(makePing(500010.0, 6000005.0, 10));
    EXPECT_DOUBLE_EQ(view->Origin().x, 500000.0);
    EXPECT_EQ(view->bufferedPoints(), 20u);
}

TEST_F(DynamicViewTest, AgeLimitCountsFromTheNewestPing)
{
    view->setMaxAge(60);
    for (double t : {0.0, 30.0, 90.0}) {
        now = t;
        view->addPing(makePing(100.0 + t, 200.0, 5));
    }
    EXPECT_TRUE(view->pruneBuffer());
    ASSERT_EQ(view->pingCount(), 2);
    EXPECT_EQ(view->bufferedPoints(), 10u);
    EXPECT_FALSE(view->pruneBuffer());
}

TEST_F(DynamicViewTest, OnePingAboveThePointLimitEmptiesTheBuffer)
{
    view->setMaxPoints(50);
    view->addPing(makePing(100.0, 200.0, 51));
    EXPECT_TRUE(view->pruneBuffer());
    EXPECT_EQ(view->pingCount(), 0);
    EXPECT_EQ(view->bufferedPoints(), 0u);
    // The same limit again does nothing, not even pruning.
    view->addPing(makePing(100.0, 200.0, 60));
    view->setMaxPoints(50);
    EXPECT_EQ(view->pingCount(), 1);
}

TEST_F(DynamicViewTest, PingsEnterTheSceneOnAFullUpdate)
{
    view->addPing(makePing(100.0, 200.0, 8));
    const int before = actorsInScene();
    view->updateScene(true, 0);
    EXPECT_EQ(actorsInScene(), before);
    view->updateScene(false, 0);
    EXPECT_EQ(actorsInScene(), before + 1);
    view->clearPings();
    EXPECT_EQ(actorsInScene(), before);
    EXPECT_EQ(view->bufferedPoints(), 0u);
}

TEST_F(DynamicViewTest, ValueRangeOfTheBufferedBeams)
{
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(view->pingValueRange(0, true), std::make_pair(largest, largest));
    auto ping = makePing(100.0, 200.0, 5); // heights -10 .. -10.4, intensities 0 .. 4
    ping.beams[4].flags = 0x01;
    view->addPing(ping);
    const auto heights = view->pingValueRange(0, true);
    EXPECT_DOUBLE_EQ(heights.first, -10.3);
    EXPECT_DOUBLE_EQ(heights.second, -10.0);
    EXPECT_EQ(view->pingValueRange(3, false), std::make_pair(0.0, 4.0));
    EXPECT_EQ(view->pingValueRange(5, true), std::make_pair(largest, largest));
}

TEST_F(DynamicViewTest, ObjectIdsAreGivenOutAgain)
{
    EXPECT_EQ(view->addObject(new LineFanObject(Qt::black, 1)), 1);
    EXPECT_EQ(view->addObject(new LineFanObject(Qt::black, 1)), 2);
    EXPECT_EQ(view->addObject(new LineFanObject(Qt::black, 1)), 3);
    EXPECT_TRUE(view->removeObject(3));
    EXPECT_FALSE(view->removeObject(3));
    EXPECT_EQ(view->findObject(3), nullptr);
    EXPECT_EQ(view->addObject(new LineFanObject(Qt::black, 1)), 3);
    view->findObject(2)->group = 7;
    EXPECT_EQ(view->takeObjectsOfGroup(7).size(), 1u);
    EXPECT_EQ(view->objectCount(), 2);
    view->removeAllObjects();
    EXPECT_EQ(view->objectCount(), 0);
}

TEST_F(DynamicViewTest, TrackingCentresTheCamera)
{
    view->addPing(makePing(100.0, 200.0, 8));
    vtkCamera *camera = view->renderer()->GetActiveCamera();
    double p0[3];
    double f0[3];
    camera->GetPosition(p0);
    camera->GetFocalPoint(f0);
    View3DProperties props = view->GetViewProperties();
    props.VerticalScale = 2.0;
    view->SetViewProperties(props);
    camera->GetPosition(p0);
    camera->GetFocalPoint(f0);
    view->setTrackingPoint(Point3D(5.0, 6.0, -7.0), true);
    double p[3];
    double f[3];
    camera->GetPosition(p);
    camera->GetFocalPoint(f);
    EXPECT_DOUBLE_EQ(f[0], 5.0);
    EXPECT_DOUBLE_EQ(f[2], -14.0);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(p[k] - f[k], p0[k] - f0[k], 1e-9);
}
