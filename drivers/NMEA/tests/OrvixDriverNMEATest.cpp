#include "NmeaTestSupport.h"

#include "acquisition/drivers/DriverConfigBuilder.h"
#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/FolderDriverSource.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "decode/decoders/DecoderNMEA.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

using namespace Tvl::OrvixShared;
using namespace NmeaTestSupport;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

QString builtDriverPath()
{
    return DriverFolder::programFolder().filePath(QStringLiteral("OrvixDrv_NMEA.so"));
}

// What the driver information dialog shows for a key, line by line: the dialog's
// own text rules, applied to what the loaded driver answers.
QStringList driverInfoLines(const QString &key, const DriverFolder &folder)
{
    const DriverPlugin plugin(key, folder);
    if (!plugin.isValid())
        return { QStringLiteral("ERROR:Driver not found or could not be loaded") };
    const DriverInterface &driver = *plugin.driverInterface();
    const auto yesNo = [](bool set) { return set ? QStringLiteral("YES") : QStringLiteral("No"); };
    QStringList lines { QStringLiteral("DLL Name = ") + key,
        QStringLiteral("Name = ") + driver.getName(),
        QStringLiteral("Description = ") + driver.getDescription(),
        QStringLiteral("Supports Setup Dialog = ") + yesNo(driver.getDeviceType() & 1),
        QStringLiteral("Supports Online Display = ") + yesNo(driver.getDeviceType() & 2),
        QString(39, QLatin1Char('-')) };
    const QList<DriverSystemDef> systems
        = driver.getSystemDefinitions(driver.getDefaultDeviceSettings());
    lines.append(QStringLiteral("Number of Supported Systems = %1").arg(systems.size()));
    for (int i = 0; i < systems.size(); ++i) {
        lines.append(QStringLiteral("System %1:%2 - type:%3%4")
                         .arg(i + 1)
                         .arg(systems[i].name)
                         .arg(systems[i].systemKind)
                         .arg(systems[i].primary ? QStringLiteral("(Primary)") : QString()));
    }
    return lines;
}

using Observation = std::tuple<QString, qint32, qint32, qint32>;

std::vector<Observation> observationsOf(const DriverSystemDef &definition)
{
    std::vector<Observation> entries;
    for (const DriverSystemDef::Observation &entry : definition.observations)
        entries.emplace_back(entry.name, entry.slotId, entry.obsType, entry.unitCode);
    return entries;
}

} // namespace

TEST(OrvixDriverNMEATest, IsListedAsNmeaDriverOfPositionKindFromItsMetadata)
{
    const QList<DriverDescription> descriptions = driverDescriptions(DriverFolder::programFolder());
    const auto found = std::find_if(descriptions.begin(), descriptions.end(),
        [](const DriverDescription &d) { return d.fileName == driverKey(); });
    ASSERT_NE(found, descriptions.end());
    EXPECT_EQ(found->displayName, QStringLiteral("NMEA Driver"));
    EXPECT_EQ(found->systemKind, 1);

    QStringList fileNames;
    QStringList displayNames;
    listDriverPlugins(DriverFolder::programFolder(), fileNames, displayNames);
    const int index = fileNames.indexOf(driverKey());
    ASSERT_GE(index, 0);
    EXPECT_EQ(displayNames.at(index), QStringLiteral("NMEA Driver"));
}

TEST(OrvixDriverNMEATest, MetadataAgreesWithWhatTheLoadedDriverAnswers)
{
    const DriverInterface *driver = nmeaDriver();
    ASSERT_NE(driver, nullptr);
    const QList<DriverMetaData> listed = DriverFolder::programFolder().listDrivers();
    const auto found = std::find_if(
        listed.begin(), listed.end(), [](const DriverMetaData &d) { return d.key == driverKey(); });
    ASSERT_NE(found, listed.end());

    qint32 primaryKind = 0;
    for (const DriverSystemDef &system :
        driver->getSystemDefinitions(driver->getDefaultDeviceSettings())) {
        if (system.primary) {
            primaryKind = system.systemKind;
            break;
        }
    }
    EXPECT_EQ(found->name, driver->getName());
    EXPECT_EQ(found->systemKind, primaryKind);
    EXPECT_EQ(found->portTypes, driver->getSupportedPortTypes());
    EXPECT_EQ(found->deviceType, driver->getDeviceType());

    const QJsonObject metaData = QPluginLoader(builtDriverPath()).metaData();
    EXPECT_EQ(
        metaData.value(QStringLiteral("IID")).toString(), QStringLiteral("Tvl.Orvix.Driver.QINSy"));
    EXPECT_EQ(
        metaData.value(QStringLiteral("className")).toString(), QStringLiteral("OrvixDriverNMEA"));
}

