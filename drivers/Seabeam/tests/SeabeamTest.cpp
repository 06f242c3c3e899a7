#include "HydrostarMessages.h"
#include "SeabeamPort.h"

#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/io/PortPseudo.h"
#include "acquisition/packetizers/PacketizerSeabeam.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_Seabeam.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// A frame as Hydrostar sends it: the length is the whole frame less 12 bytes.
QByteArray hydrostarFrame(const QByteArray &body)
{
    QByteArray frame("$HSF");
    char word[4];
    qToBigEndian<quint32>(static_cast<quint32>(body.size() + 4), word);
    frame.append(word, 4);
    qToBigEndian<quint32>(8, word);
    frame.append(word, 4);
    frame += body;
    frame += "#HSF";
    return frame;
}

Tvl::IO::ByteVector bytesOf(const QByteArray &bytes)
{
    return Tvl::IO::ByteVector(bytes.begin(), bytes.end());
}

QByteArray bytesOf(const Tvl::IO::ByteVector &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<int>(bytes.size()));
}

TEST(SeabeamMessagesTest, RegistrationAnnouncesTheNextPortAndTheName)
{
    // 3400 + 1 taken as 32 bits has 0 in its upper half.
    const QByteArray expected = hex("24485346" "0000004F" "00000008" "FFFFFFFF" "FFFFFFFF" "FFFFFFFF"
                                    "00000001" "7F000001"
                                    "24485347" "0000000A" "00000008" "0000" "00000001" "23485347"
                                    "24485347" "00000015" "0000000A" "0000006E" "00000001"
                                    "00000005" "4F72766978"
                                    "23485347" "23485346");
    const QByteArray registration = HydrostarMessages::registration(3400, 0x7F000001);
    EXPECT_EQ(registration.size(), 91);
    EXPECT_EQ(registration.toHex(), expected.toHex());
}

TEST(SeabeamMessagesTest, FollowUpAndSubscriptionLayouts)
{
    const QByteArray followUp = HydrostarMessages::followUp(2, 3400, 0);
    EXPECT_EQ(followUp.toHex(),
        hex("24485346" "0000002E" "00000008" "FFFFFFFF" "FFFFFFFF" "FFFFFFFF" "00000002" "00000000"
            "24485347" "0000000A" "00000008" "0000" "00000002" "23485347" "23485346")
            .toHex());
    const QByteArray subscription = HydrostarMessages::subscription(0x0A000002);
    EXPECT_EQ(subscription.size(), 100);
    EXPECT_EQ(subscription.toHex(),
        hex("24485346" "0000004C" "00000008" "FFFFFFFF" "FFFFFFFF" "FFFFFFFF" "00000001" "0A000002"
            "24485347" "00000034" "00000006" "06000000" "00000001" "00000009"
            "00000001" "00000002" "00000003" "00000004" "00000005" "00000006" "0000000A"
            "0000000D" "00000014" "23485347" "23485346")
            .toHex());
}

TEST(PacketizerSeabeamTest, FramesAreLengthPlusTwelveAndMustEndWithTheMarker)
{
    Tvl::Decode::PacketizerSeabeam packetizer;
    packetizer.init(3, 0.0);
    const QByteArray a = hydrostarFrame(QByteArray(20, 'a'));
    const QByteArray b = hydrostarFrame(QByteArray(5, 'b'));
    auto packets = packetizer.packetize(bytesOf(a + b.left(10)), 1.0, 1.0);
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(bytesOf(packets[0]->bytes), a);
    packets = packetizer.packetize(bytesOf(b.mid(10)), 2.0, 2.0);
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(bytesOf(packets[0]->bytes), b);

    QByteArray broken = hydrostarFrame(QByteArray(8, 'c'));
    broken.replace(broken.size() - 4, 4, "#XXX");
    packets = packetizer.packetize(bytesOf(broken), 3.0, 3.0);
    EXPECT_TRUE(packets.empty());
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

// Listens on two neighbouring ports, as Hydrostar does for its registration and data.
class HydrostarPeer
{
public:
    bool listen()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!registration.listen(QHostAddress::LocalHost, 0)) {
                return false;
            }
            if (data.listen(QHostAddress::LocalHost, registration.serverPort() + 1)) {
                return true;
            }
            registration.close();
        }
        return false;
    }

    static QTcpSocket *accept(QTcpServer &server)
    {
        if (!server.hasPendingConnections() && !server.waitForNewConnection(0)) {
            if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000)) {
                return nullptr;
            }
        }
        return server.nextPendingConnection();
    }

    static QByteArray readBytes(QTcpSocket *socket, int count)
    {
        (void)QTest::qWaitFor([&] { return socket->bytesAvailable() >= count; }, 5000);
        return socket->read(count);
    }

    QTcpServer registration;
    QTcpServer data;
};

sPortProperties portTo(quint16 port)
{
    sPortProperties properties;
    properties.portId = 7;
    properties.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    properties.networkIp = QStringLiteral("127.0.0.1");
    properties.networkPorts = { port };
    return properties;
}

