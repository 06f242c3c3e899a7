/*
 * Runs the Z+F laser driver against a simulated scanner kit and checks it through what it leaves
 * behind: log lines, messages, packets and widget texts. One test loads the built plugin; the
 * others create the settings records, widgets, worker, port and preset file directly. Worker tests
 * feed in status messages and scanner reports and read the message codes from a signal spy. Port
 * tests push raw lines through the kit's line stream and look at the last item and the queued
 * packets. Fixtures declare the kit before the objects that use it, so that it outlives them.
 */
#include "OrvixDrv_ZFLaser.h"
#include "TvlLrcControl.h"
#include "ZFControlSettings.h"
#include "ZFDriverWorker.h"
#include "ZFLog.h"
#include "ZFOnlineWidget.h"
#include "ZFPort.h"
#include "ZFScannerSettingsFile.h"
#include "ZFSetup.h"
#include "ZFSetupWidget.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/decoders/IDecoder.h"
#include "platform/zf/ZFKitSimulated.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/DriverMessages.h"
#include "testing/LogLines.h"
#include "testing/ScannerModelFileChecks.h"
#include "testing/WidgetScreenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::Platform::ZF::ZFKitSimulated;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Pixel = ZFKitSimulated::Pixel;

namespace {

// Used both in the simulated stream header and to build the lines, which must agree for the port
// to find the first pixel.
constexpr int headerBytes = 64;

// Loads the driver the way the program does, by file name from the program folder, and pins the
// identifiers and numbers the host sees, so an accidental change to one of them fails here.
TEST(OrvixDrvZFLaserTest, PseudoPortScannerWithItsOwnRecords)
{
    DriverPlugin plugin(QStringLiteral("OrvixDrv_ZFLaser.dll"), DriverFolder::programFolder());
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    DriverInterface *d = plugin.driverInterface();
    // A second loader on the same file, used just to read the metadata embedded in the plugin.
    QPluginLoader loader(plugin.filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.ZFLaser"));
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(),
        QStringLiteral("OrvixDrv_ZFLaser"));
    EXPECT_EQ(d->getName(), QStringLiteral("Zoller + Froehlich (Z+F) Laser Scanner"));
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 67);
    EXPECT_EQ(d->getDefaultPortProperties().connectionType, 64);
    const sDriverSettings settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 2);
    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].name, QStringLiteral("Z+F Laser Scanner"));
    EXPECT_EQ(systems[0].systemKind, 8);
    // The runtime brings its own decoder, port and worker but no packetizer. The casts check the
    // concrete types behind the interface pointers.
    DriverRuntime runtime = d->createInstance(settings);
    ASSERT_NE(runtime.decoder, nullptr);
    // The same kind that the port test passes to createDecoder() to read the port's packets back.
    EXPECT_EQ(runtime.decoder->kind(), 132);
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_NE(dynamic_cast<ZFPort *>(runtime.port.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZFDriverWorker *>(runtime.worker.get()), nullptr);
    std::unique_ptr<OnlineWidget> online(d->createOnlineWidget(settings));
    EXPECT_NE(dynamic_cast<ZFOnlineWidget *>(online.get()), nullptr);
}

// Checks both settings records for the same contract: a map without the marker key is refused and
// changes nothing, while a map with it resets the fields whose keys are absent.
TEST(ZFSettingsTest, RecordsReadMissingKeysAsEmpty)
{
    ZFSetup setup;
    EXPECT_EQ(setup.scannerAddress, QStringLiteral("172.20.4.100"));
    EXPECT_FALSE(setup.fromMap({}));
    ASSERT_TRUE(setup.fromMap({ { QStringLiteral("UsePPS"), true } }));
    EXPECT_TRUE(setup.scannerAddress.isEmpty());
    EXPECT_FALSE(setup.useScannerFiltering);
    EXPECT_EQ(ZFSetup().toMap().size(), 4);
    ZFSetup back;
    back.fromMap(ZFSetup().toMap());
    EXPECT_TRUE(back == ZFSetup());

    ZFControlSettings control;
    // Non-empty values are set first so that the two outcomes differ: they survive the refused
    // empty map and are cleared by the map that holds "Power".
    control.scanCommand = QStringLiteral("-resolution h");
    control.extraCommandArguments = QStringLiteral("-x");
    EXPECT_FALSE(control.fromMap({}));
    EXPECT_EQ(control.scanCommand, QStringLiteral("-resolution h"));
    ASSERT_TRUE(control.fromMap({ { QStringLiteral("Power"), 2 } }));
    EXPECT_EQ(control.power, 2);
    EXPECT_TRUE(control.scanCommand.isEmpty());
    EXPECT_TRUE(control.extraCommandArguments.isEmpty());
}

