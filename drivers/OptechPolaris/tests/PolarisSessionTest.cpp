#include "RT_Integration.h"

#include "platform/polaris/PolarisKitLibrary.h"
#include "platform/polaris/PolarisKitSimulated.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

using namespace Tvl::Platform::Polaris;

namespace {

// The session's log lines, from whichever thread writes them.
std::mutex logMutex;
QStringList logged;

void collect(const QString &text)
{
    std::lock_guard<std::mutex> lock(logMutex);
    logged.append(text);
}

QStringList loggedLines()
{
    std::lock_guard<std::mutex> lock(logMutex);
    return logged;
}

bool waitFor(const std::function<bool()> &condition, int ms = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class PolarisSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        {
            std::lock_guard<std::mutex> lock(logMutex);
            logged.clear();
        }
        RT_Integration::SetLogCallback(&collect);
        // Every wait of the session a hundredth of its nominal length.
        m_session.setWaitClock([](int ms) { return ms / 100; });
        m_session.callback().setReport([this](const QByteArray &text) {
            std::lock_guard<std::mutex> lock(m_reportMutex);
            m_reports.append(text);
        });
    }

    void TearDown() override { RT_Integration::SetLogCallback(nullptr); }

    void connect()
    {
        ASSERT_EQ(m_session.ConnectPolaris(m_record), 0);
        ASSERT_TRUE(m_session.IsConnected());
        m_control = m_kit.control();
    }

    QByteArray reports()
    {
        std::lock_guard<std::mutex> lock(m_reportMutex);
        return m_reports;
    }

    PolarisKitSimulated m_kit;
    RT_Integration m_session { m_kit };
    StartSurveyRecord m_record;
    PolarisControlSimulated *m_control = nullptr;
    std::mutex m_reportMutex;
    QByteArray m_reports;
};

TEST(PolarisKitTest, RealKitIsNotAvailableHere)
{
    PolarisKitLibrary kit;
    EXPECT_FALSE(kit.isAvailable());
    EXPECT_TRUE(kit.errorString().contains(QStringLiteral("not available on this system")));
    EXPECT_EQ(kit.createPolarisControl(), nullptr);
    std::unique_ptr<char[]> block(new char[1]);
    kit.popXyzArray(block);
    EXPECT_EQ(block, nullptr);
    // A session on it connects to nothing and reports nothing as connected.
    RT_Integration session(kit);
    StartSurveyRecord record;
    EXPECT_EQ(session.ConnectPolaris(record), 0);
    EXPECT_FALSE(session.IsConnected());
    quint64 pps = 0;
    quint64 serial = 0;
    EXPECT_EQ(session.GetLastPpsAndSerial(pps, serial), 0);
    EXPECT_EQ(pps, allOnes64);
    EXPECT_EQ(serial, allOnes64);
    EXPECT_EQ(session.StartSurvey(record, 0.5), -1);
}

TEST_F(PolarisSessionTest, ConnectsToTheAddressInNetworkByteOrder)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto calls = m_control->calls();
    EXPECT_EQ(calls.prepares, 1);
    EXPECT_EQ(calls.startConnects, 1);
    unsigned char bytes[4];
    std::memcpy(bytes, &calls.address, 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(bytes), 4), QByteArray::fromHex("c0a80001"));
    // Already connected: no second connection.
    EXPECT_EQ(m_session.ConnectPolaris(m_record), 0);
    EXPECT_EQ(m_control->calls().startConnects, 1);
}

TEST_F(PolarisSessionTest, UnansweredConnectionTimesOut)
{
    m_kit.scriptControl = [](PolarisControlSimulated &control) {
        control.setAnswer(QStringLiteral("StartConnect"), { false, 0 });
    };
    EXPECT_EQ(m_session.ConnectPolaris(m_record), -1);
    EXPECT_TRUE(loggedLines().contains(QStringLiteral("Timeout 5000 on StartConnect \n")));
    EXPECT_FALSE(m_session.IsConnected());
}

TEST_F(PolarisSessionTest, NoControlFromTheKitIsNoError)
{
    m_kit.controlsAvailable = false;
    EXPECT_EQ(m_session.ConnectPolaris(m_record), 0);
    EXPECT_FALSE(m_session.IsConnected());
    quint32 hardware = 7;
    EXPECT_EQ(m_session.GetAvailableHardware(hardware), -1);
    EXPECT_EQ(hardware, 0u);
}

