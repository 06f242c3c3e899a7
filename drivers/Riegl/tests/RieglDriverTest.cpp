#include "RieglControlSettings.h"
#include "RieglDriverWorker.h"
#include "RieglLog.h"
#include "RieglOnlineWidget.h"
#include "RieglPort.h"
#include "RieglScannerSettingsFile.h"
#include "RieglSetup.h"
#include "RieglSetupWidget.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "decode/decoders/IDecoder.h"
#include "platform/riegl/RieglKitSimulated.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/DriverMessages.h"
#include "testing/LogLines.h"
#include "testing/ModalAnswer.h"
#include "testing/ScannerModelFileChecks.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/AppStartup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::OrvixShared;
using Tvl::Platform::Riegl::RieglKitSimulated;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

double utc(int year, int month, int day, int hour, int minute)
{
    return double(QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch());
}

// A point at the zenith angle (degrees) in the x-z plane, 10 m away.
RieglKitSimulated::Point atZenith(double degrees, quint64 time = 0)
{
    RieglKitSimulated::Point point;
    point.x = float(10.0 * std::sin(degrees * M_PI / 180.0));
    point.z = float(10.0 * std::cos(degrees * M_PI / 180.0));
    point.time = time;
    return point;
}

TEST(OrvixDrvRieglTest, PseudoPortScannerWithItsRecords)
{
    DriverPlugin plugin(QStringLiteral("OrvixDrv_Riegl.dll"), DriverFolder::programFolder());
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    DriverInterface *d = plugin.driverInterface();
    QPluginLoader loader(plugin.filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.Riegl"));
    EXPECT_EQ(d->getName(), QStringLiteral("Riegl Laser Scanner"));
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 67);
    EXPECT_EQ(d->getDefaultPortProperties().connectionType, 64);
    const auto systems = d->getSystemDefinitions(d->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].name, QStringLiteral("Riegl Laser Scanner"));
    DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 132);
    EXPECT_NE(dynamic_cast<RieglPort *>(runtime.port.get()), nullptr);
    EXPECT_NE(dynamic_cast<RieglDriverWorker *>(runtime.worker.get()), nullptr);
}

TEST(RieglSettingsTest, RecordsAndSetupWidget)
{
    RieglSetup setup;
    ASSERT_TRUE(setup.fromMap({ { QStringLiteral("UsePPS"), false } }));
    EXPECT_FALSE(setup.usePps);
    EXPECT_FALSE(setup.applyGpsToUtcOffset);
    EXPECT_TRUE(setup.ipAddress.isEmpty());
    EXPECT_EQ(setup.horizontalStepSize, 1.0);
    RieglControlSettings control;
    control.scanCommand = QStringLiteral("x");
    EXPECT_FALSE(control.fromMap({ { QStringLiteral("PanStart"), 5.0 } }));
    EXPECT_TRUE(control.scanCommand.isEmpty());

    RieglSetupWidget widget;
    sDriverSettings settings;
    widget.load(1, &settings, SurveyConfiguration());
    EXPECT_EQ(widget.addressEdit()->text(), QStringLiteral("10.0.1.115"));
    EXPECT_TRUE(widget.usePpsBox()->isChecked());
    EXPECT_EQ(widget.stepBox()->value(), 1.0);
    settings.detailedSettings.insert(QStringLiteral("Other"), 1);
    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.size(), 4);
}

class RieglPortTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_port.setAddress(QStringLiteral("10.0.1.115"), 20002);
        m_port.setClock([this] { return m_now; });
        ASSERT_TRUE(m_port.open({}));
        EXPECT_EQ(m_kit.openedUri, QByteArray("rdtp://10.0.1.115/current"));
        EXPECT_EQ(m_kit.openedPps, 1);
        m_port.setScanning(true);
    }

    std::vector<RieglKitSimulated::Point> sweep(double from, double to, int count, quint64 t0 = 0)
    {
        std::vector<RieglKitSimulated::Point> points;
        for (int i = 0; i < count; ++i)
            points.push_back(atZenith(from + (to - from) * i / (count - 1), t0 + quint64(i) * 1000));
        return points;
    }

    std::size_t packets() { return m_port.read().packets.size(); }

    RieglKitSimulated m_kit;
    RieglPort m_port { m_kit };
    double m_now = utc(2026, 12, 19, 23, 50);
};

