#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/io/PortPseudo.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QPluginLoader>
#include <QWidget>

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/GrabDredgingRecord.h"
#include "decode/parsers/GrabDredgingSentence.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/PortProperties.h"
#include <memory>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_GrabDredging.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

} // namespace

TEST(OrvixDriverGrabDredgingTest, PlugInAnswers)
{
    DriverInterface *grab = driver();
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->getName(), QStringLiteral("Grab Dredging"));
    EXPECT_EQ(grab->getDescription(), QStringLiteral("Driver For Grab Dredging"));
    EXPECT_FALSE(grab->getIcon().isNull());
    EXPECT_EQ(grab->getDeviceType(), 67);
    EXPECT_TRUE(grab->getDefaultDeviceSettings().detailedSettings.isEmpty());
    EXPECT_EQ(grab->getDefaultPortProperties().connectionType,
        Tvl::SurveyConfig::Devices::ConnectionPseudo);

    const QList<DriverSystemDef> systems = grab->getSystemDefinitions({});
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[0].systemKind, 7);
    EXPECT_TRUE(systems[0].primary);
    QList<qint32> ids;
    for (const auto &channel : systems[0].channels)
        ids << channel.id;
    EXPECT_EQ(ids, (QList<qint32> { 100, 101, 102, 103, 106, 104, 105 }));
    EXPECT_EQ(systems[1].name, QStringLiteral(" Grab"));
    EXPECT_EQ(systems[1].flags, 0x12U);
    EXPECT_FALSE(systems[1].primary);
    ASSERT_EQ(systems[2].observations.size(), 3);
    EXPECT_EQ(systems[2].observations[2].obsType, 48);
    EXPECT_EQ(systems[2].observations[2].unitCode, 300);
}

TEST(OrvixDriverGrabDredgingTest, DefaultSentenceDecodesThroughThePseudoPort)
{
    const DriverRuntime runtime = driver()->createInstance({});
    ASSERT_TRUE(runtime.decoder && runtime.worker && runtime.port);
    EXPECT_FALSE(runtime.packetizer);
    EXPECT_FALSE(runtime.portControl);
    EXPECT_EQ(runtime.decoder->kind(), 138);

    auto pseudo = std::dynamic_pointer_cast<Tvl::IO::PortPseudo>(runtime.port);
    ASSERT_TRUE(pseudo);
    EXPECT_STREQ(pseudo->metaObject()->className(), "GrabDredgingPort");
    Tvl::SurveyConfig::Devices::sPortProperties properties;
    properties.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    ASSERT_TRUE(pseudo->open(properties));

    const QString sentence = Tvl::Decode::writeGrabDredgingSentence({});
    EXPECT_TRUE(sentence.startsWith(
        QStringLiteral("$ZEDAVIZ,Version=1,ActHoistWire=1.000,ActiveBucketIndex=0.000,")));
    EXPECT_TRUE(sentence.contains(QStringLiteral(",WireLengthCorrecionBack=0.000,")));
    EXPECT_TRUE(sentence.endsWith(QStringLiteral("WireLengthFront=0.000\r\n")));
    ASSERT_TRUE(pseudo->pushData(sentence.toUtf8()));
    const auto read = pseudo->read();
    ASSERT_EQ(read.packets.size(), 1U);

    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 3;
    packet.timeTag = 1700000000.0;
    packet.bytes = reinterpret_cast<const char *>(read.packets[0]->bytes.data());
    packet.byteCount = int(read.packets[0]->bytes.size());
    runtime.decoder->configure({}, {});
    const auto result = runtime.decoder->decode(packet);
    EXPECT_EQ(result.decoderKind, 138);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.items.empty());
}

TEST(OrvixDriverGrabDredgingTest, OneInstancePerProcessAndItsWidgets)
{
    DriverPlugin plugin(QStringLiteral("OrvixDrv_GrabDredging.dll"), DriverFolder::programFolder());
    QPluginLoader loader(plugin.filePath());
    QObject *first = loader.instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QPluginLoader(plugin.filePath()).instance(), first);
    EXPECT_NE(qobject_cast<DriverInterface *>(first), nullptr);

    Tvl::SurveyConfig::Devices::sDriverSettings settings = driver()->getDefaultDeviceSettings();
    std::unique_ptr<ISetupWidget> setup(
        driver()->createSetupWidget(1, &settings, Tvl::SurveyConfig::SurveyConfiguration()));
    ASSERT_NE(setup, nullptr);
    EXPECT_NE(dynamic_cast<QWidget *>(setup.get()), nullptr);
    std::unique_ptr<OnlineWidget> online(driver()->createOnlineWidget(settings));
    EXPECT_NE(online, nullptr);
}