std::vector<QByteArray> readFrames(SeabeamPort &port)
{
    std::vector<QByteArray> frames;
    for (const auto &packet : port.read().packets) {
        frames.push_back(bytesOf(packet->bytes));
    }
    return frames;
}

TEST(SeabeamPortTest, HandshakeMovesToTheDataPortAndOnlyLaterFramesReachTheHost)
{
    HydrostarPeer peer;
    ASSERT_TRUE(peer.listen());
    SeabeamPort port;
    ASSERT_TRUE(port.open(portTo(peer.registration.serverPort())));
    EXPECT_TRUE(port.isOpen());

    QTcpSocket *first = HydrostarPeer::accept(peer.registration);
    ASSERT_NE(first, nullptr);
    const QByteArray registration = HydrostarPeer::readBytes(first, 91);
    ASSERT_EQ(registration.size(), 91);
    EXPECT_EQ(qFromBigEndian<quint32>(registration.constData() + 4), 79U);
    EXPECT_EQ(qFromBigEndian<quint32>(registration.constData() + 24), 1U);
    EXPECT_EQ(registration.mid(44, 2), hex("0000"));

    // The reply, and anything else before the subscription is answered, stays out.
    first->write(hydrostarFrame("reply-to-registration"));
    const QByteArray followUp = HydrostarPeer::readBytes(first, 58);
    ASSERT_EQ(followUp.size(), 58);
    EXPECT_EQ(qFromBigEndian<quint32>(followUp.constData() + 24), 2U);
    EXPECT_EQ(qFromBigEndian<quint32>(followUp.constData() + 46), 2U);

    QTcpSocket *second = HydrostarPeer::accept(peer.data);
    ASSERT_NE(second, nullptr) << "no connection to the data port";
    const QByteArray subscription = HydrostarPeer::readBytes(second, 100);
    ASSERT_EQ(subscription.size(), 100);
    EXPECT_EQ(qFromBigEndian<quint32>(subscription.constData() + 40), 6U);
    EXPECT_EQ(port.handshakeState(), 3);

    second->write(hydrostarFrame("subscription-answer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.handshakeState() == 4; }, 5000));
    EXPECT_TRUE(readFrames(port).empty());

    QSignalSpy arrived(&port, &Tvl::IO::QPort::hasNewData);
    const QByteArray a = hydrostarFrame(QByteArray(40, 'a'));
    const QByteArray b = hydrostarFrame(QByteArray(3, 'b'));
    second->write(a + b.left(7));
    second->flush();
    QTest::qWait(50);
    second->write(b.mid(7));
    std::vector<QByteArray> frames;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QByteArray &frame : readFrames(port)) {
                frames.push_back(frame);
            }
            return frames.size() >= 2;
        },
        5000));
    EXPECT_EQ(frames.at(0), a);
    EXPECT_EQ(frames.at(1), b);
    EXPECT_GE(arrived.count(), 2);
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
}

TEST(SeabeamPortTest, HostWritesFailAndUnreachableHydrostarStillOpens)
{
    SeabeamPort port;
    QTcpServer unused;
    ASSERT_TRUE(unused.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = unused.serverPort();
    unused.close();
    EXPECT_TRUE(port.open(portTo(closedPort)));
    const auto message = Tvl::IO::makeDataMessage(7, 0.0, 0.0, bytesOf(QByteArray("$PING\r\n")));
    EXPECT_FALSE(port.write(*message));
    EXPECT_TRUE(port.inherits("Tvl::IO::PortPseudo"));
    EXPECT_TRUE(port.inherits("Tvl::IO::QPort"));
    EXPECT_NE(qobject_cast<Tvl::IO::PortPseudo *>(&port), nullptr);
    EXPECT_EQ(port.portId(), 7);
    port.close();
}

TEST(OrvixDriverSeabeamTest, PluginValues)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    EXPECT_EQ(d->getName(), QStringLiteral("ELAC Seabeam"));
    EXPECT_EQ(d->getDeviceType(), 0x40);
    EXPECT_EQ(d->getSupportedPortTypes(), 4);
    EXPECT_FALSE(d->getIcon().isNull());
    const auto settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 2);
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    const sPortProperties port = d->getDefaultPortProperties();
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 3400 }));
    EXPECT_EQ(port.networkIp, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(port.connectionType, 4);
    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].name, QStringLiteral("Seabeam"));
    ASSERT_EQ(systems[0].channels.size(), 2);
    EXPECT_EQ(systems[0].channels[1].name, QStringLiteral("Head2(prt)"));
    EXPECT_EQ(systems[0].channelMode, 2);
    const DriverRuntime runtime = d->createInstance(settings);
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.portControl, nullptr);
    EXPECT_EQ(runtime.worker, nullptr);
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 149);
    ASSERT_NE(runtime.port, nullptr);
    EXPECT_TRUE(runtime.port->inherits("SeabeamPort"));
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    auto copy = settings;
    EXPECT_EQ(d->createSetupWidget(1, &copy, configuration), nullptr);
    EXPECT_EQ(d->createOnlineWidget(settings), nullptr);
}

} // namespace
