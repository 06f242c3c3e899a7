#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/PortProperties.h"

#include <QJsonObject>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

using Observations = std::vector<std::pair<const char *, qint32>>;

struct sLidar
{
    const char *file;
    const char *className;
    const char *interfaceId;
    const char *name;
    const char *descriptionStart;
    qint32 port;
    const char *ip;
    qint32 decoderKind;
    const char *laserSystem;
    // Null: no auxiliary system.
    const char *auxSystem;
    Observations auxObservations;
};

void PrintTo(const sLidar &lidar, std::ostream *os)
{
    *os << lidar.file;
}

const std::vector<sLidar> &lidars()
{
    static const std::vector<sLidar> table = {
        { "OrvixDrv_Velodyne", "OrvixDriverVelodyne", "Tvl.Orvix.Driver.Velodyne",
            "Velodyne Laser Scanner", "This driver reads data from a Velodyne (Various Models)",
            2368, "192.168.1.201", 116, "Velodyne Scanner", "Aux",
            { { "Top Board Temperature", 23 }, { "Bottom Board Temperature", 39 },
                { "PPS Status", 40 } } },
        { "OrvixDrv_Hesai", "OrvixDriverHesai", "Tvl.Orvix.Driver.Hesai", "Hesai Laser Scanner",
            "This driver reads data from a Hesai Laser scanner (various models).", 2368,
            "192.168.1.1", 154, "Hesai Laser Scanner", "Hesai GPS Status",
            { { "PPS-Locked", 23 }, { "GPS-Filled", 39 } } },
        { "OrvixDrv_RoboSense", "OrvixDriverRoboSense", "Tvl.Orvix.Driver.RoboSense",
            "RoboSense Laser Scanner",
            "This driver reads UDP data from a RoboSense RS-LiDAR-16 Laser scanner.", 6699,
            "0.0.0.0", 137, "RoboSense Laser Scanner", nullptr, {} },
    };
    return table;
}

class LidarDriverFamilyTest : public testing::TestWithParam<sLidar>
{
protected:
    void SetUp() override
    {
        m_plugin = std::make_unique<DriverPlugin>(
            QString::fromLatin1(GetParam().file) + QStringLiteral(".dll"));
        ASSERT_TRUE(m_plugin->isValid()) << m_plugin->errorString().toStdString();
        m_driver = m_plugin->driverInterface();
    }

    std::unique_ptr<DriverPlugin> m_plugin;
    DriverInterface *m_driver = nullptr;
};

TEST_P(LidarDriverFamilyTest, IdentifiesItselfWithTheFrameworkDefaults)
{
    const sLidar &s = GetParam();
    QPluginLoader loader(m_plugin->filePath());
    EXPECT_EQ(
        loader.metaData().value(QStringLiteral("IID")).toString().toStdString(), s.interfaceId);
    EXPECT_EQ(
        loader.metaData().value(QStringLiteral("className")).toString().toStdString(), s.className);
    // One plug-in object per process.
    EXPECT_EQ(loader.instance(), dynamic_cast<QObject *>(m_driver));
    EXPECT_EQ(m_driver->getName().toStdString(), s.name);
    EXPECT_TRUE(m_driver->getDescription().startsWith(QString::fromLatin1(s.descriptionStart)));
    EXPECT_EQ(m_driver->getDeviceType(), 4);
    EXPECT_TRUE(m_driver->getIcon().isNull());
    EXPECT_EQ(m_driver->getVersion(), QStringLiteral("0.0.0.0"));
    const sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    EXPECT_EQ(settings.leadingValue, 1);
    EXPECT_EQ(settings.timeTagMethod, 2);
    EXPECT_EQ(settings.framingMethod, 0);
    EXPECT_EQ(settings.useCheckSum, 0);
    EXPECT_FALSE(settings.recordAllRawData);
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    const auto streams = m_driver->getExtraRawStreams(settings);
    ASSERT_EQ(streams.size(), 1);
}

TEST_P(LidarDriverFamilyTest, ListensOnUdpAtTheSensorsAddress)
{
    const sLidar &s = GetParam();
    const sPortProperties defaults;
    const sPortProperties port = m_driver->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, std::set<qint32>{ s.port });
    EXPECT_EQ(port.networkIp, QString::fromLatin1(s.ip));
    EXPECT_EQ(port.networkFlags, 0u);
    EXPECT_EQ(port.networkOutputPortOffset, 0);
    EXPECT_EQ(port.serialBaudRate, defaults.serialBaudRate);
}

TEST_P(LidarDriverFamilyTest, OnlyADecoderAndNoWidgets)
{
    const sLidar &s = GetParam();
    const sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    const DriverRuntime runtime = m_driver->createInstance(settings);
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), s.decoderKind);
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.portControl, nullptr);
    EXPECT_EQ(runtime.worker, nullptr);
    EXPECT_EQ(runtime.port, nullptr);
    EXPECT_EQ(m_driver->createOnlineWidget(settings), nullptr);
}

TEST_P(LidarDriverFamilyTest, OffersALaserSystemAndItsStatusObservations)
{
    const sLidar &s = GetParam();
    const auto systems = m_driver->getSystemDefinitions(m_driver->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), s.auxSystem ? 2 : 1);
    const DriverSystemDef &laser = systems[0];
    EXPECT_EQ(laser.systemKind, 8);
    EXPECT_EQ(laser.name.toStdString(), s.laserSystem);
    EXPECT_TRUE(laser.primary);
    EXPECT_TRUE(laser.channels.isEmpty());
    EXPECT_TRUE(laser.observations.isEmpty());
    EXPECT_EQ(laser.channelMode, 0);
    EXPECT_EQ(laser.flags, 0u);
    if (!s.auxSystem)
        return;
    const DriverSystemDef &aux = systems[1];
    EXPECT_EQ(aux.systemKind, 3);
    EXPECT_EQ(aux.name.toStdString(), s.auxSystem);
    EXPECT_FALSE(aux.primary);
    EXPECT_TRUE(aux.channels.isEmpty());
    EXPECT_EQ(aux.channelMode, 0);
    EXPECT_EQ(aux.flags, 0u);
    ASSERT_EQ(aux.observations.size(), int(s.auxObservations.size()));
    for (int i = 0; i < aux.observations.size(); ++i) {
        EXPECT_EQ(aux.observations[i].name.toStdString(), s.auxObservations[i].first);
        EXPECT_EQ(aux.observations[i].obsType, s.auxObservations[i].second);
        EXPECT_EQ(aux.observations[i].slotId, 0);
        EXPECT_EQ(aux.observations[i].unitCode, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, LidarDriverFamilyTest, testing::ValuesIn(lidars()),
    [](const testing::TestParamInfo<sLidar> &info) { return std::string(info.param.file); });

} // namespace
