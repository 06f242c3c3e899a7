#include "drivers/USDigitalSEI/USDigitalSEIControl.h"
#include "drivers/USDigitalSEI/USDigitalSEISetupWidget.h"
#include "drivers/USDigitalSEI/USDigitalSEIWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/io/PortControl.h"
#include "data/raw/RawDataAux.h"
#include "decode/decoders/IDecoder.h"
#include "decode/parsers/USDigitalSEISetup.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/DriverMessages.h"
#include "testing/PtyDevicePort.h"
#include "testing/ReferenceTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPluginLoader>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::Decode::USDigitalSEISetup;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::Testing::statusMessage;

namespace {

DriverPlugin &plugin()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_USDigitalSEI.dll"), DriverFolder::programFolder());
    return plugin;
}

void configure(USDigitalSEIWorker &worker, const QVariantMap &detailed)
{
    static sDriverSettings settings;
    settings.detailedSettings = detailed;
    DriverWorkerSetup setup;
    setup.driverSettings = &settings;
    worker.configure(setup);
}

} // namespace

TEST(USDigitalSEIWorkerTest, RequestsFollowTheInputAtTheRate)
{
    EXPECT_EQ(USDigitalSEIWorker::requestIntervalMs(1.0), 1000);
    EXPECT_EQ(USDigitalSEIWorker::requestIntervalMs(3.0), 333);
    EXPECT_EQ(USDigitalSEIWorker::requestIntervalMs(50.0), 20);
    EXPECT_EQ(USDigitalSEIWorker::requestIntervalMs(0.0), 0);

    // The defaults: 1 Hz.
    USDigitalSEIWorker defaults;
    configure(defaults, {});
    EXPECT_EQ(defaults.requestInterval(), 1000);
    EXPECT_EQ(defaults.busSetup().functionOf(0), USDigitalSEISetup::Roll1);

    USDigitalSEISetup fast;
    fast.requestRate = 50.0;
    USDigitalSEIWorker worker;
    configure(worker, fast.toSettings());
    QSignalSpy requests(&worker, &DriverWorkerBase::sendSettingstoPortControl);
    QTest::qWait(80);
    EXPECT_TRUE(requests.isEmpty());
    worker.onMessage(statusMessage(true));
    EXPECT_TRUE(worker.isRequesting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() >= 2; }, 5000));
    EXPECT_EQ(requests.first().at(0).toInt(), 0);
    worker.onMessage(statusMessage(false));
    EXPECT_FALSE(worker.isRequesting());
    worker.onMessage(statusMessage(true));
    EXPECT_TRUE(worker.isRequesting());

    USDigitalSEISetup disabled;
    disabled.requestRate = 0.0;
    USDigitalSEIWorker off;
    configure(off, disabled.toSettings());
    off.onMessage(statusMessage(true));
    EXPECT_FALSE(off.isRequesting());
    EXPECT_EQ(off.requestInterval(), 0);
}

TEST(USDigitalSEIWorkerTest, InputStoppingAndStartingResumesTheCycleWhereItStopped)
{
    USDigitalSEISetup bus;
    bus.requestRate = 50.0;
    bus.waitAfterSending = 0;
    USDigitalSEIWorker worker;
    configure(worker, bus.toSettings());
    USDigitalSEIControl control;
    control.setup(bus.toSettings(), {}, {});
    control.connectionChanged(0);
    QObject::connect(&worker, &DriverWorkerBase::sendSettingstoPortControl, &control,
        &USDigitalSEIControl::settingsFromWorker);
    QByteArray sent;
    QObject::connect(&control, &Tvl::IO::PortControl::sendMessageToPort,
        [&](const QByteArray &bytes) { sent += bytes; });

    worker.onMessage(statusMessage(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() >= 3; }, 5000));
    worker.onMessage(statusMessage(false));
    const QByteArray before = sent;
    QTest::qWait(60);
    EXPECT_EQ(sent, before);
    worker.onMessage(statusMessage(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() >= before.size() + 2; }, 5000));
    worker.onMessage(statusMessage(false));
    // Channels 0 and 1 in turn throughout, across the pause.
    for (int i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent.at(i), char(0x20 + i % 2)) << i;
}

