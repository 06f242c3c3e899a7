#include "acquisition/settings/GlobalSettings.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "display3d/D3DWidget.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "testing/FullDisk.h"
#include "util/FilePaths.h"
#include "view3d/scene/ModelFiles.h"
#include "view3d/scene/TvlVtkObject.h"
#include "view3d/view/Widget3DViewDynamic.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <vtkCamera.h>
#include <vtkLinearTransform.h>
#include <vtkRenderer.h>
#include <vtkProp3D.h>

#include <cmath>

extern bool g_displayAvailable;

using Tvl::Math::Point3D;

namespace {

Tvl::SurveyConfig::SurveyConfiguration configuration()
{
    Tvl::SurveyConfig::SurveyConfiguration config;
    Tvl::SurveyConfig::Creator creator;
    config.vehicles.append(creator.createVehicleSetup(QStringLiteral("Ship")));
    return config;
}

int systemIdOf(const Tvl::SurveyConfig::SurveyConfiguration &config)
{
    return config.getSoundingSystems(true).at(0)->getId();
}

std::shared_ptr<Tvl::Data::PingResult> ping(int systemId, double easting, int beams)
{
    auto result = std::make_shared<Tvl::Data::PingResult>();
    result->systemId = systemId;
    result->tdEasting = easting;
    result->tdNorthing = 6000000.0;
    for (int i = 0; i < beams; ++i) {
        Tvl::Data::PingBeam beam;
        beam.easting = easting + i - beams / 2;
        beam.northing = 6000000.0 + 5.0;
        beam.height = -20.0;
        result->beams.push_back(beam);
    }
    return result;
}

Tvl::OrvixShared::OrvixMessage message(const std::shared_ptr<Tvl::Data::IData> &data)
{
    return Tvl::OrvixShared::OrvixMessage(1, data);
}

class D3DWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!g_displayAvailable)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        config = configuration();
        display = std::make_unique<D3DWidget>();
        display->setInformer([this](const QString &text) { informed << text; });
        display->resize(500, 350);
        display->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(display.get()));
        display->initialise(Display::DisplayInit {true, config, global, QVariantMap()});
    }

    void feed(const std::vector<std::shared_ptr<Tvl::Data::IData>> &items)
    {
        std::vector<Tvl::OrvixShared::OrvixMessage> messages;
        for (const auto &item : items)
            messages.push_back(message(item));
        display->onDefaultContent(messages);
    }

    Tvl::SurveyConfig::SurveyConfiguration config;
    Tvl::OrvixShared::GlobalSettings global;
    std::unique_ptr<D3DWidget> display;
    QStringList informed;
};

} // namespace

TEST_F(D3DWidgetTest, FanTakesEveryFifthDrawnBeamAndTheLast)
{
    const int system = systemIdOf(config);
    auto first = ping(system, 500000.0, 12);
    feed({first});
    auto ends = display->fanEnds(system);
    ASSERT_EQ(ends.size(), 4u);
    const Point3D origin = display->view()->Origin();
    for (const auto &[k, beam] : {std::pair {0, 0}, {1, 5}, {2, 10}, {3, 11}})
        EXPECT_DOUBLE_EQ(ends[std::size_t(k)].x, first->beams[std::size_t(beam)].easting - origin.x);
    auto second = ping(system, 500000.0, 12);
    second->beams[11].flags = 0x01;
    feed({second});
    ends = display->fanEnds(system);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_DOUBLE_EQ(ends[2].x, second->beams[10].easting - origin.x);
}

TEST_F(D3DWidgetTest, AutoRangeNeedsARangeModeAndData)
{
    display->onAutoRange();
    ASSERT_EQ(informed.size(), 1);
    EXPECT_EQ(informed.last(), QStringLiteral("No ping data available."));
    const int systemItem = 1; // "System ID" follows "Height"
    display->onColorModeChanged(systemItem);
    ASSERT_EQ(display->settings().colorMode, 7);
    display->onAutoRange();
    EXPECT_EQ(informed.last(), QStringLiteral("Auto Range is not support for this color mode."));
    display->onColorModeChanged(0);
    feed({ping(systemIdOf(config), 500000.0, 12)});
    display->onAutoRange();
    EXPECT_EQ(informed.size(), 2);
    EXPECT_DOUBLE_EQ(display->settings().bathyRange.first, -20.0);
    EXPECT_DOUBLE_EQ(display->settings().bathyRange.second, -20.0);
}

TEST_F(D3DWidgetTest, RecentreGivesTheCursorText)
{
    QSignalSpy spy(display.get(), &D3DWidget::cursorMessage);
    display->onRecentered(Point3D(1.23456, 2.0, -3.5));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("E:1.235, N:2.000, H:-3.500"));
}