// Replaces the question box with a preset answer, so that clicking the Default button does not
// block the test.
class ScriptedZFSetupWidget : public ZFSetupWidget
{
public:
    bool answer = false;

protected:
    bool askLoadDefaults() override { return answer; }
};

TEST(ZFSettingsTest, SetupWidgetShowsDefaultsAndStoresFourKeys)
{
    ScriptedZFSetupWidget widget;
    sDriverSettings settings;
    // The detailed settings are still empty here, so the form has to show the defaults, with low
    // latency off although the constructor ticks that box.
    widget.load(1, &settings, SurveyConfiguration());
    EXPECT_TRUE(widget.usePpsBox()->isChecked());
    EXPECT_TRUE(widget.filteringBox()->isChecked());
    EXPECT_FALSE(widget.lowLatencyBox()->isChecked());
    EXPECT_EQ(widget.addressEdit()->text(), QStringLiteral("172.20.4.100"));
    widget.addressEdit()->setText(QStringLiteral("10.1.1.1"));
    // The answer is still false, so the click must leave the edited address alone.
    widget.defaultButton()->click();
    EXPECT_EQ(widget.addressEdit()->text(), QStringLiteral("10.1.1.1"));
    // A foreign key, to show that store() replaces the map rather than merging into it: five keys
    // would remain after a merge, four are expected.
    settings.detailedSettings.insert(QStringLiteral("Old"), 1);
    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.size(), 4);
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("IP")).toString(),
        QStringLiteral("10.1.1.1"));
    widget.answer = true;
    widget.defaultButton()->click();
    EXPECT_EQ(widget.addressEdit()->text(), QStringLiteral("172.20.4.100"));
}

// Pins the exact command text. Power 2 adds -highpower, 1 adds -lowpower and 0 adds neither; an
// empty address leaves out -ip, and the last argument decides on -pps.
TEST(ZFDriverWorkerTest, ScanCommandLines)
{
    ZFControlSettings settings;
    settings.scanCommand = QStringLiteral("-resolution l -quality h");
    settings.power = 2;
    EXPECT_EQ(ZFDriverWorker::scanCommand(settings, QStringLiteral("172.20.4.2"), true),
        QStringLiteral("scan -profiler -resolution l -quality h -sel full -endless -highpower "
                       "-linestream all -statusstream -ip 172.20.4.2 -pps"));
    settings.power = 0;
    const QString plain = ZFDriverWorker::scanCommand(settings, QString(), false);
    EXPECT_FALSE(plain.contains(QStringLiteral("power")));
    EXPECT_EQ(plain, QStringLiteral("scan -profiler -resolution l -quality h -sel full -endless "
                                    "-linestream all -statusstream"));
    settings.power = 1;
    // An empty scan command still leaves its separating space, hence the two spaces before "-x 1"
    // in the expected text.
    settings.scanCommand.clear();
    settings.extraCommandArguments = QStringLiteral("-x 1");
    EXPECT_EQ(ZFDriverWorker::scanCommand(settings, QString(), false),
        QStringLiteral("scan -profiler  -x 1 -sel full -endless -lowpower -linestream all "
                       "-statusstream"));
}

