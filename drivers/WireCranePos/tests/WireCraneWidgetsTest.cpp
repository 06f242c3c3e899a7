#include "drivers/WireCranePos/WireCraneOnlineWidget.h"
#include "drivers/WireCranePos/WireCraneSettings.h"
#include "drivers/WireCranePos/WireCraneWidget.h"

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/timing/ClockAccess.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "widgets/forms/QLineEditEx.h"

#include <QComboBox>
#include <QPluginLoader>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using Tvl::OrvixShared::DriverMessage;

namespace {

// A laser (id 5) found by one object detection, a winch with an enabled and a disabled
// range and a generic observation, and two offset locations.
SurveyConfiguration craneSurvey(bool withDetection, int &enabledRange)
{
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Crane barge"));
    vehicle.getOffsets().append(OffsetLocation(1, 10, QStringLiteral("Reference"), {}));
    vehicle.getOffsets().append(
        OffsetLocation(1, 11, QStringLiteral("Crane top"), Tvl::Math::Point3D(5, 2, -20)));
    SystemLaser laser;
    laser.setId(5);
    laser.setName(QStringLiteral("Scanner"));
    laser.renumberObservations();
    vehicle.getSystems().append(laser.clone());
    SystemAuxiliary winch;
    winch.setId(6);
    winch.setName(QStringLiteral("Winch"));
    ObservationDef range(true, 26, 100, 10);
    range.setName(QStringLiteral("Wire out"));
    ObservationDef spare(false, 26, 100, 10);
    spare.setName(QStringLiteral("Spare range"));
    ObservationDef generic(true, 23, 0, 10);
    generic.setName(QStringLiteral("Tension"));
    winch.addObservation(generic);
    winch.addObservation(range);
    winch.addObservation(spare);
    winch.renumberObservations();
    enabledRange = winch.getObservations().at(1).getId();
    vehicle.getSystems().append(winch.clone());
    config.vehicles.append(vehicle);
    if (withDetection) {
        ObjectDetectionSettings detection;
        detection.setId(1);
        detection.SystemID1 = 5;
        config.objectDetectionSettings.push_back(detection);
        // One naming no system is left out.
        detection.setId(2);
        detection.SystemID1 = 77;
        config.objectDetectionSettings.push_back(detection);
    }
    return config;
}

QString field(const QWidget &widget, const char *name)
{
    const auto *edit = widget.findChild<Tvl::Widgets::QLineEditEx *>(QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<missing>");
}

} // namespace

TEST(WireCraneWidgetTest, OffersDetectionLasersLocationsAndEnabledRanges)
{
    int range = 0;
    const SurveyConfiguration config = craneSurvey(true, range);
    WireCraneWidget widget;
    Devices::sDriverSettings settings;
    WireCraneSettings stored;
    stored.topLocationId = 11;
    stored.wireLengthObservationId = range;
    settings.detailedSettings = stored.toMap();
    widget.load(1, &settings, config);
    ASSERT_EQ(widget.laserBox()->count(), 1);
    EXPECT_EQ(widget.laserBox()->currentText(), QStringLiteral("Scanner"));
    EXPECT_EQ(widget.topBox()->count(), 2);
    EXPECT_EQ(widget.topBox()->currentText(), QStringLiteral("Crane top"));
    // Neither the disabled range nor the generic observation.
    ASSERT_EQ(widget.wireLengthBox()->count(), 1);
    EXPECT_EQ(widget.wireLengthBox()->currentText(), QStringLiteral("Wire out"));
    widget.store(&settings);
    WireCraneSettings back;
    back.fromMap(settings.detailedSettings);
    EXPECT_EQ(back.laserSystemId, 5);
    EXPECT_EQ(back.topLocationId, 11);
    EXPECT_EQ(back.wireLengthObservationId, range);
}

TEST(WireCraneWidgetTest, WithoutObjectDetectionTheLaserListIsEmptyAndStoresZero)
{
    int range = 0;
    WireCraneWidget widget;
    Devices::sDriverSettings settings;
    settings.detailedSettings = { { QStringLiteral("LaserSystemID"), 5 } };
    widget.load(1, &settings, craneSurvey(false, range));
    EXPECT_EQ(widget.laserBox()->count(), 0);
    EXPECT_EQ(widget.topBox()->currentText(), QStringLiteral("Reference"));
    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("LaserSystemID")).toInt(), 0);
    EXPECT_EQ(settings.detailedSettings.size(), 3);
}