TEST_F(RieglPortTest, PointsAreStoredWithYAndZNegated)
{
    RieglKitSimulated::Point point;
    point.x = 4.0F;
    point.y = 1.5F;
    point.z = -2.0F;
    point.attributes.amplitude = 7.0F;
    point.attributes.reflectance = -3.5F;
    point.attributes.bytes[2] = 0x87;
    m_kit.stream->batches.push_back({ { point }, true, 0 });
    m_port.onReadTimer();
    ASSERT_EQ(packets(), 1u);
    const auto &item = m_port.lastItem();
    ASSERT_EQ(item.points().size(), 1u);
    EXPECT_EQ(item.points()[0].a, 4.0F);
    EXPECT_EQ(item.points()[0].b, -1.5F);
    EXPECT_EQ(item.points()[0].c, 2.0F);
    EXPECT_EQ(item.points()[0].intensity, -3.5F);
    EXPECT_EQ(item.points()[0].quality, 7.0F);
    EXPECT_EQ(item.points()[0].flags, 0x3800);
    EXPECT_TRUE(item.laserFlag0());
    EXPECT_EQ(item.pingNumber(), 1);
}

TEST_F(RieglPortTest, TimeOfDayAlignsToTheClockThenLeapSecondsGo)
{
    // 01:00 of whatever day, read at 23:50: 01:00 of the next day.
    const quint64 oneHour = 3600ull * 1000000000ull;
    m_kit.stream->batches.push_back({ { atZenith(30, oneHour) }, true, 0 });
    m_port.onReadTimer();
    EXPECT_DOUBLE_EQ(m_port.lastItem().getDecodedTime(), utc(2026, 12, 20, 1, 0));
    // GPS runs ahead of UTC by TAI-UTC 37 s less the 19 s of GPS's own origin.
    m_port.setApplyGpsToUtc(true);
    m_kit.stream->batches.push_back({ { atZenith(30, oneHour) }, true, 0 });
    m_port.onReadTimer();
    EXPECT_DOUBLE_EQ(m_port.lastItem().getDecodedTime(), utc(2026, 12, 20, 1, 0) - 18.0);
}

TEST_F(RieglPortTest, LinesAreCutAtEveryZenithJump)
{
    // Two line starts in one batch give two lines; the rest waits for the next read.
    auto batch = sweep(30, 130, 50);
    const auto second = sweep(30, 130, 50, 100000);
    const auto third = sweep(30, 80, 20, 200000);
    batch.insert(batch.end(), second.begin(), second.end());
    batch.insert(batch.end(), third.begin(), third.end());
    m_kit.stream->batches.push_back({ batch, false, 0 });
    m_port.onReadTimer();
    ASSERT_EQ(packets(), 2u);
    EXPECT_EQ(m_port.lastItem().points().size(), 50u);
    EXPECT_EQ(m_port.lineCounter(), 2);
    // The end of a line pushes what is buffered.
    m_kit.stream->batches.push_back({ sweep(82, 130, 30, 300000), true, 0 });
    m_port.onReadTimer();
    ASSERT_EQ(packets(), 1u);
    EXPECT_EQ(m_port.lastItem().points().size(), 50u);
    EXPECT_NEAR(m_port.lastItem().points().back().delay, (329000 - 200000) * 1e-9, 1e-12);

    // Numbering starts again after reopening.
    ASSERT_TRUE(m_port.close());
    ASSERT_TRUE(m_port.open({}));
    m_port.setScanning(true);
    m_kit.stream->batches.push_back({ sweep(30, 130, 20), true, 0 });
    m_port.onReadTimer();
    EXPECT_EQ(m_port.lastItem().pingNumber(), 1);
}

