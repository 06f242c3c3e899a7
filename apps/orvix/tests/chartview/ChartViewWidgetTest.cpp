/*
 * Drives a whole chart widget through its public calls and checks the resulting setup, plot view
 * and overlays. A survey configuration goes in first, since it creates the vehicle states and
 * anchor overlays; then come setup changes, and then results wrapped as message content. Outline
 * polygons are in world coordinates and depend on the current scale, so tests call replot(true)
 * before reading them. Planned lines, geo-locators and the online grid live in singletons that
 * outlast a test, so the tests clear them or compare with a count taken beforehand.
 */
#include "chartview/ChartViewWidget.h"
#include "acquisition/settings/GlobalSettings.h"
#include "chartview/ChartView.h"
#include "chartview/ChartViewMessageContent.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/DredgeResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "display/DisplayTypes.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/view/ViewProperties.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "onlinegrid/GridHandling.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/lines/PlannedLineList.h"
#include "surveyconfig/Creator.h"
#include "testing/WidgetScreenshot.h"
#include "viewlayers/GridViewLayer.h"
#include "viewlayers/LinePlanningLayer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using Tvl::OrvixShared::GuiMessage;
using Tvl::OrvixShared::OrvixMessage;

namespace {

// Projected metres in the UTM zone that shipConfiguration() sets, with the easting on its central
// meridian. Tests place everything as small offsets from this point.
constexpr double kEast = 500000.0;
constexpr double kNorth = 5800000.0;

// Builds the one-vessel configuration the tests share. The outline is replaced by one of known
// size, so that the 40 m length can be used to work out expected pixels.
Tvl::SurveyConfig::SurveyConfiguration shipConfiguration()
{
    Tvl::SurveyConfig::Creator creator;
    auto config = creator.createConfiguration(QStringLiteral("Ship"));
    Tvl::SurveyConfig::VehicleShape shape;
    shape.createDefaultShape(Tvl::SurveyConfig::eVehicleType::Vessel, 10.0, 40.0, 5.0, 100);
    config.vehicles[0].setShape(shape);
    // EPSG 32631 is WGS 84 / UTM zone 31N, so eastings and northings are metres and can be
    // compared with distances on the chart.
    config.geodeticSettings = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(32631));
    return config;
}

// Gives each test a visible 800 by 600 chart that already knows one ship. Tests normally call
// apply() to alter the setup, reply() to deliver results and state() to look at what the ship's
// drawing holds.
class ChartViewWidgetTest : public testing::Test
{
protected:
    ChartViewWidgetTest()
    {
        widget.onSurveyConfiguration(config);
        widget.resize(800, 600);
        widget.show();
        // Qt holds back the resize event of a hidden widget until it is shown. Running the events
        // here gives the plot its real size before a test works with pixels or areas.
        QApplication::processEvents();
    }

    // Both ids are read from the configuration at the time of the call, so the results built below
    // match the vehicle and the offset the widget was given.
    int vehicleId() const { return config.vehicles[0].getId(); }
    int referenceId() const { return config.vehicles[0].getOffsets().first().getId(); }

    // Builds a position result with the reference offset alone. Heading and course get the same
    // value, while the speed keeps its default; tests of the course arrow set it afterwards
    // through dataAs().
    OrvixMessage position(double time, double heading = 0.0, int status = 0, double east = kEast,
        double north = kNorth)
    {
        auto result = std::make_shared<Tvl::Data::VehiclePosResult>();
        result->vehicleId = vehicleId();
        result->time = time;
        result->status = status;
        result->gridHeading = heading;
        result->courseOverGround = heading;
        Tvl::Data::VehicleOffsetPosition reference;
        reference.offsetId = referenceId();
        reference.isReference = true;
        reference.easting = east;
        reference.northing = north;
        result->offsetPositions.push_back(reference);
        return OrvixMessage(1, result);
    }

    // Delivers all the messages as one content, so a batch is handled in a single call. That
    // matters where replots are counted, and where a dredge result has to arrive together with a
    // position.
    void reply(std::vector<OrvixMessage> messages)
    {
        auto content = std::make_shared<ChartViewMessageContent>();
        content->messages = std::move(messages);
        widget.onOwnContent(GuiMessage { content });
    }

    // Starts from the widget's current setup, so a field the change does not touch keeps its
    // value, including those set by an earlier apply() in the same test.
    void apply(const std::function<void(sChartViewWidgetSetup &)> &change, bool clearTracks = false)
    {
        sChartViewWidgetSetup setup = widget.setup();
        change(setup);
        widget.onApplySetup(setup, clearTracks);
    }

    // Looks the state up again on each call, so a test that sends a second configuration reads the
    // state that belongs to it.
    ChartVehicleState &state() { return widget.drawing().states().at(0); }

    // Declared before the widget because members are built in this order. Tests may change this
    // copy, but the chart learns of it only through another onSurveyConfiguration().
    Tvl::SurveyConfig::SurveyConfiguration config = shipConfiguration();
    ChartViewWidget widget;
};

} // namespace

TEST_F(ChartViewWidgetTest, TheFactoryMakesTheChartForItsType)
{
    // The test takes ownership of the widget the factory returns, so it is deleted even when an
    // assertion below ends the test early.
    std::unique_ptr<Display::OrvixWidgetBase> made(Display::createDisplayWidget(105));
    ASSERT_NE(dynamic_cast<ChartViewWidget *>(made.get()), nullptr);
    EXPECT_EQ(made->displayName(), QStringLiteral("Chart View"));
    EXPECT_EQ(made->defaultUpdateInterval(), 1000);
}

