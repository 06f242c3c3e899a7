#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/DecoderOdomEchotracMk3.h"
#include "surveyconfig/PortProperties.h"

#include <QJsonObject>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

struct sSounder
{
    const char *file;
    const char *className;
    const char *interfaceId;
    const char *name;
    qint32 deviceType;
    qint32 timeTagMethod;
    qint32 decoderKind;
    // -1: the host's pass-through packetizer.
    qint32 packetizerKind;
    bool hasIcon;
    // Motion system flags, -1 without one.
    qint64 motionFlags;
};

void PrintTo(const sSounder &sounder, std::ostream *os)
{
    *os << sounder.file;
}

const std::vector<sSounder> &sounders()
{
    static const std::vector<sSounder> table = {
        { "OrvixDrv_Innomar", "OrvixDriverInnomar", "Tvl.Orvix.Driver.Innomar", "Innomar SES-2000",
            20, 1, 127, 14, true, 0x0A },
        { "OrvixDrv_HMS", "OrvixDriverHMS", "Tvl.Orvix.Driver.HMS", "FSI HMS-6XX CHIRPceiver", 20,
            2, 134, 20, true, 2 },
        { "OrvixDrv_TritechSBP", "OrvixDriverTritechSBP", "Tvl.Orvix.Driver.TritechSBP",
            "Tritech SeaKing Sub-Bottom Profiler", 20, 2, 136, 22, true, -1 },
        { "OrvixDrv_CEEScope", "OrvixDriverCEEScope", "Tvl.Orvix.Driver.CEEScope",
            "CEESCOPE/CEE ECHO", 4, 1, 101, -1, true, -1 },
        { "OrvixDrv_KongsbergEA", "OrvixDriverKongsbergEA", "Tvl.Orvix.Driver.KongsbergEA",
            "Kongsberg EA 400/440/500/600 E/S", 4, 2, 103, -1, false, -1 },
    };
    return table;
}

class SoundingDriverFamilyTest : public testing::TestWithParam<sSounder>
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

TEST_P(SoundingDriverFamilyTest, IdentifiesItself)
{
    const sSounder &s = GetParam();
    QPluginLoader loader(m_plugin->filePath());
    EXPECT_EQ(
        loader.metaData().value(QStringLiteral("IID")).toString().toStdString(), s.interfaceId);
    EXPECT_EQ(
        loader.metaData().value(QStringLiteral("className")).toString().toStdString(), s.className);
    EXPECT_EQ(m_driver->getName().toStdString(), s.name);
    EXPECT_EQ(m_driver->getDeviceType(), s.deviceType);
    EXPECT_EQ(m_driver->getIcon().isNull(), !s.hasIcon);
    EXPECT_EQ(m_driver->getSupportedPortTypes(), 0);
    EXPECT_EQ(m_driver->getVersion(), QStringLiteral("0.0.0.0"));
    sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, s.timeTagMethod);
    EXPECT_EQ(settings.useCheckSum, 0);
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
}

TEST_P(SoundingDriverFamilyTest, RuntimeAndSystems)
{
    const sSounder &s = GetParam();
    const sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    const DriverRuntime runtime = m_driver->createInstance(settings);
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), s.decoderKind);
    if (s.packetizerKind < 0) {
        EXPECT_EQ(runtime.packetizer, nullptr);
    } else {
        ASSERT_NE(runtime.packetizer, nullptr);
        EXPECT_EQ(runtime.packetizer->kind(), s.packetizerKind);
    }
    EXPECT_EQ(runtime.portControl, nullptr);
    EXPECT_EQ(runtime.worker, nullptr);

    const auto systems = m_driver->getSystemDefinitions(settings);
    ASSERT_FALSE(systems.isEmpty());
    EXPECT_EQ(systems[0].systemKind, 5);
    EXPECT_TRUE(systems[0].primary);
    EXPECT_EQ(systems[0].channelMode, 2);
    qint64 motionFlags = -1;
    for (const DriverSystemDef &d : systems) {
        if (d.systemKind == 2) {
            EXPECT_FALSE(d.primary);
            motionFlags = static_cast<qint64>(d.flags);
        }
        for (const auto &o : d.observations) {
            // Lengths in 100, speeds in 200, counts and samples without a unit.
            const qint32 unit = (o.obsType == 6 || o.obsType == 8 || o.obsType == 9) ? 100
                : o.obsType == 10                                                    ? 200
                                                                                     : 0;
            EXPECT_EQ(o.unitCode, unit) << o.name.toStdString();
        }
    }
    EXPECT_EQ(motionFlags, s.motionFlags);
}

INSTANTIATE_TEST_SUITE_P(Members, SoundingDriverFamilyTest, testing::ValuesIn(sounders()),
    [](const testing::TestParamInfo<sSounder> &info) { return std::string(info.param.file); });

TEST(SoundingDriverDefaultsTest, PortsAsTheDevicesShipThem)
{
    struct Case
    {
        const char *file;
        qint32 connectionType;
        std::set<qint32> ports;
        const char *ip;
        qint32 baud;
    };
    const std::vector<Case> cases = {
        { "OrvixDrv_Innomar", 4, { 4001 }, "127.0.0.1", 9600 },
        { "OrvixDrv_HMS", 4, { 1400 }, "192.168.0.104", 9600 },
        { "OrvixDrv_TritechSBP", 1, { 2012 }, "0.0.0.0", 115200 },
        { "OrvixDrv_CEEScope", 2, { 1235 }, "0.0.0.0", 9600 },
        { "OrvixDrv_KongsbergEA", 2, { 2000 }, "0.0.0.0", 9600 },
    };
    for (const Case &c : cases) {
        const DriverPlugin plugin(QString::fromLatin1(c.file) + QStringLiteral(".dll"));
        ASSERT_TRUE(plugin.isValid()) << c.file;
        const sPortProperties port = plugin.driverInterface()->getDefaultPortProperties();
        EXPECT_EQ(port.connectionType, c.connectionType) << c.file;
        EXPECT_EQ(port.networkPorts, c.ports) << c.file;
        EXPECT_EQ(port.networkIp, QString::fromLatin1(c.ip)) << c.file;
        EXPECT_EQ(port.serialPortNumber, 1) << c.file;
        EXPECT_EQ(port.serialBaudRate, c.baud) << c.file;
    }
}

TEST(SoundingDriverDefaultsTest, Mk3DecoderDropsUndatedPacketsUnlessArrivalTimeIsUsed)
{
    const DriverPlugin plugin(QStringLiteral("OrvixDrv_CEEScope.dll"));
    ASSERT_TRUE(plugin.isValid());
    for (const qint32 method : { 0, 1, 2 }) {
        sDriverSettings settings;
        settings.timeTagMethod = method;
        const DriverRuntime runtime = plugin.driverInterface()->createInstance(settings);
        const auto *mk3
            = dynamic_cast<const Tvl::Decode::DecoderOdomEchotracMk3 *>(runtime.decoder.get());
        ASSERT_NE(mk3, nullptr);
        EXPECT_EQ(mk3->mode() != 0, method != 1) << method;
    }
}

} // namespace
