#include "displays/echosounder/ESContent.h"
#include "displays/echosounder/ESWidget.h"
#include "displays/echosounder/ESWidgetWorker.h"

#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"
#include "display/DisplayTypes.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "sbe/widgets/TracePlot.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "testing/WidgetScreenshot.h"
#include "view/TvlProfilePlot.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Display;
using Tvl::OrvixShared::OrvixMessage;

namespace {

Tvl::SurveyConfig::SurveyConfiguration twoSounders()
{
    using namespace Tvl::SurveyConfig;
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    for (int id : {3, 6}) {
        SystemSbe sbe;
        sbe.setId(id);
        sbe.setName(id == 3 ? QStringLiteral("High") : QStringLiteral("Low"));
        vehicle.getSystems().append(sbe.clone());
    }
    config.vehicles.append(vehicle);
    return config;
}

ESSounding sounding(int system, double t, double height, bool rejected = false)
{
    ESSounding s;
    s.systemId = system;
    s.time = t;
    s.height = height;
    s.pingReferenceHeight = 0.0;
    s.easting = 1000.0 + (t - 1700000000.0);
    s.northing = 5000.0;
    s.rejected = rejected;
    return s;
}

class ESWidgetTest : public testing::Test
{
protected:
    void start(ESWidget &w, const QVariantMap &settings = {})
    {
        w.initialise(DisplayInit {settings.isEmpty(), twoSounders(), globals, settings});
    }
    Tvl::OrvixShared::GlobalSettings globals;
};

} // namespace

TEST_F(ESWidgetTest, ChannelsFillFromTheConfigurationAndSettingsRoundTrip)
{
    ESWidget w;
    EXPECT_EQ(w.displayType(), 107);
    EXPECT_EQ(w.displayName(), QStringLiteral("ESWidget"));
    start(w);
    EXPECT_EQ(w.settings().SbeSystem1, 3);
    EXPECT_EQ(w.settings().SbeSystem2, 6);
    EXPECT_EQ(w.settings().view.DolMethod, 2);
    EXPECT_EQ(w.curves().size(), 5u);

    QVariantMap saved = w.getSettings();
    saved[QStringLiteral("TimeSpan")] = 60;
    saved[QStringLiteral("ChannelCount")] = 5;
    saved.remove(QStringLiteral("YAxisMax"));
    ESWidget again;
    start(again, saved);
    EXPECT_EQ(again.settings().TimeSpan, 60);
    EXPECT_EQ(again.settings().view.channels.size(), 2u);
    EXPECT_EQ(again.settings().view.channels[1].systemId, 6);
}

TEST_F(ESWidgetTest, SoundingsTrackingAndTheTimeSpan)
{
    ESWidget w;
    start(w);
    ESContentReply reply;
    for (int i = 0; i < 40; ++i)
        reply.soundings.push_back(sounding(3, 1700000000.0 + i, -12.0));
    reply.soundings.push_back(sounding(3, 1700000039.5, -30.0, true));
    reply.soundings.push_back(sounding(6, 1700000039.0, -14.0));
    w.drawReply(reply);
    // The newest time (the rejected sounding's, 39.5) less 30 s keeps seconds 10 to 39.
    EXPECT_EQ(w.curves()[0]->dataCount(), 30);
    EXPECT_EQ(w.curves()[2]->dataCount(), 1);
    EXPECT_EQ(w.curves()[1]->dataCount(), 1);
    EXPECT_DOUBLE_EQ(w.plot()->xAxis->range().upper, 1700000039.5);
    EXPECT_DOUBLE_EQ(w.plot()->xAxis->range().lower, 1700000009.5);
    // The mean of the counted soundings is brought into view.
    EXPECT_TRUE(w.plot()->yAxis->range().contains(-12.0));
}

TEST_F(ESWidgetTest, CursorTimeIsLocalAndAMissedTrackWarns)
{
    setenv("TZ", "Europe/Amsterdam", 1);
    ESWidget w;
    start(w);
    // TZ=Europe/Amsterdam date -d @1700000000 +%T gives 23:13:20.
    EXPECT_EQ(w.cursorText(QPointF(1700000000.0, -3.2)), QStringLiteral("Time: 23:13:20.000 Z: -3.20"));
    unsetenv("TZ");

    ESContentReply reply;
    reply.soundings = {sounding(3, 1700000000.0, -10.0), sounding(3, 1700000002.0, -10.0)};
    w.drawReply(reply);
    QSignalSpy spy(&w, &ESWidget::warning);
    double e = 0.0;
    double n = 0.0;
    EXPECT_FALSE(w.trackPositionAt(1699999999.0, e, n));
    EXPECT_FALSE(w.trackPositionAt(1700000000.0, e, n));
    EXPECT_FALSE(w.trackPositionAt(1700000003.0, e, n));
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(1).toString(),
        QStringLiteral("Position not found, maybe you pressed outside the traces?"));
    EXPECT_TRUE(w.trackPositionAt(1700000001.0, e, n));
    EXPECT_DOUBLE_EQ(e, 1001.0);
}

