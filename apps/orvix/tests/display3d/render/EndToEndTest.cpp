#include "ResultsTestSupport.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/results/VehiclePosResult.h"
#include "display3d/D3DWidget.h"
#include "data/raw/RawDataMbe.h"
#include "modules/BusLifetime.h"
#include "modules/ResultHandling.h"
#include "view3d/view/Widget3DViewDynamic.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <vtkCamera.h>
#include <vtkRenderer.h>

extern bool g_displayAvailable;

using namespace ResultsTest;

namespace {

void deliver(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// Raw navigation and multibeam data through Orvix's result handling onto the bus, collected by
// the display's default worker and handed over on its refresh ticks.
TEST(D3DWidgetEndToEnd, ResultsOfTheResultHandlingReachTheDisplay)
{
    if (!g_displayAvailable)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    BusLifetime::acquire();
    {
        const Tvl::SurveyConfig::SurveyConfiguration config = makeSurvey();
        ResultHandling module;
        const Tvl::OrvixShared::Message_SurveyConfig message = configMessage(config);
        module.onSurveyConfiguration(&message);
        const qint32 observation = bathymetryId(config);

        Tvl::OrvixShared::GlobalSettings global;
        D3DSettings settings;
        settings.trackingItemId = vehicleId;
        settings.trackingEnabled = true;
        settings.maxPointsInBuffer = 100000;
        settings.zScale = 2.0;
        D3DWidget display;
        display.resize(500, 350);
        display.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
        display.startWorker(config, global, settings.toVariantMap());
        EXPECT_TRUE(display.trackDataAction()->isChecked());

        module.onRawData(rawData(navigation(fixTimes(1000.0, 1005.0))).get());
        std::vector<Tvl::Data::IData_Ptr> items = navigation(fixTimes(1006.0, 1010.0));
        items.push_back(multibeamPing(1005.2, 42, observation));
        items.push_back(multibeamPing(1005.4, 43, observation));
        module.onRawData(rawData(items).get());
        deliver(100);
        display.refreshNow();
        deliver(200);

        auto *view = display.view();
        ASSERT_EQ(view->pingCount(), 2);
        EXPECT_EQ(view->bufferedPoints(), 22u);
        // The first ping set the origin; the vessel's reference point is tracked relative to it.
        const Tvl::Math::Point3D origin = view->Origin();
        EXPECT_DOUBLE_EQ(origin.z, 0.0);
        const Tvl::Math::Point3D tracked = view->trackingPoint();
        // Steaming north through (1000, 5000): the reference lies 2 m to port of the antenna.
        EXPECT_NEAR(tracked.x + origin.x, 998.0, 1e-6);
        EXPECT_NEAR(tracked.z, -10.0, 1e-6);
        double focal[3];
        view->renderer()->GetActiveCamera()->GetFocalPoint(focal);
        EXPECT_NEAR(focal[0], tracked.x, 1e-6);
        EXPECT_NEAR(focal[1], tracked.y, 1e-6);
        EXPECT_NEAR(focal[2], tracked.z * 2.0, 1e-6);
        view->createScreenShot(false).save(QStringLiteral("/tmp/orvix_d3d_end_to_end.png"));
    }
    BusLifetime::release();
}
