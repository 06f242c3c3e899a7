#include "PortControlCoreMavLink.h"
#include "DroneStatus.h"
#include "IOPortControl.h"
#include "LogCollector.h"
#include "PacketizerMavLink.h"
#include "testing/MavLinkTestFrames.h"

#include "planning/lines/PlannedLine.h"
#include "testing/TestLines.h"

#include <QSignalSpy>

#include <cmath>

#include <gtest/gtest.h>

using namespace MavLinkTestFrames;
using Tvl::IO::DataMessage_Ptr;

namespace {

std::vector<DataMessage_Ptr> packets(std::initializer_list<QByteArray> chunks)
{
    std::vector<DataMessage_Ptr> list;
    for (const QByteArray &chunk : chunks) {
        list.push_back(
            Tvl::IO::makeDataMessage(1, 0.0, 0.0, Tvl::IO::ByteVector(chunk.begin(), chunk.end())));
    }
    return list;
}

// The route as the worker prepares it: longitude, latitude, height.
Tvl::Planning::PlannedLine route(std::initializer_list<Tvl::Math::Point3D> points)
{
    Tvl::Planning::PlannedLine line;
    line.setVertices(Tvl::Testing::lineOf(points), 0.0);
    return line;
}

class MavLinkCoreTest : public ::testing::Test
{
protected:
    MavLinkCoreTest()
    {
        control.connectionChanged(0);
        status.clear();
    }

    // Everything the core wrote, as the test's own reader sees it.
    std::vector<Frame> written(int *bad = nullptr)
    {
        QByteArray bytes;
        for (const QList<QVariant> &call : toPort) {
            bytes += call.at(0).toByteArray();
        }
        toPort.clear();
        return read(bytes, bad);
    }

    bool feed(std::initializer_list<QByteArray> chunks)
    {
        bool pass = false;
        control.handlePackets(packets(chunks), pass);
        return pass;
    }

    DroneStatus lastStatus() const { return DroneStatus::fromMap(status.last().at(1).toMap()); }

    PortControlCoreMavLink &core()
    {
        return *static_cast<PortControlCoreMavLink *>(control.core());
    }

    LogCollector log;
    IOPortControl control { DroneControlSetup() };
    QSignalSpy toPort { &control, &IOPortControl::sendMessageToPort };
    QSignalSpy status { &control, &IOPortControl::sendSettingstoDriverWorker };
};

} // namespace

TEST(PacketizerMavLinkTest, AFrameSplitOverTwoReadsIsFoundWithTheBytesBeforeIt)
{
    PacketizerMavLink packetizer;
    packetizer.init(1, 0.0);
    const QByteArray frame = "xy" + v2(0, heartbeat(0x84), 7, 1);
    const QByteArray first = frame.left(9);
    const QByteArray rest = frame.mid(9);
    EXPECT_TRUE(
        packetizer.packetize(Tvl::IO::ByteVector(first.begin(), first.end()), 1.0, 1.0).empty());
    const auto cut = packetizer.packetize(Tvl::IO::ByteVector(rest.begin(), rest.end()), 1.1, 1.1);
    ASSERT_EQ(cut.size(), 1U);
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char *>(cut[0]->bytes.data()), int(cut[0]->bytes.size())),
        frame);
    EXPECT_EQ(packetizer.kind(), 1);
    EXPECT_NE(packetizer.clone(), nullptr);
}

