#include "DroneControlworker.h"
#include "IOPortControl.h"
#include "LogCollector.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "math/CRSDef.h"
#include "math/PolyLine3D.h"
#include "planning/lines/PlannedLineList.h"
#include "testing/TestLines.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::LinePlanning;
using Tvl::OrvixShared::OrvixMessage;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;

namespace {

constexpr int deviceId = 14;

// UTM 31 N; the geographic figures below are GeoConvert's (geographiclib-tools).
const Tvl::Math::Point3D utmA0 { 500000, 5760000, 0 };
const Tvl::Math::Point3D utmA1 { 500100, 5760000, 0 };
const Tvl::Math::Point3D utmB0 { 500100, 5760010, 0 };
const Tvl::Math::Point3D utmB1 { 500000, 5760010, 0 };
const double geographic[4][2]
    = { { 3.00000000000000, 51.99066546620644 }, { 3.00145634978379, 51.99066545720324 },
          { 3.00145635270046, 51.99075536693123 }, { 3.00000000000000, 51.99075537593446 } };

PlannedLine line(const QString &name, const Tvl::Math::Point3D &a, const Tvl::Math::Point3D &b)
{
    PlannedLine result;
    result.setName(name);
    result.setVertices(Tvl::Testing::lineOf({ a, b }), 0.0);
    return result;
}

class DroneControlworkerTest : public ::testing::Test
{
protected:
    DroneControlworkerTest()
    {
        config.geodeticSettings = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(32631));
        lines.addLine(line(QStringLiteral("A"), utmA0, utmA1), true);
        lines.addLine(line(QStringLiteral("B"), utmB0, utmB1), true);
    }

    void start(bool autoUpload, const LinePlanning *current = nullptr)
    {
        if (autoUpload) {
            config.onlineSettings.setDeviceSettings(
                deviceId, { { QStringLiteral("AutoSendWayPoints"), true } });
        }
        Tvl::OrvixShared::DriverWorkerSetup setup;
        setup.deviceId = deviceId;
        setup.surveyConfiguration = &config;
        setup.linePlanning = current;
        worker.configure(setup);
    }

    void connectPort() { worker.onPortControlSettings(IOPortControl::TokenConnected, {}); }

    OrvixMessage planning(int activeIndex, bool reversed = false)
    {
        PlannedLineList copy = lines;
        copy.setActiveLine(copy.lineAt(activeIndex)->id());
        return OrvixMessage(0, new LinePlanning(copy, {}, reversed, 0));
    }

    void send(int code)
    {
        DriverMessage message(deviceId);
        message.setSubType(code);
        worker.onDriverMessage(message);
    }

    // The routes the worker handed to the port control, and their auto-start flags.
    std::vector<std::pair<Tvl::Math::PolyLine3D, bool>> routes() const
    {
        std::vector<std::pair<Tvl::Math::PolyLine3D, bool>> found;
        for (const QList<QVariant> &call : tokens) {
            if (call.at(0).toInt() == IOPortControl::TokenRoute) {
                const QVariantMap map = call.at(1).toMap();
                found.emplace_back(PlannedLine::fromVariantMap(map).geometry().toPolyLine(false),
                    map.value(QStringLiteral("AutoSendwayPoints")).toBool());
            }
        }
        return found;
    }

    static void expectGeographic(const Tvl::Math::PolyLine3D &route, std::vector<int> order)
    {
        ASSERT_EQ(route.count(), order.size());
        for (uint32_t k = 0; k < route.count(); ++k) {
            EXPECT_NEAR(route.at(k).x, geographic[order[k]][0], 1e-9) << k;
            EXPECT_NEAR(route.at(k).y, geographic[order[k]][1], 1e-9) << k;
        }
    }

    LogCollector log;
    Tvl::SurveyConfig::SurveyConfiguration config;
    PlannedLineList lines;
    DroneControlworker worker;
    QSignalSpy tokens { &worker, &DroneControlworker::sendSettingstoPortControl };
    QSignalSpy gui { &worker, &DroneControlworker::sendGuiMessage };
};

} // namespace