TEST(OrvixDriverNMEATest, PluginObjectAnswersTheInterfaceByItsIdAndNameOnly)
{
    const DriverInterface *driver = nmeaDriver();
    ASSERT_NE(driver, nullptr);
    QPluginLoader loader(builtDriverPath());
    QObject *object = loader.instance();
    ASSERT_NE(object, nullptr);

    EXPECT_EQ(object->qt_metacast("Tvl.Orvix.Driver.Interface"), driver);
    EXPECT_EQ(object->qt_metacast("Tvl::OrvixShared::DriverInterface"), driver);
    EXPECT_EQ(object->qt_metacast("OrvixDriverNMEA"), object);
    EXPECT_EQ(object->qt_metacast("QObject"), object);
    EXPECT_EQ(object->qt_metacast("Tvl.Orvix.Driver.QINSy"), nullptr);
    // One object per library.
    EXPECT_EQ(QPluginLoader(builtDriverPath()).instance(), object);
}

TEST(OrvixDriverNMEATest, ModuleWithTheMetadataButWithoutTheInterfaceIsSkipped)
{
    const DriverInterface *driver = nmeaDriver();
    ASSERT_NE(driver, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(NMEA_NO_INTERFACE_MODULE),
        dir.filePath(QStringLiteral("OrvixDrv_NMEA.so"))));
    const DriverFolder folder(dir.path());

    EXPECT_TRUE(folder.listDrivers().isEmpty());
    const DriverPlugin alone(driverKey(), folder);
    EXPECT_FALSE(alone.isValid());
    EXPECT_TRUE(alone.errorString().contains(QStringLiteral("does not offer the interface")))
        << alone.errorString().toStdString();
    EXPECT_EQ(FolderDriverSource(folder).findDriver(driverKey()), nullptr);
    EXPECT_EQ(driverInfoLines(driverKey(), folder),
        QStringList { QStringLiteral("ERROR:Driver not found or could not be loaded") });

    // Beside it the real driver, under a name the key also matches: that one is taken.
    // A link, so that the process maps the driver once.
    ASSERT_TRUE(QFile::link(builtDriverPath(), dir.filePath(QStringLiteral("OrvixDrv_NMEA.SO"))));
    const DriverPlugin both(driverKey(), folder);
    ASSERT_TRUE(both.isValid()) << both.errorString().toStdString();
    EXPECT_EQ(both.driverInterface(), driver);
    EXPECT_EQ(both.filePath(), dir.filePath(QStringLiteral("OrvixDrv_NMEA.SO")));
}

TEST(OrvixDriverNMEATest, DriverInformationLinesDescribeTheDriver)
{
    const QStringList lines = driverInfoLines(driverKey(), DriverFolder::programFolder());

    const QStringList expected {
        QStringLiteral("DLL Name = OrvixDrv_NMEA.dll"),
        QStringLiteral("Name = NMEA Driver"),
        QStringLiteral("Description = This driver reads various (pseudo) NMEA "
                       "position/usbl/heading/motion/depth formats."),
        QStringLiteral("Supports Setup Dialog = YES"),
        QStringLiteral("Supports Online Display = No"),
        QStringLiteral("---------------------------------------"),
        QStringLiteral("Number of Supported Systems = 6"),
        QStringLiteral("System 1:Positioning - type:1(Primary)"),
        QStringLiteral("System 2:USBL - type:7"),
        QStringLiteral("System 3:Time - type:6"),
        QStringLiteral("System 4:Motion - type:2"),
        QStringLiteral("System 5:Single Beam - type:5"),
        QStringLiteral("System 6:Tilt and BaseLine - type:3"),
    };
    EXPECT_EQ(lines, expected);
}