// A frame the parser cannot check (an id outside its table) still ends a packet, so that
// a stream of such frames is cut as it comes rather than held until a known frame follows.
TEST(PacketizerMavLinkTest, FramesOfUnknownIdsAreCutOnTheirOwn)
{
    const QByteArray unknown = v2(202, QByteArray(30, '\x07'));
    const QByteArray known = v2(0, heartbeat(0x84));
    struct Case
    {
        const char *name;
        QByteArray stream;
        std::vector<QByteArray> packets;
    };
    const Case cases[] = {
        { "unknown alone", unknown, { unknown } },
        { "unknown, then known", unknown + known, { unknown, known } },
        { "bytes before two unknown", "ab" + unknown + unknown, { "ab" + unknown, unknown } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PacketizerMavLink packetizer;
        packetizer.init(1, 0.0);
        std::vector<QByteArray> cut;
        for (const DataMessage_Ptr &packet : packetizer.packetize(
                 Tvl::IO::ByteVector(c.stream.begin(), c.stream.end()), 1.0, 1.0))
            cut.push_back(QByteArray(
                reinterpret_cast<const char *>(packet->bytes.data()), int(packet->bytes.size())));
        EXPECT_EQ(cut, c.packets);
    }
}

TEST_F(MavLinkCoreTest, HeartbeatsGiveStateModeAndBattery)
{
    const struct
    {
        quint8 baseMode;
        const char *mode;
        bool armed;
        bool active;
    } cases[] = { { 0xC4, "ARMED|MANUAL", true, false }, { 0x84, "ARMED|AUTO", true, true },
        { 0x88, "ARMED|GUIDED", true, true }, { 0x80, "ARMED", true, false },
        { 0x08, "DISARMED", false, true } };
    quint32 count = 0;
    for (const auto &c : cases) {
        EXPECT_FALSE(feed({ v2(0, heartbeat(c.baseMode), 7, 1) }));
        ASSERT_FALSE(status.isEmpty());
        const DroneStatus s = lastStatus();
        EXPECT_EQ(status.last().at(0).toInt(), IOPortControl::TokenStatus);
        EXPECT_EQ(s.AutoPilotStatus, QString::fromLatin1(c.mode));
        EXPECT_EQ(s.Armed, c.armed);
        EXPECT_EQ(s.AutoPilotActive, c.active) << c.mode;
        EXPECT_EQ(s.SystemState, QStringLiteral("Active"));
        EXPECT_EQ(s.HeartbeatCounter, ++count);
        EXPECT_EQ(s.BatteryStatus, QStringLiteral("??"));
    }
    // SYS_STATUS with 57 % remaining.
    const QByteArray sysStatus
        = Build().raw(QByteArray(30, '\0')).u8(57).raw(QByteArray(12, '\0')).bytes();
    feed({ v2(1, sysStatus, 7, 1), v2(0, heartbeat(0x84), 7, 1) });
    EXPECT_EQ(lastStatus().BatteryStatus, QStringLiteral("57%"));
    EXPECT_EQ(core().targetSystem(), 7);

    // A ground station's heartbeat changes nothing.
    const int before = status.count();
    feed({ v2(0, heartbeat(0x00, 4, 8), 200, 190) });
    EXPECT_EQ(status.count(), before);
    EXPECT_EQ(core().targetSystem(), 7);
    EXPECT_EQ(core().heartbeatCounter(), count + 1);
}

TEST_F(MavLinkCoreTest, OnlyTelemetryPassesToTheDecoder)
{
    const QByteArray attitude
        = Build().u32(1).f32(0.1F).f32(0.2F).f32(0.3F).f32(0).f32(0).f32(0).bytes();
    EXPECT_FALSE(
        feed({ v2(0, heartbeat(0x84)), v2(47, missionAck(0)), v2(1, QByteArray(31, '\0')) }));
    EXPECT_TRUE(feed({ v2(0, heartbeat(0x84)), v2(30, attitude) }));
}

TEST_F(MavLinkCoreTest, ARouteOfThreeVerticesIsUploadedAsFourItems)
{
    feed({ v2(0, heartbeat(0x84), 7, 1) });
    core().setRoute(route({ { 5.1, 52.2, 1.5 }, { 5.2, 52.3, 0 }, { 5.3, 52.4, 0 } }), false);
    int bad = 0;
    auto frames = written(&bad);
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].id, 45U);
    EXPECT_EQ(frames[0].system, 255);
    EXPECT_EQ(frames[0].component, 1);
    EXPECT_EQ(Fields(frames[0].payload, 3).u8(0), 7);
    EXPECT_TRUE(core().isClearPending());

    feed({ v2(47, missionAck(0), 7, 1) });
    frames = written(&bad);
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].id, 44U);
    EXPECT_EQ(Fields(frames[0].payload, 5).u16(0), 4);
    EXPECT_EQ(Fields(frames[0].payload, 5).u8(2), 7);

    feed({ v2(40, missionRequest(0), 7, 1), v2(51, missionRequest(1), 7, 1),
        v2(40, missionRequest(3), 7, 1) });
    frames = written(&bad);
    ASSERT_EQ(frames.size(), 3U);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(frames[k].id, 39U) << k;
        const Fields item(frames[k].payload, 38);
        EXPECT_FLOAT_EQ(item.f32(4), 2.0F);
        EXPECT_EQ(item.u16(30), 16);
        EXPECT_EQ(item.u8(32), 7);
        EXPECT_EQ(item.u8(34), 0);
        EXPECT_EQ(item.u8(36), 1);
    }
    // Items 0 and 1 both carry the first vertex: latitude in x, longitude in y.
    EXPECT_EQ(Fields(frames[0].payload, 38).u16(28), 0);
    EXPECT_FLOAT_EQ(Fields(frames[0].payload, 38).f32(16), 52.2F);
    EXPECT_FLOAT_EQ(Fields(frames[0].payload, 38).f32(20), 5.1F);
    EXPECT_FLOAT_EQ(Fields(frames[0].payload, 38).f32(24), 1.5F);
    EXPECT_FLOAT_EQ(Fields(frames[1].payload, 38).f32(16), 52.2F);
    EXPECT_EQ(Fields(frames[1].payload, 38).u16(28), 1);
    EXPECT_FLOAT_EQ(Fields(frames[2].payload, 38).f32(16), 52.4F);
    EXPECT_EQ(bad, 0);

    log.clear();
    feed({ v2(40, missionRequest(4), 7, 1) });
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(log.lines(), QStringList { QStringLiteral("Sending Waypoint INDEX ERROR") });

    // The final acknowledgement without auto start only logs.
    feed({ v2(47, missionAck(0), 7, 1) });
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(log.lines().last(), QStringLiteral("Mission received ok by drone"));
}