TEST_F(ChartViewWidgetTest, ZoomButtonsNameTheirScales)
{
    auto *a = widget.findChild<QAction *>(QStringLiteral("actionZoomA"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->toolTip(), QStringLiteral("Zoom to predefined scale  A (1: 50000)"));
    auto *z = widget.findChild<QAction *>(QStringLiteral("actionZoomZ"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->toolTip(), QStringLiteral("Zoom to predefined scale  Z (1: 500000)"));
    ASSERT_NE(widget.zoomToolBar(), nullptr);
    // isHidden() reports the bar's own hidden flag, not the visibility of its parents. The chart
    // itself is shown, so the bar is really switched off by default.
    EXPECT_TRUE(widget.zoomToolBar()->isHidden());
    EXPECT_EQ(widget.zoomToolBar()->windowTitle(), QStringLiteral("Zoom Tool Bar"));
}

TEST_F(ChartViewWidgetTest, WithSixtySecondsOfHistoryEveryPositionIsATrackPoint)
{
    // A history of 60 s has a minimum step of 0.0, so points half a second apart are all kept. The
    // 30 positions span 14.5 s, well inside the window, so none is cut from the old end either.
    apply([](sChartViewWidgetSetup &s) { s.TrackLength = 60; });
    for (int i = 0; i < 30; ++i)
        reply({ position(1000.0 + 0.5 * i) });
    EXPECT_EQ(state().goodTrack->count(), 30);
    EXPECT_EQ(state().badTrack->count(), 0);
}

TEST_F(ChartViewWidgetTest, AboveAnHourTrackPointsAreAtLeastTwoSecondsApart)
{
    // One second above the hour is the shortest history in whole seconds with a step of 2.0.
    apply([](sChartViewWidgetSetup &s) { s.TrackLength = 3601; });
    std::vector<OrvixMessage> batch;
    for (int i = 0; i < 20; ++i)
        batch.push_back(position(1000.0 + i));
    reply(batch);
    const QVector<double> &times = state().goodTrack->times();
    // Positions come at 1000, 1001 and so on to 1019. The first is kept, 1001 is too close, 1002
    // is kept, and so on up to 1018, which makes ten. The size is asserted because the loop below
    // would pass on an empty list.
    ASSERT_EQ(times.size(), 10);
    for (int i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 2.0);
}

TEST_F(ChartViewWidgetTest, TracksAreCutToTheirWindowKeepingTheNewestPointBeforeIt)
{
    apply([](sChartViewWidgetSetup &s) { s.TrackLength = 10; });
    for (int i = 0; i <= 20; ++i)
        reply({ position(1000.0 + i) });
    // Window 1010..1020: 1009 stays as the line's start.
    EXPECT_EQ(state().goodTrack->times().first(), 1009.0);
    // Eleven points from 1010 to 1020, both ends included, plus the one at 1009.
    EXPECT_EQ(state().goodTrack->count(), 12);
}

TEST_F(ChartViewWidgetTest, BadPositionsGoToTheBadTrackAndFillTheOutlineWithTheBadColour)
{
    reply({ position(1000.0, 0.0, Tvl::Data::VehiclePosResult::StatusXyError) });
    EXPECT_EQ(state().badTrack->count(), 1);
    EXPECT_EQ(state().goodTrack->count(), 0);
    QColor bad = widget.setup().BadPosColor;
    EXPECT_EQ(state().badTrack->brush().color(), bad);
    // The outline's polygon and brush are read after this replot, while the track above has its
    // point and colour as soon as the reply is handled.
    widget.plot()->replot(true);
    // The outline is filled with the same colour at alpha 100, whereas the track uses it as set.
    // Without this step the comparison below would fail.
    bad.setAlpha(100);
    bool filled = false;
    // A vehicle can have several shapes and some may have nothing to draw, so one non-empty shape
    // with the bad colour is enough.
    for (const auto &shape : state().shapes)
        filled = filled || (!shape->polygon().isEmpty() && shape->brush().color() == bad);
    EXPECT_TRUE(filled);
}

TEST_F(ChartViewWidgetTest, ApplyingWithClearingStartsEmptyTracksWithoutItKeepsThem)
{
    reply({ position(1000.0) });
    reply({ position(1001.0) });
    ASSERT_EQ(state().goodTrack->count(), 2);
    // A changed pen width makes the setup differ from the current one, so it is really applied,
    // and the two points must survive that.
    apply([](sChartViewWidgetSetup &s) { s.TrackPenWidth = 4; });
    EXPECT_EQ(state().goodTrack->count(), 2);
    // The setup equals the current one here, yet the tracks are emptied: the clear flag works even
    // when there is no setting to change.
    widget.onApplySetup(widget.setup(), true);
    EXPECT_EQ(state().goodTrack->count(), 0);
}

TEST_F(ChartViewWidgetTest, AnEmptyReplyDoesNotReplot)
{
    // Counted relative to the present value, because showing the widget and handing over the
    // configuration may already have replotted.
    const int before = widget.replotCount();
    reply({});
    EXPECT_EQ(widget.replotCount(), before);
    reply({ position(1000.0) });
    EXPECT_EQ(widget.replotCount(), before + 1);
}

TEST_F(ChartViewWidgetTest, PingsWithOnlyRejectedBeamsAddNothing)
{
    auto ping = std::make_shared<Tvl::Data::PingResult>();
    Tvl::Data::PingBeam beam;
    beam.easting = kEast;
    beam.northing = kNorth;
    // This flag marks the beam as rejected. It is the ping's only beam, so although it has a valid
    // position the message is treated like an empty reply and causes no replot.
    beam.flags = 0x01;
    ping->beams.push_back(beam);
    const int before = widget.replotCount();
    reply({ OrvixMessage(1, ping) });
    EXPECT_EQ(widget.replotCount(), before);
}

TEST_F(ChartViewWidgetTest, TenDegreesWithinATenDegreeToleranceDoNotTurnTheChart)
{
    // Orientation 1 turns the chart with the heading, and tracking mode 1 puts the vehicle in the
    // centre with each position.
    apply([](sChartViewWidgetSetup &s) {
        s.Orientation = 1;
        s.OrientationTolerance = 10.0;
        s.VehicleTrackingMode = 1;
        s.VehicleTracking = true;
    });
    reply({ position(1000.0, 0.0) });
    ASSERT_NEAR(widget.plot()->area().center().x, kEast, 1e-6);
    EXPECT_NEAR(widget.plot()->rotation(), 0.0, 1e-9);
    reply({ position(1001.0, 10.0) });
    EXPECT_NEAR(widget.plot()->rotation(), 0.0, 1e-9);
    // The heading is compared with the chart's rotation, not with the previous heading. Measured
    // from 10.0 the change would be 0.1 and nothing would turn; measured from the rotation of 0.0
    // it is 10.1, beyond the tolerance. The chart then takes the full heading, not just the
    // excess.
    reply({ position(1002.0, 10.1) });
    EXPECT_NEAR(widget.plot()->rotation(), 10.1, 1e-9);
}

TEST_F(ChartViewWidgetTest, WithoutALineBearingTheLineOrientationFollowsTheHeading)
{
    // Orientation 3 follows the bearing of the planned line. None is active here, so the heading
    // of 40 degrees is used instead, and it is far enough beyond the 1 degree tolerance to turn
    // the chart.
    apply([](sChartViewWidgetSetup &s) {
        s.Orientation = 3;
        s.OrientationTolerance = 1.0;
        s.VehicleTrackingMode = 1;
    });
    reply({ position(1000.0, 40.0) });
    EXPECT_NEAR(widget.plot()->rotation(), 40.0, 1e-9);
}

TEST_F(ChartViewWidgetTest, RecentringKeepsAVehicleInsideTheBoxWhereItIs)
{
    apply([](sChartViewWidgetSetup &s) {
        s.Orientation = 0;
        // A tolerance of 75 takes 12 % off each side, so the box reaches 0.76 of the half width
        // from the centre. That is why 0.3 stays inside below and 0.8 does not.
        s.VehicleTrackingTolerance = 75;
    });
    reply({ position(1000.0) });
    const Tvl::Math::Point3D centre = widget.plot()->area().center();
    EXPECT_NEAR(centre.x, kEast, 1e-6);
    // 30 % of the half width off centre stays inside the middle 76 %.
    const double halfWidth = widget.plot()->area().width() / 2.0;
    // The offset is measured from kEast, which is still the chart's centre, so 0.3 and 0.8 are
    // direct fractions of the half width.
    reply({ position(1001.0, 0.0, 0, kEast + 0.3 * halfWidth) });
    EXPECT_NEAR(widget.plot()->area().center().x, kEast, 1e-6);
    // 80 % is beyond it: the vehicle becomes the centre.
    reply({ position(1002.0, 0.0, 0, kEast + 0.8 * halfWidth) });
    EXPECT_NEAR(widget.plot()->area().center().x, kEast + 0.8 * halfWidth, 1e-6);
}

TEST_F(ChartViewWidgetTest, ZoomingWhileRecentringCentresTheVehicle)
{
    apply([](sChartViewWidgetSetup &s) {
        s.VehicleTrackingMode = 1;
        s.Orientation = 0;
    });
    reply({ position(1000.0, 0.0, 0, kEast + 50.0, kNorth + 20.0) });
    // Moves the chart off the vehicle by hand, so that the zoom has something to correct;
    // otherwise the centre checks would pass without any recentring.
    widget.plot()->setCenter(Tvl::Math::Point3D(kEast, kNorth));
    widget.zoomToScale(5000.0, true);
    EXPECT_NEAR(widget.plot()->area().center().x, kEast + 50.0, 1e-6);
    EXPECT_NEAR(widget.plot()->area().center().y, kNorth + 20.0, 1e-6);
    // The scale is allowed to be off by 1 in 5000, while the centre has to match almost exactly.
    EXPECT_NEAR(widget.plot()->scaleDenominator(), 5000.0, 1.0);
    // A scale that is not positive changes nothing.
    widget.zoomToScale(0.0, true);
    EXPECT_NEAR(widget.plot()->scaleDenominator(), 5000.0, 1.0);
}

TEST_F(ChartViewWidgetTest, SettingsComeBackWithTheShownArea)
{
    apply([](sChartViewWidgetSetup &s) {
        s.TrackLength = 300;
        s.Orientation = 2;
        s.OrientationTolerance = 15.0;
        s.hiddenVehicles = { 3, 7 };
        // A fully transparent colour shows whether the alpha value survives the round trip, since
        // dropping it would leave an opaque colour.
        s.TrackColor = Qt::transparent;
        s.coverage.PortLinePenWidth = 5;
        s.zoomToolBar.scales[2] = 12345.0;
        s.ShowCMGArrow = true;
    });
    // The view is set after the setup so that applying the setup cannot move it. The heading of 30
    // degrees makes sure the rotation is stored along with the centre.
    widget.plot()->setArea(
        Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(kEast, kNorth), 800.0, 600.0, 30.0));
    const QVariantMap map = widget.getSettings();
    // The set is written as a count and keys numbered from 1 in ascending order, so vehicle 3
    // lands in HiddenVehicle1.
    EXPECT_EQ(map.value("HiddenVehicleCount").toInt(), 2);
    EXPECT_EQ(map.value("HiddenVehicle1").toInt(), 3);

    // A fresh widget that never received a survey configuration: reading settings back must not
    // depend on one.
    ChartViewWidget other;
    other.setSettings(map);
    sChartViewWidgetSetup expected = widget.setup();
    EXPECT_TRUE(other.setup() == expected);
    EXPECT_NEAR(other.getViewArea().heading(), 30.0, 1e-9);
    EXPECT_NEAR(other.getViewArea().center().x, kEast, 1e-6);
}

TEST_F(ChartViewWidgetTest, ZeroHiddenEntriesAreSkippedAndAMissingOrientationVehicleIsTheTrackedOne)
{
    QVariantMap map;
    // The count decides which keys are read, here 1 to 3. Entry 1 is zero and entry 3 is missing,
    // which also reads as zero, so both are skipped. Entry 4 lies beyond the count and is ignored,
    // which leaves just vehicle 5.
    map.insert("HiddenVehicleCount", 3);
    map.insert("HiddenVehicle1", 0);
    map.insert("HiddenVehicle2", 5);
    map.insert("HiddenVehicle4", 9);
    map.insert("TrackVehicleID", 8);
    // Zero means that no orientation vehicle was stored, so the tracked vehicle, 8, takes its
    // place.
    map.insert("OrientationVehicleID", 0);
    widget.setSettings(map);
    EXPECT_EQ(widget.setup().hiddenVehicles, std::set<int>({ 5 }));
    EXPECT_EQ(widget.setup().OrientationVehicleID, 8);
}

TEST_F(ChartViewWidgetTest, ACoverageBlockIsReadOnlyWithItsSwitch)
{
    sChartViewWidgetSetup before = widget.setup();
    QVariantMap map;
    // Without ShowCoverage in the map this width is ignored and the coverage settings stay exactly
    // as they were.
    map.insert("PortLinePenWidth", 9);
    widget.setSettings(map);
    EXPECT_EQ(widget.setup().coverage, before.coverage);
    // With the switch present the same map is read as a coverage block, and the width of 9 now
    // takes effect.
    map.insert("ShowCoverage", true);
    widget.setSettings(map);
    EXPECT_EQ(widget.setup().coverage.PortLinePenWidth, 9);
    // The rest reset first, then read as empty values.
    EXPECT_FALSE(widget.setup().coverage.DrawSwathLine);
}

TEST_F(ChartViewWidgetTest, AVesselWithItsTrackAndCourseArrowIsDrawn)
{
    apply([](sChartViewWidgetSetup &s) {
        s.Orientation = 0;
        s.ShowCMGArrow = true;
        s.TrackPenWidth = 3;
    });
    // At 1:2000 the 40 m ship is 20 mm long, above the 4 mm minimum, so its outline is drawn to
    // scale.
    widget.zoomToScale(2000.0, false);
    for (int i = 0; i < 20; ++i) {
        // Each step of 1.0 m east and 1.7 m north is about 2 m long on a bearing of about 30
        // degrees, which agrees with the heading and with the speed of 2 m/s set below.
        auto message = position(1000.0 + i, 30.0, 0, kEast + 1.0 * i, kNorth + 1.7 * i);
        // The speed is filled in before the message is delivered; without it the course arrow
        // would have no length to show.
        message.dataAs<Tvl::Data::VehiclePosResult>()->speedOverGround = 2.0;
        reply({ message });
    }
    widget.plot()->replot(true);
    EXPECT_FALSE(state().cogArrow->polygon().isEmpty());
    EXPECT_EQ(state().goodTrack->count(), 20);
    const QImage image = Tvl::Testing::screenshot(widget, QStringLiteral("Orvix-chart-vessel"));
    EXPECT_FALSE(image.isNull());
}

TEST_F(ChartViewWidgetTest, TheCursorTextGivesThePositionWithTheProjectedPrecision)
{
    const struct
    {
        int precision;
        const char *text;
    } cases[] = {
        { 2, "E:500123.46 N:5800001.00" },
        { 1, "E:500123.5 N:5800001.0" },
        { 4, "E:500123.4560 N:5800001.0040" },
    };
    for (const auto &c : cases) {
        Tvl::OrvixShared::GlobalSettings settings;
        settings.ItemFormatting.FmtProjectedPosPrecision = c.precision;
        widget.onGlobalSettings(settings);
        // Created after the settings have been applied and anew for each case, so exactly one
        // message, the one from updateCursorMessage(), should be recorded.
        QSignalSpy messages(&widget, &ChartViewWidget::cursorMessage);
        widget.updateCursorMessage(QPointF(500123.456, 5800001.004));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.at(0).at(0).toString(), QLatin1String(c.text));
    }
}