TEST_F(RieglPortTest, StoppingDropsTheBufferedPoints)
{
    m_kit.stream->batches.push_back({ sweep(30, 60, 10), false, 0 });
    m_port.onReadTimer();
    EXPECT_EQ(packets(), 0u);
    m_port.setScanning(false);
    m_port.setScanning(true);
    m_kit.stream->batches.push_back({ sweep(62, 90, 5), true, 0 });
    m_port.onReadTimer();
    ASSERT_EQ(packets(), 1u);
    EXPECT_EQ(m_port.lastItem().points().size(), 5u);
}

class RieglWorkerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DriverMessage::registerMetaType();
        m_worker.setAccessCode([] { return QStringLiteral("ABCD"); });
        sDriverSettings settings;
        DriverWorkerSetup setup;
        setup.deviceId = 5;
        setup.driverSettings = &settings;
        m_worker.configure(setup);
    }

    QList<int> codes() const
    {
        return Tvl::Testing::messageCodes(m_gui);
    }

    void goOnline(bool online)
    {
        m_worker.onMessage(Tvl::Testing::statusMessage(online));
    }

    void request(int code, const RieglControlSettings &settings)
    {
        m_worker.onDriverMessage(makeDriverMessage(0, code, settings.toMap()));
    }

    Tvl::Testing::LogLines m_log { rieglLog() };
    RieglKitSimulated m_kit;
    RieglPort m_port { m_kit };
    RieglDriverWorker m_worker { &m_port, m_kit };
    QSignalSpy m_gui { &m_worker, &RieglDriverWorker::sendGuiMessage };
};

TEST_F(RieglWorkerTest, VqScanSequenceAndStop)
{
    m_kit.scriptSession = [](RieglKitSimulated::Session &session) { session.identity = "\"VQ-250\""; };
    goOnline(true);
    ASSERT_TRUE(m_worker.isConnected());
    EXPECT_EQ(m_kit.session->address, QByteArray("10.0.1.115:20002"));
    EXPECT_EQ(m_kit.session->commands,
        QByteArrayList({ "MEAS_ABORT ", "MEAS_BUSY 1", "LOGIN \"ABCD\"" }));
    ASSERT_EQ(codes(), QList<int>({ 1 }));
    EXPECT_EQ(m_gui[0][0].value<DriverMessage>().payload().value(QStringLiteral("SCANNER_MODEL")),
        QStringLiteral("VQ-250"));

    RieglControlSettings settings;
    settings.scanCommand = QStringLiteral("1. 50Khz, 0.09 deg, 13 Hz;0;0.0900");
    settings.fovStart = 30;
    settings.fovStop = 130;
    m_kit.session->commands.clear();
    request(3, settings);
    EXPECT_EQ(m_kit.session->commands,
        QByteArrayList({ "MEAS_SET_PROG 0", "SCN_SET_SCAN 30, 130, 0.090", "MEAS_START " }));
    EXPECT_EQ(codes().last(), 3);
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("Cmd:MEAS_START Arg:")));

    request(4, settings);
    EXPECT_EQ(m_kit.session->commands.last(), QByteArray("MEAS_ABORT "));
    EXPECT_EQ(codes().last(), 4);
    goOnline(false);
    EXPECT_FALSE(m_worker.isConnected());
    EXPECT_EQ(codes().last(), 2);
}

TEST_F(RieglWorkerTest, VzPatternsAndAFailedCommand)
{
    goOnline(true);
    ASSERT_TRUE(m_worker.isConnected());
    RieglControlSettings settings;
    settings.scanCommand = QStringLiteral("1. 125KHz, 0.1 deg;1;0.1000");
    settings.fovStart = 30;
    settings.fovStop = 130;
    settings.panStart = 0;
    settings.panStop = 360;
    m_kit.session->commands.clear();
    request(3, settings);
    EXPECT_TRUE(m_kit.session->commands.contains("SCN_SET_RECT_FOV 30,130,0.100,0,360,1.000"));
    settings.panStart = settings.panStop = 90;
    request(3, settings);
    EXPECT_TRUE(m_kit.session->commands.contains("SCN_SET_LINE_SCAN 30, 130, 0.100, 90"));

    // A refused command: reported, and no scan is claimed.
    m_kit.session->failing["MEAS_START"] = "not ready";
    m_gui.clear();
    request(3, settings);
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("Error:not ready")));
    EXPECT_EQ(codes(), QList<int>({ 4 }));
}

