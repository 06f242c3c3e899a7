#include "tests/datahandling/DataHandlingTestSupport.h"

#include "acquisition/drivers/DriverConfigBuilder.h"
#include "acquisition/drivers/FolderDriverSource.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"
#include "decode/tests/PosMvTestGroups.h"
#include "mainwindow/Orvix.h"
#include "modules/ModuleContainer.h"
#include "modules/driverhandling/DriverHandling.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "util/widgets/IUserPrompt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace DataHandlingTestSupport;
using namespace PosMvTestGroups;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

class KeepingPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &text) override { shown << text; }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &, const QString &text,
        QMessageBox::StandardButtons) override
    {
        shown << text;
        return QMessageBox::Yes;
    }
    QStringList shown;
};

// Sensor 1 navigation with heave: the heave rises by 0.02 m a second from 0.1 m.
QByteArray sensorNavigation(double secondOfWeek)
{
    return Group(102, 132, secondOfWeek)
        .put<double>(34, 52.0)
        .put<double>(42, 4.5)
        .put<double>(50, 10.0)
        .put<double>(70, 1.0)
        .put<double>(78, 2.0)
        .put<double>(86, 90.0)
        .put<float>(102, float(0.1 + 0.02 * (secondOfWeek - secondsOfWeek)));
}

double heaveAt(double secondOfWeek)
{
    return 0.1 + 0.02 * (secondOfWeek - secondsOfWeek);
}

// True heave of a moment, sent 3 s later, with the real-time heave the unit had then.
QByteArray trueHeaveOf(double moment)
{
    return Group(111, 76, moment + 3.0, 0.0)
        .put<float>(34, 0.75f)
        .put<quint32>(42, 3)
        .put<float>(46, float(heaveAt(moment)))
        .put<double>(54, moment);
}

} // namespace

// A POS MV peer on loopback UDP sends sensor navigation (102) and true heave (111); online,
// the delayed-heave logger writes the day's heave file with the real-time heave of group 102
// at each delayed moment.
TEST(DelayedHeaveEndToEndTest, TrueHeaveOfAPosMvPeerReachesTheDayFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath("settings"));
    const QString project = folder.filePath(QStringLiteral("project"));
    ASSERT_TRUE(QDir().mkpath(project));
    QSettings().setValue(QStringLiteral("ProjectFolder"), project);
    QSettings().setValue(QStringLiteral("DelayedHeaveIsEnabled"), true);
    QSettings().setValue(QStringLiteral("DelayedHeaveSplitMode"), 0);

    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    SurveyConfiguration configuration
        = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    const Tvl::OrvixShared::FolderDriverSource drivers;
    const Tvl::OrvixShared::DriverConfigBuilder builder(drivers);
    int32_t deviceId = configuration.getMaxDeviceId();
    int32_t systemId = configuration.getMaxSystemId();
    ASSERT_TRUE(builder.addDeviceForDriver(
        configuration, deviceId, systemId, QStringLiteral("OrvixDrv_POSMV.dll"), true));
    Tvl::SurveyConfig::Devices::Device device = *configuration.devices.getDevice(deviceId);
    Tvl::SurveyConfig::Devices::sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { portNumber };
    port.portId = deviceId;
    device.setPortProperties(port);
    configuration.devices.insertOrReplace(device);
    for (auto &computation : configuration.computationSettings) {
        for (const auto &system : configuration.getSystemsByDevice(deviceId))
            if (system->getKind() == positionKind)
                computation.positioning.PositionSystemID = system->getId();
        computation.positioning.PitchRollSystemID = -1;
        computation.positioning.HeadingSystemID = -1;
    }
    configuration.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
    configuration.geodeticSettings.definition = L"32631";
    Tvl::SurveyConfig::SvpProfile profile;
    profile.setDefaultProfile();
    configuration.svpProfiles.addProfile(profile, true);
    configuration.clockSettings.syncMode = Tvl::SurveyConfig::ClockSettings::SyncNone;
    ASSERT_TRUE(configuration.hasDelayedHeave());
    const QString path = folder.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(configuration.saveToFile(path));

    auto prompt = std::make_shared<KeepingPrompt>();
    OrvixSetup setup;
    setup.startup.startConfiguration = path;
    setup.instanceMutexFolder = folder.path();
    setup.plannedLinesFile = folder.filePath(QStringLiteral("LinePlanning.csv"));
    setup.shortcutFile = folder.filePath(QStringLiteral("ShortcutKeys.ini"));
    setup.prompt = prompt;
    auto window = std::make_unique<Orvix>(setup);
    window->show();
    DriverHandling *driverHandling = nullptr;
    for (ModuleBase *module : window->moduleContainer()->modules())
        if (auto *handling = qobject_cast<DriverHandling *>(module))
            driverHandling = handling;
    ASSERT_NE(driverHandling, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return driverHandling->configurationId() == window->configurationId(); }, waitMs));
    window->onlineAction()->trigger();
    ASSERT_TRUE(window->isOnline()) << prompt->shown.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
    QTest::qWait(500); // the logger learns of the online state from the next raw data status

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    auto send = [&](const QByteArray &group) {
        ASSERT_EQ(peer.writeDatagram(group, QHostAddress::LocalHost, portNumber), group.size());
        QTest::qWait(5);
    };
    send(gnssStatus());
    for (int i = 0; i <= 60; ++i)
        send(sensorNavigation(secondsOfWeek + 0.1 * i));
    const std::vector<double> moments
        = { secondsOfWeek + 2.05, secondsOfWeek + 4.52, secondsOfWeek + 5.5 };
    for (double moment : moments)
        send(trueHeaveOf(moment));

    QString heaveFile;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList files = QDir(project).entryList({ QStringLiteral("*.tvlhve") });
            if (!files.isEmpty())
                heaveFile = QDir(project).filePath(files.front());
            return !files.isEmpty() && QFileInfo(heaveFile).size() >= 256 + 3 * 42;
        },
        waitMs))
        << prompt->shown.join('\n').toStdString();
    window->onlineAction()->trigger(); // offline closes the file with its header
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isOnline(); }, waitMs));
    QTest::qWait(500);
    window.reset();

    EXPECT_TRUE(QFileInfo(heaveFile).fileName().endsWith(QLatin1String("_Vessel.tvlhve")));
    QFile file(heaveFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 256 + 3 * 42);
    std::vector<Tvl::Decode::TvlDelayedHeaveRecord> records(3);
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_TRUE(Tvl::Decode::decodeTvlDelayedHeaveRecord(
            bytes.constData() + 256 + 42 * int(i), 42, records[i]));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        // The device's heave is positive down: its observations carry the scale -1.
        EXPECT_FLOAT_EQ(records[i].value18, -0.75f);
        // Real-time heave: that of group 102 at the delayed moment.
        EXPECT_NEAR(records[i].delayedHeave, -heaveAt(moments[i]), 1e-5);
        EXPECT_FLOAT_EQ(records[i].value26, 3.0f); // latency
        EXPECT_NEAR(records[i].time - records[0].time, moments[i] - moments[0], 1e-6);
    }
    const Tvl::Decode::TvlFileHeader header
        = Tvl::Decode::TvlFileHeader::decode(bytes.constData(), 256);
    EXPECT_EQ(header.recordCount, 3);
    EXPECT_DOUBLE_EQ(header.firstTime, records[0].time);
    EXPECT_DOUBLE_EQ(header.lastTime, records[2].time);
}
