#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverMetaData.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/DecoderRegistry.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 serial = 1;
constexpr qint32 udp = 2;
constexpr qint32 tcpClient = 4;
constexpr qint32 noPacketizer = -1;

struct sMember
{
    const char *file;
    const char *className;
    const char *interfaceId;
    const char *name;
    const char *description;
    qint32 timeTagMethod;
    qint32 useCheckSum;
    qint32 connectionType;
    std::set<qint32> networkPorts;
    const char *networkIp;
    qint32 deviceType;
    qint32 decoderKind;
    qint32 packetizerKind;
    // One line per system: name|kind|P or -|flags|channel mode|id:name ...|observations.
    std::vector<std::string> systems;
};

void PrintTo(const sMember &member, std::ostream *os)
{
    *os << member.file;
}

std::vector<std::string> systemLines(const QList<DriverSystemDef> &definitions)
{
    std::vector<std::string> lines;
    for (const DriverSystemDef &d : definitions) {
        std::string line = d.name.toStdString() + "|" + std::to_string(d.systemKind) + "|"
            + (d.primary ? "P" : "-") + "|" + QString::number(d.flags, 16).toStdString() + "|"
            + std::to_string(d.channelMode) + "|";
        for (const DriverSystemDef::Channel &c : d.channels) {
            line += std::to_string(c.id) + ":" + c.name.toStdString() + ";";
        }
        line += "|";
        for (const DriverSystemDef::Observation &o : d.observations) {
            line += o.name.toStdString() + "(" + std::to_string(o.obsType) + ","
                + std::to_string(o.unitCode) + ");";
        }
        lines.push_back(line);
    }
    return lines;
}

QString pluginPath(const char *file)
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QString::fromLatin1(file) + QStringLiteral(".so"));
}