TEST_F(ChartViewWidgetTest, LookingForwardTheVehicleSitsAtTheRearEdgeOfTheBox)
{
    // Tracking mode 2 leaves most of the view ahead of the vehicle: it is placed at the rear edge
    // of the tolerance box and may move forward as far as the middle.
    apply([](sChartViewWidgetSetup &s) {
        s.Orientation = 1;
        s.VehicleTrackingMode = 2;
        s.VehicleTrackingTolerance = 75;
    });
    reply({ position(1000.0, 0.0) });
    const double h = widget.plot()->screenSize().height();
    // Screen y grows downwards, so it is taken from the height to get the distance above the
    // bottom edge, the direction in which this vehicle travels.
    const auto upOf = [&](const Tvl::Math::Point3D &world) {
        return h - widget.plot()->worldToScreen(world).y;
    };
    const Tvl::Math::Point3D vessel(kEast, kNorth);
    // 12 % in from the bottom edge, looking north.
    EXPECT_NEAR(upOf(vessel), 0.12 * h, 1.0);
    EXPECT_NEAR(
        widget.plot()->worldToScreen(vessel).x, widget.plot()->screenSize().width() / 2.0, 1.0);

    // Short of the middle the chart stays; past it the vehicle is put back at the edge.
    const double metresPerPixel = widget.plot()->area().length() / h;
    // The way from the rear edge to the middle is 0.38 of the height, converted into metres to get
    // northings.
    const double toMiddle = (0.5 - 0.12) * h * metresPerPixel;
    // At 0.8 of that way the vehicle stands at 0.12 + 0.304 = 0.424 of the height, still below the
    // middle, so the chart does not move.
    reply({ position(1001.0, 0.0, 0, kEast, kNorth + 0.8 * toMiddle) });
    EXPECT_NEAR(
        upOf(Tvl::Math::Point3D(kEast, kNorth + 0.8 * toMiddle)), 0.12 * h + 0.8 * (0.38 * h), 1.0);
    // At 1.1 it would stand at 0.12 + 0.418 = 0.538, past the middle, so the view is shifted until
    // the vehicle is back at 0.12.
    reply({ position(1002.0, 0.0, 0, kEast, kNorth + 1.1 * toMiddle) });
    EXPECT_NEAR(upOf(Tvl::Math::Point3D(kEast, kNorth + 1.1 * toMiddle)), 0.12 * h, 1.0);
}

