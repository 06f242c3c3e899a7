#include "DriverTestSupport.h"

#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace Tvl::OrvixShared;
using namespace DriverTestSupport;
using Tvl::SurveyConfig::Devices::sDriverSettings;
namespace Center = Tvl::OrvixShared::MessageCenterImpl;

namespace {

const QString testDriverKey = QStringLiteral("OrvixDrv_TestEcho.dll");

QString builtTestDriver()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("OrvixDrv_TestEcho.so"));
}

// A scratch folder filled with files under given names.
class ScratchFolder
{
public:
    ScratchFolder() { EXPECT_TRUE(m_dir.isValid()); }

    void copy(const QString &source, const QString &name) const
    {
        ASSERT_TRUE(QFile::copy(source, m_dir.filePath(name))) << name.toStdString();
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    DriverFolder folder() const { return DriverFolder(m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

bool mappedIntoProcess(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(path.toLocal8Bit());
}

// The host's end of a worker's signals, in the GUI thread.
class HostEnd : public QObject
{
public:
    void onOutput(int deviceId, const QByteArray &bytes) { outputs.emplace_back(deviceId, bytes); }
    void onGuiMessage(const DriverMessage &message) { guiMessages.push_back(message); }

    std::vector<std::pair<int, QByteArray>> outputs;
    std::vector<DriverMessage> guiMessages;
};

} // namespace

TEST(DriverDiscoveryTest, ListsDriversByTheirMetadataAndInterface)
{
    ScratchFolder scratch;
    scratch.copy(builtTestDriver(), QStringLiteral("OrvixDrv_TestEcho.so"));
    // Metadata of another name, an ending of other case, no plug-in, no driver prefix.
    scratch.copy(builtTestDriver(), QStringLiteral("OrvixDrv_Renamed.so"));
    scratch.copy(builtTestDriver(), QStringLiteral("OrvixDrv_Upper.SO"));
    scratch.write(QStringLiteral("OrvixDrv_Garbage.so"), QByteArray(4096, 'x'));
    scratch.copy(builtTestDriver(), QStringLiteral("TestEcho.so"));

    const QList<DriverDescription> descriptions = driverDescriptions(scratch.folder());
    QStringList fileNames { QStringLiteral("kept") };
    QStringList displayNames { QStringLiteral("kept") };
    listDriverPlugins(scratch.folder(), fileNames, displayNames);

    ASSERT_EQ(descriptions.size(), 1);
    EXPECT_EQ(descriptions[0].fileName, testDriverKey);
    EXPECT_EQ(descriptions[0].displayName, QStringLiteral("Test Echo Driver"));
    EXPECT_EQ(descriptions[0].systemKind, 3);
    EXPECT_EQ(fileNames, (QStringList { QStringLiteral("kept"), testDriverKey }));
    EXPECT_EQ(
        displayNames, (QStringList { QStringLiteral("kept"), QStringLiteral("Test Echo Driver") }));

    // Only a file whose metadata fits is loaded, to ask for the interface.
    EXPECT_TRUE(QPluginLoader(scratch.filePath(QStringLiteral("OrvixDrv_TestEcho.so"))).isLoaded());
    EXPECT_FALSE(mappedIntoProcess(scratch.filePath(QStringLiteral("OrvixDrv_Renamed.so"))));
    EXPECT_FALSE(mappedIntoProcess(scratch.filePath(QStringLiteral("OrvixDrv_Upper.SO"))));
}

TEST(DriverDiscoveryTest, MetadataAgreesWithTheLoadedInterface)
{
    const QList<DriverMetaData> drivers = DriverFolder::programFolder().listDrivers();
    const auto found = std::find_if(drivers.begin(), drivers.end(),
        [](const DriverMetaData &d) { return d.key == testDriverKey; });
    ASSERT_NE(found, drivers.end());
    const DriverPlugin plugin(testDriverKey);
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    const DriverInterface &driver = *plugin.driverInterface();

    qint32 primaryKind = 0;
    for (const DriverSystemDef &system :
        driver.getSystemDefinitions(driver.getDefaultDeviceSettings())) {
        if (system.primary) {
            primaryKind = system.systemKind;
            break;
        }
    }
    EXPECT_EQ(found->name, driver.getName());
    EXPECT_EQ(found->systemKind, primaryKind);
    EXPECT_EQ(found->portTypes, driver.getSupportedPortTypes());
    EXPECT_EQ(found->deviceType, driver.getDeviceType());
}

class DriverKeyTest : public testing::TestWithParam<const char *>
{ };

TEST_P(DriverKeyTest, LoadsTheDriverFileOfTheKeyFromTheProgramFolder)
{
    const DriverPlugin plugin(QString::fromLatin1(GetParam()));

    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    EXPECT_EQ(plugin.driverKey(), QString::fromLatin1(GetParam()));
    EXPECT_EQ(plugin.filePath(), builtTestDriver());
    EXPECT_TRUE(plugin.errorString().isEmpty());
    EXPECT_EQ(plugin.driverInterface()->getName(), QStringLiteral("Test Echo Driver"));
    EXPECT_EQ(plugin.driverInterface()->getDescription(), QStringLiteral("Driver For Echo Tests"));
}

INSTANTIATE_TEST_SUITE_P(Keys, DriverKeyTest,
    testing::Values("OrvixDrv_TestEcho.dll", "orvixdrv_testecho.DLL", "OrvixDrv_TestEcho",
        "OrvixDrv_TestEcho.so"));

TEST(DriverDiscoveryTest, PluginObjectAnswersTheInterfaceByIdentifierAndClassName)
{
    QPluginLoader loader(builtTestDriver());
    QObject *root = loader.instance();
    ASSERT_NE(root, nullptr) << loader.errorString().toStdString();

    void *byIdentifier = root->qt_metacast("Tvl.Orvix.Driver.Interface");
    EXPECT_NE(byIdentifier, nullptr);
    EXPECT_EQ(root->qt_metacast("Tvl::OrvixShared::DriverInterface"), byIdentifier);
    EXPECT_EQ(qobject_cast<DriverInterface *>(root), byIdentifier);
}

TEST(DriverDiscoveryTest, DriverKeepsTheDefaultsOfTheInterface)
{
    const DriverPlugin plugin(testDriverKey);
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    const DriverInterface &driver = *plugin.driverInterface();
    sDriverSettings settings = driver.getDefaultDeviceSettings();
    const Tvl::SurveyConfig::SurveyConfiguration configuration;

    EXPECT_TRUE(driver.getIcon().isNull());
    EXPECT_EQ(driver.getVersion(), QStringLiteral("0.0.0.0"));
    const QList<ExtraRawStream> streams = driver.getExtraRawStreams(settings);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].streamId, 1);
    EXPECT_TRUE(streams[0].recordTypes.empty());
    EXPECT_EQ(streams[0].name, QStringLiteral("Per Beam Intensity"));
    EXPECT_EQ(driver.getSupportedPortTypes(), 0);
    EXPECT_EQ(driver.createSetupWidget(5, &settings, configuration), nullptr);
}

TEST(DriverDiscoveryTest, EachCallGivesFreshRuntimeObjects)
{
    const DriverPlugin plugin(testDriverKey);
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    const sDriverSettings settings = plugin.driverInterface()->getDefaultDeviceSettings();

    const DriverRuntime first = plugin.driverInterface()->createInstance(settings);
    const DriverRuntime second = plugin.driverInterface()->createInstance(settings);

    ASSERT_TRUE(first.packetizer && first.worker);
    EXPECT_NE(first.packetizer, second.packetizer);
    EXPECT_NE(first.worker, second.worker);
    EXPECT_FALSE(first.decoder);
    EXPECT_FALSE(first.portControl);
    EXPECT_FALSE(first.port);
}

TEST(DriverDiscoveryTest, EmptyKeyLoadsNothing)
{
    const DriverPlugin plugin(QString {});

    EXPECT_FALSE(plugin.isValid());
    EXPECT_EQ(plugin.driverInterface(), nullptr);
    EXPECT_TRUE(plugin.filePath().isEmpty());
}

TEST(DriverDiscoveryTest, MissingDriverIsNamedInTheError)
{
    const DriverPlugin plugin(QStringLiteral("OrvixDrv_Missing.dll"));

    EXPECT_FALSE(plugin.isValid());
    EXPECT_TRUE(plugin.errorString().contains(QLatin1String("OrvixDrv_Missing.dll")));
    EXPECT_TRUE(plugin.errorString().contains(QLatin1String("OrvixDrv_Missing.so")));
}

TEST(DriverDiscoveryTest, KeyDoesNotTakeFilesThatOnlyContainIt)
{
    ScratchFolder scratch;
    scratch.copy(builtTestDriver(), QStringLiteral("OrvixDrv_NMEAx.so"));
    scratch.copy(builtTestDriver(), QStringLiteral("xOrvixDrv_NMEA.so"));

    const DriverPlugin plugin(QStringLiteral("OrvixDrv_NMEA.dll"), scratch.folder());

    EXPECT_FALSE(plugin.isValid());
    EXPECT_TRUE(plugin.errorString().startsWith(QLatin1String("Driver OrvixDrv_NMEA.dll: no file")))
        << plugin.errorString().toStdString();
    EXPECT_FALSE(mappedIntoProcess(scratch.path()));
}

TEST(DriverDiscoveryTest, FilesThatAreNoDriverGiveTheReason)
{
    ScratchFolder scratch;
    scratch.write(QStringLiteral("OrvixDrv_Garbage.so"), QByteArray(4096, 'x'));
    const QString imagePlugin = QLibraryInfo::location(QLibraryInfo::PluginsPath)
        + QStringLiteral("/imageformats/libqgif.so");
    const bool haveImagePlugin = QFile::exists(imagePlugin);
    if (haveImagePlugin)
        scratch.copy(imagePlugin, QStringLiteral("OrvixDrv_Gif.so"));

    const DriverPlugin garbage(QStringLiteral("OrvixDrv_Garbage.dll"), scratch.folder());
    EXPECT_FALSE(garbage.isValid());
    EXPECT_TRUE(garbage.errorString().startsWith(QLatin1String("Driver OrvixDrv_Garbage.dll: ")));
    EXPECT_GT(garbage.errorString().size(), QStringLiteral("Driver OrvixDrv_Garbage.dll: ").size());

    if (!haveImagePlugin)
        GTEST_SKIP() << "no Qt image plug-in to stand for a plug-in that is no driver";
    const DriverPlugin gif(QStringLiteral("OrvixDrv_Gif.dll"), scratch.folder());
    EXPECT_FALSE(gif.isValid());
    EXPECT_TRUE(gif.errorString().startsWith(QLatin1String("Driver OrvixDrv_Gif.dll: ")));
    EXPECT_TRUE(gif.errorString().contains(QLatin1String("Tvl.Orvix.Driver.Interface")))
        << gif.errorString().toStdString();
}

class DriverWorkerOnTheBusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Center::createDistributor();
        m_hostParty.messagePipe().attachModuleBroadcastOnly(&m_hostParty);
        m_witness.messagePipe().attachModule(&m_witness, { 504, 503, 100, 101 });
    }

    void TearDown() override
    {
        m_thread.quit();
        m_thread.wait();
        Center::destroyDistributor();
    }

    void send(const Tvl::Data::IData_Ptr &item) { m_hostParty.sendMessage(OrvixMessage(1, item)); }

    RecordingParty m_hostParty;
    RecordingParty m_witness;
    HostEnd m_host;
    QThread m_thread;
};