const std::vector<sMember> &members()
{
    static const std::vector<sMember> table {
        { "OrvixDrv_POSMV", "OrvixDrv_POSMV", "Tvl.Orvix.Driver.POSMV", "Applanix POS MV",
            "This driver reads various groups from an Applanix POSMV output port. Supports "
            "Positioning and Motion.",
            2, 0, udp, { 5602 }, "0.0.0.0", 0x14, 112, 5,
            { "Position|1|P|41|2|1:Vessel(grp 1);102:Sensor1(grp 102);103:Sensor2(grp "
              "103);10001:GNSS1;|",
                "Motion|2|-|b|2|1:Vessel(grp 1);102:Sensor1(grp 102);103:Sensor2(grp 103);|",
                "Delayed Heave|3|-|8|2|102:Sensor1(grp 102);|Delayed Heave(43,100);Real-time "
                "Heave(44,100);Delayed Heave Latency(45,400);" } },
        { "OrvixDrv_AIS", "OrvixDrv_AIS", "Tvl.Orvix.Driver.AIS", "AIS Driver",
            "This driver reads AIS Position info.", 1, 2, serial, { 1 }, "0.0.0.0", 0x34, 142, 18,
            { "Targets|9|P|0|0||", "Pos|1|P|0|1|99:Own Ship;|", "Gyro|2|-|2|1|99:Own Ship;|" } },
        { "OrvixDrv_Novatel", "OrvixDriverNovatel", "Tvl.Orvix.Driver.Novatel", "Novatel SPAN",
            "This driver decodes various ASCII messages from a Novatel (SPAN) receiver for "
            "Position, Motion, Time",
            2, 2, tcpClient, { 3001 }, "192.168.0.1", 0x34, 129, 16,
            { "Novatel Pos|1|P|1|2|1:INS Position;2:GNSS Position;|", "Novatel Time|6|-|0|0||",
                "Novatel Motion|2|-|3|0||" } },
        { "OrvixDrv_IXBlueStdBin", "OrvixDrv_IXBlueStdBin", "Tvl.Orvix.Driver.IXBlueStdBin",
            "IXBLue Std Bin Protocol",
            "This driver reads position and motion from the IXBLue Standard Bin Protocol V2-V5.", 2,
            2, tcpClient, { 8111 }, "192.168.36.111", 0x34, 133, 19,
            { "IXBlue-Pos|1|P|1|2|10:INS;1:GPS1;2:GPS2;3:MAN_GPS;|", "IXBlue-Time|6|-|0|0||",
                "IXBlue-Motion|2|-|1|0||",
                "IXBlue-Del-Heave|3|-|0|0||IXBlue-Del-Heave(43,100);IXBlue-Del-Heave-Latency(45,"
                "400);" } },
        { "OrvixDrv_AdNavSpatial", "OrvixDrv_AdNavSpatial", "Tvl.Orvix.Driver.AdNavSpatial",
            "Advanced Navigation Spatial",
            "This driver reads positon and motion from the Advanced Navigation Spatial series.", 2,
            2, serial, { 1 }, "0.0.0.0", 0x34, 130, 18,
            { "Spatial Pos|1|P|1|0||", "Spatial Time|6|-|0|0||", "Spatial Mot|2|-|3|0||",
                "Spatial Status|3|-|0|0||System Status(23,0);IMU Temperature(39,0);Pressure(40,0);"
                "Pressure Temperature(41,0);" } },
        { "OrvixDrv_SBGEkinox", "OrvixDrv_SBGEkinox", "Tvl.Orvix.Driver.SBGEkinox", "SBG Ekinox",
            "This driver reads positon and motion from the binary log messages of an SBG Ekinox "
            "or Apogee IMU/Motion sensor.",
            2, 0, udp, { 2000 }, "0.0.0.0", 0x14, 111, 6,
            { "Position|1|P|41|2|10:EKF_NAV;1:GPS1;2:GPS2;|",
                "Motion|2|-|b|2|1:HEAVE1;2:HEAVE2;3:HEAVE3;4:HEAVE4;|",
                "Delayed Heave|3|-|8|2|1:HEAVE1;|Delayed Heave(43,100);Delayed Heave "
                "Latency(45,400);" } },
        { "OrvixDrv_CodaOctopusFSeries", "OrvixDrv_CodaOctopusFSeries",
            "Tvl.Orvix.Driver.CodaOctopusFSeries", "Coda Octopus F-Series (MCOM)",
            "This driver reads position and motion from the Coda Octopus F170/F175/F180/F185 "
            "series integrated motion and positioning systems.\nThis driver decodes the MCOM "
            "network message.",
            2, 0, udp, { 3000 }, "0.0.0.0", 0x14, 119, 10,
            { "Position|1|P|1|0||", "Motion|2|-|3|0||",
                "Delayed Heave|3|-|0|0||Delayed Heave(43,100);Delayed Heave Latency(45,400);" } },
        { "OrvixDrv_QINSyNav", "OrvixDriverQINSy", "Tvl.Orvix.Driver.QINSy", "QINSy Navigation",
            "This driver reads the result position from the QINSY generic output driver, within "
            "QINSy this generic driver can be set up to output "
            "Time/Date/Easting/northing/Pitch/Roll/Heading/Heave etc.",
            2, 0, udp, { 2000 }, "0.0.0.0", 0x14, 102, 2,
            { "Position|1|P|0|1||", "Motion|2|-|2|1||",
                "Logging Control|3|-|0|1||Logging Control - File Name(21,0);Logging Control - "
                "Status(22,0);Exernal FixNumber(24,0);" } },
        { "OrvixDrv_OXTS", "OrvixDrv_OXTS", "Tvl.Orvix.Driver.OXTS", "OXTS IMU (NCOM)",
            "This driver reads position and motion from IMU's from Oxford Technical "
            "Solutions.\nThis driver decodes the NCOM Message.",
            2, 0, udp, { 2000 }, "0.0.0.0", 0x14, 117, 9,
            { "Position|1|P|1|0||", "Motion|2|-|3|0||" } },
        { "OrvixDrv_KongsbergSeapath", "OrvixDrv_KnogsbergSeapath",
            "Tvl.Orvix.Driver.KongsbergSeapath", "Kongsberg Seapath",
            "This driver reads position and motion from the binary 23 or 26 Seapath message.", 2, 0,
            udp, { 2000 }, "0.0.0.0", 0x04, 114, noPacketizer,
            { "Position|1|P|0|0||", "Motion|2|-|b|0||",
                "Delayed Heave|3|-|8|0||Delayed Heave(43,100);Delayed Heave Latency(45,400);" } },
        { "OrvixDrv_WitMotion", "OrvixDrv_WitMotion", "Tvl.Orvix.Driver.witMotion", "WitMotion",
            "This driver reads Attitude form a WitMotion MEMS sensor.", 1, 0, serial, { 1 },
            "0.0.0.0", 0x14, 143, 1, { "WitM|2|P|2|0||" } },
        { "OrvixDrv_TrimbleTotalStation", "OrvixDrv_TrimbleTotalStation",
            "Tvl.Orvix.Driver.TrimbleTotalStation", "Trimble Total Station",
            "This driver reads absolute position from a Trimble Total Station", 1, 0, serial,
            { 2012 }, "0.0.0.0", 0x14, 120, 2, { "Trimble-Pos|1|P|0|0||" } },
    };
    return table;
}

