#include "drivers/LeicaIcon/LeicaIconControl.h"
#include "drivers/LeicaIcon/LeicaIconControlSetup.h"
#include "drivers/LeicaIcon/LeicaIconSetupWidget.h"
#include "drivers/LeicaIcon/LeicaIconWorker.h"
#include "drivers/LeicaIcon/PacketizerLeicaIcon.h"

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "data/raw/RawDataMotion.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QComboBox>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

DriverPlugin &plugin()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_LeicaIcon.dll"), DriverFolder::programFolder());
    return plugin;
}

int configuredInterval(const QVariantMap &detailed)
{
    LeicaIconWorker worker;
    sDriverSettings settings;
    settings.detailedSettings = detailed;
    DriverWorkerSetup setup;
    setup.driverSettings = &settings;
    worker.configure(setup);
    return worker.requestInterval();
}

} // namespace

TEST(LeicaIconWorkerTest, RatesGiveTheirIntervals)
{
    const std::pair<double, int> cases[] = { { 1, 1000 }, { 2, 500 }, { 5, 200 }, { 10, 100 },
        { 20, 50 }, { 25, 40 }, { 3, 333 }, { 0, 0 }, { -1, 0 } };
    for (const auto &[rate, interval] : cases)
        EXPECT_EQ(configuredInterval({ { QStringLiteral("RequestRate"), rate } }), interval)
            << rate;
    // No "RequestRate": the default 10 Hz.
    EXPECT_EQ(configuredInterval({}), 100);
}

TEST(LeicaIconWorkerTest, TicksAskThePortControlAndRateZeroNever)
{
    LeicaIconWorker worker;
    sDriverSettings settings;
    settings.detailedSettings = { { QStringLiteral("RequestRate"), 25.0 } };
    DriverWorkerSetup setup;
    setup.driverSettings = &settings;
    worker.configure(setup);
    QSignalSpy requests(&worker, &DriverWorkerBase::sendSettingstoPortControl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() >= 2; }, 5000));
    EXPECT_EQ(requests.first().at(0).toInt(), 0);
    EXPECT_TRUE(requests.first().at(1).toMap().isEmpty());

    LeicaIconWorker off;
    settings.detailedSettings = { { QStringLiteral("RequestRate"), 0.0 } };
    off.configure(setup);
    QSignalSpy none(&off, &DriverWorkerBase::sendSettingstoPortControl);
    QTest::qWait(150);
    EXPECT_TRUE(none.isEmpty());
}

TEST(LeicaIconControlTest, RequestGoesOutOnlyWhileConnected)
{
    LeicaIconControl control;
    control.setup({}, {}, {});
    EXPECT_EQ(control.controlSetup().requestRate, 10.0);
    QSignalSpy port(&control, &Tvl::IO::PortControl::sendMessageToPort);
    control.settingsFromWorker(0, {});
    EXPECT_TRUE(port.isEmpty());
    EXPECT_TRUE(control.connectionChanged(0).isEmpty());
    control.settingsFromWorker(3, { { QStringLiteral("x"), 1 } });
    ASSERT_EQ(port.size(), 1);
    EXPECT_EQ(port.takeFirst().at(0).toByteArray(), QByteArray::fromHex("1E08007D0000282303010E"));
    EXPECT_EQ(LeicaIconControlSetup::requestMessage().size(), 11);
    control.connectionChanged(1);
    control.settingsFromWorker(0, {});
    EXPECT_TRUE(port.isEmpty());
}

TEST(LeicaIconSetupTest, FromMapTellsWhetherTheRateWasThere)
{
    LeicaIconControlSetup setup;
    setup.requestRate = 4.0;
    EXPECT_FALSE(setup.fromMap({}));
    EXPECT_EQ(setup.requestRate, 4.0);
    EXPECT_TRUE(setup.fromMap({ { QStringLiteral("RequestRate"), 20.0 } }));
    EXPECT_EQ(setup.requestRate, 20.0);
    EXPECT_EQ(setup.toMap(), (QVariantMap { { QStringLiteral("RequestRate"), 20.0 } }));
}

TEST(LeicaIconSetupWidgetTest, RatesNotInTheListShowDisabledAndStoreZero)
{
    LeicaIconSetupWidget widget;
    QComboBox *rate = widget.rateBox();
    ASSERT_EQ(rate->count(), 7);
    EXPECT_EQ(rate->itemText(0), QStringLiteral("<Disabled>"));
    EXPECT_EQ(rate->itemText(1), QStringLiteral("1 Hz"));
    EXPECT_EQ(rate->itemText(6), QStringLiteral("25 Hz"));
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Leica Icon Setup"));

    sDriverSettings settings;
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(rate->currentText(), QStringLiteral("10 Hz"));

    settings.detailedSettings
        = { { QStringLiteral("RequestRate"), 3.0 }, { QStringLiteral("Other"), 1 } };
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(rate->currentText(), QStringLiteral("<Disabled>"));
    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings, (QVariantMap { { QStringLiteral("RequestRate"), 0.0 } }));

    rate->setCurrentIndex(5);
    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("RequestRate")).toDouble(), 20.0);
}

