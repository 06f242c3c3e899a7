/*
 * Tests the tide file driver at four levels: the settings, the worker's table and sentences, the
 * worker's UDP output, and the setup widget and plug-in as a whole. Tide files are written into a
 * temporary folder, mostly with tidLines(), and read back through the real reader. The network
 * tests bind a socket to a free local port, give that port to the device and let the Qt event loop
 * run so that the worker's timer can fire.
 */
#include "drivers/TideFile/TideFileSettings.h"
#include "drivers/TideFile/TideFileSetupWidget.h"
#include "drivers/TideFile/TideFileWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/DriverMessages.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::Testing::statusMessage;

namespace {

// date -u -d '2024-03-01 12:00:00' +%s
constexpr double noon = 1709294400.0;

// Loaded at the first call and then shared by the tests that need the driver, for as long as the
// program runs.
DriverPlugin &plugin()
{
    static DriverPlugin plugin(QStringLiteral("OrvixDrv_TideFile.dll"), DriverFolder::programFolder());
    return plugin;
}

// GoogleTest builds a new fixture for each test, so each has its own folder, which QTemporaryDir
// removes afterwards.
class TideFileTest : public ::testing::Test
{
protected:
    // Returns the full path. The file is closed when the function ends, so the bytes are on disk
    // before a worker opens it.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// Writes one line per record in the order given, such as "2024-03-01 12:00:00 1.20" for noon and
// 1.2. Fractions of a second are lost and values keep two decimals.
QByteArray tidLines(const QList<std::pair<double, double>> &records)
{
    QByteArray bytes;
    for (const auto &[time, value] : records)
        bytes += QDateTime::fromMSecsSinceEpoch(qint64(time * 1000.0), Qt::UTC)
                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                     .toLatin1()
            + ' ' + QByteArray::number(value, 'f', 2) + "\r\n";
    return bytes;
}

} // namespace

TEST(TideFileSettingsTest, RatesAndStoredKeys)
{
    // Zero, negative and NaN rates fall back to one value a second, and 3 Hz checks that 333.33 is
    // cut to 333.
    const std::pair<double, int> cases[] = { { 0.5, 1000 }, { 1.0, 1000 }, { 0.0, 1000 },
        { -2.0, 1000 }, { std::nan(""), 1000 }, { 2.0, 500 }, { 3.0, 333 }, { 4.0, 250 },
        { 10.0, 100 } };
    for (const auto &[rate, interval] : cases)
        EXPECT_EQ(TideFileSettings::updateIntervalMs(rate), interval) << rate;

    TideFileSettings settings;
    settings.fileName = QStringLiteral("/x/t.tid");
    settings.utcTimeOffset = 3600;
    settings.formatId = 2;
    TideFileSettings read;
    // A value left from before must not survive: the map carries the default 1.0, and that has to
    // replace the 7.0.
    read.updateFrequency = 7.0;
    read.fromSettingsMap(settings.toSettingsMap());
    EXPECT_EQ(read.fileName, settings.fileName);
    EXPECT_EQ(read.utcTimeOffset, 3600);
    EXPECT_EQ(read.formatId, 2);
    EXPECT_EQ(read.updateFrequency, 1.0);
}

TEST_F(TideFileTest, InterpolatesInsideTheTableOnly)
{
    TideFileWorker worker;
    // The later record comes first in the file, so the checks below hold only if the load sorts
    // the table.
    ASSERT_TRUE(worker.loadTideFile(
        write(QStringLiteral("t.tid"), tidLines({ { noon + 600, 1.50 }, { noon, 1.20 } })), 0));
    // Halfway through the 600 seconds: 1.20 plus half of 0.30.
    EXPECT_NEAR(*worker.tideAt(noon + 300), 1.35, 1e-12);
    EXPECT_NEAR(*worker.tideAt(noon + 600), 1.50, 1e-12);
    // The exact time of the first record is the one case answered without a record before it.
    EXPECT_NEAR(*worker.tideAt(noon), 1.20, 1e-12);
    EXPECT_FALSE(worker.tideAt(noon + 601));
    // A millisecond before the table already gives nothing; the first value is not carried
    // backwards.
    EXPECT_FALSE(worker.tideAt(noon - 0.001));
    EXPECT_EQ(worker.recordAt(true).time, noon);
    EXPECT_EQ(worker.recordAt(false).value, 1.50);

    // The time in the sentence is noon plus 300, so 1709294400 becomes 1709294700.
    const auto sentence = worker.sentenceAt(noon + 300);
    ASSERT_TRUE(sentence);
    EXPECT_EQ(*sentence,
        QStringLiteral("$TVLMI,Version=2,TimeSec1970=1709294700.0000,Pos=EN,Heading=GRIDHEADING,"
                       "Tide=0;1.35\r\n"));
    EXPECT_FALSE(worker.sentenceAt(noon + 601));
}

TEST_F(TideFileTest, TimeZoneOffsetAndFormatByExtension)
{
    TideFileWorker worker;
    // QINSy: day/month/year; local 13:00 at UTC+01:00 is 12:00 UTC.
    const QString qinsy = write(QStringLiteral("t.TXT"),
        "01/03/2024 13:00:00 1.20\n01/03/2024 13:10:00 1.50\n01/03/2024 13:20:00 n/a\n");
    ASSERT_TRUE(worker.loadTideFile(qinsy, -3600));
    // The line with "n/a" has no value and is left out, so two of the three lines remain. The
    // upper-case extension must still select the format.
    ASSERT_EQ(worker.records().size(), 2u);
    EXPECT_EQ(worker.recordAt(true).time, noon);
    EXPECT_NEAR(*worker.tideAt(noon + 300), 1.35, 1e-12);

    // Hypack TDX: time, value, month/day/year.
    ASSERT_TRUE(worker.loadTideFile(write(QStringLiteral("t.tdx"), "12:00:00 0.75 03/01/2024\n"), 0));
    EXPECT_EQ(*worker.tideAt(noon), 0.75);
    // Anything else reads as Caris/Hypack.
    ASSERT_TRUE(worker.loadTideFile(write(QStringLiteral("t.dat"), tidLines({ { noon, 0.5 } })), 0));
    EXPECT_EQ(*worker.tideAt(noon), 0.5);

    // The worker still holds the table of the load before, so this also checks that a failed load
    // leaves nothing of it behind.
    EXPECT_FALSE(worker.loadTideFile(dir.filePath(QStringLiteral("missing.tid")), 0));
    EXPECT_TRUE(worker.records().empty());
    EXPECT_FALSE(worker.tideAt(noon));
    EXPECT_EQ(worker.recordAt(true).time, 0.0);
}

TEST_F(TideFileTest, TheTideGoesToTheOwnPortWhileOnline)
{
    QUdpSocket receiver;
    // Port 0 lets the system choose a free port, which is read back with localPort() below.
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const double now = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    TideFileSettings tide;
    // The worker uses the real clock, so the table spans an hour either side of now. Both ends
    // hold 1.35, so the interpolated value is the same whenever the tick comes.
    tide.fileName = write(QStringLiteral("now.tid"), tidLines({ { now - 3600, 1.35 }, { now + 3600, 1.35 } }));
    tide.updateFrequency = 10.0;

    SurveyConfiguration configuration;
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(4);
    auto port = plugin().driverInterface()->getDefaultPortProperties();
    port.networkPorts = { receiver.localPort() };
    device.setPortProperties(port);
    configuration.devices.insertOrReplace(device);
    sDriverSettings settings;
    settings.detailedSettings = tide.toSettingsMap();
    // The setup holds plain pointers to the settings and the configuration, which are declared
    // before the worker and therefore outlive it.
    DriverWorkerSetup setup;
    setup.deviceId = 4;
    setup.driverSettings = &settings;
    setup.surveyConfiguration = &configuration;

    TideFileWorker worker;
    worker.configure(setup);
    EXPECT_EQ(worker.tickInterval(), 100);
    // Long enough for two ticks of 100 ms. They run while the device is offline, so they must
    // neither send nor read the file.
    QTest::qWait(250);
    EXPECT_FALSE(receiver.hasPendingDatagrams());
    EXPECT_TRUE(worker.records().empty()); // read at the first tick online

    worker.onMessage(statusMessage(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.hasPendingDatagrams(); }, 5000));
    QByteArray datagram(int(receiver.pendingDatagramSize()), '\0');
    receiver.readDatagram(datagram.data(), datagram.size());
    // Only the start and the end are compared, because the time between them depends on the clock.
    EXPECT_TRUE(datagram.startsWith("$TVLMI,Version=2,TimeSec1970="));
    EXPECT_TRUE(datagram.endsWith(",Pos=EN,Heading=GRIDHEADING,Tide=0;1.35\r\n")) << datagram.constData();
    EXPECT_EQ(worker.records().size(), 2u);
}