TEST(USDigitalSEISetupWidgetTest, LoadsChannelsAndStoresTheBus)
{
    USDigitalSEISetupWidget widget;
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("US Digital SEI"));
    ASSERT_EQ(widget.rateBox()->count(), 15);
    EXPECT_EQ(widget.rateBox()->itemText(0), QStringLiteral("<Disabled>"));
    EXPECT_EQ(widget.rateBox()->itemText(14), QStringLiteral("50 Hz"));
    EXPECT_EQ(widget.waitBox()->value(), 5);
    EXPECT_EQ(widget.channelCheck(7)->text(), QStringLiteral("Channel 07:"));
    EXPECT_EQ(widget.channelFunction(0)->count(), 11);
    EXPECT_EQ(widget.channelFunction(0)->itemText(0), QStringLiteral("PITCH1"));
    EXPECT_EQ(widget.extraCommandEdit()->text(), QStringLiteral("F0 0A 0E E0"));

    sDriverSettings settings;
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(widget.rateBox()->currentText(), QStringLiteral("1 Hz"));
    EXPECT_EQ(widget.waitBox()->value(), 10);
    EXPECT_TRUE(widget.channelCheck(0)->isChecked());
    EXPECT_EQ(widget.channelFunction(0)->currentText(), QStringLiteral("ROLL1"));
    EXPECT_EQ(widget.channelFunction(1)->currentText(), QStringLiteral("PITCH1"));
    EXPECT_FALSE(widget.channelCheck(2)->isChecked());
    EXPECT_FALSE(widget.channelFunction(2)->isEnabled());
    EXPECT_TRUE(widget.channelFunction(1)->isEnabled());
    EXPECT_FALSE(widget.extraCommandGroup()->isChecked());

    // Checking a row enables its function.
    widget.channelCheck(4)->click();
    EXPECT_TRUE(widget.channelFunction(4)->isEnabled());
    widget.channelFunction(4)->setCurrentIndex(10);
    widget.channelCheck(0)->click();
    widget.extraCommandGroup()->setChecked(true);
    widget.extraIntervalBox()->setValue(30);
    widget.store(&settings);
    USDigitalSEISetup back;
    ASSERT_TRUE(back.fromSettings(settings.detailedSettings));
    EXPECT_EQ(back.functionOf(0), 0);
    EXPECT_EQ(back.functionOf(1), USDigitalSEISetup::Pitch1);
    EXPECT_EQ(back.functionOf(4), USDigitalSEISetup::Auxiliary);
    EXPECT_TRUE(back.extraCommandEnabled);
    EXPECT_EQ(back.extraCommandIntervalSec, 30);
    EXPECT_EQ(back.requestRate, 1.0);
}

TEST(USDigitalSEISetupWidgetTest, EmptyCommandIsStoredOffAndUnlistedRatesAsZero)
{
    USDigitalSEISetup stored;
    stored.requestRate = 7.0;
    stored.extraCommandEnabled = true;
    sDriverSettings settings;
    settings.detailedSettings = stored.toSettings();
    USDigitalSEISetupWidget widget;
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(widget.rateBox()->currentText(), QStringLiteral("<Disabled>"));
    EXPECT_TRUE(widget.extraCommandGroup()->isChecked());
    widget.extraCommandEdit()->clear();
    widget.store(&settings);
    USDigitalSEISetup back;
    back.fromSettings(settings.detailedSettings);
    EXPECT_FALSE(back.extraCommandEnabled);
    EXPECT_EQ(back.requestRate, 0.0);
}

