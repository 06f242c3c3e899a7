#include "IOPortControl.h"
#include "DroneControlSettings.h"
#include "DroneControlSetup.h"
#include "DroneStatus.h"
#include "LogCollector.h"
#include "testing/MavLinkTestFrames.h"

#include "planning/lines/PlannedLine.h"
#include "testing/TestLines.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace MavLinkTestFrames;

namespace {

QVariantMap routeMap(std::initializer_list<Tvl::Math::Point3D> points)
{
    Tvl::Planning::PlannedLine line;
    line.setVertices(Tvl::Testing::lineOf(points), 0.0);
    return line.toVariantMap();
}

void feed(IOPortControl &control, const QByteArray &bytes)
{
    bool pass = false;
    control.handlePackets(
        { Tvl::IO::makeDataMessage(1, 0, 0, Tvl::IO::ByteVector(bytes.begin(), bytes.end())) },
        pass);
}

std::vector<Frame> drain(QSignalSpy &spy)
{
    QByteArray bytes;
    for (const QList<QVariant> &call : spy) {
        bytes += call.at(0).toByteArray();
    }
    spy.clear();
    return read(bytes);
}

} // namespace

TEST(IOPortControlTest, ARouteBeforeTheFirstConnectionDoesNothing)
{
    IOPortControl control { DroneControlSetup() };
    QSignalSpy toPort(&control, &IOPortControl::sendMessageToPort);
    control.settingsFromWorker(
        IOPortControl::TokenRoute, routeMap({ { 5, 52, 0 }, { 5.1, 52, 0 } }));
    control.connectionChanged(0);
    feed(control, v2(47, missionAck(0)));
    EXPECT_TRUE(drain(toPort).empty());
}

TEST(IOPortControlTest, ATwoVertexRouteIsAnnouncedAsThreeItemsAndNotStarted)
{
    IOPortControl control { DroneControlSetup() };
    QSignalSpy toPort(&control, &IOPortControl::sendMessageToPort);
    control.connectionChanged(0);
    control.settingsFromWorker(
        IOPortControl::TokenRoute, routeMap({ { 5, 52, 0 }, { 5.1, 52, 0 } }));
    auto frames = drain(toPort);
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].id, 45U);
    feed(control, v2(47, missionAck(0)));
    frames = drain(toPort);
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(Fields(frames[0].payload, 5).u16(0), 3);
    feed(control, v2(47, missionAck(0)));
    EXPECT_TRUE(drain(toPort).empty());

    // A line without geometry is dropped.
    control.settingsFromWorker(IOPortControl::TokenRoute, routeMap({ { 5, 52, 0 } }));
    EXPECT_TRUE(drain(toPort).empty());
}

TEST(IOPortControlTest, ConnectionChangesReachTheWorkerAndResetTheCounter)
{
    IOPortControl control { DroneControlSetup() };
    QSignalSpy tokens(&control, &IOPortControl::sendSettingstoDriverWorker);
    control.connectionChanged(0);
    feed(control, v2(0, heartbeat(0x84)));
    feed(control, v2(0, heartbeat(0x84)));
    control.connectionChanged(1);
    control.connectionChanged(0);
    control.connectionChanged(5);
    feed(control, v2(0, heartbeat(0x84)));
    ASSERT_EQ(tokens.count(), 6);
    EXPECT_EQ(tokens.at(0).at(0).toInt(), 1);
    EXPECT_EQ(tokens.at(3).at(0).toInt(), 2);
    EXPECT_EQ(tokens.at(4).at(0).toInt(), 1);
    EXPECT_EQ(DroneStatus::fromMap(tokens.at(5).at(1).toMap()).HeartbeatCounter, 1U);
}

TEST(IOPortControlTest, OtherProtocolsAreInert)
{
    DroneControlSetup setup;
    setup.Protocol = DroneControlSetup::ProtocolMoos;
    IOPortControl control(setup);
    EXPECT_EQ(control.core(), nullptr);
    QSignalSpy tokens(&control, &IOPortControl::sendSettingstoDriverWorker);
    QSignalSpy toPort(&control, &IOPortControl::sendMessageToPort);
    control.connectionChanged(0);
    EXPECT_EQ(tokens.count(), 1);
    control.settingsFromWorker(IOPortControl::TokenToggleArm, {});
    bool pass = true;
    const QByteArray beat = v2(30, QByteArray(28, '\1'));
    control.handlePackets(
        { Tvl::IO::makeDataMessage(1, 0, 0, Tvl::IO::ByteVector(beat.begin(), beat.end())) }, pass);
    EXPECT_FALSE(pass);
    EXPECT_EQ(toPort.count(), 0);
}

TEST(IOPortControlTest, TheSendIntervalPausesAfterEachMessage)
{
    DroneControlSetup setup;
    setup.UseSendInterval = true;
    setup.SendInterval = 50;
    IOPortControl control(setup);
    control.connectionChanged(0);
    QElapsedTimer clock;
    clock.start();
    control.settingsFromWorker(IOPortControl::TokenAutoMode, {});
    EXPECT_GE(clock.elapsed(), 100);
}

TEST(DroneControlSettingsTest, RecordsReadTheirKeys)
{
    DroneControlSetup setup;
    EXPECT_FALSE(setup.fromMap({ { QStringLiteral("UseSendInterval"), true } }));
    EXPECT_FALSE(setup.UseSendInterval);
    EXPECT_EQ(setup.Protocol, 2);
    EXPECT_EQ(setup.SendInterval, 100);
    EXPECT_TRUE(setup.fromMap({ { QStringLiteral("Protocol"), 3 } }));
    EXPECT_EQ(setup.SendInterval, 0);
    DroneControlSetup back;
    setup.UseSendInterval = true;
    EXPECT_TRUE(back.fromMap(setup.toMap()));
    EXPECT_EQ(back, setup);
    EXPECT_EQ(DroneControlSetup::protocolName(2), QStringLiteral("MavLink (ArduPilot)"));
    EXPECT_EQ(DroneControlSetup::protocolName(7), QStringLiteral("???"));

    DroneControlSettings settings;
    settings.AutoSendWayPoints = true;
    EXPECT_FALSE(settings.fromMap({}));
    EXPECT_FALSE(settings.AutoSendWayPoints);
    EXPECT_TRUE(settings.fromMap({ { QStringLiteral("AutoSendWayPoints"), true } }));
    EXPECT_TRUE(settings.AutoSendWayPoints);
}