// Wires a worker to a port and a simulated kit. The driver settings stay at their defaults, so the
// worker is expected to use the default scanner address.
class ZFWorkerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DriverMessage::registerMetaType();
        m_kit.control->modelText = "Imager 5016";
        m_kit.control->serialText = "SN42";
        m_worker.setLocalAddresses({ QStringLiteral("10.0.0.5"), QStringLiteral("172.20.4.2") });
        sDriverSettings settings;
        DriverWorkerSetup setup;
        setup.deviceId = 4;
        setup.driverSettings = &settings;
        m_worker.configure(setup);
    }

    // The codes of the messages sent to the GUI so far, in order. The tests expect 1 for
    // connected, 2 for disconnected, 3 for started, 4 for stopped and 5 for status values.
    QList<int> codes() const
    {
        return Tvl::Testing::messageCodes(m_gui);
    }

    void goOnline(bool online)
    {
        m_worker.onMessage(Tvl::Testing::statusMessage(online));
    }

    // The order of these members matters: the worker takes the port and the kit, and the spy needs
    // the finished worker. The log is captured from the start, which lets a test see lines written
    // during SetUp().
    Tvl::Testing::LogLines m_log { zfLog() };
    ZFKitSimulated m_kit;
    ZFPort m_port { m_kit };
    ZFDriverWorker m_worker { &m_port, m_kit };
    QSignalSpy m_gui { &m_worker, &ZFDriverWorker::sendGuiMessage };
};

// Follows one session from connecting through a scan to going offline. The steps build on each
// other, because the spy and the kit collect codes and commands over the whole test.
TEST_F(ZFWorkerTest, ConnectsWithTheModelAndStartsAndStops)
{
    EXPECT_EQ(m_worker.localAddress(), QStringLiteral("172.20.4.2"));
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("My IP :172.20.4.2")));
    goOnline(true);
    ASSERT_TRUE(m_worker.isConnected());
    EXPECT_EQ(m_kit.control->address, QByteArray("172.20.4.100"));
    EXPECT_EQ(m_kit.control->port, 6100);
    EXPECT_EQ(m_kit.infoStream->port, 6103);
    ASSERT_EQ(codes(), QList<int>({ 1 }));
    // The kit reports "Imager 5016"; the message carries the bare "5016", which is also the group
    // name in the preset file.
    EXPECT_EQ(m_gui[0][0].value<DriverMessage>().payload().value(QStringLiteral("SCANNER_MODEL")),
        QStringLiteral("5016"));
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("Connected OK, Model: 5016, S/N:SN42")));
    // Connecting again while connected succeeds and announces the model once more, hence the
    // second code 1.
    EXPECT_TRUE(m_worker.connectToScanner());
    EXPECT_EQ(codes(), QList<int>({ 1, 1 }));

    // Sub-type 3 asks the worker to start, with the control settings as payload. The online widget
    // sends the same sub-type from its Start button.
    DriverMessage start(0);
    start.setSubType(3);
    start.payload() = ZFControlSettings().toMap();
    m_worker.onDriverMessage(start);
    ASSERT_EQ(m_kit.control->commands.size(), 1);
    EXPECT_TRUE(m_kit.control->commands[0].startsWith("scan -profiler "));
    EXPECT_TRUE(m_kit.control->commands[0].endsWith(" -ip 172.20.4.2 -pps"));
    EXPECT_EQ(codes().last(), 3);
    // Sending the command is not enough: the worker counts as scanning once the scanner itself
    // reports that state.
    EXPECT_FALSE(m_worker.isScanning());

    m_worker.onHasNewInfo(1, 15, QStringLiteral("state"), QStringLiteral("scanning"));
    EXPECT_TRUE(m_worker.isScanning());
    const int afterScanning = codes().size();
    // A repeated report of the same state must not send the GUI another message.
    m_worker.onHasNewInfo(1, 15, QStringLiteral("state"), QStringLiteral("scanning"));
    EXPECT_EQ(codes().size(), afterScanning);
    m_worker.onHasNewInfo(1, 15, QStringLiteral("state"), QStringLiteral("idle"));
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("Status=state idle")));
    // Error value 0 must stay out of the log and 12 must appear, so exactly one line matches.
    m_worker.onHasNewInfo(1, 14, QStringLiteral("error"), QStringLiteral("0"));
    m_worker.onHasNewInfo(1, 14, QStringLiteral("error"), QStringLiteral("12"));
    EXPECT_EQ(m_log.lines().filter(QStringLiteral("error ")).size(), 1);
    m_worker.onHasNewInfo(1, 5, QStringLiteral("pix"), QStringLiteral("508.4"));
    EXPECT_EQ(codes().last(), 5);
    EXPECT_EQ(m_gui.last()[0].value<DriverMessage>().payload().value(QStringLiteral("PIXPS")).toDouble(),
        508.4);

    // Offline while scanning: stop, then both channels closed, then disconnected.
    goOnline(false);
    EXPECT_EQ(m_kit.control->commands.last(), QByteArray("stop"));
    // The last two codes show the order: stopped (4) is reported before disconnected (2).
    const QList<int> tail = codes().mid(codes().size() - 2);
    EXPECT_EQ(tail, QList<int>({ 4, 2 }));
    EXPECT_EQ(m_kit.infoStream->disconnects, 1);
    EXPECT_EQ(m_kit.control->disconnects, 1);
    EXPECT_FALSE(m_worker.isConnected());

    // A stopped report that arrives after the disconnect is still passed on, so the last code
    // changes from 2 back to 4.
    m_worker.onHasNewInfo(1, 15, QStringLiteral("state"), QStringLiteral("stopped"));
    EXPECT_EQ(codes().last(), 4);
}