TEST_F(ChartViewWidgetTest, ZoomingWhileLookingForwardKeepsTheVehicleWhereItIsOnScreen)
{
    apply([](sChartViewWidgetSetup &s) {
        s.Orientation = 1;
        s.VehicleTrackingMode = 2;
        s.VehicleTrackingTolerance = 75;
    });
    reply({ position(1000.0, 0.0) });
    const Tvl::Math::Point3D vessel(kEast, kNorth);
    const Tvl::Math::Point3D before = widget.plot()->worldToScreen(vessel);
    // Halving the scale denominator doubles distances on screen. The vehicle sits 0.38 of the
    // height below the middle, so a zoom about the centre would put it 0.76 below and out of view.
    // In this mode the zoom has to hold the vehicle's screen point instead.
    widget.zoomToScale(widget.plot()->scaleDenominator() / 2.0, true);
    const Tvl::Math::Point3D after = widget.plot()->worldToScreen(vessel);
    EXPECT_NEAR(after.x, before.x, 1.0);
    EXPECT_NEAR(after.y, before.y, 1.0);
}

TEST_F(ChartViewWidgetTest, AnEqualSetUpIsNotAppliedAgain)
{
    const auto before = widget.plot()->overlays().items();
    widget.onApplySetup(widget.setup(), false);
    // An unchanged overlay list shows that the call left the drawing as it was.
    EXPECT_EQ(widget.plot()->overlays().items(), before);
}