TEST_F(RieglWorkerTest, NoStoredAccessCodeNoLogin)
{
    m_worker.setAccessCode([] { return QString(); });
    goOnline(true);
    EXPECT_FALSE(m_worker.isConnected());
    EXPECT_EQ(codes(), QList<int>({ 2 }));
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("No access code for the scanner's login is stored")));
}

// A fresh account: its own settings and secrets folder, and no secret service, so that the
// code lands in the owner-only file.
class RieglLoginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        m_oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        m_oldOrganisation = QCoreApplication::organizationName();
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        QSettings().clear();
        DriverMessage::registerMetaType();
    }
    void TearDown() override
    {
        QSettings().clear();
        QCoreApplication::setOrganizationName(m_oldOrganisation);
        qputenv("HOME", m_oldHome);
        if (!m_oldBus.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_oldBus);
    }

    // What a worker with the stored code sends when Orvix goes online; a failed login
    // leaves no session to look at.
    QByteArrayList loginCommands(bool &connected)
    {
        RieglKitSimulated kit;
        RieglPort port(kit);
        RieglDriverWorker worker(&port, kit);
        sDriverSettings settings;
        DriverWorkerSetup setup;
        setup.deviceId = 5;
        setup.driverSettings = &settings;
        worker.configure(setup);
        worker.onMessage(Tvl::Testing::statusMessage(true));
        connected = worker.isConnected();
        return connected ? kit.session->commands : QByteArrayList();
    }

    static QByteArray settingsFileText()
    {
        QSettings().sync();
        QFile file(QSettings().fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Tvl::Testing::LogLines m_log { rieglLog() };
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldBus;
    QString m_oldOrganisation;
};

TEST_F(RieglLoginTest, AFreshAccountSendsTheDefaultCodeAndTheSetUpChangesIt)
{
    bool connected = false;
    EXPECT_EQ(loginCommands(connected),
        QByteArrayList({ "MEAS_ABORT ", "MEAS_BUSY 1", "LOGIN \"VOMP\"" }));
    EXPECT_TRUE(connected);

    RieglSetupWidget widget;
    sDriverSettings settings;
    widget.load(1, &settings, SurveyConfiguration());
    QLineEdit *code = widget.accessCodeEdit();
    EXPECT_EQ(code->text(), QStringLiteral("VOMP"));
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    code->clear();
    QTest::keyClicks(code, QStringLiteral("qrst1u"));
    EXPECT_EQ(code->text(), QStringLiteral("QRST"));
    EXPECT_FALSE(Tvl::Testing::screenshot(widget, QStringLiteral("RieglSetupWidget")).isNull());
    bool go = false;
    widget.validate(go);
    EXPECT_TRUE(go);
    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.size(), 4);

    EXPECT_EQ(loginCommands(connected),
        QByteArrayList({ "MEAS_ABORT ", "MEAS_BUSY 1", "LOGIN \"QRST\"" }));
    EXPECT_TRUE(connected);
    // Kept as a secret: the settings file holds a reference only, and no log line names it.
    const QByteArray ini = settingsFileText();
    EXPECT_FALSE(ini.isEmpty());
    EXPECT_FALSE(ini.contains("QRST")) << ini.toStdString();
    for (const QString &line : m_log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("QRST"))) << line.toStdString();

    // A code that is not four letters is refused before anything is stored.
    RieglSetupWidget again;
    again.load(1, &settings, SurveyConfiguration());
    EXPECT_EQ(again.accessCodeEdit()->text(), QStringLiteral("QRST"));
    again.accessCodeEdit()->setText(QStringLiteral("AB"));
    QString refusal;
    Tvl::Testing::ModalAnswer<QMessageBox> box([&refusal](QMessageBox &message) {
        refusal = message.text();
        message.accept();
    });
    go = true;
    again.validate(go);
    EXPECT_FALSE(go);
    EXPECT_EQ(refusal, QStringLiteral("The login access code is four letters."));
}