// The control channel would accept, but the info stream refuses. One refused channel fails the
// whole connection: the GUI gets a single code 2, and a later start sends no command to the
// scanner.
TEST_F(ZFWorkerTest, FailedConnectionIsReported)
{
    m_kit.infoStream->accept = false;
    goOnline(true);
    EXPECT_FALSE(m_worker.isConnected());
    EXPECT_EQ(codes(), QList<int>({ 2 }));
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("Connection failed to 172.20.4.100")));
    m_worker.startScanning();
    EXPECT_TRUE(m_kit.control->commands.isEmpty());
}

// Opens a port on a simulated line stream and feeds it hand-made lines. The clock reads m_now, so
// a test sets the time by assigning to it.
class ZFPortTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A reference into the kit's header, filled before the port opens. Entry 70 is the line
        // rate, 50 lines a second, and entry 11015 the pixel rate, 1000 pixels a second; the
        // expected times below follow from these two.
        auto &values = m_kit.lineStream->streamHeader.values;
        values[3] = ZFKitSimulated::pixelBytes;
        values[8] = headerBytes;
        values[70] = 50.0;
        values[11015] = 1000.0;
        m_port.setClock([this] { return m_now; });
        ASSERT_TRUE(m_port.open({}));
    }

    // Builds the bytes of one line. Without pixels it uses two non-zero ones, so that nothing is
    // trimmed from the end.
    QByteArray line(quint32 number, quint32 counter = 0, std::vector<Pixel> pixels = {})
    {
        if (pixels.empty())
            pixels = { { 1, 2, 3, 10, true, 0 }, { 4, 5, 6, 255, true, 0 } };
        return ZFKitSimulated::line(headerBytes, number, counter, pixels);
    }

    // The count must match the pixels in the bytes. The default of 2 fits the default pixels of
    // line(), and longer lines pass their own count.
    void send(const QByteArray &bytes, long pixels = 2)
    {
        m_kit.lineStream->line(50.0, bytes, pixels);
    }

    Tvl::Testing::LogLines m_log { zfLog() };
    ZFKitSimulated m_kit;
    ZFPort m_port { m_kit };
    double m_now = 0;
};