TEST(OrvixDrvUSDigitalSEITest, AnswersItsDefaultsAndSystems)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.USDigitalSEI"));
    EXPECT_EQ(d->getName(), QStringLiteral("US Digital SEI"));
    EXPECT_EQ(d->getDescription(),
        QStringLiteral("This driver interrogates a US Digital angle encoder/inclinometer via the "
                       "SEI protocol."));
    EXPECT_TRUE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 149);
    EXPECT_TRUE(d->getExtraRawStreams({}).isEmpty());
    const auto defaults = d->getDefaultDeviceSettings();
    EXPECT_EQ(defaults.timeTagMethod, 1);
    EXPECT_EQ(defaults.useCheckSum, 0);
    EXPECT_TRUE(defaults.detailedSettings.isEmpty());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 1);
    EXPECT_EQ(port.serialBaudRate, 9600);

    const auto systems = d->getSystemDefinitions(defaults);
    ASSERT_EQ(systems.size(), 2);
    EXPECT_EQ(systems[0].name, QStringLiteral("PitchRoll"));
    EXPECT_TRUE(systems[0].primary);
    EXPECT_EQ(systems[0].flags, 2u);
    ASSERT_EQ(systems[0].channels.size(), 5);
    EXPECT_EQ(systems[0].channels[4].name, QStringLiteral("PITCH-ROLL5"));
    EXPECT_EQ(systems[1].systemKind, 3);
    EXPECT_FALSE(systems[1].primary);
    ASSERT_EQ(systems[1].channels.size(), 16);
    EXPECT_EQ(systems[1].channels[0].id, 1);
    EXPECT_EQ(systems[1].channels[0].name, QStringLiteral("Channel00"));
    EXPECT_EQ(systems[1].channels[15].name, QStringLiteral("Channel15"));
    ASSERT_EQ(systems[1].observations.size(), 4);
    EXPECT_EQ(systems[1].observations[3].name, QStringLiteral("Error Code"));
    EXPECT_EQ(systems[1].observations[3].obsType, 23);

    DriverRuntime runtime = d->createInstance(defaults);
    ASSERT_TRUE(runtime.decoder && runtime.portControl && runtime.worker && runtime.packetizer);
    EXPECT_FALSE(runtime.port);
    EXPECT_EQ(runtime.decoder->kind(), 152);
    std::unique_ptr<ISetupWidget> widget(
        d->createSetupWidget(1, nullptr, Tvl::SurveyConfig::SurveyConfiguration()));
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(dynamic_cast<QWidget *>(widget.get())->windowIcon().isNull());
    EXPECT_EQ(d->createOnlineWidget(defaults), nullptr);
}

TEST(OrvixDrvUSDigitalSEITest, ABusOnAPtyIsPolledAndItsReplyDecoded)
{
    Tvl::Testing::PtyDevicePort pty(11);
    if (!pty.hasPeer())
        TVL_MISSING_TOOL("socat is not installed");
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    auto properties = d->getDefaultPortProperties();
    properties.serialPortNumber = 11;
    properties.portId = 4;
    DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    ASSERT_TRUE(pty.open(properties, *runtime.packetizer));
    QSerialPort &module = pty.device();

    runtime.portControl->setup({}, properties, {});
    pty.sendFrom(*runtime.portControl, 4);
    runtime.portControl->connectionChanged(0);
    runtime.portControl->settingsFromWorker(0, {});
    runtime.portControl->settingsFromWorker(0, {});
    QByteArray asked;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (asked += module.readAll()).size() >= 2; }, 5000));
    EXPECT_EQ(asked, QByteArray::fromHex("2021"));

    // Address 0 answers 90.0 degrees (900 tenths), status 0, check 2^0^0^3^8^4 = 13; a stray
    // byte before it is skipped.
    module.write(QByteArray::fromHex("77"
                                     "2003840D"));
    module.waitForBytesWritten(1000);
    const auto packets = pty.waitForPackets(5000);
    ASSERT_FALSE(packets.empty());
    ASSERT_EQ(packets[0]->bytes.size(), 4u);
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.bytes = reinterpret_cast<const char *>(packets[0]->bytes.data());
    packet.byteCount = qint32(packets[0]->bytes.size());
    runtime.decoder->configure(d->getDefaultDeviceSettings(), {});
    const auto result = runtime.decoder->decode(packet);
    EXPECT_EQ(result.messageId, 10710);
    ASSERT_FALSE(result.items.empty());
    const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(result.items.front().get());
    ASSERT_NE(aux, nullptr);
    EXPECT_DOUBLE_EQ(aux->values().at(0).value.toDouble(), 90.0);
}

// Saves a picture of the set-up page when TVL_SCREENSHOT_DIR is set.
TEST(USDigitalSEISetupWidgetPictureTest, SetUpPage)
{
    const QString folder = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP();
    USDigitalSEISetupWidget widget;
    sDriverSettings settings;
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    widget.resize(360, 700);
    widget.grab().save(folder + QStringLiteral("/sei-setup.png"));
}