TEST_F(MavLinkCoreTest, AutoStartSendsTheModeAndStartCommandsAfterTheUpload)
{
    feed({ v2(0, heartbeat(0x84), 7, 1) });
    core().setRoute(route({ { 5.1, 52.2, 0 }, { 5.2, 52.3, 0 } }), true);
    feed({ v2(47, missionAck(0), 7, 1) });
    written();
    feed({ v2(47, missionAck(0), 7, 1) });
    const auto frames = written();
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0].id, 76U);
    EXPECT_EQ(frames[0].component, 0);
    EXPECT_EQ(Fields(frames[0].payload, 33).u16(28), 176);
    EXPECT_FLOAT_EQ(Fields(frames[0].payload, 33).f32(0), 3.0F);
    EXPECT_EQ(Fields(frames[1].payload, 33).u16(28), 300);
    EXPECT_EQ(Fields(frames[1].payload, 33).u8(32), 1);
}

TEST_F(MavLinkCoreTest, RefusalsAreLoggedInWords)
{
    feed({ v2(0, heartbeat(0x84), 7, 1) });
    core().setRoute(route({ { 5.1, 52.2, 0 }, { 5.2, 52.3, 0 } }), false);
    written();
    log.clear();
    feed({ v2(47, missionAck(13), 7, 1) });
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(log.lines(),
        QStringList { QStringLiteral("Clear Mission not received by drone, error code:13") });

    log.clear();
    const QByteArray ack = Build().u16(400).u8(4).u8(0).i32(0).u8(255).u8(1).bytes();
    feed({ v2(77, ack, 7, 1) });
    EXPECT_EQ(log.lines(), QStringList { QStringLiteral("Command 400, param 0, Ack. not OK(4)") });

    log.clear();
    QByteArray text = QByteArray("PreArm: GPS");
    text.append(QByteArray(50 - text.size(), '\0'));
    feed({ v2(253, Build().u8(4).raw(text).bytes(), 7, 1) });
    EXPECT_EQ(log.lines(), QStringList { QStringLiteral("Status Text:PreArm: GPS") });
}

TEST_F(MavLinkCoreTest, ArmingFollowsTheLastHeartbeat)
{
    feed({ v2(0, heartbeat(0x04), 9, 3) });
    core().toggleArm();
    auto frames = written();
    ASSERT_EQ(frames.size(), 1U);
    Fields command(frames[0].payload, 33);
    EXPECT_EQ(frames[0].id, 76U);
    EXPECT_EQ(command.u16(28), 400);
    EXPECT_FLOAT_EQ(command.f32(0), 1.0F);
    EXPECT_FLOAT_EQ(command.f32(4), 21196.0F);
    EXPECT_EQ(command.u8(30), 9);
    EXPECT_EQ(command.u8(31), 3);
    EXPECT_EQ(command.u8(32), 1);

    feed({ v2(0, heartbeat(0x84), 9, 3) });
    core().toggleArm();
    core().setAutoMode(false);
    core().requestLoiter();
    frames = written();
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_FLOAT_EQ(Fields(frames[0].payload, 33).f32(0), 0.0F);
    EXPECT_EQ(Fields(frames[1].payload, 33).u16(28), 176);
    EXPECT_FLOAT_EQ(Fields(frames[1].payload, 33).f32(0), 1.0F);
    EXPECT_EQ(Fields(frames[2].payload, 33).u16(28), 17);
    // Sequence numbers count up over every message.
    EXPECT_EQ(quint8(frames[2].sequence - frames[0].sequence), 2);
}