TEST_F(ZFPortTest, LineNumberingGapsAndRepeats)
{
    struct Case
    {
        std::vector<quint32> numbers;
        const char *line;
        qint32 lastNumber;
    };
    const std::vector<Case> cases = {
        { { 10, 11, 13 }, "Missing Line: 12", 13 },
        { { 10, 11, 11 }, "Duplicate Line: 11, will be incremented", 12 },
        { { 10, 15 }, "Missing 4 Lines: last= 10, now = 15", 15 },
    };
    for (const Case &c : cases) {
        // A new log and a reopened port for each case, so that neither log lines nor the last line
        // number carry over from the case before.
        Tvl::Testing::LogLines log { zfLog() };
        ASSERT_TRUE(m_port.open({}));
        for (const quint32 number : c.numbers)
            send(line(number));
        EXPECT_TRUE(log.lines().contains(QString::fromLatin1(c.line))) << c.line;
        EXPECT_EQ(m_port.lastItem().pingNumber(), c.lastNumber) << c.line;
    }
    Tvl::Testing::LogLines log { zfLog() };
    ASSERT_TRUE(m_port.open({}));
    // One repeat shifts what follows: the second 11 becomes 12, the real 12 then counts as a
    // repeat and becomes 13, and 13 becomes 14. That makes three log lines and a last number of
    // 14.
    for (const quint32 number : { 10u, 11u, 11u, 12u, 13u })
        send(line(number));
    EXPECT_EQ(m_port.lastItem().pingNumber(), 14);
    EXPECT_EQ(log.lines().filter(QStringLiteral("Duplicate Line")).size(), 3);
}

TEST_F(ZFPortTest, PointsWithTheirSignsFlagsAndTrimming)
{
    // Five pixels give three points: the two empty ones at the end are trimmed, while the empty
    // one in the middle is kept and flagged, so later pixels keep their position.
    send(line(1, 0,
             { { 1.5F, 2.0F, 3.0F, 100, true, 0 }, { 0, 0, 0, 0, true, 0 },
                 { 4, 5, 6, 51, false, 0 }, { 0, 0, 0, 0, true, 0 }, { 0, 0, 0, 0, true, 0 } }),
        5);
    const auto &points = m_port.lastItem().points();
    ASSERT_EQ(points.size(), 3u);
    // The first coordinate keeps its sign; the second and third are negated, so 2 and 3 become -2
    // and -3.
    EXPECT_EQ(points[0].a, 1.5F);
    EXPECT_EQ(points[0].b, -2.0F);
    EXPECT_EQ(points[0].c, -3.0F);
    EXPECT_EQ(points[0].flags, 0);
    EXPECT_EQ(points[0].beamNumber, 1);
    EXPECT_EQ(points[0].intensity, 100.0F);
    EXPECT_FLOAT_EQ(points[0].quality, 100.0F);
    EXPECT_EQ(points[1].flags, 0x100);
    EXPECT_EQ(points[2].flags, 0x100);
    // The delay is the pixel's index divided by the pixel rate: 2 / 1000 = 0.002 s.
    EXPECT_DOUBLE_EQ(points[2].delay, 0.002);
    EXPECT_EQ(m_port.lastItem().polar(), 2);

    // Its bytes are one packet, which the raw laser decoder reads back.
    const auto packets = m_port.read().packets;
    ASSERT_EQ(packets.size(), 1u);
    auto decoder = Tvl::Decode::createDecoder(132);
    ASSERT_NE(decoder, nullptr);
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 3;
    packet.timeTag = 5.0;
    // Points into the bytes of packets[0], so packets must stay alive until decode() has returned.
    packet.bytes = reinterpret_cast<const char *>(packets[0]->bytes.data());
    packet.byteCount = qint32(packets[0]->bytes.size());
    const auto result = decoder->decode(packet);
    ASSERT_EQ(result.items.size(), 1u);

    // A line of empty pixels has no points left but still yields a packet. One packet here also
    // shows that the earlier read() took its own out of the queue.
    send(line(2, 0, { { 0, 0, 0, 0, true, 0 }, { 0, 0, 0, 0, true, 0 } }));
    EXPECT_TRUE(m_port.lastItem().points().empty());
    EXPECT_EQ(m_port.read().packets.size(), 1u);
}