// Builds its own widget instead of using the fixture, because the anchors have to be in the
// configuration before the widget receives it.
TEST(ChartViewWidgetAnchors, HandledAnchorsAreDashedAndRackedOnesHidden)
{
    auto config = shipConfiguration();
    Tvl::SurveyConfig::AnchorEntry anchor;
    anchor.name = QStringLiteral("PS1");
    anchor.id = 1;
    // Both entries start as the same anchor; the second then gets its own name and id.
    config.anchorHandlingSetup.anchors = { anchor, anchor };
    config.anchorHandlingSetup.anchors[1].name = QStringLiteral("SB1");
    config.anchorHandlingSetup.anchors[1].id = 2;
    config.anchorHandlingSetup.setEnabled(true);
    ChartViewWidget widget;
    widget.onSurveyConfiguration(config);
    sChartViewWidgetSetup setup = widget.setup();
    setup.ShowMarkersBetweenVehicles = true;
    widget.onApplySetup(setup, false);
    // Asserted because the overlays are accessed by index below.
    ASSERT_EQ(widget.drawing().anchors().size(), 2u);

    auto container = std::make_shared<Tvl::Data::AnchorStatusContainer>();
    container->anchors.resize(2);
    // The entries are given no id here; the first belongs to the first configured anchor by its
    // position in the list. State 90 counts as handled, and the line runs from the fairlead to the
    // anchor.
    container->anchors[0].state = 90;
    container->anchors[0].anchorX = kEast + 100.0;
    container->anchors[0].anchorY = kNorth;
    container->anchors[0].fairleadX = kEast;
    container->anchors[0].fairleadY = kNorth;
    // State 0 means racked: the line is emptied and the label hidden even though an anchor
    // position is given.
    container->anchors[1].state = 0;
    container->anchors[1].anchorX = kEast - 100.0;
    container->anchors[1].anchorY = kNorth;
    auto content = std::make_shared<ChartViewMessageContent>();
    content->messages = { OrvixMessage(1, container) };
    const int before = widget.replotCount();
    widget.onOwnContent(GuiMessage { content });
    EXPECT_EQ(widget.replotCount(), before + 1);

    const AnchorOverlay &handled = widget.drawing().anchors()[0];
    EXPECT_EQ(handled.line->polygon().size(), 2);
    EXPECT_EQ(handled.line->pen().style(), Qt::DashLine);
    EXPECT_EQ(handled.line->pen().width(), 3);
    EXPECT_TRUE(handled.label->isVisible());
    const AnchorOverlay &racked = widget.drawing().anchors()[1];
    EXPECT_TRUE(racked.line->polygon().isEmpty());
    EXPECT_FALSE(racked.label->isVisible());

    // The content shares this container, so changing the state here and sending the same content
    // again is enough. The reference taken above stays usable because an anchor update changes the
    // existing overlay instead of replacing it.
    container->anchors[0].state = 50;
    widget.onOwnContent(GuiMessage { content });
    EXPECT_EQ(handled.line->pen().style(), Qt::SolidLine);
    EXPECT_EQ(handled.line->pen().width(), 4);
}

TEST_F(ChartViewWidgetTest, TheCourseArrowNeedsMoreThanFiveCentimetresASecond)
{
    apply([](sChartViewWidgetSetup &s) { s.ShowCMGArrow = true; });
    for (const double speed : { 0.05, 0.06 }) {
        // The time grows with the speed, 1005 and then 1006, so the second position is newer than
        // the first.
        auto message = position(1000.0 + speed * 100.0, 30.0);
        message.dataAs<Tvl::Data::VehiclePosResult>()->speedOverGround = speed;
        reply({ message });
        widget.plot()->replot(true);
        // The limit itself is excluded: 0.05 m/s gives no arrow and 0.06 does.
        EXPECT_EQ(state().cogArrow->polygon().isEmpty(), speed <= 0.05) << speed;
    }
}

TEST_F(ChartViewWidgetTest, ASmallVesselIsDrawnEnlargedToFourMillimetres)
{
    apply([](sChartViewWidgetSetup &s) { s.Orientation = 0; });
    reply({ position(1000.0) });
    const double dpm = widget.plot()->dotsPerMetre();
    // Measures the ship as drawn. The replot rebuilds the outline for the current scale, the
    // bounding boxes of its parts are united in world metres, and the longer side is converted
    // into pixels by the ratio of screen width to shown width.
    const auto drawnPixels = [&] {
        widget.plot()->replot(true);
        QRectF box;
        for (const auto &shape : state().shapes)
            box = box.united(shape->polygon().boundingRect());
        return std::max(box.width(), box.height()) / widget.plot()->area().width()
            * widget.plot()->screenSize().width();
    };
    // At 1:500 the 40 m vessel is 80 mm long: drawn to scale.
    widget.zoomToScale(500.0, false);
    EXPECT_NEAR(drawnPixels(), 40.0 / 500.0 * dpm, 2.0);
    // At 1:100000 it would be 0.4 mm: enlarged to 4 mm.
    widget.zoomToScale(100000.0, false);
    EXPECT_NEAR(drawnPixels(), 0.004 * dpm, 2.0);
}

TEST_F(ChartViewWidgetTest, HiddenVehiclesAreNotPlacedButKeepTheirTracks)
{
    // The outline is left empty but the position still enters the track, so the history is
    // complete if the vehicle is shown again later.
    apply([&](sChartViewWidgetSetup &s) { s.hiddenVehicles = { vehicleId() }; });
    reply({ position(1000.0) });
    widget.plot()->replot(true);
    for (const auto &shape : state().shapes)
        EXPECT_TRUE(shape->polygon().isEmpty());
    EXPECT_EQ(state().goodTrack->count(), 1);
}

