#include "drivers/AdvantechAdam/AdvantechAdamControl.h"
#include "drivers/AdvantechAdam/AdvantechAdamSetupWidget.h"
#include "drivers/AdvantechAdam/AdvantechAdamWorker.h"
#include "drivers/AdvantechAdam/DecoderAdvantechAdam.h"
#include "drivers/AdvantechAdam/PacketizerAdvantechAdam.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "data/raw/RawDataAux.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/DriverMessages.h"
#include "testing/PtyDevicePort.h"
#include "testing/ReferenceTool.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPluginLoader>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::Decode::DecoderAdvantechAdam;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::Testing::statusMessage;

namespace {

DriverPlugin &plugin()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_AdvantechAdam.dll"), DriverFolder::programFolder());
    return plugin;
}

// (type, value) of every item value of one decoded reply.
std::vector<std::pair<qint32, double>> decoded(const QByteArray &reply)
{
    DecoderAdvantechAdam decoder;
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 4;
    packet.timeTag = 100.0;
    packet.bytes = reply.constData();
    packet.byteCount = reply.size();
    const auto result = decoder.decode(packet);
    std::vector<std::pair<qint32, double>> values;
    if (result.items.empty()) {
        EXPECT_EQ(result.messageId, 0);
        return values;
    }
    EXPECT_EQ(result.messageId, 10750);
    EXPECT_EQ(result.decoderKind, 153);
    const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(result.items.front().get());
    EXPECT_NE(aux, nullptr);
    if (!aux)
        return values;
    EXPECT_EQ(aux->getTimeTag(), 100.0);
    for (const auto &value : aux->values())
        values.emplace_back(value.itemType, value.value.toDouble());
    return values;
}

} // namespace

TEST(DecoderAdvantechAdamTest, ReadingsAndTheirSmallest)
{
    using Values = std::vector<std::pair<qint32, double>>;
    EXPECT_EQ(decoded(">+01.234-00.567+10.000\r"),
        (Values { { 23, 1.234 }, { 39, -0.567 }, { 40, 10.0 }, { 41, -0.567 } }));
    EXPECT_EQ(decoded(">12.5\r"), (Values { { 23, 12.5 }, { 39, 12.5 } }));
    EXPECT_TRUE(decoded(">\r").empty());
    EXPECT_TRUE(decoded("?01\r").empty());
    EXPECT_TRUE(decoded("").empty());

    const Values eight = decoded(">+1.0+2.0+3.0+4.0+5.0+6.0+7.0-8.0\r");
    const std::vector<qint32> types = { 23, 39, 40, 41, 42, 49, 50, 51, 52 };
    ASSERT_EQ(eight.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(eight[i].first, types[i]);
    EXPECT_EQ(eight.back().second, -8.0);
    EXPECT_EQ(DecoderAdvantechAdam::genericType(16), 60);
    EXPECT_EQ(DecoderAdvantechAdam::genericType(17), 23);
}

TEST(PacketizerAdvantechAdamTest, RepliesEndAtTheCarriageReturn)
{
    Tvl::Decode::PacketizerAdvantechAdam packetizer;
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.kind(), 1);
    const std::string reads = ">+1.0\r>+2";
    auto packets = packetizer.packetize(Tvl::IO::ByteVector(reads.begin(), reads.end()), 0.0, 0.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::string(packets[0]->bytes.begin(), packets[0]->bytes.end()), ">+1.0\r");
    auto copy = packetizer.clone();
    const std::string rest = ".0\r";
    packets = copy->packetize(Tvl::IO::ByteVector(rest.begin(), rest.end()), 0.0, 0.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::string(packets[0]->bytes.begin(), packets[0]->bytes.end()), ">+2.0\r");
}

TEST(AdvantechAdamControlTest, PollsOnlyWhileConnected)
{
    AdvantechAdamControl control;
    control.setup({}, {}, {});
    EXPECT_EQ(control.controlSetup().requestRate, 5.0);
    EXPECT_EQ(control.controlSetup().moduleAddress, QStringLiteral("01"));
    QSignalSpy sent(&control, &Tvl::IO::PortControl::sendMessageToPort);
    control.settingsFromWorker(0, {});
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(control.connectionChanged(0).isEmpty());
    control.settingsFromWorker(0, {});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.takeFirst().at(0).toByteArray(), QByteArray::fromHex("2330310D"));
    control.connectionChanged(1);
    control.settingsFromWorker(0, {});
    EXPECT_TRUE(sent.isEmpty());
}

TEST(AdvantechAdamWorkerTest, RequestsAtTheRateWhileOnline)
{
    const std::pair<double, int> cases[] = { { 5.0, 200 }, { 3.0, 333 }, { 30.0, 33 }, { 7.5, 133 },
        { 0.0, 0 }, { -2.0, 0 } };
    for (const auto &[rate, interval] : cases) {
        AdvantechAdamWorker worker;
        sDriverSettings settings;
        settings.detailedSettings = { { QStringLiteral("RequestRate"), rate } };
        DriverWorkerSetup setup;
        setup.driverSettings = &settings;
        worker.configure(setup);
        EXPECT_EQ(worker.requestInterval(), interval) << rate;
    }

    AdvantechAdamWorker worker;
    sDriverSettings settings;
    settings.detailedSettings = { { QStringLiteral("RequestRate"), 20.0 } };
    DriverWorkerSetup setup;
    setup.driverSettings = &settings;
    worker.configure(setup);
    QSignalSpy requests(&worker, &DriverWorkerBase::sendSettingstoPortControl);
    QTest::qWait(120);
    EXPECT_TRUE(requests.isEmpty());
    worker.onMessage(statusMessage(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() >= 2; }, 5000));
    EXPECT_EQ(requests.first().at(0).toInt(), 0);
    worker.onMessage(statusMessage(false));
    EXPECT_FALSE(worker.isRequesting());
}