TEST_F(RieglLoginTest, ACodeThatCannotBeKeptKeepsTheDialogOpen)
{
    // No secret service here, and the owner-only file cannot be written: a folder stands where
    // it would go.
    const QString secret = Tvl::AppUtil::appSettingsFolder(false)
        + QStringLiteral("/Orvix/RieglAccessCode.secret");
    ASSERT_TRUE(QDir().mkpath(secret));

    RieglSetupWidget widget;
    sDriverSettings settings;
    widget.load(1, &settings, SurveyConfiguration());
    widget.accessCodeEdit()->setText(QStringLiteral("QRST"));
    QString refusal;
    Tvl::Testing::ModalAnswer<QMessageBox> box([&refusal](QMessageBox &message) {
        refusal = message.text();
        message.accept();
    });
    bool go = true;
    widget.validate(go);
    EXPECT_FALSE(go);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("The login access code could not be kept")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("could not be stored: "))) << refusal.toStdString();
    bool connected = false;
    EXPECT_EQ(loginCommands(connected).back(), QByteArray("LOGIN \"VOMP\""));

    // Once the file can be written, the same OK keeps the code.
    ASSERT_TRUE(QDir(secret).removeRecursively());
    refusal.clear();
    widget.validate(go);
    EXPECT_TRUE(go);
    EXPECT_TRUE(refusal.isEmpty());
    widget.store(&settings);
    EXPECT_EQ(loginCommands(connected).back(), QByteArray("LOGIN \"QRST\""));
}

TEST(RieglScannerSettingsFileTest, ModesFromTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("RieglScannerSettings.ini"));
    RieglScannerSettingsFile file(path);
    const auto builtIn = file.load();
    EXPECT_EQ(builtIn.size(), 5);
    const auto vz2000 = builtIn.value(QStringLiteral("VZ-2000")).modes;
    ASSERT_GE(vz2000.size(), 4);
    EXPECT_EQ(vz2000[0].name, QStringLiteral("1. 50KHz, 0.1 deg"));
    EXPECT_EQ(vz2000[1].name, QStringLiteral("10. 600KHz, 0.1 deg"));
    EXPECT_EQ(vz2000[2].name, QStringLiteral("11. 600KHz, 0.05 deg"));
    EXPECT_EQ(vz2000[0].toText(), QStringLiteral("1. 50KHz, 0.1 deg;1;0.1000"));
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("X"));
        ini.setValue(QStringLiteral("DefaultArguments"), QStringLiteral("d;2;0.5"));
        ini.setValue(QStringLiteral("A"), QStringLiteral("a;;1;0.2"));
        ini.setValue(QStringLiteral("B"), QStringLiteral("b;1;0.2;x"));
        ini.endGroup();
    }
    const auto table = file.load();
    const auto x = table.value(QStringLiteral("X"));
    ASSERT_EQ(x.modes.size(), 2);
    EXPECT_EQ(x.modes[0].name, QStringLiteral("a"));
    EXPECT_EQ(x.modes[1].name, QStringLiteral("d"));
    EXPECT_EQ(x.maximumFov, 0.0);
    EXPECT_FALSE(x.supportPanning);
}

class ScriptedRieglOnlineWidget : public RieglOnlineWidget
{
public:
    bool answer = true;
    int asked = 0;

protected:
    bool confirm(const QString &) override
    {
        ++asked;
        return answer;
    }
};

class RieglOnlineWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DriverMessage::registerMetaType();
        m_widget.setSettingsFile(m_folder.filePath(QStringLiteral("RieglScannerSettings.ini")));
    }

    void fromWorker(int code, const QVariantMap &payload = {})
    {
        m_widget.receiveWorkerMessage(makeDriverMessage(5, code, payload));
    }

    QTemporaryDir m_folder;
    ScriptedRieglOnlineWidget m_widget;
    QSignalSpy m_sent { &m_widget, &RieglOnlineWidget::sendWorkerMessage };
};