// Checks how a pulse seen inside one line dates the lines after it, and when that reference no
// longer applies.
TEST_F(ZFPortTest, PpsPulseDatesTheFollowingLines)
{
    auto &values = m_kit.lineStream->streamHeader.values;
    values[23001] = 1.0;
    values[23002] = 120000.0;
    const double noon
        = double(QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC).toSecsSinceEpoch());
    m_now = noon + 130.0;
    QSignalSpy pulses(&m_port, &ZFPort::ppsCounterIncremented);
    std::vector<Pixel> pixels(6, Pixel { 1, 1, 1, 1, true, 0 });
    // The marker changes from 0 to 1 at pixel 2, and the port takes that change as the pulse.
    for (std::size_t i = 2; i < pixels.size(); ++i)
        pixels[i].marker = 1;
    // The first line has no prediction: neither PPS-dated nor given a time of 1970.
    send(line(10, 100, pixels), 6);
    EXPECT_FALSE(m_port.lastItem().laserFlag0());
    EXPECT_EQ(m_port.lastItem().getDecodedTime(), 0.0);
    ASSERT_EQ(pulses.count(), 1);
    // The line carries counter 100, and the pulse within it is announced as the next one, 101.
    EXPECT_EQ(pulses[0][0].toUInt(), 101u);
    EXPECT_EQ(m_log.lines().filter(QStringLiteral("PPS WARNING(10,2,100,0,1)")).size(), 1);
    // The pulse at pixel 2 at 1000 pixels a second: line 10 began at noon + 101 s - 2 ms.
    const double lineTen = noon + 101.0 - 0.002;
    send(line(11, 101, std::vector<Pixel>(6, Pixel { 1, 1, 1, 1, true, 1 })), 6);
    EXPECT_TRUE(m_port.lastItem().laserFlag0());
    EXPECT_NEAR(m_port.lastItem().getDecodedTime(), lineTen + 1.0 / 50.0, 1e-6);

    // A scanner restart numbers below the reference: no prediction until the next pulse.
    send(line(3, 101, std::vector<Pixel>(6, Pixel { 1, 1, 1, 1, true, 1 })), 6);
    EXPECT_FALSE(m_port.lastItem().laserFlag0());
    EXPECT_EQ(m_port.lastItem().getDecodedTime(), 0.0);

    // Without a line rate no line is PPS-timed.
    values[70] = 0.0;
    // Uses the pixels with the marker change again, yet the pulse count stays at 1, so without a
    // line rate the change is not announced either.
    send(line(4, 102, pixels), 6);
    EXPECT_FALSE(m_port.lastItem().laserFlag0());
    EXPECT_EQ(pulses.count(), 1);
}

// Covers two reasons to drop a line. The header is restored before the port is closed, so that the
// closed port alone explains the second empty read.
TEST_F(ZFPortTest, LinesWithoutHeaderOrWhileClosedGoNowhere)
{
    m_kit.lineStream->hasHeader = false;
    send(line(1));
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("NO HEADER")));
    EXPECT_TRUE(m_port.read().packets.empty());
    m_kit.lineStream->hasHeader = true;
    ASSERT_TRUE(m_port.close());
    send(line(2));
    EXPECT_TRUE(m_port.read().packets.empty());
}

