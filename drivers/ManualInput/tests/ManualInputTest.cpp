#include "drivers/ManualInput/ManualInputSettings.h"
#include "drivers/ManualInput/ManualInputWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "acquisition/timing/ClockAccess.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/DriverMessages.h"
#include "testing/LoopbackDevice.h"

#include <QPluginLoader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::Testing::statusMessage;

namespace {

DriverPlugin &plugin()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_ManualInput.dll"), DriverFolder::programFolder());
    return plugin;
}

DriverInterface *driver()
{
    return plugin().driverInterface();
}

QByteArray nextDatagram(QUdpSocket &socket)
{
    // The worker's timer needs the event loop.
    for (int i = 0; i < 300 && !socket.hasPendingDatagrams(); ++i)
        QTest::qWait(10);
    if (!socket.hasPendingDatagrams())
        return {};
    QByteArray datagram(int(socket.pendingDatagramSize()), '\0');
    socket.readDatagram(datagram.data(), datagram.size());
    return datagram;
}

// A device of the driver whose own port is the receiver's.
struct LoopbackDevice : Tvl::Testing::LoopbackDevice
{
    LoopbackDevice(const QVariantMap &detailed = {})
        : Tvl::Testing::LoopbackDevice(*driver(), 5, detailed)
    {
    }
};

} // namespace

TEST(ManualInputSettingsTest, RatesBecomeIntervals)
{
    const std::pair<double, int> cases[] = { { 0.1, 10000 }, { 0.05, 10000 }, { 0.0, 10000 },
        { -3.0, 10000 }, { std::nan(""), 10000 }, { 0.2, 5000 }, { 1.0, 1000 }, { 3.0, 333 },
        { 15.0, 66 }, { 20.0, 50 } };
    for (const auto &[rate, interval] : cases)
        EXPECT_EQ(ManualInputSettings::updateIntervalMs(rate), interval) << rate;
}

TEST(ManualInputSettingsTest, DefaultsAndAForeignMapKeepThem)
{
    ManualInputSettings settings;
    settings.fromSettingsMap({ { QStringLiteral("Other"), 3 } });
    EXPECT_EQ(settings.updateFrequency, 1.0);
    EXPECT_TRUE(settings.useTrueHeading);
    EXPECT_FALSE(settings.useApplyButton);
    EXPECT_EQ(settings.fontHeight, 0);
    EXPECT_TRUE(settings.hiddenItems.empty());
    EXPECT_TRUE(settings.valueList1.isEmpty());
}

TEST(ManualInputSettingsTest, WrittenSettingsReadBackAndValuesStayOut)
{
    ManualInputSettings written;
    written.updateFrequency = 2.5;
    written.useTrueHeading = false;
    written.useApplyButton = true;
    written.useValueComboBox2 = true;
    written.value2FollowsValue1 = true;
    written.fontHeight = 14;
    written.hiddenItems = { 33, 4 };
    written.valueList1 = ManualInputSettings::defaultValueList();
    written.valueListOthers = { { -1.5, QStringLiteral("Low") } };
    written.values[{ 0, 6 }] = QStringLiteral("2.35");
    const QVariantMap map = written.toSettingsMap();
    EXPECT_EQ(map.value(QStringLiteral("HiddenZeroItemCount")).toInt(), 2);
    EXPECT_EQ(map.value(QStringLiteral("HiddenZeroItem1")).toInt(), 4);
    EXPECT_EQ(map.value(QStringLiteral("ValueComboEntriesCount1_")).toInt(), 5);
    EXPECT_EQ(map.value(QStringLiteral("ValueComboEntryKey1_4")).toDouble(), 90.0);
    EXPECT_EQ(map.value(QStringLiteral("ValueComboEntryValue1_4")).toString(),
        QStringLiteral("Picked By Barge"));
    EXPECT_EQ(map.value(QStringLiteral("ValueComboEntriesCount2_")).toInt(), 0);

    ManualInputSettings read;
    read.fromSettingsMap(map);
    EXPECT_EQ(read.toSettingsMap(), map);
    EXPECT_TRUE(read.values.empty());
    EXPECT_EQ(read.valueList1.value(100.0), QStringLiteral("Dropped"));
    EXPECT_EQ(read.valueListOthers.value(-1.5), QStringLiteral("Low"));
}