TEST(WireCraneOnlineWidgetTest, AgesAreThoseAtTheMessage)
{
    WireCraneOnlineWidget widget;
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("WireCrane Online"));
    widget.applyConfiguration(4, {}, {}, SurveyConfiguration());
    EXPECT_EQ(widget.deviceId(), 4);
    const double now = Tvl::OrvixShared::currentClockTime();
    DriverMessage message(4);
    message.payload() = { { QStringLiteral("Time"), now }, { QStringLiteral("TopTime"), now - 2.5 },
        { QStringLiteral("TopX"), 1000.0 }, { QStringLiteral("TopY"), 2000.125 },
        { QStringLiteral("TopZ"), 10.0 }, { QStringLiteral("CableX"), 1003.0 },
        { QStringLiteral("CableY"), 2000.0 }, { QStringLiteral("CableZ"), 6.0 },
        { QStringLiteral("BearingToCable"), 45.0 }, { QStringLiteral("WL"), 5.25 },
        { QStringLiteral("OutputMessage"), QStringLiteral("$PSIMSSB,...") } };
    widget.receiveWorkerMessage(message);
    EXPECT_EQ(field(widget, "edtTopAge"), QStringLiteral("2.5 sec"));
    EXPECT_EQ(field(widget, "edtCableAge"), QStringLiteral("0.0 sec"));
    EXPECT_EQ(field(widget, "edtTopN"), QStringLiteral("2000.13"));
    EXPECT_EQ(field(widget, "edtCableH"), QStringLiteral("6.00"));
    EXPECT_EQ(field(widget, "edtBearing"), QStringLiteral("45.00"));
    EXPECT_EQ(field(widget, "edtWL"), QStringLiteral("5.25"));
    EXPECT_EQ(field(widget, "edtOutput"), QStringLiteral("$PSIMSSB,..."));
    const auto fields = widget.findChildren<Tvl::Widgets::QLineEditEx *>();
    // Output, four each for cable and top, bearing and wire length.
    EXPECT_EQ(fields.size(), 11);
    for (const auto *edit : fields)
        EXPECT_TRUE(edit->isReadOnly());
}

TEST(OrvixDriverWireCranePosTest, AnswersItsDefaultsAndOnlyAWorker)
{
    static Tvl::OrvixShared::DriverPlugin plugin(QStringLiteral("OrvixDrv_WireCranePos.dll"),
        Tvl::OrvixShared::DriverFolder::programFolder());
    Tvl::OrvixShared::DriverInterface *d = plugin.driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin.filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.WireCranePos"));
    EXPECT_EQ(d->getName(), QStringLiteral("Crane Wire Positioning Driver"));
    EXPECT_EQ(d->getDescription(),
        QStringLiteral("This driver calculates and writes Pseudo USBL output of a crane wire"));
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 9);
    const auto defaults = d->getDefaultDeviceSettings();
    EXPECT_EQ(defaults.timeTagMethod, 2);
    EXPECT_EQ(defaults.useCheckSum, 1);
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 2012 }));
    EXPECT_TRUE(d->getSystemDefinitions(defaults).isEmpty());
    auto runtime = d->createInstance(defaults);
    EXPECT_TRUE(runtime.worker);
    EXPECT_FALSE(runtime.decoder || runtime.packetizer || runtime.portControl || runtime.port);
    std::unique_ptr<Tvl::OrvixShared::ISetupWidget> setup(
        d->createSetupWidget(1, nullptr, SurveyConfiguration()));
    EXPECT_NE(setup, nullptr);
    std::unique_ptr<Tvl::OrvixShared::OnlineWidget> online(d->createOnlineWidget(defaults));
    EXPECT_NE(online, nullptr);
}

// Saves pictures of the two pages when TVL_SCREENSHOT_DIR is set.
TEST(WireCraneWidgetsPictureTest, PanelAndSetUpPage)
{
    const QString folder = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP();
    int range = 0;
    WireCraneWidget setup;
    Devices::sDriverSettings settings;
    setup.load(1, &settings, craneSurvey(true, range));
    setup.resize(460, 260);
    setup.grab().save(folder + QStringLiteral("/wirecrane-setup.png"));
    WireCraneOnlineWidget online;
    const double now = Tvl::OrvixShared::currentClockTime();
    DriverMessage message(1);
    message.payload() = { { QStringLiteral("Time"), now }, { QStringLiteral("TopTime"), now - 2.5 },
        { QStringLiteral("TopX"), 1000.0 }, { QStringLiteral("CableX"), 1003.0 },
        { QStringLiteral("WL"), 5.0 },
        { QStringLiteral("OutputMessage"),
            QStringLiteral("$PSIMSSB,120000.99,B01,A,,C,E,M,3.000,0.000,4.000,0.01,N,,*59") } };
    online.receiveWorkerMessage(message);
    online.resize(520, 360);
    online.grab().save(folder + QStringLiteral("/wirecrane-online.png"));
}