TEST_F(D3DWidgetTest, DisabledSystemsFeedNothing)
{
    D3DSettings settings = display->settings();
    settings.disabledSystems = {systemIdOf(config)};
    display->replaceSettings(settings);
    feed({ping(systemIdOf(config), 500000.0, 12)});
    EXPECT_EQ(display->view()->pingCount(), 0);
}

TEST_F(D3DWidgetTest, VesselIsPosedAndTrackedAndTheBufferKeptInItsLimits)
{
    D3DSettings settings = display->settings();
    settings.maxPointsInBuffer = 30;
    settings.trackingItemId = config.vehicles.first().getId();
    settings.trackingEnabled = true;
    settings.zScale = 2.0;
    display->replaceSettings(settings);
    const int system = systemIdOf(config);
    feed({ping(system, 500000.0, 12), ping(system, 500001.0, 12), ping(system, 500002.0, 12)});
    EXPECT_LE(display->view()->bufferedPoints(), 30u);
    EXPECT_EQ(display->view()->pingCount(), 2);

    auto position = std::make_shared<Tvl::Data::VehiclePosResult>();
    position->vehicleId = config.vehicles.first().getId();
    position->gridHeading = 90.0;
    Tvl::Data::VehicleOffsetPosition offset;
    offset.isReference = true;
    offset.easting = 500010.0;
    offset.northing = 6000020.0;
    offset.height = 1.0;
    position->offsetPositions.push_back(offset);
    feed({position});
    const Point3D origin = display->view()->Origin();
    const auto model = display->view()->findObject(display->vehicleObjectId(position->vehicleId));
    ASSERT_NE(model, nullptr);
    // The model's reference point (its centre offset applied) sits at the position less the
    // origin, its height with the vertical scale like the soundings.
    EXPECT_NEAR(display->view()->trackingPoint().x, 10.0, 1e-9);
    EXPECT_NEAR(display->view()->trackingPoint().y, 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(origin.x, 500000.0);
    // Track Data: the camera looks at the vessel.
    EXPECT_TRUE(display->trackDataAction()->isChecked());
    double focal[3];
    display->view()->renderer()->GetActiveCamera()->GetFocalPoint(focal);
    EXPECT_NEAR(focal[0], 10.0, 1e-9);
    EXPECT_NEAR(focal[1], 20.0, 1e-9);
    EXPECT_NEAR(focal[2], 2.0, 1e-9);
    display->view()->createScreenShot(false).save(QStringLiteral("/tmp/orvix_d3d_display.png"));
}

TEST_F(D3DWidgetTest, CameraDirectionComesBackFromTheSavedMap)
{
    auto *camera = display->view()->renderer()->GetActiveCamera();
    camera->SetFocalPoint(0.0, 0.0, 0.0);
    camera->SetPosition(30.0, -40.0, 60.0);
    camera->SetViewUp(0.0, 0.8, 0.6);
    const QVariantMap saved = display->saveSettings();
    D3DWidget other;
    other.initialise(Display::DisplayInit {false, config, global, saved});
    const auto restored = other.view()->GetCamera();
    const double vs = display->view()->GetViewProperties().VerticalScale;
    EXPECT_NEAR(restored.position.z - restored.focalPoint.z, 60.0 / vs, 1e-9);
    EXPECT_NEAR(restored.viewUp.y, 0.8, 1e-9);
}

// A display whose vessel models cannot be installed on a full disk says so once it is up.
TEST(D3DWidgetModelsTest, ModelsThatCannotBeInstalledAreTold)
{
    if (!g_displayAvailable)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString shared = Tvl::Util::sharedAppDataFolder();
    Tvl::Util::setSharedAppDataFolder(folder.filePath(QStringLiteral("disk")));
    ASSERT_TRUE(QDir().mkpath(Tvl::VTKWidgets::modelFolder()));
    ASSERT_TRUE(disk.leaveFree(0));
    QStringList informed;
    {
        D3DWidget display;
        display.setInformer([&informed](const QString &text) { informed << text; });
        display.resize(500, 350);
        display.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
        Tvl::OrvixShared::GlobalSettings global;
        display.initialise(Display::DisplayInit { true, configuration(), global, QVariantMap() });
        EXPECT_TRUE(informed.isEmpty()) << "told inside the display's set-up";
        QTest::qWait(50);
    }
    disk.makeRoom();
    Tvl::Util::setSharedAppDataFolder(shared);
    ASSERT_EQ(informed.size(), 1);
    EXPECT_TRUE(informed[0].startsWith(QStringLiteral("The vessel models could not be installed")));
    EXPECT_TRUE(informed[0].contains(
        Tvl::VTKWidgets::defaultModelFile(1, false) + QStringLiteral(": ")))
        << informed[0].toStdString();
}