TEST_F(DroneControlworkerTest, BeforeAConnectionUploadsAreDroppedAndCommandsStillGo)
{
    start(false);
    worker.onMessage(planning(0));
    send(DroneControlworker::CodeUploadCurrent);
    send(DroneControlworker::CodeUploadAll);
    EXPECT_EQ(tokens.count(), 0);
    send(DroneControlworker::CodeLoiter);
    send(DroneControlworker::CodeToggleArm);
    send(DroneControlworker::CodeAutoMode);
    send(DroneControlworker::CodeManualMode);
    ASSERT_EQ(tokens.count(), 4);
    EXPECT_EQ(tokens.at(0).at(0).toInt(), 3);
    EXPECT_EQ(tokens.at(3).at(0).toInt(), 9);
    EXPECT_EQ(log.lines(),
        QStringList(
            { QStringLiteral("Request Loiter"), QStringLiteral("Requesting toggle Arm-Disarm"),
                QStringLiteral("Request Auto mode on"), QStringLiteral("Request Manual mode") }));
}

TEST_F(DroneControlworkerTest, ConnectionAndStatusReachTheWidget)
{
    start(false);
    connectPort();
    worker.onPortControlSettings(IOPortControl::TokenStatus, { { QStringLiteral("Armed"), true } });
    worker.onPortControlSettings(IOPortControl::TokenDisconnected, {});
    ASSERT_EQ(gui.count(), 3);
    const auto code = [this](int k) { return gui.at(k).at(0).value<DriverMessage>().subType(); };
    EXPECT_EQ(code(0), 1);
    EXPECT_EQ(code(1), 5);
    EXPECT_TRUE(
        gui.at(1).at(0).value<DriverMessage>().payload().value(QStringLiteral("Armed")).toBool());
    EXPECT_EQ(code(2), 2);
    EXPECT_FALSE(worker.isConnected());
}

TEST_F(DroneControlworkerTest, AllEnabledLinesMergeIntoOneGeographicRoute)
{
    start(false);
    connectPort();
    worker.onMessage(planning(0));
    send(DroneControlworker::CodeUploadAll);
    ASSERT_EQ(tokens.count(), 2);
    EXPECT_EQ(tokens.at(0).at(0).toInt(), IOPortControl::TokenManualMode);
    auto found = routes();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_FALSE(found[0].second);
    expectGeographic(found[0].first, { 0, 1, 2, 3 });

    // B drawn the other way is appended reversed: the same route.
    lines.lineAt(1)->setVertices(Tvl::Testing::lineOf({ utmB1, utmB0 }), 0.0);
    worker.onMessage(planning(0));
    tokens.clear();
    send(DroneControlworker::CodeUploadAll);
    found = routes();
    ASSERT_EQ(found.size(), 1U);
    expectGeographic(found[0].first, { 0, 1, 2, 3 });
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Sending Route (4 points)")));
}

TEST_F(DroneControlworkerTest, ABurstOfLineChangesGivesOneDelayedUploadWithStart)
{
    const OrvixMessage onA = planning(0);
    start(true, onA.asLinePlanning());
    connectPort();
    worker.onMessage(planning(1));
    QTest::qWait(200);
    worker.onMessage(planning(0));
    const QStringList changes = log.lines().filter(QStringLiteral("New SurveyLine:"));
    EXPECT_EQ(changes,
        QStringList({ QStringLiteral("New SurveyLine:B"), QStringLiteral("New SurveyLine:A") }));
    QTest::qWait(400);
    EXPECT_TRUE(routes().empty());
    QTest::qWait(250);
    const auto found = routes();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_TRUE(found[0].second);
    expectGeographic(found[0].first, { 0, 1 });

    // The same line reversed is a change too; the upload runs backwards.
    tokens.clear();
    worker.onMessage(planning(0, true));
    EXPECT_EQ(log.lines().last(), QStringLiteral("New SurveyLine:A[REV]"));
    QTest::qWait(650);
    ASSERT_EQ(routes().size(), 1U);
    expectGeographic(routes()[0].first, { 1, 0 });
}

TEST_F(DroneControlworkerTest, WithoutAutoUploadAChangeIsStoredSilently)
{
    start(false);
    connectPort();
    worker.onMessage(planning(1));
    QTest::qWait(600);
    EXPECT_TRUE(routes().empty());
    EXPECT_TRUE(log.lines().filter(QStringLiteral("New SurveyLine")).isEmpty());
    send(DroneControlworker::CodeUploadCurrent);
    const auto found = routes();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_FALSE(found[0].second);
    expectGeographic(found[0].first, { 2, 3 });
}