TEST_F(PolarisSessionTest, IdentityRequestsAndTheirTimeOuts)
{
    m_kit.apiVersion = quint64(1) | (quint64(2) << 16) | (quint64(3) << 32) | (quint64(4) << 48);
    m_kit.scriptControl = [](PolarisControlSimulated &control) {
        control.serial = 4711;
        control.model = 3;
        control.diskTotal = 200.0F;
        control.diskFree = 50.0F;
        control.versions.fpgaVersion = 12;
        std::strcpy(control.versions.linuxVersion, "4.19");
        control.versions.sblVersion = 2;
        std::strcpy(control.versions.scadaVersion, "scada 1");
        std::strcpy(control.versions.uiVersion, "ui 2");
        std::strcpy(control.versions.obUiVersion, "obui 3");
        control.hardware = 0x0F;
    };
    ASSERT_NO_FATAL_FAILURE(connect());
    quint32 hardware = 0;
    EXPECT_EQ(m_session.GetAvailableHardware(hardware), 0);
    EXPECT_EQ(hardware, 0x0Fu);
    int model = 0;
    EXPECT_EQ(m_session.GetModelNumber(model), 0);
    EXPECT_EQ(model, 3);
    unsigned serial = 0;
    EXPECT_EQ(m_session.GetSerialNumber(serial), 0);
    EXPECT_EQ(serial, 4711u);
    quint16 a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(m_session.GetApiVersion(a, b, c, d), 0);
    EXPECT_EQ(m_kit.feed().apiLibrary, QStringLiteral("PolarisControl_APIx64.dll"));
    EXPECT_EQ(std::vector<int>({ a, b, c, d }), std::vector<int>({ 1, 2, 3, 4 }));
    int fpga = 0, sbl = 0;
    QString linuxVersion, scada, ui, obUi;
    EXPECT_EQ(m_session.GetSoftwareVersions(fpga, linuxVersion, sbl, scada, ui, obUi), 0);
    EXPECT_EQ(fpga, 12);
    EXPECT_EQ(linuxVersion, QStringLiteral("4.19"));
    EXPECT_EQ(sbl, 2);
    EXPECT_EQ(obUi, QStringLiteral("obui 3"));
    int type = 0;
    EXPECT_EQ(m_session.GetInstrumentType(type), 0);
    EXPECT_EQ(type, 1);
    float total = 0, free = 0;
    EXPECT_EQ(m_session.GetDiskInfo(total, free), 0);
    EXPECT_EQ(total, 200.0F);
    EXPECT_EQ(free, 50.0F);

    m_control->setAnswer(QStringLiteral("GetSerialNumber"), { false, 0 });
    m_control->setAnswer(QStringLiteral("GetModelNumber"), { false, 0 });
    EXPECT_EQ(m_session.GetSerialNumber(serial), -1);
    EXPECT_EQ(serial, 0u);
    EXPECT_EQ(m_session.GetModelNumber(model), -1);
    EXPECT_EQ(model, -1);
}

// A response that comes after its request gave up must not answer the next request.
TEST_F(PolarisSessionTest, LateAnswerIsNotTakenByTheNextRequest)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    m_control->serial = 1111;
    // The wait is 50 ms; the answer comes at 120 ms.
    m_control->setAnswer(QStringLiteral("GetSerialNumber"), { true, 120 });
    unsigned serial = 5;
    EXPECT_EQ(m_session.GetSerialNumber(serial), -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    m_control->serial = 2222;
    m_control->setAnswer(QStringLiteral("GetSerialNumber"), { true, 20 });
    EXPECT_EQ(m_session.GetSerialNumber(serial), 0);
    EXPECT_EQ(serial, 2222u);
}

TEST_F(PolarisSessionTest, EmptySurveyNameTakesTheSmallestFreeNumber)
{
    struct Case
    {
        QStringList listed;
        const char *name;
    };
    const std::vector<Case> cases = { { { "1", "2", "4" }, "3" }, { {}, "1" },
        { { "2", "x" }, "1" } };
    for (const Case &c : cases) {
        PolarisKitSimulated kit;
        kit.scriptControl = [&](PolarisControlSimulated &control) { control.surveys = c.listed; };
        RT_Integration session(kit);
        session.setWaitClock([](int ms) { return ms / 100; });
        StartSurveyRecord record;
        std::strcpy(record.contextName, "Tvl");
        ASSERT_EQ(session.ConnectPolaris(record), 0);
        EXPECT_EQ(session.StartSurvey(record, 0.5), 0);
        EXPECT_STREQ(record.surveyName, c.name);
        const auto calls = kit.control()->calls();
        EXPECT_EQ(calls.startName, QByteArray(c.name));
        EXPECT_EQ(calls.surveyName, QByteArray(c.name));
        EXPECT_EQ(calls.context, QByteArray("Tvl"));
    }
}