TEST(OrvixDriverNMEATest, MissingDriverGivesTheErrorLineOnly)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QStringList error { QStringLiteral("ERROR:Driver not found or could not be loaded") };

    EXPECT_EQ(driverInfoLines(driverKey(), DriverFolder(empty.path())), error);
    EXPECT_EQ(
        driverInfoLines(QStringLiteral("OrvixDrv_NoSuchDevice.dll"), DriverFolder::programFolder()),
        error);
    EXPECT_EQ(driverInfoLines(QString(), DriverFolder::programFolder()), error);
}

TEST(OrvixDriverNMEATest, DefaultsAreUdpPort2012AndTheFiveSentenceKeys)
{
    const DriverInterface *driver = nmeaDriver();
    ASSERT_NE(driver, nullptr);

    const sDriverSettings settings = driver->getDefaultDeviceSettings();
    EXPECT_EQ(settings.leadingValue, 1);
    EXPECT_EQ(settings.timeTagMethod, 2);
    EXPECT_EQ(settings.framingMethod, 0);
    EXPECT_EQ(settings.useCheckSum, 1);
    EXPECT_FALSE(settings.recordAllRawData);
    EXPECT_EQ(settings.detailedSettings.keys(),
        (QStringList { QStringLiteral("FillZeroPRH"), QStringLiteral("MotionMessageID"),
            QStringLiteral("PosMessageID"), QStringLiteral("SbeMessageID"),
            QStringLiteral("UsblMessageID") }));
    for (const char *key : { "PosMessageID", "MotionMessageID", "SbeMessageID", "UsblMessageID" }) {
        const QVariant value = settings.detailedSettings.value(QLatin1String(key));
        EXPECT_EQ(value.userType(), QMetaType::Int) << key;
        EXPECT_EQ(value.toInt(), 0) << key;
    }
    const QVariant fillZero = settings.detailedSettings.value(QStringLiteral("FillZeroPRH"));
    EXPECT_EQ(fillZero.userType(), QMetaType::Bool);
    EXPECT_FALSE(fillZero.toBool());

    // Everything else as a default port.
    sPortProperties expectedPort;
    expectedPort.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    expectedPort.networkPorts = { 2012 };
    const sPortProperties port = driver->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 2012 }));
    EXPECT_TRUE(port == expectedPort);
}

TEST(OrvixDriverNMEATest, CapabilitiesAndInterfaceDefaults)
{
    const DriverInterface *driver = nmeaDriver();
    ASSERT_NE(driver, nullptr);
    const sDriverSettings settings = driver->getDefaultDeviceSettings();

    // Setup dialog 0x01, data port 0x04, serial and TCP 0x10, checksum 0x20.
    EXPECT_EQ(driver->getDeviceType(), 0x35);
    EXPECT_EQ(driver->getSupportedPortTypes(), 0);
    EXPECT_EQ(driver->getVersion(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(driver->getName(), QStringLiteral("NMEA Driver"));
    const QList<ExtraRawStream> streams = driver->getExtraRawStreams(settings);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].name, QStringLiteral("Per Beam Intensity"));
    EXPECT_EQ(driver->createOnlineWidget(settings), nullptr);

    const QIcon icon = driver->getIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/Resources/NMEA.png")));
}

TEST(OrvixDriverNMEATest, SystemDefinitionsAreTheSixSystemsWhateverTheSettings)
{
    const DriverInterface *driver = nmeaDriver();
    ASSERT_NE(driver, nullptr);
    sDriverSettings changed = driver->getDefaultDeviceSettings();
    changed.detailedSettings.insert(QStringLiteral("MotionMessageID"), 10105);
    changed.useCheckSum = 2;

    for (const sDriverSettings &settings : { driver->getDefaultDeviceSettings(), changed }) {
        const QList<DriverSystemDef> systems = driver->getSystemDefinitions(settings);
        ASSERT_EQ(systems.size(), 6);
        // name, kind, primary, channel mode, flags
        const std::vector<std::tuple<QString, qint32, bool, qint32, quint64>> expected {
            { QStringLiteral("Positioning"), 1, true, 0, 0x41 },
            { QStringLiteral("USBL"), 7, false, 1, 0 },
            { QStringLiteral("Time"), 6, false, 0, 0 },
            // Error observations and pitch positive bow up, as the sentences have it.
            { QStringLiteral("Motion"), 2, false, 0, 0x03 },
            { QStringLiteral("Single Beam"), 5, false, 0, 0 },
            { QStringLiteral("Tilt and BaseLine"), 3, false, 0, 0 },
        };
        for (int i = 0; i < systems.size(); ++i) {
            const DriverSystemDef &system = systems[i];
            EXPECT_EQ(std::make_tuple(system.name, system.systemKind, system.primary,
                          system.channelMode, system.flags),
                expected[i])
                << i;
            EXPECT_TRUE(system.channels.isEmpty()) << i;
        }
        for (int i : { 0, 1, 2, 3 })
            EXPECT_TRUE(systems[i].observations.isEmpty()) << i;
        // Unit groups: 100 lengths, 0 none.
        EXPECT_EQ(observationsOf(systems[4]),
            (std::vector<Observation> { { QStringLiteral("Sbe1"), 0, 8, 100 } }));
        EXPECT_EQ(observationsOf(systems[5]),
            (std::vector<Observation> { { QStringLiteral("Tilt"), 0, 23, 0 },
                { QStringLiteral("Base Line"), 0, 26, 100 } }));
    }
}

