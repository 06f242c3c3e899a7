#include "displays/pingresult/PingResultWidget.h"

#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "display/DisplayTypes.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "testing/WidgetScreenshot.h"
#include "view/TvlProfilePlot.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace Display;
using Tvl::OrvixShared::OrvixMessage;

namespace {

Tvl::SurveyConfig::SurveyConfiguration twoMultibeams(bool tpu = false)
{
    using namespace Tvl::SurveyConfig;
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    addOffsetLocation(vehicle.getOffsets(), 1, 101, QStringLiteral("COG"), 0.0, 0.0, 0.0);
    addOffsetLocation(vehicle.getOffsets(), 1, 102, QStringLiteral("TD"), 2.0, 1.0, 3.0);
    for (int id : {4, 5}) {
        SystemMultibeam mb;
        mb.setId(id);
        mb.setName(id == 4 ? QStringLiteral("Port") : QStringLiteral("Stbd"));
        for (ObservationDef &observation : mb.getObservations())
            observation.setOffsetId(102);
        vehicle.getSystems().append(mb.clone());
        EsProcessingSettings es;
        es.setId(id);
        es.depthGate = {true, 1.0, 40.0};
        config.esProcessingSettings.push_back(es);
    }
    config.vehicles.append(vehicle);
    if (tpu) {
        config.tpuSetup.setEnabled(true);
        config.tpuSetup.groups.push_back(TpuParamGroup());
    }
    return config;
}

OrvixMessage ping(int system, int number, int beams, int rejected, double across0 = -10.0,
    double width = 20.0, double height = -20.0)
{
    auto p = std::make_shared<Tvl::Data::PingResult>();
    p->systemId = system;
    p->pingNumber = number;
    p->tdEasting = 0.0;
    p->tdNorthing = 0.0;
    p->tdHeight = 0.5;
    for (int i = 0; i < beams; ++i) {
        Tvl::Data::PingBeam beam;
        beam.easting = across0 + (beams > 1 ? width * i / (beams - 1) : 0.0);
        beam.northing = 0.0;
        beam.height = height;
        beam.flags = i < rejected ? 0x01 : 0;
        beam.tvu = 0.2f;
        p->beams.push_back(beam);
    }
    p->updateBeamsFromHeader();
    return OrvixMessage(0, p);
}

OrvixMessage position(double heading, double easting, double northing, double height)
{
    auto r = std::make_shared<Tvl::Data::VehiclePosResult>();
    r->vehicleId = 1;
    r->time = 1.0;
    r->gridHeading = heading;
    Tvl::Data::VehicleOffsetPosition centre;
    centre.offsetId = 101;
    centre.easting = easting;
    centre.northing = northing;
    centre.height = height;
    r->offsetPositions.push_back(centre);
    return OrvixMessage(0, r);
}

class PingResultWidgetTest : public testing::Test
{
protected:
    void start(PingResultWidget &w, const Tvl::SurveyConfig::SurveyConfiguration &config,
        const QVariantMap &settings = {})
    {
        w.initialise(DisplayInit {settings.isEmpty(), config, globals, settings});
    }
    Tvl::OrvixShared::GlobalSettings globals;
};

} // namespace

TEST(PingResultSettings, KeysDefaultsAndMissingKeys)
{
    sPingResultSettings s;
    EXPECT_EQ(s.altitudeLabelPlacement, 66u);
    EXPECT_EQ(s.altitudeLabelFontSize, 36);
    EXPECT_EQ(s.altitudeColor, QColor(160, 160, 164));
    QVariantMap map;
    s.gridMeanLineSize = 5;
    s.drawLine = true;
    s.trackData = false;
    s.writeTo(map);
    EXPECT_EQ(map.value(QStringLiteral("GridMeamLineSize")).toInt(), 5);
    EXPECT_FALSE(map.contains(QStringLiteral("GridMeanLineSize")));
    EXPECT_EQ(map.value(QStringLiteral("AltitudeLabelPlacement")).userType(), int(QMetaType::UInt));
    EXPECT_EQ(map.size(), 27);
    sPingResultSettings back;
    back.readFrom(map);
    EXPECT_EQ(back, s);

    // Missing keys keep the fields, but five have their own defaults.
    sPingResultSettings changed = s;
    changed.drawRejectedBeams = false;
    changed.drawTpu = true;
    changed.gridLayerId1 = 3;
    changed.gridLayerId2 = 4;
    changed.readFrom({});
    EXPECT_TRUE(changed.trackData);
    EXPECT_TRUE(changed.drawRejectedBeams);
    EXPECT_FALSE(changed.drawTpu);
    EXPECT_EQ(changed.gridLayerId1, 0);
    EXPECT_EQ(changed.gridLayerId2, 0);
    EXPECT_EQ(changed.gridMeanLineSize, 5);
    EXPECT_TRUE(changed.drawLine);
    EXPECT_EQ(changed.rejectedColor, QColor(255, 0, 255));
}

TEST_F(PingResultWidgetTest, StatusLineFollowsTheNewestPingOfEachSystem)
{
    PingResultWidget w;
    EXPECT_EQ(w.displayType(), 104);
    EXPECT_EQ(w.displayName(), QStringLiteral("Ping Result"));
    start(w, twoMultibeams());
    EXPECT_EQ(w.selection(), (std::vector<int>{4, 5}));
    EXPECT_EQ(w.statusText(), QStringLiteral("Ping Nr: 0,0 Beam Count: 0,0 (Rejected:0,0)"));
    w.onDefaultContent({ping(4, 1198, 100, 0), ping(4, 1199, 100, 0), ping(5, 877, 256, 0),
        ping(4, 1200, 512, 3)});
    EXPECT_EQ(w.statusText(),
        QStringLiteral("Ping Nr: 1200,877 Beam Count: 512,256 (Rejected:3,0)"));
    EXPECT_EQ(w.findChild<QStatusBar *>()->findChild<QLabel *>()->text(), w.statusText());
    // Only the newest ping of system 4 is on the plot.
    EXPECT_EQ(w.acceptedCurve(4)->dataCount(), 509);
    EXPECT_EQ(w.rejectedCurve(4)->dataCount(), 3);
}