class PositioningDriverFamilyTest : public testing::TestWithParam<sMember>
{
protected:
    void SetUp() override
    {
        m_loader.setFileName(pluginPath(GetParam().file));
        m_root = m_loader.instance();
        ASSERT_NE(m_root, nullptr) << m_loader.errorString().toStdString();
        m_driver = qobject_cast<DriverInterface *>(m_root);
        ASSERT_NE(m_driver, nullptr);
    }

    QPluginLoader m_loader;
    QObject *m_root = nullptr;
    DriverInterface *m_driver = nullptr;
};

TEST_P(PositioningDriverFamilyTest, PluginIdentifiesItself)
{
    const sMember &m = GetParam();
    EXPECT_NE(m_root->qt_metacast(m.className), nullptr);
    EXPECT_NE(m_root->qt_metacast("Tvl.Orvix.Driver.Interface"), nullptr);
    EXPECT_EQ(m_root->qt_metacast("Tvl.Orvix.Driver.Interface"),
        m_root->qt_metacast("Tvl::OrvixShared::DriverInterface"));
    EXPECT_EQ(m_root->qt_metacast("NoSuchClass"), nullptr);
    const QJsonObject metaData = m_loader.metaData();
    EXPECT_EQ(metaData.value(QStringLiteral("IID")).toString().toStdString(), m.interfaceId);
    EXPECT_EQ(metaData.value(QStringLiteral("className")).toString().toStdString(), m.className);

    // The metadata the driver list reads says what the interface answers.
    const auto listed = DriverMetaData::fromPluginMetaData(
        metaData, QString::fromLatin1(m.file) + QStringLiteral(".so"));
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->key.toStdString(), std::string(m.file) + ".dll");
    EXPECT_EQ(listed->name, m_driver->getName());
    EXPECT_EQ(listed->deviceType, m_driver->getDeviceType());
    EXPECT_EQ(listed->portTypes, m_driver->getSupportedPortTypes());
    qint32 primaryKind = 0;
    for (const DriverSystemDef &d :
        m_driver->getSystemDefinitions(m_driver->getDefaultDeviceSettings())) {
        if (d.primary) {
            primaryKind = d.systemKind;
            break;
        }
    }
    EXPECT_EQ(listed->systemKind, primaryKind);
}

TEST_P(PositioningDriverFamilyTest, AnswersItsValues)
{
    const sMember &m = GetParam();
    EXPECT_EQ(m_driver->getName().toStdString(), m.name);
    EXPECT_EQ(m_driver->getDescription().toStdString(), m.description);
    EXPECT_EQ(m_driver->getDeviceType(), m.deviceType);

    const sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    EXPECT_EQ(settings.leadingValue, 1);
    EXPECT_EQ(settings.timeTagMethod, m.timeTagMethod);
    EXPECT_EQ(settings.framingMethod, 0);
    EXPECT_EQ(settings.useCheckSum, m.useCheckSum);
    EXPECT_FALSE(settings.recordAllRawData);
    EXPECT_TRUE(settings.detailedSettings.isEmpty());

    const sPortProperties port = m_driver->getDefaultPortProperties();
    sPortProperties expected;
    expected.connectionType = m.connectionType;
    expected.networkPorts = m.networkPorts;
    expected.networkIp = QString::fromLatin1(m.networkIp);
    EXPECT_EQ(port, expected);

    // The same systems whatever the settings.
    EXPECT_EQ(systemLines(m_driver->getSystemDefinitions(settings)), m.systems);
    sDriverSettings changed = settings;
    changed.useCheckSum = 2;
    changed.detailedSettings.insert(QStringLiteral("Other"), 5);
    EXPECT_EQ(systemLines(m_driver->getSystemDefinitions(changed)), m.systems);
}