TEST(OrvixDriverNMEATest, InstanceIsTheNmeaDecoderAndALinePacketizerOnly)
{
    const DriverInterface *driver = nmeaDriver();
    ASSERT_NE(driver, nullptr);
    const sDriverSettings settings = driver->getDefaultDeviceSettings();

    const DriverRuntime first = driver->createInstance(settings);
    const DriverRuntime second = driver->createInstance(settings);
    ASSERT_NE(first.decoder, nullptr);
    ASSERT_NE(first.packetizer, nullptr);
    EXPECT_EQ(first.decoder->kind(), 107);
    EXPECT_EQ(first.packetizer->kind(), 2);
    EXPECT_EQ(first.portControl, nullptr);
    EXPECT_EQ(first.worker, nullptr);
    EXPECT_EQ(first.port, nullptr);
    EXPECT_NE(first.decoder, second.decoder);
    EXPECT_NE(first.packetizer, second.packetizer);

    // Lines without "$" are packets too; the bytes before the first line end are one.
    const std::string text = "junk\n$GPHDT,12.3,T\nGPZDA,1\n$GPGG";
    first.packetizer->init(1, 0.0);
    const auto packets
        = first.packetizer->packetize(Tvl::IO::ByteVector(text.begin(), text.end()), 100.0, 10.0);
    std::vector<std::string> lines;
    for (const Tvl::IO::DataMessage_Ptr &packet : packets)
        lines.emplace_back(packet->bytes.begin(), packet->bytes.end());
    EXPECT_EQ(lines, (std::vector<std::string> { "junk\n", "$GPHDT,12.3,T\n", "GPZDA,1\n" }));
}

TEST(OrvixDriverNMEATest, NewDeviceGetsSystemsWhoseSignsMatchTheSentences)
{
    const FolderDriverSource drivers;
    const DriverConfigBuilder builder(drivers);
    Tvl::SurveyConfig::SurveyConfiguration configuration
        = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Boat"));
    int32_t nextDeviceId = configuration.getMaxDeviceId();
    int32_t nextSystemId = configuration.getMaxSystemId();
    ASSERT_TRUE(
        builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId, driverKey(), true));

    std::vector<qint32> kinds;
    const Tvl::SurveyConfig::SystemMotion *motion = nullptr;
    const Tvl::SurveyConfig::SystemPositioning *positioning = nullptr;
    for (const auto &system : configuration.getSystemsByDevice(nextDeviceId)) {
        kinds.push_back(system->getKind());
        if (!motion)
            motion = dynamic_cast<const Tvl::SurveyConfig::SystemMotion *>(system.get());
        if (!positioning)
            positioning = dynamic_cast<const Tvl::SurveyConfig::SystemPositioning *>(system.get());
    }
    EXPECT_EQ(kinds, (std::vector<qint32> { 1, 7, 6, 2, 5, 3 }));
    ASSERT_NE(motion, nullptr);
    ASSERT_NE(positioning, nullptr);
    // The sentences: pitch positive bow up, roll positive starboard down, heave up.
    EXPECT_TRUE(motion->hasPitchUnitScale());
    EXPECT_TRUE(motion->hasRollUnitScale());
    EXPECT_TRUE(motion->hasHeaveUnitScale());
    EXPECT_TRUE(motion->isHeaveErrorEnabled());
}