TEST_F(PingResultWidgetTest, TheOldestPositionOfABatchGivesThePose)
{
    PingResultWidget w;
    QVariantMap settings;
    settings[QStringLiteral("Relative")] = true;
    start(w, twoMultibeams(), settings);
    // Newest first: the newer position is used for the ping, the older one is kept.
    w.onDefaultContent({position(0.0, 100.0, 0.0, 2.0), ping(4, 1, 1, 0, 110.0, 0.0, -18.0),
        position(0.0, 105.0, 0.0, 1.0)});
    ASSERT_EQ(w.acceptedCurve(4)->dataCount(), 1);
    EXPECT_DOUBLE_EQ(w.acceptedCurve(4)->data()->begin()->key, 5.0);
    EXPECT_DOUBLE_EQ(w.acceptedCurve(4)->data()->begin()->value, -19.0);
    w.onDefaultContent({ping(4, 2, 1, 0, 110.0, 0.0, -18.0)});
    EXPECT_DOUBLE_EQ(w.acceptedCurve(4)->data()->begin()->key, 10.0);
    EXPECT_DOUBLE_EQ(w.acceptedCurve(4)->data()->begin()->value, -20.0);
}

TEST_F(PingResultWidgetTest, CursorZoomAndViews)
{
    PingResultWidget w;
    start(w, twoMultibeams());
    EXPECT_EQ(w.cursorText(QPointF(12.5, -3.2)), QStringLiteral("Across:12.50 Height:-3.20"));
    w.onDefaultContent({ping(4, 1, 4, 0, -0.15, 0.3)});
    w.zoomAll();
    EXPECT_DOUBLE_EQ(w.plot()->xAxis->range().size(), 1.0);
    // Aft view shows the limits, the top view never.
    EXPECT_TRUE(w.blockingAddIn().pairs().size() == 1);
    EXPECT_TRUE(w.blockingAddIn().pairs()[0]->items().first->visible());
    sPingResultSettings top = w.settings();
    top.viewMode = 0;
    w.applySettings(top);
    EXPECT_EQ(w.cursorText(QPointF(1, 2)), QStringLiteral("X:1.00 Y:2.00"));
    w.plot()->replot();
    ASSERT_EQ(w.blockingAddIn().pairs().size(), 1u);
    EXPECT_FALSE(w.blockingAddIn().pairs()[0]->items().first->visible());
}

TEST_F(PingResultWidgetTest, SelectionFromSettingsAndTpuBand)
{
    PingResultWidget w;
    QVariantMap settings;
    settings[QStringLiteral("SelectedSystemCount")] = 3;
    settings[QStringLiteral("SelectedSystem1")] = 5;
    settings[QStringLiteral("SelectedSystem2")] = 0;
    settings[QStringLiteral("SelectedSystem3")] = 4;
    settings[QStringLiteral("DrawTpu")] = true;
    start(w, twoMultibeams(false), settings);
    EXPECT_EQ(w.selection(), (std::vector<int>{5, 4}));
    EXPECT_FALSE(w.hasTpuBand(4));
    const QVariantMap saved = w.getSettings();
    EXPECT_EQ(saved.value(QStringLiteral("SelectedSystemCount")).toInt(), 2);
    EXPECT_EQ(saved.value(QStringLiteral("SelectedSystem1")).toInt(), 5);
    EXPECT_TRUE(saved.contains(QStringLiteral("YAxisMax")));

    PingResultWidget withTpu;
    start(withTpu, twoMultibeams(true), settings);
    EXPECT_TRUE(withTpu.hasTpuBand(4));
}

TEST_F(PingResultWidgetTest, ADraggedLimitBecomesAChangeRequest)
{
    qRegisterMetaType<OrvixMessage>();
    PingResultWidget w;
    start(w, twoMultibeams());
    QSignalSpy spy(&w, &OrvixWidgetBase::sendMessageToWorld);
    emit w.blockingAddIn().onPairMinMaxChanged(
        {4, 5}, Tvl::SurveyConfig::eBlockingParameter::Depth, 1.5, 30.0);
    ASSERT_EQ(spy.count(), 1);
    const auto message = spy.at(0).at(0).value<OrvixMessage>();
    EXPECT_EQ(message.dataKind(), 507);
    const auto *request = message.asEsProcSettingsChangeRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->entries.size(), 2u);
    EXPECT_EQ(request->entries[1].systemId, 5);
    EXPECT_EQ(request->entries[1].parameter, 1);
    EXPECT_EQ(request->entries[1].minimum, 1.5);
    EXPECT_GT(request->time, 0.0);
}

TEST_F(PingResultWidgetTest, FactoryAndScreenshot)
{
    std::unique_ptr<OrvixWidgetBase> made(createDisplayWidget(104));
    EXPECT_NE(dynamic_cast<PingResultWidget *>(made.get()), nullptr);
    PingResultWidget w;
    start(w, twoMultibeams());
    w.resize(640, 400);
    w.onDefaultContent({ping(4, 1200, 200, 20), ping(5, 877, 100, 0, -5.0, 10.0, -21.0)});
    w.zoomAll();
    const QImage image = Tvl::Testing::screenshot(w, QStringLiteral("ping-result-display"));
    EXPECT_FALSE(image.isNull());
}