TEST_F(RieglOnlineWidgetTest, StoredAreasSelectTheirPresets)
{
    RieglControlSettings stored;
    stored.scanCommand = QStringLiteral("x");
    stored.panStart = stored.panStop = 90;
    m_widget.applyConfiguration(5, sDriverSettings(), stored.toMap(), SurveyConfiguration());
    EXPECT_EQ(m_widget.horizontalChoice()->currentText(), QStringLiteral("Fixed 90 deg"));
    stored.panStart = 10;
    stored.panStop = 20;
    m_widget.applyConfiguration(5, sDriverSettings(), stored.toMap(), SurveyConfiguration());
    EXPECT_EQ(m_widget.horizontalChoice()->currentText(), QStringLiteral("User Defined"));
    EXPECT_EQ(m_widget.hFrom()->value(), 10);
    EXPECT_EQ(m_widget.hTo()->value(), 20);
    m_widget.hFrom()->setValue(300);
    m_widget.hTo()->setValue(60);
    const RieglControlSettings read = m_widget.readControls();
    EXPECT_EQ(read.panStart, 60.0);
    EXPECT_EQ(read.panStop, 300.0);
}

TEST_F(RieglOnlineWidgetTest, ModelModesStartAndPowerRequests)
{
    m_widget.applyConfiguration(5, sDriverSettings(), {}, SurveyConfiguration());
    EXPECT_EQ(m_widget.modelLabel()->text(), QStringLiteral("Model???"));
    EXPECT_EQ(m_widget.modeChoice()->currentText(), QStringLiteral("Wait for Model"));
    fromWorker(1, { { QStringLiteral("SCANNER_MODEL"), QStringLiteral("VQ-250") } });
    EXPECT_EQ(m_widget.modeChoice()->count(), 9);
    Tvl::Testing::screenshot(m_widget, QStringLiteral("RieglOnlineWidget"));
    ASSERT_TRUE(m_widget.startButton()->isEnabled());
    m_widget.startButton()->click();
    const auto start = m_sent.last()[0].value<DriverMessage>();
    EXPECT_EQ(start.subType(), 3);
    EXPECT_EQ(start.payload().value(QStringLiteral("ScanCommand")).toString(),
        QStringLiteral("1. 50Khz, 0.09 deg, 13 Hz;0;0.0900"));
    const int sent = m_sent.count();
    m_widget.answer = false;
    m_widget.rebootButton()->click();
    m_widget.shutdownButton()->click();
    EXPECT_EQ(m_sent.count(), sent);
    m_widget.answer = true;
    m_widget.rebootButton()->click();
    EXPECT_EQ(m_sent.last()[0].value<DriverMessage>().subType(), 6);
}

TEST_F(RieglOnlineWidgetTest, UnknownModelBlocksStartAndKeepsTheStoredMode)
{
    RieglControlSettings stored;
    stored.scanCommand = QStringLiteral("2. 125KHz, 0.05 deg;1;0.0500");
    m_widget.applyConfiguration(5, sDriverSettings(), stored.toMap(), SurveyConfiguration());
    fromWorker(1, { { QStringLiteral("SCANNER_MODEL"), QStringLiteral("VZ-9") } });
    EXPECT_EQ(m_widget.modeChoice()->currentText(),
        QStringLiteral("Model Not Found in Riegl Ini file!!!"));
    EXPECT_FALSE(m_widget.startButton()->isEnabled());
    EXPECT_EQ(m_widget.getOnlineSettings().value(QStringLiteral("ScanCommand")).toString(),
        stored.scanCommand);
}

} // namespace

TEST(RieglScannerSettingsFileTest, TheBuiltInTableOnAFullDiskIsStillServedAndLogged)
{
    Tvl::Testing::expectBuiltInModelsOnAFullDisk<RieglScannerSettingsFile>(
        rieglLog(), QStringLiteral("RieglScannerSettings.ini"));
}