TEST_F(ChartViewWidgetTest, ADredgeToolShowsTheBladeAndDigPointOfItsLatestResult)
{
    // The type is part of the configuration, so the widget has to receive it again before it
    // treats the vehicle as a dredge tool.
    config.vehicles[0].setType(Tvl::SurveyConfig::eVehicleType::DredgeTool);
    widget.onSurveyConfiguration(config);
    apply([](sChartViewWidgetSetup &s) {
        s.Orientation = 0;
        s.DredgeSettings_DrawDigPoint = true;
        s.DredgeSettings_DrawBlade = true;
    });
    auto dredge = std::make_shared<Tvl::Data::DredgeResult>();
    dredge->sourceId = dredge->toolId = vehicleId();
    // The blade in the tool's frame (forward, starboard, down), the profile in the world.
    dredge->secondLine.addPoint(Tvl::Math::Point3D(0.0, -1.0, 5.0));
    dredge->secondLine.addPoint(Tvl::Math::Point3D(0.0, 1.0, 5.0));
    dredge->profile.addPoint(Tvl::Math::Point3D(kEast + 1.0, kNorth + 2.0, -8.0));
    dredge->profile.addPoint(Tvl::Math::Point3D(kEast + 3.0, kNorth + 4.0, -9.0));
    dredge->toolOutline = dredge->profile;
    // Picks the second profile point, 3 m east and 4 m north, as the dig point. It is expected
    // back without any rotation, because the profile is already in world coordinates.
    dredge->deepest.index = 1;
    // The dredge result stands first in the batch, so it is already known when the position places
    // the tool and gives the heading that turns the blade.
    reply({ OrvixMessage(1, dredge), position(1000.0, 90.0) });
    widget.plot()->replot(true);
    ASSERT_TRUE(state().bladeOverlay && state().digPointOverlay);
    // Heading east: starboard points south, so the blade runs from north to south of the tool.
    const QPolygonF blade = state().bladeOverlay->polygon();
    ASSERT_EQ(blade.size(), 2);
    // The first blade point has starboard -1, which is 1 m to port. With the bow pointing east,
    // port is north, hence kNorth + 1.
    EXPECT_NEAR(blade[0].x(), kEast, 1e-6);
    EXPECT_NEAR(blade[0].y(), kNorth + 1.0, 1e-6);
    EXPECT_NEAR(blade[1].x(), kEast, 1e-6);
    EXPECT_NEAR(blade[1].y(), kNorth - 1.0, 1e-6);
    EXPECT_EQ(state().digPointOverlay->polygon(),
        QPolygonF(QVector<QPointF> { QPointF(kEast + 3.0, kNorth + 4.0) }));

    apply([](sChartViewWidgetSetup &s) {
        s.DredgeSettings_DrawDigPoint = false;
        s.DredgeSettings_DrawBlade = false;
    });
    // Another position and replot bring the switches into effect. The overlays still exist
    // afterwards, but with empty polygons.
    reply({ position(1001.0, 90.0) });
    widget.plot()->replot(true);
    EXPECT_TRUE(state().bladeOverlay->polygon().isEmpty());
    EXPECT_TRUE(state().digPointOverlay->polygon().isEmpty());
}

TEST(ChartViewWidgetVehicles, AVehicleWithoutOutlineCollectsNoTrack)
{
    Tvl::SurveyConfig::Creator creator;
    auto config = creator.createConfiguration(QStringLiteral("Bare"));
    // An empty shape still gives the vehicle a state, but one without outline parts. The update
    // then returns false and stores no track point.
    config.vehicles[0].setShape(Tvl::SurveyConfig::VehicleShape());
    ChartViewWidget widget;
    widget.onSurveyConfiguration(config);
    ASSERT_EQ(widget.drawing().states().size(), 1u);
    ASSERT_TRUE(widget.drawing().states()[0].shapes.empty());
    Tvl::Data::VehiclePosResult result;
    result.vehicleId = config.vehicles[0].getId();
    result.time = 1000.0;
    Tvl::Data::VehicleOffsetPosition reference;
    reference.offsetId = config.vehicles[0].getOffsets().first().getId();
    result.offsetPositions.push_back(reference);
    EXPECT_FALSE(widget.drawing().updateVehicle(result, true));
    EXPECT_EQ(widget.drawing().states()[0].goodTrack->count(), 0);
}

TEST(ChartViewWidgetCoverage, PingsDrawTheEdgesAndTheSwathAtTheVessel)
{
    Tvl::SurveyConfig::Creator creator;
    auto config = creator.createConfiguration(QStringLiteral("Ship"));
    // This setup brings the sounding system that the coverage track belongs to; the test relies on
    // exactly one track being created from it.
    config.vehicles[0] = creator.createVehicleSetup(QStringLiteral("Ship"));
    // The ship's outline is needed as well, because a vehicle without one is refused by
    // updateVehicle(), which has to succeed further down.
    config.vehicles[0].setShape(shipConfiguration().vehicles[0].getShape());
    ChartViewWidget widget;
    widget.onSurveyConfiguration(config);
    auto &tracks = widget.drawing().coverageTracks();
    ASSERT_EQ(tracks.size(), 1u);
    const CoverageTrack &track = tracks.front();
    EXPECT_EQ(track.vehicleId, config.vehicles[0].getId());

    Tvl::Data::PingResult ping;
    ping.systemId = track.systemId;
    // The edges are also kept as vectors from this point: the starboard beam at 1040 gives 40 and
    // the port beam at 950 gives -50. Positive beam angles are on the port side here.
    ping.tdEasting = 1000.0;
    ping.tdNorthing = 2000.0;
    for (const auto &[east, angle] : std::vector<std::pair<double, float>> {
             { -50.0, 60.0f }, { 0.0, 0.0f }, { 40.0, -60.0f } }) {
        Tvl::Data::PingBeam beam;
        beam.easting = 1000.0 + east;
        beam.northing = 2000.0;
        beam.beamAngle = angle;
        ping.beams.push_back(beam);
    }
    for (int i = 0; i < 30; ++i) {
        ping.time = 1000.0 + i;
        ASSERT_TRUE(widget.drawing().updateCoverage(ping));
    }
    // 20 s of edges, and the newest point before them.
    EXPECT_EQ(track.portEdge->count(), 22);
    EXPECT_EQ(track.portEdge->polygon().last(), QPointF(950.0, 2000.0));
    EXPECT_DOUBLE_EQ(track.starboardVector.x, 40.0);

    Tvl::Data::VehiclePosResult result;
    result.vehicleId = track.vehicleId;
    result.time = 1030.0;
    // Each offset gets the same position, so the swath starts at 5000, 6000 whichever offset the
    // sounder is mounted on.
    for (const auto &offset : config.vehicles[0].getOffsets()) {
        Tvl::Data::VehicleOffsetPosition p;
        p.offsetId = offset.getId();
        p.easting = 5000.0;
        p.northing = 6000.0;
        result.offsetPositions.push_back(p);
    }
    ASSERT_TRUE(widget.drawing().updateVehicle(result, true));
    const QPolygonF swath = track.swathLine->polygon();
    ASSERT_EQ(swath.size(), 3);
    // The swath is the last ping's vectors added to the new vessel position, 5000 - 50 and 5000 +
    // 40, and not the place where the ping was measured.
    EXPECT_EQ(swath[0], QPointF(4950.0, 6000.0));
    EXPECT_EQ(swath[1], QPointF(5000.0, 6000.0));
    EXPECT_EQ(swath[2], QPointF(5040.0, 6000.0));
}