// Starts with no file, so the first load() must create it with the built-in table, and then reads
// hand-written groups that show which entries count as presets.
TEST(ZFScannerSettingsFileTest, PresetsFromTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ZFScannerSettings.ini"));
    ZFScannerSettingsFile file(path);
    const auto builtIn = file.load();
    EXPECT_TRUE(QFile::exists(path));
    // The table is a QMap, so its keys come back sorted.
    EXPECT_EQ(builtIn.keys(), QStringList({ "5010X", "5016", "9012A", "9012M" }));
    ASSERT_EQ(builtIn.value(QStringLiteral("5016")).presets.size(), 7);
    EXPECT_EQ(builtIn.value(QStringLiteral("5016")).presets[0].label, QStringLiteral("01. 12Hz 32KHz"));
    {
        // Scoped so that the destructor writes the new groups to disk before load() reads the
        // file.
        QSettings ini(path, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("X1"));
        ini.setValue(QStringLiteral("DefaultArguments"), QString());
        ini.setValue(QStringLiteral("A"), QStringLiteral("Fast;-resolution h"));
        ini.setValue(QStringLiteral("B"), QStringLiteral("a;b;c"));
        ini.setValue(QStringLiteral("C"), QStringLiteral("nothing"));
        ini.setValue(QStringLiteral("D"), QStringLiteral("a;;b"));
        ini.setValue(QStringLiteral("E"), QStringLiteral("9. slow;-s"));
        ini.setValue(QStringLiteral("F"), QStringLiteral("10. quick;-q"));
        ini.endGroup();
        ini.beginGroup(QStringLiteral("X2"));
        // Default arguments of two parts are read as a preset too, which is why X2 has one preset
        // without having a preset key.
        ini.setValue(QStringLiteral("DefaultArguments"), QStringLiteral("Only;-o"));
        ini.endGroup();
        ini.beginGroup(QStringLiteral("X3"));
        ini.setValue(QStringLiteral("DefaultArguments"), QStringLiteral("-d"));
        // A single part is no preset, and the default "-d" has no semicolon, so X3 must vanish
        // from the table.
        ini.setValue(QStringLiteral("A"), QStringLiteral("broken"));
        ini.endGroup();
    }
    const auto table = file.load();
    const auto x1 = table.value(QStringLiteral("X1")).presets;
    QStringList labels;
    for (const auto &preset : x1)
        labels << preset.label + "=" + preset.arguments;
    // Plain text order: digits come before capitals and capitals before small letters, so "10."
    // precedes "9." and "Fast" precedes "a". B and C are gone, with three parts and one.
    EXPECT_EQ(labels, QStringList({ "10. quick=-q", "9. slow=-s", "Fast=-resolution h", "a=b" }));
    ASSERT_EQ(table.value(QStringLiteral("X2")).presets.size(), 1);
    EXPECT_EQ(table.value(QStringLiteral("X2")).presets[0].label, QStringLiteral("Only"));
    EXPECT_FALSE(table.contains(QStringLiteral("X3")));
}

// Drives the online widget with made-up worker messages. Its preset file sits in an empty
// temporary folder, so the models on offer are the built-in ones and no real settings are touched.
class ZFOnlineWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DriverMessage::registerMetaType();
        m_widget.setSettingsFile(m_folder.filePath(QStringLiteral("ZFScannerSettings.ini")));
    }

    void fromWorker(int code, const QVariantMap &payload = {})
    {
        // Device 4 matches the number the tests pass to applyConfiguration().
        m_widget.receiveWorkerMessage(makeDriverMessage(4, code, payload));
    }

    QTemporaryDir m_folder;
    ZFOnlineWidget m_widget;
    QSignalSpy m_sent { &m_widget, &ZFOnlineWidget::sendWorkerMessage };
};

// Start stays disabled until the worker names a model that is in the preset file. Configuring the
// widget already sends one message, so the start message is the second.
TEST_F(ZFOnlineWidgetTest, KnownModelOffersItsPresetsAndStarts)
{
    m_widget.applyConfiguration(4, sDriverSettings(), {}, SurveyConfiguration());
    EXPECT_EQ(m_widget.modelLabel()->text(), QStringLiteral("Model???"));
    EXPECT_EQ(m_widget.presetChoice()->currentText(), QStringLiteral("Wait for Model"));
    EXPECT_FALSE(m_widget.startButton()->isEnabled());
    ASSERT_EQ(m_sent.count(), 1);
    fromWorker(1, { { QStringLiteral("SCANNER_MODEL"), QStringLiteral("9012A") } });
    EXPECT_EQ(m_widget.modelLabel()->text(), QStringLiteral("9012A"));
    EXPECT_EQ(m_widget.presetChoice()->count(), 6);
    EXPECT_EQ(m_widget.powerChoice()->count(), 3);
    ASSERT_TRUE(m_widget.startButton()->isEnabled());
    Tvl::Testing::screenshot(m_widget, QStringLiteral("ZFOnlineWidget"));
    m_widget.powerChoice()->setCurrentIndex(2);
    m_widget.startButton()->click();
    ASSERT_EQ(m_sent.count(), 2);
    const auto start = m_sent[1][0].value<DriverMessage>();
    EXPECT_EQ(start.subType(), 3);
    // The first 9012A preset is selected without a choice by the user, and its arguments, not its
    // label, go to the worker.
    EXPECT_EQ(start.payload().value(QStringLiteral("ScanCommand")).toString(),
        QStringLiteral("-resolution h -quality n"));
    EXPECT_EQ(start.payload().value(QStringLiteral("Power")).toInt(), 2);
    // The buttons change over when the worker reports the start.
    fromWorker(3);
    EXPECT_TRUE(m_widget.stopButton()->isEnabled());
    EXPECT_FALSE(m_widget.startButton()->isEnabled());
}

