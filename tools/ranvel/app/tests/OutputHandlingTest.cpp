#include "ranvel/app/OutputHandling.h"
#include "ranvel/app/RanvelSettings.h"

#include "FakeCaster.h"
#include "testing/FreeUdpPort.h"
#include "testing/ProcessCpu.h"
#include "testing/PtyPair.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tvl::SurveyConfig::Devices::sPortProperties;

using Tvl::Testing::freeUdpPort;

// A UDP port record that receives on its own port and sends to the listener's.
sPortProperties udpPort(quint16 receive, quint16 sendTo)
{
    sPortProperties port;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { receive };
    port.networkOutputPortOffset = static_cast<int>(sendTo) - static_cast<int>(receive);
    return port;
}

using Tvl::Testing::processCpuSeconds;

struct Listener
{
    Listener() { socket.bind(QHostAddress(QHostAddress::LocalHost), 0); }
    QByteArray take()
    {
        QByteArray all;
        while (socket.hasPendingDatagrams()) {
            QByteArray datagram(static_cast<int>(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(datagram.data(), datagram.size());
            all += datagram;
        }
        return all;
    }
    QUdpSocket socket;
};

} // namespace

TEST(OutputHandlingTest, PortsOpenInTheirOrderWithFixedIds)
{
    RanvelSettings settings;
    settings.useOutputPort2 = true;
    settings.useOutputPort3 = true;
    settings.useRedirectPort1 = settings.useRedirectPort2 = settings.useRedirectPort3 = true;
    settings.outputPorts[1].portId = 77;
    std::vector<qint32> ids;
    std::vector<quint32> flags;
    for (const sPortProperties &port : OutputHandling::portsToOpen(settings)) {
        ids.push_back(port.portId);
        flags.push_back(port.networkFlags);
    }
    EXPECT_EQ((std::vector<qint32> { 1, 101, 2, 102, 3, 103 }), ids);
    EXPECT_EQ((std::vector<quint32> { 2, 0, 2, 0, 2, 0 }), flags);

    RanvelSettings redirectOnly;
    redirectOnly.useRedirectPort2 = true;
    EXPECT_EQ(1u, OutputHandling::portsToOpen(redirectOnly).size());
}

TEST(OutputHandlingTest, CorrectionsReachEveryOutputAndRepliesOnlyTheirRedirect)
{
    Listener out[3];
    Listener redirect[3];
    quint16 receive[3];
    RanvelSettings settings;
    settings.useOutputPort2 = settings.useOutputPort3 = true;
    settings.useRedirectPort1 = settings.useRedirectPort2 = settings.useRedirectPort3 = true;
    for (int k = 0; k < 3; ++k) {
        receive[k] = freeUdpPort();
        settings.outputPorts[k] = udpPort(receive[k], out[k].socket.localPort());
        settings.redirectPorts[k] = udpPort(freeUdpPort(), redirect[k].socket.localPort());
    }
    OutputHandling output;
    ASSERT_TRUE(output.start(settings));
    // The ports open in their own threads: blocks written before are not kept.
    QByteArray got[3];
    ASSERT_TRUE(waitUntil([&] {
        output.write("RTCM");
        spin(20);
        for (int k = 0; k < 3; ++k)
            got[k] += out[k].take();
        return got[0].startsWith("RTCM") && got[1].startsWith("RTCM") && got[2].startsWith("RTCM");
    }));
    for (const QByteArray &bytes : got)
        EXPECT_EQ(0, bytes.size() % 4) << bytes.data();

    spin(100);
    for (Listener &listener : out)
        listener.take();
    QUdpSocket receiver;
    receiver.writeDatagram("$GPGGA-back", QHostAddress::LocalHost, receive[2]);
    QByteArray back;
    ASSERT_TRUE(waitUntil([&] {
        back += redirect[2].take();
        return back == "$GPGGA-back";
    }));
    spin(100);
    EXPECT_TRUE(redirect[0].take().isEmpty());
    EXPECT_TRUE(redirect[1].take().isEmpty());
    for (Listener &listener : out)
        EXPECT_TRUE(listener.take().isEmpty());

    output.stop();
    output.stop();
    output.write("late");
    spin(50);
    EXPECT_FALSE(out[0].take().contains("late"));
}

// The receiver on a serial output is unplugged: the output's port closes instead of spinning
// on the hung-up line, and corrections written afterwards go nowhere without harm.
TEST(OutputHandlingTest, AnUnpluggedSerialOutputDoesNotSpin)
{
    auto pair = std::make_unique<Tvl::Testing::PtyPair>(5);
    ASSERT_FALSE(pair->peerPath().isEmpty()) << "socat is one of the set-up packages";
    RanvelSettings settings;
    settings.outputPorts[0] = sPortProperties();
    settings.outputPorts[0].connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    settings.outputPorts[0].serialPortNumber = 5;
    settings.outputPorts[0].serialBaudRate = 115200;
    OutputHandling output;
    ASSERT_TRUE(output.start(settings));
    QSerialPort receiver;
    receiver.setPortName(pair->peerPath());
    ASSERT_TRUE(receiver.open(QIODevice::ReadWrite));
    QByteArray got;
    ASSERT_TRUE(waitUntil([&] {
        output.write("RTCM");
        spin(20);
        got += receiver.readAll();
        return got.contains("RTCM");
    }));

    receiver.close();
    pair.reset();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer elapsed;
    elapsed.start();
    // Waiting sleeps here: spin() would itself keep a core busy.
    while (elapsed.elapsed() < 3000) {
        output.write("RTCM");
        QTest::qWait(100);
    }
    EXPECT_LT((processCpuSeconds() - cpuBefore) / (double(elapsed.elapsed()) / 1000.0), 0.2);
    output.stop();
}
