#include "PortTestSupport.h"

#include "acquisition/io/PortPseudo.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "acquisition/timing/ClockAccess.h"
#include "util/TimeConversion.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

using namespace Tvl::IO;
using PortTestSupport::texts;

namespace {

Tvl::SurveyConfig::Devices::sPortProperties pseudoDefinition(qint32 portId)
{
    Tvl::SurveyConfig::Devices::sPortProperties properties;
    properties.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    properties.portId = portId;
    return properties;
}

TEST(PortPseudoTest, OpenAndClose)
{
    PortPseudo port;
    EXPECT_TRUE(port.isPseudoPort());
    EXPECT_FALSE(port.isOpen());
    QSignalSpy connected(&port, &QPort::portIsConnected);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);

    EXPECT_TRUE(port.open(pseudoDefinition(41)));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portId(), 41);
    EXPECT_EQ(connected.count(), 1);
    EXPECT_EQ(disconnected.count(), 0);

    // Opening again closes first.
    EXPECT_TRUE(port.open(pseudoDefinition(42)));
    EXPECT_EQ(port.portId(), 42);
    EXPECT_EQ(connected.count(), 2);
    EXPECT_EQ(disconnected.count(), 1);

    EXPECT_TRUE(port.close());
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(disconnected.count(), 2);
    EXPECT_FALSE(port.write(PortTestSupport::message("x")));
}

TEST(PortPseudoTest, EveryPushedBlockIsOnePacketInPushOrder)
{
    PortPseudo port;
    // Pseudo ports never cut: a text-line packetizer changes nothing.
    port.setPacketizer(PacketizerNMEA(false));
    port.open(pseudoDefinition(5));
    QSignalSpy newData(&port, &QPort::hasNewData);

    const char raw[] = { 'a', 'b', 'c' };
    EXPECT_TRUE(port.pushData(raw, 3));
    EXPECT_TRUE(port.pushData(ByteVector { 'd', 'e' }));
    EXPECT_TRUE(port.pushData(QByteArray("$no line end")));
    EXPECT_EQ(newData.count(), 3);

    const double upBefore = Tvl::OrvixShared::clockSecondsSinceStartup();
    const double systemBefore = Tvl::Util::currentTimeSeconds();
    const sReadResult result = port.read();
    const double upAfter = Tvl::OrvixShared::clockSecondsSinceStartup();
    const double systemAfter = Tvl::Util::currentTimeSeconds();

    EXPECT_EQ(texts(result.packets), (std::vector<std::string> { "abc", "de", "$no line end" }));
    EXPECT_EQ(result.byteCount, 3 + 2 + 12);
    for (const auto &packet : result.packets) {
        EXPECT_EQ(packet->portId, 5);
        EXPECT_GE(packet->upTime, upBefore);
        EXPECT_LE(packet->upTime, upAfter);
        EXPECT_GE(packet->systemTime, systemBefore);
        EXPECT_LE(packet->systemTime, systemAfter);
    }
    const sReadResult again = port.read();
    EXPECT_EQ(again.byteCount, 0);
    EXPECT_TRUE(again.packets.empty());
}

TEST(PortPseudoTest, ClosedPortRefusesAndDropsBlocks)
{
    PortPseudo port;
    QSignalSpy newData(&port, &QPort::hasNewData);
    EXPECT_FALSE(port.pushData(QByteArray("early")));
    EXPECT_EQ(newData.count(), 0);

    port.open(pseudoDefinition(1));
    port.pushData(QByteArray("one"));
    port.pushData(QByteArray("two"));
    port.close();
    EXPECT_FALSE(port.pushData(QByteArray("late")));

    port.open(pseudoDefinition(1));
    EXPECT_TRUE(port.read().packets.empty());
    port.pushData(QByteArray("three"));
    EXPECT_EQ(texts(port.read().packets), (std::vector<std::string> { "three" }));
}

TEST(PortPseudoTest, PushFromAnotherThreadSignalsInThatThread)
{
    PortPseudo port;
    port.open(pseudoDefinition(2));
    std::thread::id signalledIn;
    std::vector<std::string> readThere;
    // As the I/O layer connects it: handled in the emitting thread.
    QObject::connect(
        &port, &QPort::hasNewData, &port,
        [&] {
            signalledIn = std::this_thread::get_id();
            for (const auto &t : texts(port.read().packets)) {
                readThere.push_back(t);
            }
        },
        Qt::DirectConnection);

    std::thread driver([&port] {
        for (int i = 0; i < 100; ++i) {
            port.pushData(QByteArray::number(i));
        }
    });
    const std::thread::id driverId = driver.get_id();
    driver.join();

    EXPECT_EQ(signalledIn, driverId);
    ASSERT_EQ(readThere.size(), 100u);
    EXPECT_EQ(readThere.front(), "0");
    EXPECT_EQ(readThere.back(), "99");
}

TEST(PortPseudoTest, DestructionOfAnOpenPortReportsTheDisconnection)
{
    int disconnections = 0;
    {
        PortPseudo port;
        port.open(pseudoDefinition(3));
        port.pushData(QByteArray("left behind"));
        QObject::connect(&port, &QPort::portIsDisconnected, [&] { ++disconnections; });
    }
    EXPECT_EQ(disconnections, 1);
}

} // namespace