TEST(PacketizerLeicaIconTest, BytesAfterTheLastCarriageReturnWait)
{
    Tvl::Decode::PacketizerLeicaIcon packetizer;
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.kind(), 1);
    const std::string first = "R=1.5,2.0\rR=3";
    auto packets = packetizer.packetize(Tvl::IO::ByteVector(first.begin(), first.end()), 0.0, 0.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::string(packets[0]->bytes.begin(), packets[0]->bytes.end()), "R=1.5,2.0\r");
    auto copy = packetizer.clone();
    const std::string more = ",4";
    EXPECT_TRUE(copy->packetize(Tvl::IO::ByteVector(more.begin(), more.end()), 0.0, 0.0).empty());
    const std::string end = "\r";
    packets = copy->packetize(Tvl::IO::ByteVector(end.begin(), end.end()), 0.0, 0.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::string(packets[0]->bytes.begin(), packets[0]->bytes.end()), "R=3,4\r");
}

TEST(OrvixDrvLeicaIconTest, AnswersItsDefaultsSystemsAndDecodesARecord)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.Leica"));
    EXPECT_EQ(d->getName(), QStringLiteral("Leica Icon Excavator Guidance"));
    EXPECT_EQ(d->getDescription(),
        QStringLiteral(
            "This driver reads various information from a Leica Icon Excavator Guidance system."));
    EXPECT_EQ(d->getDeviceType(), 21);
    EXPECT_EQ(d->getSupportedPortTypes(), 0);
    EXPECT_TRUE(d->getIcon().isNull());
    const sDriverSettings defaults = d->getDefaultDeviceSettings();
    EXPECT_EQ(defaults.timeTagMethod, 1);
    EXPECT_EQ(defaults.useCheckSum, 0);
    EXPECT_TRUE(defaults.detailedSettings.isEmpty());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 1);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 1 }));
    EXPECT_EQ(port.serialBaudRate, 9600);

    const auto systems = d->getSystemDefinitions({});
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[0].systemKind, 2);
    EXPECT_TRUE(systems[0].primary);
    EXPECT_EQ(systems[0].flags, 2u);
    EXPECT_EQ(systems[0].channelMode, DriverSystemDef::SeveralChannels);
    ASSERT_EQ(systems[0].channels.size(), 5);
    EXPECT_EQ(systems[0].channels[4].id, 500);
    EXPECT_EQ(systems[0].channels[4].name, QStringLiteral("Bucket Pitch"));
    EXPECT_EQ(systems[1].systemKind, 7);
    EXPECT_EQ(systems[1].name, QStringLiteral("Bucket"));
    EXPECT_FALSE(systems[1].primary);
    ASSERT_EQ(systems[2].observations.size(), 6);
    EXPECT_EQ(systems[2].observations[0].unitCode, 100);
    EXPECT_EQ(systems[2].observations[5].name, QStringLiteral("CrossSlope(dH)"));
    EXPECT_EQ(systems[2].observations[5].obsType, 48);

    DriverRuntime runtime = d->createInstance(defaults);
    ASSERT_TRUE(runtime.decoder && runtime.packetizer && runtime.portControl && runtime.worker);
    EXPECT_FALSE(runtime.port);
    EXPECT_EQ(runtime.decoder->kind(), 141);
    const QByteArray record = "R=1.5,2.0,90,1,2,3,4,5,6,7,8,0.25,3,4\r";
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.bytes = record.constData();
    packet.byteCount = record.size();
    const auto result = runtime.decoder->decode(packet);
    EXPECT_EQ(result.messageId, 10616);
    // The bucket, the crane attitude, four pitches and the auxiliary values.
    EXPECT_EQ(result.items.size(), 7u);

    std::unique_ptr<ISetupWidget> widget(
        d->createSetupWidget(1, nullptr, Tvl::SurveyConfig::SurveyConfiguration()));
    ASSERT_NE(widget, nullptr);
    auto *page = dynamic_cast<QWidget *>(widget.get());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->windowIcon().isNull());
    EXPECT_EQ(d->createOnlineWidget(defaults), nullptr);
}