TEST(AdvantechAdamSetupWidgetTest, RateAndAddressAreStoredPadded)
{
    AdvantechAdamSetupWidget widget;
    EXPECT_EQ(widget.rateBox()->count(), 15);
    EXPECT_EQ(widget.rateBox()->itemText(10), QStringLiteral("12 Hz"));
    sDriverSettings settings;
    settings.detailedSettings = { { QStringLiteral("RequestRate"), 7.5 },
        { QStringLiteral("ModuleAddress"), QStringLiteral("1F") }, { QStringLiteral("Other"), 1 } };
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(widget.rateBox()->currentText(), QStringLiteral("1 Hz"));
    EXPECT_EQ(widget.addressEdit()->text(), QStringLiteral("1F"));

    const std::pair<const char *, const char *> addresses[]
        = { { "1", "01" }, { "", "01" }, { "A", "0A" }, { "FF", "FF" } };
    for (const auto &[typed, stored] : addresses) {
        widget.addressEdit()->setText(QString::fromLatin1(typed));
        sDriverSettings written = settings;
        widget.store(&written);
        EXPECT_EQ(written.detailedSettings.size(), 2);
        EXPECT_EQ(written.detailedSettings.value(QStringLiteral("RequestRate")).toDouble(), 1.0);
        EXPECT_EQ(written.detailedSettings.value(QStringLiteral("ModuleAddress")).toString(),
            QString::fromLatin1(stored));
    }
    AdvantechAdamControl control;
    sDriverSettings written;
    widget.addressEdit()->setText(QStringLiteral("A"));
    widget.store(&written);
    control.setup(written.detailedSettings, {}, {});
    EXPECT_EQ(control.controlSetup().pollCommand(), QByteArray::fromHex("2330410D"));
}

TEST(AdvantechAdamSerialTest, AModuleOnAPtyIsPolledAndItsReplyDecoded)
{
    Tvl::Testing::PtyDevicePort pty(9);
    if (!pty.hasPeer())
        TVL_MISSING_TOOL("socat is not installed");
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    auto properties = d->getDefaultPortProperties();
    properties.serialPortNumber = 9;
    properties.portId = 4;
    ASSERT_TRUE(pty.open(properties, *d->createInstance({}).packetizer));
    QSerialPort &module = pty.device();

    DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    runtime.portControl->setup({}, properties, {});
    pty.sendFrom(*runtime.portControl, 4);
    runtime.portControl->connectionChanged(0);
    runtime.portControl->settingsFromWorker(0, {});

    QByteArray command;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (command += module.readAll()).size() >= 4; }, 5000));
    EXPECT_EQ(command, QByteArray::fromHex("2330310D"));
    module.write(">+01.234-00.567+10.000\r");
    module.waitForBytesWritten(1000);

    // As the host does: the port cuts with the driver's packetizer.
    const auto packets = pty.waitForPackets(5000);
    ASSERT_FALSE(packets.empty());
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.bytes = reinterpret_cast<const char *>(packets[0]->bytes.data());
    packet.byteCount = qint32(packets[0]->bytes.size());
    const auto result = runtime.decoder->decode(packet);
    ASSERT_EQ(result.items.size(), 1u);
    const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(result.items.front().get());
    ASSERT_NE(aux, nullptr);
    ASSERT_EQ(aux->values().size(), 4u);
    EXPECT_EQ(aux->values()[3].value.toDouble(), -0.567);
}

TEST(OrvixDrvAdvantechAdamTest, AnswersItsDefaultsAndSystem)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.AdvantechAdam"));
    EXPECT_EQ(d->getName(), QStringLiteral("Advantech ADAM"));
    EXPECT_EQ(d->getDeviceType(), 149);
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 1);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 1 }));
    EXPECT_EQ(port.networkFlags & 2u, 2u);
    EXPECT_EQ(port.serialBaudRate, 9600);
    const auto systems = d->getSystemDefinitions({});
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].name, QStringLiteral("Channels"));
    ASSERT_EQ(systems[0].observations.size(), 9);
    EXPECT_EQ(systems[0].observations[7].obsType, 51);
    EXPECT_EQ(systems[0].observations[8].name, QStringLiteral("ALERT_SMALLEST"));
    EXPECT_EQ(systems[0].observations[8].obsType, 52);
    DriverRuntime runtime = d->createInstance({});
    EXPECT_EQ(runtime.decoder->kind(), 153);
    EXPECT_EQ(runtime.packetizer->kind(), 1);
    EXPECT_TRUE(runtime.portControl);
    EXPECT_TRUE(runtime.worker);
    std::unique_ptr<ISetupWidget> widget(
        d->createSetupWidget(1, nullptr, Tvl::SurveyConfig::SurveyConfiguration()));
    EXPECT_NE(widget, nullptr);
}