TEST_F(ChartViewWidgetTest, TheMenuOffersLineCommandsOnlyWhileNotRecording)
{
    auto &planning = LinePlanningHandling::instance();
    Tvl::Math::PolyLine3D first;
    first.addPoint(Tvl::Math::Point3D(kEast - 100.0, kNorth));
    first.addPoint(Tvl::Math::Point3D(kEast + 100.0, kNorth));
    // L1 is added as the active line and L2, 10 m further north, as an inactive one.
    ASSERT_TRUE(planning.addPlannedLine(first, QStringLiteral("L1"), true, false));
    Tvl::Math::PolyLine3D second;
    second.addPoint(Tvl::Math::Point3D(kEast - 100.0, kNorth + 10.0));
    second.addPoint(Tvl::Math::Point3D(kEast + 100.0, kNorth + 10.0));
    ASSERT_TRUE(planning.addPlannedLine(second, QStringLiteral("L2"), false, false));
    // Builds a new menu on each call, because its entries depend on the point, the settings and
    // the recording state at that moment.
    const auto texts = [&](QPointF at) {
        QStringList list;
        for (const QAction *action : widget.contextMenu(at)->actions())
            list.append(action->text());
        return list;
    };
    Tvl::OrvixShared::GlobalSettings settings;
    settings.AutoLineBearing = 0;
    widget.onGlobalSettings(settings);
    // The point is 1 m from L2 and 9 m from L1, so L2 is the nearest line and, not being active,
    // can be offered.
    QStringList shown = texts(QPointF(kEast, kNorth + 9.0));
    EXPECT_TRUE(shown.contains(QStringLiteral("Make 'L2' Active")))
        << shown.join(',').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Reverse Active line")));
    // Near the active line itself, only the other line could be offered.
    EXPECT_FALSE(texts(QPointF(kEast, kNorth - 1.0)).contains(QStringLiteral("Make 'L1' Active")));

    // With an automatic line bearing the direction is no longer the user's to choose, so the
    // reverse command disappears.
    settings.AutoLineBearing = 1;
    widget.onGlobalSettings(settings);
    EXPECT_FALSE(
        texts(QPointF(kEast, kNorth + 9.0)).contains(QStringLiteral("Reverse Active line")));

    auto logger = std::make_shared<Tvl::Data::LoggerStatus>();
    // State 1 reports a running recording. The line commands go, but the general entries such as
    // the display setup stay.
    logger->state = 1;
    reply({ OrvixMessage(1, logger) });
    ASSERT_TRUE(widget.isRecording());
    shown = texts(QPointF(kEast, kNorth + 9.0));
    EXPECT_FALSE(shown.contains(QStringLiteral("Make 'L2' Active")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Setup Display...")));
    // The handling is a singleton, so these lines would stay for later tests and give the line
    // orientation a bearing where one expects none.
    planning.setPlannedLines(Tvl::Planning::PlannedLineList(), true);
}

namespace {

// Accepts (or rejects) the next modal dialog and keeps its title.
class DialogAnswer
{
public:
    explicit DialogAnswer(bool accept)
    {
        // trigger() blocks while a modal dialog runs its own event loop, and the timer still fires
        // in that loop. So the object has to exist before the action that opens the dialog, and it
        // answers each dialog that appears during its lifetime.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, accept] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++shown;
            accept ? dialog->accept() : dialog->reject();
        });
        m_timer.start();
    }
    // Number of dialogs answered so far; tests expect exactly one.
    int shown = 0;

private:
    QTimer m_timer;
};

// Finds the entry by its exact text. Returns null if the menu has none, so callers assert the
// result before triggering it.
QAction *addGeoLocatorEntry(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Add Geo Locator..."))
            return action;
    }
    return nullptr;
}

} // namespace

TEST_F(ChartViewWidgetTest, AddGeoLocatorProposesTheCursorPointThroughTheEditDialog)
{
    GeoLocatorHandling &service = GeoLocatorHandling::instance();
    // The collection is shared with the other tests, so sizes are checked against this count
    // rather than against fixed numbers.
    const int before = service.collectionWrapper()->copy().count();
    const QString expectedName = service.nextFreeName();
    {
        // The inner scope ends this timer before the accepting one starts. With both alive,
        // whichever fired first would decide the answer.
        DialogAnswer cancel(false);
        QAction *add = addGeoLocatorEntry(widget.contextMenu(QPointF(kEast + 10.0, kNorth + 5.0)));
        ASSERT_NE(add, nullptr);
        add->trigger();
        EXPECT_EQ(cancel.shown, 1);
        EXPECT_EQ(service.collectionWrapper()->copy().count(), before);
    }
    DialogAnswer accept(true);
    QAction *add = addGeoLocatorEntry(widget.contextMenu(QPointF(kEast + 10.0, kNorth + 5.0)));
    ASSERT_NE(add, nullptr);
    add->trigger();
    EXPECT_EQ(accept.shown, 1);
    const Tvl::GL::GeoLocCollection after = service.collectionWrapper()->copy();
    ASSERT_EQ(after.count(), before + 1);
    const Tvl::GL::GeoLocator &added = after.items().back();
    // The name was read before the cancelled attempt, so this also shows that cancelling does not
    // use up a name.
    EXPECT_EQ(added.description(), expectedName);
    EXPECT_FALSE(added.isSelected());
    ASSERT_EQ(added.shape().count(), 1u);
    // No grid is loaded: height 0.
    EXPECT_EQ(added.shape()[0].x, kEast + 10.0);
    EXPECT_EQ(added.shape()[0].y, kNorth + 5.0);
    EXPECT_EQ(added.shape()[0].z, 0.0);
}