TEST_F(ESWidgetTest, TheWorkersTilesReachTheEchogram)
{
    ESWidget w;
    start(w);
    ESWidgetWorker worker(10000);
    sESSettings settings = w.settings();
    settings.view.channels[0].mappingGradient.setColorStopAt(0.0, Qt::black);
    settings.view.channels[0].mappingGradient.setColorStopAt(1.0, Qt::yellow);
    w.applySettings(settings);
    worker.answer(false, w.settings());
    for (int i = 0; i < 60; ++i) {
        const double t = 1700000000.0 + i * 0.2;
        auto sbe = std::make_shared<Tvl::Data::RawDataSbe>();
        sbe->getSource().first = 3;
        sbe->setDecodedTime(t);
        worker.receiveMessage(OrvixMessage(0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(sbe)));
        auto sbp = std::make_shared<Tvl::Data::RawDataSbp>(3, 0);
        sbp->setDecodedTime(t);
        sbp->setSampleFrequency(10000.0);
        sbp->setSoundVelocity(1500.0);
        sbp->samples().resize(400);
        for (int j = 0; j < 400; ++j)
            sbp->samples()[size_t(j)] = float(std::abs(j - 150 - i) < 8 ? 100 : j % 7);
        worker.receiveMessage(OrvixMessage(0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(sbp)));
        auto ping = std::make_shared<Tvl::Data::PingResult>();
        ping->systemId = 3;
        ping->time = t;
        Tvl::Data::PingBeam beam;
        beam.height = -(150.0 + i) / 20000.0 * 1500.0;
        ping->beams.push_back(beam);
        ping->updateBeamsFromHeader();
        worker.receiveMessage(OrvixMessage(0, ping));
    }
    const auto reply = worker.answer(false, w.settings());
    ASSERT_FALSE(reply->tiles.empty());
    w.drawReply(*reply);
    EXPECT_FALSE(w.traceLayer().levels().levels[0].isEmpty());
    EXPECT_GT(w.curves()[0]->dataCount(), 50);
    // The newest trace of the channel: its amplitude curve and bottom line.
    EXPECT_EQ(w.tracePlot()->plottableCount(), 2);
    EXPECT_DOUBLE_EQ(w.tracePlot()->maxValue, 100.0);

    ESContentReply withFix;
    withFix.soundings = {sounding(3, 1700000011.0, -12.0)};
    Tvl::Data::FixResult fix;
    fix.time = 1700000005.0;
    fix.fixNumber = 12;
    withFix.fixes = {fix};
    withFix.latestTrace1 = reply->latestTrace1;
    w.drawReply(withFix);
    ASSERT_EQ(w.fixMarks().size(), 1u);
    EXPECT_EQ(w.fixMarks().begin()->second.label, QStringLiteral("FIX 12"));
    w.resize(700, 450);
    w.plot()->yAxis->setRange(-35.0, 2.0);
    w.plot()->replot();
    EXPECT_DOUBLE_EQ(w.tracePlot()->yAxis->range().lower, -35.0);
    const QImage image = Tvl::Testing::screenshot(w, QStringLiteral("echosounder-display"));
    EXPECT_FALSE(image.isNull());
    // The trace plot's width is kept with the settings, though never read back.
    EXPECT_GT(w.tracePlot()->width(), 0);
    EXPECT_EQ(w.getSettings().value(QStringLiteral("TracePlotWidth")).toInt(), w.tracePlot()->width());
}

TEST_F(ESWidgetTest, Factory)
{
    std::unique_ptr<OrvixWidgetBase> made(createDisplayWidget(107));
    EXPECT_NE(dynamic_cast<ESWidget *>(made.get()), nullptr);
}

TEST_F(ESWidgetTest, AddGeoLocatorTakesTheTrackPositionAndTheClickedHeight)
{
    ESWidget w;
    start(w);
    ESContentReply reply;
    reply.soundings = {sounding(3, 1700000000.0, -10.0), sounding(3, 1700000002.0, -10.0)};
    w.drawReply(reply);
    GeoLocatorHandling &service = GeoLocatorHandling::instance();
    const int before = service.collectionWrapper()->copy().count();
    int dialogs = 0;
    QTimer accept;
    accept.setInterval(5);
    QObject::connect(&accept, &QTimer::timeout, [&dialogs] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->accept();
        }
    });
    accept.start();
    ASSERT_TRUE(w.addGeoLocatorAt(QPointF(1700000000.5, -7.25)));
    EXPECT_EQ(dialogs, 1);
    const Tvl::GL::GeoLocCollection after = service.collectionWrapper()->copy();
    ASSERT_EQ(after.count(), before + 1);
    const Tvl::GL::GeoLocator &added = after.items().back();
    EXPECT_FALSE(added.isSelected());
    ASSERT_EQ(added.shape().count(), 1u);
    // Half-way between eastings 1000 and 1002.
    EXPECT_DOUBLE_EQ(added.shape()[0].x, 1000.5);
    EXPECT_DOUBLE_EQ(added.shape()[0].y, 5000.0);
    EXPECT_DOUBLE_EQ(added.shape()[0].z, -7.25);
}