TEST_F(DriverWorkerOnTheBusTest, WorkerOfThePluginServesTheHostFromItsOwnThread)
{
    const DriverPlugin plugin(testDriverKey);
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    const sDriverSettings settings = plugin.driverInterface()->getDefaultDeviceSettings();
    DriverRuntime runtime = plugin.driverInterface()->createInstance(settings);
    ASSERT_TRUE(runtime.worker);

    // Wired as the host wires a driver's worker.
    const QVariantMap onlineSettings;
    DriverWorkerSetup setup;
    setup.deviceId = 42;
    setup.driverSettings = &settings;
    setup.onlineSettings = &onlineSettings;
    runtime.worker->configure(setup);
    runtime.worker->setConfigurationId(5);
    QPointer<DriverWorkerBase> worker = runtime.worker.get();
    worker->moveToThread(&m_thread);
    m_witness.moveToThread(&m_thread);
    QObject::connect(worker, &DriverWorkerBase::sendOutputMessage, &m_host, &HostEnd::onOutput);
    QObject::connect(worker, &DriverWorkerBase::sendGuiMessage, &m_host, &HostEnd::onGuiMessage);
    QObject::connect(&m_thread, &QThread::finished, worker, &DriverWorkerBase::onThreadFinished);
    runtime.worker.release();
    startAndWait(m_thread);

    send(TestItems::item(504));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_host.outputs.empty(); }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_host.guiMessages.empty(); }, waitMs));
    EXPECT_EQ(m_host.outputs.front(), std::make_pair(42, QByteArray("kind 504")));
    const DriverMessage &echo = m_host.guiMessages.front();
    EXPECT_EQ(echo.type(), 1);
    EXPECT_EQ(echo.payload().value(QStringLiteral("kind")).toInt(), 504);
    EXPECT_EQ(echo.payload().value(QStringLiteral("thread")).value<quintptr>(),
        reinterpret_cast<quintptr>(&m_thread));

    // A widget's message reaches the worker queued, by the slot's name.
    DriverMessage fromWidget(7);
    fromWidget.payload().insert(QStringLiteral("Gain"), 3);
    ASSERT_TRUE(QMetaObject::invokeMethod(worker, "onDriverMessage", Qt::QueuedConnection,
        Q_ARG(Tvl::OrvixShared::DriverMessage, fromWidget)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_host.guiMessages.size() == 2; }, waitMs));
    EXPECT_EQ(m_host.guiMessages.back().type(), 107);
    EXPECT_EQ(m_host.guiMessages.back().payload().value(QStringLiteral("Gain")).toInt(), 3);

    // Another configuration takes the worker off the bus.
    send(configurationItem(6));
    send(TestItems::item(503));
    send(TestItems::item(markerKind));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_witness.hasKind(markerKind); }, waitMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_host.outputs.size(), 1u);

    m_thread.quit();
    ASSERT_TRUE(m_thread.wait(waitMs));
    EXPECT_TRUE(worker.isNull());
}