TEST_F(ChartViewWidgetTest, AnOutlineDrawnInGeoLocatorModeGoesThroughTheEditDialog)
{
    GeoLocatorHandling &service = GeoLocatorHandling::instance();
    const int before = service.collectionWrapper()->copy().count();
    QAction *mode = nullptr;
    for (QAction *action : widget.findChildren<QAction *>()) {
        if (action->objectName() == QStringLiteral("actionGeoLocatorMode"))
            mode = action;
    }
    ASSERT_NE(mode, nullptr);
    mode->trigger();
    ASSERT_TRUE(mode->isChecked());
    Tvl::Math::PolyLine3D drawn;
    drawn.addPoint(Tvl::Math::Point3D(kEast, kNorth));
    drawn.addPoint(Tvl::Math::Point3D(kEast + 20.0, kNorth));
    drawn.addPoint(Tvl::Math::Point3D(kEast + 20.0, kNorth + 20.0));
    drawn.addPoint(Tvl::Math::Point3D(kEast + 20.0, kNorth + 20.0));
    DialogAnswer accept(true);
    // Emits the plot's own signal with a finished outline in place of drawing with the mouse. The
    // dialog opens and is answered within this statement, so the results can be checked straight
    // after it.
    emit widget.plot()->OnAreaSelectionChanged(drawn, false);
    // The mode ends after one outline; another one would need the action to be triggered again.
    EXPECT_FALSE(mode->isChecked());
    EXPECT_EQ(accept.shown, 1);
    const Tvl::GL::GeoLocCollection after = service.collectionWrapper()->copy();
    ASSERT_EQ(after.count(), before + 1);
    // The repeated last vertex is dropped.
    EXPECT_EQ(after.items().back().shape().count(), 3u);
}

TEST_F(ChartViewWidgetTest, AutoRangeGridTakesTheWholeGridOrTheShownArea)
{
    GridHandling &handling = GridHandling::instance();
    handling.clearGrid();
    auto beam = [](double x, double y, double z) {
        Tvl::Data::PingBeam b;
        b.easting = x;
        b.northing = y;
        b.height = z;
        return b;
    };
    // The cells are filled while the handling is locked, and the lock is released before the
    // widget is asked to range the grid.
    handling.lock();
    handling.grid().layer(0)->addValue(beam(kEast + 0.5, kNorth + 0.5, -3.0));
    handling.grid().layer(0)->addValue(beam(kEast + 20.5, kNorth + 10.5, -4.5));
    // Lies 5 km east of the view's centre and holds the lowest value, so it tells the two kinds of
    // ranging apart.
    handling.grid().layer(0)->addValue(beam(kEast + 5000.5, kNorth + 0.5, -9.0));
    handling.unlock();
    widget.plot()->setArea(
        Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(kEast, kNorth), 200.0, 150.0, 0.0));
    auto *grid = widget.plot()->onlineGridLayer();
    ASSERT_NE(grid, nullptr);
    double low = 0.0;
    double high = 0.0;

    // With false the whole grid counts, including the distant -9.0; with true just the two cells
    // in the shown area do, which gives -4.5 to -3.0.
    ASSERT_TRUE(widget.autoRangeGrid(false));
    grid->viewProperties().activeValueRange(low, high);
    EXPECT_EQ(low, -9.0);
    EXPECT_EQ(high, -3.0);

    ASSERT_TRUE(widget.autoRangeGrid(true));
    grid->viewProperties().activeValueRange(low, high);
    EXPECT_EQ(low, -4.5);
    EXPECT_EQ(high, -3.0);

    // Nothing to range on leaves the colours alone.
    handling.clearGrid();
    EXPECT_FALSE(widget.autoRangeGrid(false));
    grid->viewProperties().activeValueRange(low, high);
    EXPECT_EQ(low, -4.5);
    EXPECT_EQ(high, -3.0);
}

// The recording follows the areas' geo-locators as they are: a moved area moves its outline.
TEST_F(ChartViewWidgetTest, TheRecordingAreaOutlineFollowsItsGeoLocator)
{
    const auto square = [](double x, double y) {
        Tvl::Math::PolyLine3D shape;
        for (const auto &corner : { std::make_pair(0.0, 0.0), std::make_pair(50.0, 0.0),
                 std::make_pair(50.0, 50.0), std::make_pair(0.0, 50.0) })
            shape.addPoint(Tvl::Math::Point3D(x + corner.first, y + corner.second));
        return shape;
    };
    Tvl::GL::GLCollectionWrapper &wrapper = *GeoLocatorHandling::instance().collectionWrapper();
    Tvl::GL::GeoLocator area;
    area.setVertices(square(kEast, kNorth));
    // The id returned by add() links the settings below to the area, and the later change finds
    // the geo-locator through it.
    const int32_t id = wrapper.lockCollection(false)->add(area);
    wrapper.unlockWithDataChange();

    Tvl::OrvixShared::GlobalSettings settings;
    settings.AutoLogging.Mode = 3;
    settings.AutoLogging.areaGeoLocatorIds = { id };
    widget.onGlobalSettings(settings);
    // Gives the easting of the outline's first corner. A result of -2 means there is not exactly
    // one area and -1 that the area has no points, so a failure shows which case occurred.
    const auto outline = [&] {
        const auto &areas = widget.plot()->planningLayer()->recordingArea().areas;
        return areas.size() == 1 ? areas.front().count() > 0 ? areas.front()[0].x : -1.0 : -2.0;
    };
    EXPECT_EQ(outline(), kEast);

    Tvl::GL::GeoLocCollection *collection = wrapper.lockCollection(true);
    // The pointer is used only between lock and unlock. The settings are not sent again, so the
    // outline can move only because the widget hears of the change.
    collection->findById(id)->setVertices(square(kEast + 100.0, kNorth));
    wrapper.unlockAndNotify();
    // Lets a notification that went through the event queue arrive before the outline is read.
    QApplication::processEvents();
    EXPECT_EQ(outline(), kEast + 100.0);
}
