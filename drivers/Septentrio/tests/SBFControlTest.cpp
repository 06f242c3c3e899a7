/*
 * Drives SBFControl without a receiver: each test configures it, reports a connection and hands it
 * replies as packets, then checks the returned command and the state. The static helpers and the
 * reading of the settings map are tested on their own.
 */
#include "SBFControl.h"

#include "acquisition/packetizers/DataMessage.h"

#include <gtest/gtest.h>

using Tvl::Decode::SBFControl;
using Tvl::Decode::SBFControlSetup;

namespace {

// Stream 1 is on IP10, stream 2 on IP11 and stream 3 is free, so the name in the prompt alone
// decides which stream is chosen.
const QByteArray gsoReply = QByteArrayLiteral("$R: gso\r\n"
                                              "  SBFOutput, Stream1, IP10, PVTCartesian, sec1\r\n"
                                              "  SBFOutput, Stream2, IP11, none, off\r\n"
                                              "  SBFOutput, Stream3, none, none, off\r\n"
                                              "IP11>");

std::vector<Tvl::IO::DataMessage_Ptr> packetsOf(const QByteArray &bytes)
{
    return { Tvl::IO::makeDataMessage(1, 0.0, 0.0, Tvl::IO::ByteVector(bytes.begin(), bytes.end())) };
}

QVariantMap settingsWith(bool position, bool attitude, bool timeAndStatus, int rate)
{
    // passiveConnection keeps its default of false, but toMap() still writes the key, so
    // configure() accepts the map.
    SBFControlSetup setup;
    setup.requestPosition = position;
    setup.requestAttitude = attitude;
    setup.requestTimeAndStatus = timeAndStatus;
    setup.outputRate = rate;
    return setup.toMap();
}

TEST(SBFControlTest, ActiveConnectionAsksForTheStreamsAndCommandsItsOwn)
{
    SBFControl control;
    EXPECT_TRUE(control.configure(settingsWith(true, true, true, 10)));
    EXPECT_EQ(control.connectionChanged(0), QByteArrayLiteral("gso\r"));
    EXPECT_EQ(control.state(), SBFControl::WaitingForStreams);
    // Starts as false, so the check below shows that handlePackets() sets it.
    bool pass = false;
    EXPECT_EQ(control.handlePackets(packetsOf(gsoReply), pass),
        QByteArrayLiteral("SetSBFOutput,stream2,IP11,PVTGeodetic+PosCovGeodetic+AttEuler+"
                          "AttCovEuler+ReceiverTime+ReceiverStatus+BaseVectorGeod,msec100\r"));
    EXPECT_TRUE(pass);
    EXPECT_EQ(control.state(), SBFControl::StreamCommanded);
    // Once per connection.
    pass = false;
    EXPECT_TRUE(control.handlePackets(packetsOf(gsoReply), pass).isEmpty());
    EXPECT_TRUE(pass);
    // State 1 returns the control to Idle, and the next connection asks for the streams again.
    EXPECT_TRUE(control.connectionChanged(1).isEmpty());
    EXPECT_EQ(control.state(), SBFControl::Idle);
    EXPECT_EQ(control.connectionChanged(0), QByteArrayLiteral("gso\r"));
}

TEST(SBFControlTest, FreeStreamWhenNoneIsOnThisConnection)
{
    SBFControl control;
    control.configure(settingsWith(true, false, false, 1));
    control.connectionChanged(0);
    QByteArray reply = gsoReply;
    // Only the prompt changes, because in the stream list IP11 is followed by a comma. No stream
    // is on IP12, so the free stream 3 is taken.
    reply.replace("IP11>", "IP12>");
    bool pass = false;
    EXPECT_EQ(control.handlePackets(packetsOf(reply), pass),
        QByteArrayLiteral("SetSBFOutput,stream3,IP12,PVTGeodetic+PosCovGeodetic,sec1\r"));
}

TEST(SBFControlTest, ReplyWithoutUsableStreamOrBinaryBlockChangesNothing)
{
    SBFControl control;
    control.configure(settingsWith(true, true, true, 10));
    control.connectionChanged(0);
    // The only stream listed is on IP10, so for IP11 there is neither an own nor a free one.
    const QByteArray taken = QByteArrayLiteral(
        "$R: gso\r\n  SBFOutput, Stream1, IP10, PVTCartesian, sec1\r\nIP11>");
    // The length is given because the zero byte would otherwise end the string. "xyzw>" looks like
    // a prompt, so this input passes the prompt check and fails for lack of a stream line.
    QByteArray binary("$@\x12\x34\xa7\x0f\x10\x00 xyzw>abcd", 18);
    // One control takes all three inputs in turn, so each must leave it waiting.
    for (const QByteArray &bytes : { taken, binary, QByteArrayLiteral(">") }) {
        bool pass = false;
        EXPECT_TRUE(control.handlePackets(packetsOf(bytes), pass).isEmpty());
        EXPECT_TRUE(pass);
        EXPECT_EQ(control.state(), SBFControl::WaitingForStreams);
    }
}

TEST(SBFControlTest, PassiveConnectionSendsNothing)
{
    SBFControl control;
    QVariantMap map = settingsWith(true, true, true, 10);
    // Replaces the false that toMap() wrote.
    map["PassiveConnection"] = true;
    control.configure(map);
    EXPECT_TRUE(control.connectionChanged(0).isEmpty());
    EXPECT_EQ(control.state(), SBFControl::Passive);
    bool pass = false;
    // The reply offers a usable stream, but in the Passive state it is not searched.
    EXPECT_TRUE(control.handlePackets(packetsOf(gsoReply), pass).isEmpty());
    EXPECT_TRUE(pass);
}

TEST(SBFControlTest, BlockListAndInterval)
{
    SBFControlSetup none;
    none.requestPosition = none.requestAttitude = none.requestTimeAndStatus = false;
    EXPECT_EQ(SBFControl::blockList(none),
        QStringLiteral("ReceiverTime+ReceiverStatus+BaseVectorGeod"));
    SBFControlSetup attitude = none;
    attitude.requestAttitude = true;
    EXPECT_EQ(SBFControl::blockList(attitude), QStringLiteral("AttEuler+AttCovEuler"));

    // A listed rate gives 1000 divided by the rate in milliseconds, so 25 gives 40. The rates 0, 1
    // and 7 have no case and give one second.
    const std::pair<int, const char *> intervals[] = { { 0, "sec1" }, { 1, "sec1" },
        { 2, "msec500" }, { 5, "msec200" }, { 10, "msec100" }, { 20, "msec50" }, { 25, "msec40" },
        { 50, "msec20" }, { 100, "msec10" }, { 7, "sec1" } };
    for (const auto &[rate, text] : intervals) {
        EXPECT_EQ(SBFControl::interval(rate), QString::fromLatin1(text)) << rate;
    }
}

TEST(SBFControlTest, SettingsWithoutThePassiveKeyKeepTheDefaults)
{
    SBFControlSetup setup;
    // 3 differs from the default of 10, so finding it again shows that the refused map changed
    // nothing, not even to the defaults.
    setup.outputRate = 3;
    EXPECT_FALSE(setup.fromMap({ { "OutputRate", 20 } }));
    EXPECT_EQ(setup.outputRate, 3);
    // With the key present, each missing entry is read as 0 or false, even where the default is
    // true.
    EXPECT_TRUE(setup.fromMap({ { "PassiveConnection", false } }));
    EXPECT_EQ(setup.outputRate, 0);
    EXPECT_FALSE(setup.requestPosition);
}

} // namespace