TEST_P(PositioningDriverFamilyTest, KeepsTheInterfaceDefaults)
{
    sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    const Tvl::SurveyConfig::SurveyConfiguration configuration;
    EXPECT_TRUE(m_driver->getIcon().isNull());
    EXPECT_EQ(m_driver->getVersion(), QStringLiteral("0.0.0.0"));
    const QList<ExtraRawStream> streams = m_driver->getExtraRawStreams(settings);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].name, QStringLiteral("Per Beam Intensity"));
    EXPECT_EQ(m_driver->getSupportedPortTypes(), 0);
    EXPECT_EQ(m_driver->createSetupWidget(3, &settings, configuration), nullptr);
    EXPECT_EQ(m_driver->createOnlineWidget(settings), nullptr);
    // Neither a set-up dialog nor an online display.
    EXPECT_EQ(m_driver->getDeviceType() & 0x03, 0);
}

TEST_P(PositioningDriverFamilyTest, EveryInstanceIsFresh)
{
    const sMember &m = GetParam();
    const sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    const DriverRuntime first = m_driver->createInstance(settings);
    const DriverRuntime second = m_driver->createInstance(settings);
    if (m.packetizerKind == noPacketizer) {
        EXPECT_EQ(first.packetizer, nullptr);
    } else {
        ASSERT_NE(first.packetizer, nullptr);
        ASSERT_NE(second.packetizer, nullptr);
        EXPECT_EQ(first.packetizer->kind(), m.packetizerKind);
        EXPECT_NE(first.packetizer, second.packetizer);
    }
    // The decoder comes from the registry under the driver's kind; a kind whose
    // class is not built in leaves the packets undecoded.
    const bool registered = Tvl::Decode::createDecoder(m.decoderKind) != nullptr;
    EXPECT_EQ(first.decoder != nullptr, registered);
    if (registered) {
        EXPECT_NE(first.decoder, second.decoder);
    }
    // The host supplies port control, port and no worker; no driver opens a
    // socket of its own.
    EXPECT_EQ(first.portControl, nullptr);
    EXPECT_EQ(first.worker, nullptr);
    EXPECT_EQ(first.port, nullptr);
}

TEST_P(PositioningDriverFamilyTest, HostFindsItByItsKey)
{
    const sMember &m = GetParam();
    const DriverPlugin plugin(QString::fromLatin1(m.file) + QStringLiteral(".dll"));
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    EXPECT_EQ(plugin.driverInterface()->getName().toStdString(), m.name);
}

INSTANTIATE_TEST_SUITE_P(Members, PositioningDriverFamilyTest, testing::ValuesIn(members()),
    [](const testing::TestParamInfo<sMember> &info) { return std::string(info.param.file); });

// Plug-ins find the suite's libraries beside themselves, as in an installed folder; copies in
// a scratch folder need them there too, whatever this test program happens to have loaded.
void linkSuiteLibraries(const QTemporaryDir &folder)
{
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QFileInfo &library :
        bin.entryInfoList({ QStringLiteral("lib*.so*") }, QDir::Files)) {
        ASSERT_TRUE(QFile::link(library.absoluteFilePath(), folder.filePath(library.fileName())))
            << library.fileName().toStdString();
    }
}

TEST(PositioningDriverListTest, ListsTheFirstPrimaryKind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    linkSuiteLibraries(folder);
    for (const char *file : { "OrvixDrv_AIS", "OrvixDrv_WitMotion", "OrvixDrv_POSMV" }) {
        ASSERT_TRUE(QFile::copy(
            pluginPath(file), folder.filePath(QString::fromLatin1(file) + QStringLiteral(".so"))));
    }
    std::map<std::string, qint32> kinds;
    for (const DriverDescription &d : driverDescriptions(DriverFolder(folder.path()))) {
        kinds[d.displayName.toStdString()] = d.systemKind;
    }
    const std::map<std::string, qint32> expected { { "AIS Driver", 9 }, { "WitMotion", 2 },
        { "Applanix POS MV", 1 } };
    EXPECT_EQ(kinds, expected);
}

} // namespace