TEST(ManualInputSettingsTest, TheOlderSingleSelectionKeyGivesLineOneItsList)
{
    ManualInputSettings settings;
    settings.useValueComboBox2 = true;
    settings.fromSettingsMap({ { QStringLiteral("UseValueComboBox"), true },
        { QStringLiteral("ValueComboEntriesCount"), 2 },
        { QStringLiteral("ValueComboEntryKey1"), 3.0 },
        { QStringLiteral("ValueComboEntryValue1"), QStringLiteral("Three") },
        { QStringLiteral("ValueComboEntryKey2"), 3.0 },
        { QStringLiteral("ValueComboEntryValue2"), QStringLiteral("Again") },
        { QStringLiteral("UseValueComboBox1"), false } });
    EXPECT_TRUE(settings.useValueComboBox1);
    EXPECT_FALSE(settings.useValueComboBox2);
    EXPECT_FALSE(settings.useValueComboBoxOthers);
    // A later entry of the same value replaces the description.
    EXPECT_EQ(settings.valueList1, (ManualInputSettings::ValueList { { 3.0, "Again" } }));
}

TEST(ManualInputSettingsTest, HiddenItemsAreASet)
{
    ManualInputSettings settings;
    settings.fromSettingsMap({ { QStringLiteral("HiddenZeroItemCount"), 2 },
        { QStringLiteral("HiddenZeroItem1"), 33 }, { QStringLiteral("HiddenZeroItem2"), 33 } });
    EXPECT_EQ(settings.hiddenItems, (std::set<int> { 33 }));
}

TEST(ManualInputSettingsTest, ValuesTravelAsSlotAndTypeNames)
{
    ManualInputSettings settings;
    settings.setValuesFromVariantMap({ { QStringLiteral("S0_Draft"), QStringLiteral("2.35") },
        { QStringLiteral("S1_Tide"), QStringLiteral("1.2") } });
    EXPECT_EQ(settings.valueText(0, 6), QStringLiteral("2.35"));
    EXPECT_EQ(settings.valueText(1, 7), QStringLiteral("1.2"));
    EXPECT_EQ(settings.valueText(0, 7), QString());
    EXPECT_EQ(settings.valuesToVariantMap().value(QStringLiteral("S1_Tide")).toString(),
        QStringLiteral("1.2"));
}

TEST(ManualInputWorkerTest, DraftInSlotZeroIsSentToTheOwnPortWhileOnline)
{
    LoopbackDevice device({ { QStringLiteral("UpdateFrequency"), 20.0 } });
    ManualInputWorker worker;
    QSignalSpy toWidget(&worker, &DriverWorkerBase::sendGuiMessage);
    worker.configure(device.setup);
    EXPECT_EQ(worker.tickInterval(), 50);
    ASSERT_EQ(toWidget.size(), 1);
    const auto init = toWidget.takeFirst().at(0).value<DriverMessage>();
    EXPECT_EQ(init.type(), 5);
    EXPECT_TRUE(init.payload().value(QStringLiteral("WORKER_INIT")).toBool());
    EXPECT_FALSE(init.payload().value(QStringLiteral("ONLINE")).toBool());

    // Values entered offline are kept, nothing goes out.
    DriverMessage values(5);
    values.payload().insert(QStringLiteral("S0_Draft"), QStringLiteral("2.35"));
    worker.onDriverMessage(values);
    QTest::qWait(150);
    EXPECT_FALSE(device.receiver.hasPendingDatagrams());

    worker.onMessage(statusMessage(true));
    ASSERT_GE(toWidget.size(), 1);
    EXPECT_TRUE(toWidget.takeFirst().at(0).value<DriverMessage>().payload().value("ONLINE").toBool());
    const double before = currentClockTime();
    const QString sentence = QString::fromLatin1(nextDatagram(device.receiver));
    const QRegularExpression shape(QStringLiteral(
        "^\\$TVLMI,Version=2,TimeSec1970=(\\d+\\.\\d{4}),Pos=EN,Heading=TRUEHEADING,"
        "Draft=0;2\\.35\r\n$"));
    const auto match = shape.match(sentence);
    ASSERT_TRUE(match.hasMatch()) << sentence.toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), before, 1.0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !toWidget.isEmpty(); }, 5000));
    const auto sent = toWidget.last().at(0).value<DriverMessage>();
    EXPECT_TRUE(sent.payload().contains(QStringLiteral("TX")));
}