TEST_F(TideFileTest, AMissingFileSendsNothing)
{
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    SurveyConfiguration configuration;
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(4);
    auto port = plugin().driverInterface()->getDefaultPortProperties();
    port.networkPorts = { receiver.localPort() };
    device.setPortProperties(port);
    configuration.devices.insertOrReplace(device);
    TideFileSettings tide;
    tide.fileName = dir.filePath(QStringLiteral("gone.tid"));
    // 20 Hz is a tick every 50 ms, so the wait below leaves room for several. The first one tries
    // the file, and the later ones find an empty table and must stay silent too.
    tide.updateFrequency = 20.0;
    sDriverSettings settings;
    settings.detailedSettings = tide.toSettingsMap();
    DriverWorkerSetup setup;
    setup.deviceId = 4;
    setup.driverSettings = &settings;
    setup.surveyConfiguration = &configuration;
    TideFileWorker worker;
    worker.configure(setup);
    worker.onMessage(statusMessage(true));
    QTest::qWait(200);
    EXPECT_FALSE(receiver.hasPendingDatagrams());
}

TEST_F(TideFileTest, SetupWidgetScansAndStoresTheDefaults)
{
    TideFileSetupWidget widget;
    auto *zones = widget.findChild<QComboBox *>(QStringLiteral("cmbUTCOffset"));
    ASSERT_NE(zones, nullptr);
    ASSERT_GT(zones->count(), 20); // needs tzdata
    // Strictly ascending, so this also proves that no offset is listed twice.
    for (int i = 1; i < zones->count(); ++i)
        EXPECT_LT(zones->itemData(i - 1).toInt(), zones->itemData(i).toInt());
    ASSERT_GE(zones->findData(3600), 0);

    sDriverSettings settings;
    TideFileSettings stored;
    stored.fileName = write(QStringLiteral("s.tid"), tidLines({ { noon, 1.2 }, { noon + 600, 1.5 } }));
    stored.utcTimeOffset = 3600;
    // Rate and format are set away from their defaults so that the end of the test can see store()
    // put them back.
    stored.updateFrequency = 5.0;
    stored.formatId = 3;
    settings.detailedSettings = stored.toSettingsMap();
    widget.load(1, &settings, SurveyConfiguration());
    EXPECT_EQ(widget.findChild<QLineEdit *>(QStringLiteral("edtFileName"))->text(), stored.fileName);
    EXPECT_EQ(zones->currentData().toInt(), 3600);
    auto *status = widget.findChild<QLabel *>(QStringLiteral("lbStatus"));
    // The widget itself is not shown, so isHidden() is the right question: it tells whether the
    // label was hidden on purpose, while isVisible() would be false in any case.
    EXPECT_TRUE(status->isHidden());

    widget.scanFileInfo();
    EXPECT_FALSE(status->isHidden());
    // Noon appears unshifted although the zone is an hour ahead, because a scan shows the times as
    // the file has them.
    EXPECT_EQ(widget.findChild<QLabel *>(QStringLiteral("lbFirstRecord"))->text(),
        QStringLiteral("2024-03-01 12:00:00.000 Value:1.20"));
    EXPECT_EQ(widget.findChild<QLabel *>(QStringLiteral("lbRecordCount"))->text(), QStringLiteral("2"));
    // The table ends at 12:10 on 1 March 2024, long before the current time.
    EXPECT_EQ(status->text(), QStringLiteral("ERROR - file too old, check time zone"));

    widget.setFileName(dir.filePath(QStringLiteral("none.tid")));
    widget.scanFileInfo();
    EXPECT_EQ(widget.findChild<QLabel *>(QStringLiteral("lbLastRecord"))->text(),
        QStringLiteral("<invalid file>"));
    // The file does not exist, so the reader was not opened and left no error text; the status
    // then falls back to the same words as the other labels.
    EXPECT_EQ(status->text(), QStringLiteral("<invalid file>"));

    sDriverSettings written;
    widget.store(&written);
    TideFileSettings read;
    read.fromSettingsMap(written.detailedSettings);
    EXPECT_EQ(read.updateFrequency, 1.0);
    EXPECT_EQ(read.formatId, 0);
    // The zone chosen before the file was changed is kept; only rate and format return to their
    // defaults.
    EXPECT_EQ(read.utcTimeOffset, 3600);
    EXPECT_EQ(read.fileName, dir.filePath(QStringLiteral("none.tid")));
}

