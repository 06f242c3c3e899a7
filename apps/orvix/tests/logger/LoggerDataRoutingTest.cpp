#include "LoggerTestSupport.h"

#include "logging/LoggerDataRouting.h"
#include "logging/LoggerPreRoll.h"

#include <gtest/gtest.h>

using namespace LoggerTestSupport;

TEST(LoggerDataRoutingTest, IdListsFromTheConfiguration)
{
    const TestConfiguration made = makeConfiguration();
    LoggerDataRouting routing;
    routing.rebuildIds(made.configuration);
    EXPECT_EQ(routing.recordAllDeviceIds(), std::vector<qint32> { recordAllDevice });
    EXPECT_EQ(routing.soundingOnlyDeviceIds(), std::vector<qint32> { sonarDevice });
    EXPECT_EQ(routing.nonSoundingSystemIds(), std::vector<qint32> { made.positionSystem });
    std::vector<qint32> all { made.positionSystem, made.sonarSystem };
    std::sort(all.begin(), all.end());
    EXPECT_EQ(routing.allSystemIds(), all);
    routing.updateVehiclePositionRule(made.configuration);
    EXPECT_FALSE(routing.writesVehiclePositions()); // the only vehicle has a sonar
}

TEST(LoggerDataRoutingTest, WhichPacketsGoWhere)
{
    const TestConfiguration made = makeConfiguration();
    const qint32 nav = made.positionSystem;
    const qint32 sonar = made.sonarSystem;
    constexpr qint32 unknownSystem = 999;
    constexpr qint32 knudsenKind = 148;
    constexpr qint32 echogramRecord = 10700;
    struct Case
    {
        const char *name;
        PacketPlan packet;
        bool toOpenFile; // while recording
        bool runIn; // pre-roll and closing files
    };
    // Open file: a logging class other than 0, a device that records all, an item of a
    // configured system, or a recognised record without items of a device with systems.
    // Run-in: class 2; classes 0 and 3 with an item of a system without soundings; other
    // classes unless the device feeds only sounding systems.
    const Case cases[] = {
        { "no decoder, device records all", { recordAllDevice, 0, {} }, true, false },
        { "no decoder, plain device", { plainDevice, 0, {} }, false, false },
        { "items of no system, plain device", { plainDevice, 0, { unknownSystem } }, false, false },
        { "items of no system, device records all", { recordAllDevice, 0, { unknownSystem } }, true,
            false },
        { "navigation", { navDevice, 0, { nav } }, true, true },
        { "sounding", { sonarDevice, 0, { sonar } }, true, false },
        { "sounding state, class 3", { sonarDevice, 3, { sonar } }, true, false },
        { "class 3 with a navigation item", { sonarDevice, 3, { nav } }, true, true },
        { "class 1 of a sounding-only device", { sonarDevice, 1, { sonar } }, true, false },
        { "class 1 of another device", { plainDevice, 1, {} }, true, true },
        { "class 2 of a sounding-only device", { sonarDevice, 2, {} }, true, true },
        // A record its decoder recognised but made no item of (an echogram too short for a
        // trace, a state record) is part of what the device's systems deliver.
        { "short echogram of the sonar",
            { sonarDevice, 0, {}, 100.0, "short", knudsenKind, echogramRecord }, true, false },
        { "recognised record of the positioning device",
            { navDevice, 0, {}, 100.0, "state", knudsenKind, echogramRecord }, true, false },
        { "recognised record of a device without systems",
            { plainDevice, 0, {}, 100.0, "short", knudsenKind, echogramRecord }, false, false },
        { "unrecognised packet of the sonar's decoder",
            { sonarDevice, 0, {}, 100.0, "junk", knudsenKind, 0 }, false, false },
        { "no decoder on the sonar's device", { sonarDevice, 0, {}, 100.0, "raw", 0, 0 }, false,
            false },
    };
    LoggerDataRouting routing;
    routing.rebuildIds(made.configuration);
    for (const Case &c : cases) {
        const auto message = rawMessage({ c.packet });
        EXPECT_EQ(routing.writeToCurrentFlags(*message, true), std::vector<bool> { c.toOpenFile })
            << c.name;
        EXPECT_EQ(routing.writeToCurrentFlags(*message, false), std::vector<bool> { false })
            << c.name;
        EXPECT_EQ(routing.runInFlags(*message), std::vector<bool> { c.runIn }) << c.name;
    }

    // The device of a message is that of its first packet.
    const auto mixed = rawMessage({ { recordAllDevice, 0, {} }, { plainDevice, 0, {} } });
    EXPECT_EQ(routing.writeToCurrentFlags(*mixed, true), (std::vector<bool> { true, true }));
}

TEST(LoggerPreRollTest, SpanAndBytes)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<double>> messages; // up-times of the packets of each message
        size_t kept;
        quint64 bytes; // two bytes per packet
    };
    const Case cases[] = {
        { "within 3 s", { { 0.0 }, { 1.0 }, { 3.0 } }, 3, 6 },
        { "oldest beyond 3 s goes", { { 0.0 }, { 1.0 }, { 3.5 } }, 2, 4 },
        { "a single long message is kept", { { 0.0, 5.0 } }, 1, 4 },
        // Once trimming begins, a message that spans more than 3 s by itself goes too.
        { "trimming empties the buffer", { { 0.0 }, { 1.0, 6.0 } }, 0, 0 },
    };
    for (const Case &c : cases) {
        LoggerPreRoll preRoll;
        for (const auto &upTimes : c.messages) {
            std::vector<PacketPlan> plans;
            for (double upTime : upTimes)
                plans.push_back({ navDevice, 2, {}, upTime, "xy" });
            const auto message = rawMessage(plans);
            preRoll.add(*message, std::vector<bool>(plans.size(), true));
        }
        EXPECT_EQ(preRoll.elements().size(), c.kept) << c.name;
        EXPECT_EQ(preRoll.byteCount(), c.bytes) << c.name;
    }
}