TEST_F(PolarisSessionTest, ListedSurveyNameIsRefusedBeforeTheSetUpIsTouched)
{
    m_kit.scriptControl = [](PolarisControlSimulated &control) {
        control.surveys = QStringList { QStringLiteral("Tvl20260101000000") };
    };
    ASSERT_NO_FATAL_FAILURE(connect());
    std::strcpy(m_record.surveyName, "Tvl20260101000000");
    EXPECT_EQ(m_session.StartSurvey(m_record, 0.5), -2);
    const auto calls = m_control->calls();
    EXPECT_TRUE(calls.surveyName.isEmpty());
    EXPECT_TRUE(calls.regions.empty());
    EXPECT_FALSE(calls.requests.contains(QStringLiteral("SurveyStart")));
}

TEST_F(PolarisSessionTest, StartSendsTheRegionAndTheNameThroughTheKitsBuffer)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    m_control->addScanRegion({});
    m_control->addScanRegion({});
    // A fixed region at 0 degrees stays at 0 degrees.
    m_record.scanRegion.galvoSpeed = 8;
    m_record.scanRegion.pulseRate = 500;
    m_control->pan = 123.5F;
    const std::string longName(300, 'n');
    std::strcpy(m_record.surveyName, longName.c_str());
    m_record.surveyContinuousMode = 0;
    m_record.rtMode = 2;
    EXPECT_EQ(m_session.StartSurvey(m_record, 0.75), 0);
    auto calls = m_control->calls();
    ASSERT_EQ(calls.regions.size(), 1u);
    EXPECT_EQ(calls.regions[0].panStart, 0.0F);
    EXPECT_EQ(calls.regions[0].galvoSpeed, 8.0F);
    EXPECT_EQ(calls.regions[0].pulseRate, 500);
    EXPECT_FALSE(calls.requests.contains(QStringLiteral("GetPanPosition")));
    // Too long for the set-up name; the start gets its first 259 characters.
    EXPECT_TRUE(calls.surveyName.isEmpty());
    EXPECT_EQ(calls.startName, QByteArray::fromStdString(longName.substr(0, 259)));
    EXPECT_EQ(calls.surveyType, 0);
    EXPECT_EQ(calls.cameraA, 0);
    EXPECT_EQ(calls.cameraB, 0);

    // Asked for, a fixed region goes to the scanner's pan position.
    std::strcpy(m_record.surveyName, "second");
    m_record.panFromScanner = true;
    EXPECT_EQ(m_session.StartSurvey(m_record, 0.75), 0);
    calls = m_control->calls();
    ASSERT_EQ(calls.regions.size(), 1u);
    EXPECT_EQ(calls.regions[0].panStart, 123.5F);
    EXPECT_EQ(calls.regions[0].panStop, 123.5F);
}

TEST_F(PolarisSessionTest, RefusedAndUnansweredStarts)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    m_control->surveyStartCode = 7;
    std::strcpy(m_record.surveyName, "a");
    EXPECT_EQ(m_session.StartSurvey(m_record, 0.5), 7);
    m_control->setAnswer(QStringLiteral("SurveyStart"), { false, 0 });
    std::strcpy(m_record.surveyName, "b");
    EXPECT_EQ(m_session.StartSurvey(m_record, 0.5), -1);
    EXPECT_TRUE(loggedLines().contains(QStringLiteral(
        "TimeOut on polarisControl->SurveyStart((SPlsFileName &)surveyParameters.surveyName, "
        "surveyContinuousMode, surveyType)")));
}

TEST_F(PolarisSessionTest, StopEndsTheComputationAlsoWithoutAnAnswer)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    std::strcpy(m_record.surveyName, "a");
    ASSERT_EQ(m_session.StartSurvey(m_record, 0.5), 0);
    EXPECT_EQ(m_session.StopSurvey(), 0);
    EXPECT_EQ(m_kit.feed().stops, 1);
    m_control->setAnswer(QStringLiteral("SurveyStop"), { false, 0 });
    EXPECT_EQ(m_session.StopSurvey(), -1);
    EXPECT_EQ(m_kit.feed().stops, 2);
    EXPECT_TRUE(loggedLines().contains(QStringLiteral("TimeOut on polarisControl->SurveyStop()")));
    EXPECT_EQ(m_session.DeleteSurvey("a"), 0);
    EXPECT_EQ(m_control->calls().deleted, QByteArray("a"));
}