TEST(ManualInputWorkerTest, NewValuesGoOutAtOnceAndRestartTheInterval)
{
    LoopbackDevice device({ { QStringLiteral("UpdateFrequency"), 0.2 },
        { QStringLiteral("UseTrueHeading"), false } });
    ManualInputWorker worker;
    worker.configure(device.setup);
    EXPECT_EQ(worker.tickInterval(), 5000);
    worker.onMessage(statusMessage(true));
    DriverMessage values(5);
    values.payload().insert(QStringLiteral("S0_Tide"), QStringLiteral("1.35"));
    worker.onDriverMessage(values);
    const QString sentence = QString::fromLatin1(nextDatagram(device.receiver));
    EXPECT_TRUE(sentence.endsWith(QStringLiteral(",Pos=EN,Heading=GRIDHEADING,Tide=0;1.35\r\n")))
        << sentence.toStdString();
    EXPECT_TRUE(worker.isTicking());

    // Going offline stops the sentences.
    worker.onMessage(statusMessage(false));
    worker.onDriverMessage(values);
    QTest::qWait(50);
    EXPECT_FALSE(device.receiver.hasPendingDatagrams());
}

TEST(ManualInputWorkerTest, NoValueSendsTimeAndKindsOnly)
{
    LoopbackDevice device({ { QStringLiteral("UpdateFrequency"), 20.0 } });
    ManualInputWorker worker;
    worker.configure(device.setup);
    worker.onMessage(statusMessage(true));
    const QString sentence = QString::fromLatin1(nextDatagram(device.receiver));
    EXPECT_TRUE(sentence.endsWith(QStringLiteral(",Pos=EN,Heading=TRUEHEADING\r\n")))
        << sentence.toStdString();
}

TEST(OrvixDriverManualInputTest, AnswersItsDefaultsAndSystems)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.ManualInput"));
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(),
        QStringLiteral("OrvixDriverManualInput"));
    EXPECT_EQ(d->getName(), QStringLiteral("Manual Input"));
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 7);
    const sDriverSettings defaults = d->getDefaultDeviceSettings();
    EXPECT_EQ(defaults.timeTagMethod, 2);
    EXPECT_EQ(defaults.useCheckSum, 0);
    EXPECT_TRUE(defaults.detailedSettings.isEmpty());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 21000 }));
    EXPECT_EQ(port.networkIp, QStringLiteral("127.0.0.1"));

    const auto systems = d->getSystemDefinitions(defaults);
    ASSERT_EQ(systems.size(), 5);
    const QList<std::pair<int, QString>> kinds = { { 1, "Position" }, { 7, "USBL" },
        { 2, "Motion" }, { 3, "Aux" }, { 5, "Sbe" } };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(systems[i].systemKind, kinds[i].first);
        EXPECT_EQ(systems[i].name, kinds[i].second);
    }
    EXPECT_EQ(systems[2].flags, 2u);
    EXPECT_EQ(systems[0].channelMode, 1);
    ASSERT_EQ(systems[0].channels.size(), 1);
    EXPECT_EQ(systems[0].channels[0].name, QStringLiteral("1"));
    EXPECT_TRUE(systems[3].primary);
    EXPECT_TRUE(systems[3].channels.isEmpty());
    ASSERT_EQ(systems[3].observations.size(), 27);
    EXPECT_EQ(systems[3].observations[0].name, QStringLiteral("Draft"));
    EXPECT_EQ(systems[3].observations[0].unitCode, 100);
    EXPECT_EQ(systems[3].observations[9].obsType, 49);
    EXPECT_EQ(systems[3].observations[26].name, QStringLiteral("Delta Heading"));
    EXPECT_EQ(systems[3].observations[26].unitCode, 300);
    ASSERT_EQ(systems[4].observations.size(), 4);
    EXPECT_EQ(systems[4].observations[3].name, QStringLiteral("Channel Intensity(dB)"));

    DriverRuntime runtime = d->createInstance(defaults);
    ASSERT_TRUE(runtime.decoder);
    EXPECT_EQ(runtime.decoder->kind(), 122);
    EXPECT_TRUE(runtime.worker);
    EXPECT_FALSE(runtime.packetizer);
    EXPECT_FALSE(runtime.port);
}