// A model without presets must not cost the user the stored scan command: the list shows an error
// text instead, but getOnlineSettings() still returns the old command.
TEST_F(ZFOnlineWidgetTest, UnknownModelBlocksStartAndKeepsTheStoredChoice)
{
    ZFControlSettings stored;
    stored.scanCommand = QStringLiteral("-resolution sh");
    stored.power = 1;
    m_widget.applyConfiguration(4, sDriverSettings(), stored.toMap(), SurveyConfiguration());
    fromWorker(1, { { QStringLiteral("SCANNER_MODEL"), QStringLiteral("7777") } });
    EXPECT_EQ(m_widget.presetChoice()->currentText(),
        QStringLiteral("Model Not Found in ZF Ini file!!!"));
    EXPECT_FALSE(m_widget.startButton()->isEnabled());
    // Clicking a disabled button does nothing, so the count stays at the one message sent by
    // applyConfiguration().
    m_widget.startButton()->click();
    EXPECT_EQ(m_sent.count(), 1);
    EXPECT_EQ(m_widget.getOnlineSettings().value(QStringLiteral("ScanCommand")).toString(),
        QStringLiteral("-resolution sh"));
}

TEST_F(ZFOnlineWidgetTest, StatusValuesAndTheSpinner)
{
    // Four characters in turn; the fifth message wraps round to the first. Each status message
    // moves the spinner on by one.
    const QStringList spinner = { QStringLiteral("(\u2013)"), QStringLiteral("(\\)"),
        QStringLiteral("(|)"), QStringLiteral("(/)"), QStringLiteral("(\u2013)") };
    for (const QString &character : spinner) {
        fromWorker(5, { { QStringLiteral("PIXPS"), 508.4 }, { QStringLiteral("LINESPS"), 50.0 },
                          { QStringLiteral("LINES"), 7 }, { QStringLiteral("PPSCOUNTER"), 12.0 } });
        EXPECT_EQ(m_widget.stateGroup()->title(), QStringLiteral("Scanner State ") + character);
    }
    // The display rounds: 508.4 is shown as 508, the line rate gets three decimals, and the pulse
    // counter, sent as 12.0, appears without any.
    EXPECT_EQ(m_widget.field("edtPixPerSec")->text(), QStringLiteral("508 KHz"));
    EXPECT_EQ(m_widget.field("edtLinesPerSec")->text(), QStringLiteral("50.000"));
    EXPECT_EQ(m_widget.field("edtLines")->text(), QStringLiteral("7"));
    EXPECT_EQ(m_widget.field("edtPPSCounter")->text(), QStringLiteral("12"));
}

} // namespace

// Runs the shared model-file check on this class: when the file cannot be written, load() must
// still return the built-in table and log the failure.
TEST(ZFScannerSettingsFileTest, TheBuiltInTableOnAFullDiskIsStillServedAndLogged)
{
    Tvl::Testing::expectBuiltInModelsOnAFullDisk<ZFScannerSettingsFile>(
        zfLog(), QStringLiteral("ZFScannerSettings.ini"));
}