TEST_F(PolarisSessionTest, ReportLinesWithTheirOutcome)
{
    CPlsControlCallback &callback = m_session.callback();
    callback.setSystemTime(5);
    callback.setSystemTime(0);
    callback.wirelessRadioMode(3);
    callback.scanIndex(-1);
    callback.scanIndex(7);
    EXPECT_EQ(reports(),
        QByteArray("<<SET_SYSTEM_TIME:error\n<<SET_SYSTEM_TIME:successful\n"
                   "<<GET_WIRELESS_RADIO_MODE: <<GET_SCAN_INDEX: not in survey\n"
                   "<<GET_SCAN_INDEX: 7\n"));
}

TEST_F(PolarisSessionTest, ScanDataGoesOnInWholeBlocksAndItsTailWaits)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    std::strcpy(m_record.surveyName, "a");
    m_record.rtMode = 1;
    ASSERT_EQ(m_session.StartSurvey(m_record, 0.5), 0);
    CPlsControlCallback &callback = m_session.callback();
    const QByteArray header(100, 'h');
    callback.scanHeader(header.constData(), header.size());
    auto feed = m_kit.feed();
    EXPECT_EQ(feed.initCalls, 1);
    EXPECT_EQ(feed.header, header);
    EXPECT_EQ(feed.threadUsage, 0.5);
    EXPECT_EQ(feed.mode, 1);

    QByteArray data(200000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    callback.scanData(data.constData(), data.size());
    feed = m_kit.feed();
    EXPECT_EQ(feed.rawLengths, std::vector<int>({ 65536, 65536, 65536 }));
    EXPECT_EQ(feed.raw, data.left(196608));
    // The 3392 bytes left over lead the next block.
    const QByteArray more(262144 - 200000, 'm');
    callback.scanData(more.constData(), more.size());
    feed = m_kit.feed();
    ASSERT_EQ(feed.rawLengths.size(), 4u);
    EXPECT_EQ(feed.raw, data + more);
    const QByteArray short65535(65535, 's');
    callback.scanData(short65535.constData(), short65535.size());
    EXPECT_EQ(m_kit.feed().rawLengths.size(), 4u);
    callback.ppsRecord("p", 1);
    callback.nmeaRecord("$GP", 3);
    EXPECT_EQ(m_kit.feed().ppsRecords, 1);
    EXPECT_EQ(m_kit.feed().serialRecords, 1);
    EXPECT_TRUE(reports().contains("<<Scan Header data, size:100\n"));
    EXPECT_TRUE(reports().contains("<<Scan data, size:200000\r"));
}

TEST_F(PolarisSessionTest, WithoutThreadUsageNothingIsFedButAllIsQueued)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    std::strcpy(m_record.surveyName, "a");
    ASSERT_EQ(m_session.StartSurvey(m_record, 0.0), 0);
    CPlsControlCallback &callback = m_session.callback();
    callback.scanHeader("hdr", 3);
    const QByteArray data(65536, 'd');
    callback.scanData(data.constData(), data.size());
    callback.ppsRecord("p", 1);
    const auto feed = m_kit.feed();
    EXPECT_EQ(feed.initCalls, 0);
    EXPECT_TRUE(feed.rawLengths.empty());
    EXPECT_EQ(feed.ppsRecords, 0);
    EXPECT_TRUE(reports().contains("<<Scan Header data, size:3\n"));
    EXPECT_EQ(m_session.StopSurvey(), 0);
    EXPECT_EQ(m_kit.feed().stops, 0);
}

TEST_F(PolarisSessionTest, UnregisteringWaitsForTheCallRunningOnTheOldCallback)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    std::atomic<bool> entered { false };
    std::atomic<bool> left { false };
    m_control->deliver([&](IPlsControlCallback &) {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        left = true;
    });
    ASSERT_TRUE(waitFor([&] { return entered.load(); }));
    // The owner frees its callback right after this.
    m_control->registerCallback(nullptr);
    EXPECT_TRUE(left);
    // Nothing more reaches it.
    std::atomic<int> later { 0 };
    m_control->deliver([&](IPlsControlCallback &) { ++later; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(later, 0);
}

TEST_F(PolarisSessionTest, EventThreadWritesMessagesThatHaveText)
{
    m_kit.scriptControl = [](PolarisControlSimulated &control) {
        control.generalTexts[12] = QStringLiteral("Battery low");
    };
    ASSERT_NO_FATAL_FAILURE(connect());
    CPlsControlCallback &callback = m_session.callback();
    callback.generalMessage(12);
    callback.generalMessage(13);
    callback.errorMessage(5, 1, 0);
    callback.errorMessage(6, 0, 0);
    callback.endScan(1);
    ASSERT_TRUE(waitFor([] { return loggedLines().contains(QStringLiteral("Scan ended")); }));
    const QStringList lines = loggedLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Battery low")));
    EXPECT_EQ(lines.filter(QStringLiteral("error message")).size(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Scanner error message 6")));
}

} // namespace