TEST(OrvixDriverTideFileTest, AnswersItsDefaultsAndSystem)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.TideFile"));
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(),
        QStringLiteral("OrvixDriverManualInput"));
    EXPECT_EQ(d->getName(), QStringLiteral("Tide From File"));
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 5);
    // The four keys that TideFileSettings writes.
    EXPECT_EQ(d->getDefaultDeviceSettings().detailedSettings.size(), 4);
    EXPECT_EQ(d->getDefaultPortProperties().networkPorts, (std::set<int32_t> { 22000 }));
    const auto systems = d->getSystemDefinitions({});
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].systemKind, 3);
    EXPECT_EQ(systems[0].name, QStringLiteral("Tide File"));
    ASSERT_EQ(systems[0].observations.size(), 1);
    EXPECT_EQ(systems[0].observations[0].name, QStringLiteral("Tide By File"));
    EXPECT_EQ(systems[0].observations[0].obsType, 7);
    EXPECT_EQ(systems[0].observations[0].unitCode, 100);
    DriverRuntime runtime = d->createInstance({});
    EXPECT_EQ(runtime.decoder->kind(), 122);
    // Null settings are allowed and give the defaults. The driver releases the widget to its
    // caller, so the unique_ptr has to delete it.
    std::unique_ptr<ISetupWidget> setup(d->createSetupWidget(1, nullptr, SurveyConfiguration()));
    EXPECT_NE(setup, nullptr);
}
