/*
 * Checks that a survey device whose peer or serial line goes away is reported as failed, and that
 * a line which is still there is not. Each test builds a configuration from the support helpers,
 * starts DataHandling on it, and then disturbs the far end, which is either a TcpPeer or a
 * PtyPair. What DataHandling says comes back two ways: as texts from its portStateChanged signal,
 * and as statuses and packets that the BusRecorder receives over the bus. The waits run the event
 * loop, so both can arrive while a test waits.
 */
#include "DataHandlingTestSupport.h"

#include "acquisition/io/PortTcpClient.h"
#include "modules/BusLifetime.h"
#include "modules/datahandling/DataHandling.h"
#include "platform/serialports/SerialPortNames.h"
#include "platform/systemclock/SystemClockFake.h"
#include "testing/ProcessCpu.h"
#include "testing/PtyPair.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

using namespace DataHandlingTestSupport;
using Tvl::IO::PortTcpClient;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

const QHostAddress loopback(QHostAddress::LocalHost);

using Tvl::Testing::processCpuSeconds;

// The packets of that device that reached the bus, as text.
std::vector<QByteArray> recordedPackets(const BusRecorder &recorder, qint32 deviceId)
{
    std::vector<QByteArray> packets;
    // A raw data message can carry packets of several devices, so the filter is on each packet's
    // portId. That matches the device id because nmeaDevice copies the id into the port. Items
    // that are not raw data give a null pointer and are skipped.
    for (const auto &item : recorder.dataItems())
        if (const auto raw = rawDataOf(item))
            for (const auto &packet : raw->packets)
                if (packet->portId == deviceId)
                    packets.emplace_back(reinterpret_cast<const char *>(packet->bytes.data()),
                        int(packet->bytes.size()));
    return packets;
}

// The portId is left unset here, since nmeaDevice fills it in. The number n stands for the port
// shown as "COMn" and has to match the one given to the PtyPair.
Tvl::SurveyConfig::Devices::sPortProperties serialPort(qint32 comNumber)
{
    Tvl::SurveyConfig::Devices::sPortProperties serial;
    serial.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    serial.serialPortNumber = comNumber;
    serial.serialBaudRate = 9600;
    return serial;
}

// The far end of a TCP client device, on loopback. Silent, it lets the system answer no
// connection attempt: the queue of connections not yet accepted is cut to one (Linux takes a
// second listen as a new queue length) and filled.
class TcpPeer
{
public:
    // Port 0 lets the system choose a free port. A fixed number is passed only to come back on the
    // port the device is already configured for.
    bool listen(quint16 port = 0) { return m_server.listen(loopback, port); }
    quint16 port() const { return m_server.serverPort(); }
    void stopListening() { m_server.close(); }

    // The connection of the device, once it came in.
    QTcpSocket *accepted()
    {
        // The connection is taken once and then kept, so repeated polling gives the same socket.
        // It stays owned by m_server, which is its parent, hence the plain pointer.
        if (!m_accepted && m_server.hasPendingConnections())
            m_accepted = m_server.nextPendingConnection();
        return m_accepted;
    }
    void dropLink()
    {
        if (m_accepted)
            m_accepted->close();
        // Forgetting the closed socket lets accepted() pick up the next connection.
        m_accepted = nullptr;
    }

    bool silence()
    {
        // Accepting is paused first, because otherwise the server would take the filler out of the
        // queue and leave room for the device's attempt.
        m_server.pauseAccepting();
        if (::listen(int(m_server.socketDescriptor()), 0) != 0)
            return false;
        m_filler = std::make_unique<QTcpSocket>();
        // The system completes this connection without an accept, so waitForConnected succeeds
        // although the server is paused. From then on the one place in the queue is taken.
        m_filler->connectToHost(loopback, port());
        return m_filler->waitForConnected(waitMs);
    }
    bool speakAgain()
    {
        // The longer queue comes first, so that new attempts are answered again; only then is
        // accepting resumed and the filler dropped.
        if (::listen(int(m_server.socketDescriptor()), 50) != 0)
            return false;
        m_server.resumeAccepting();
        m_filler.reset();
        return true;
    }

private:
    QTcpServer m_server;
    QTcpSocket *m_accepted = nullptr;
    std::unique_ptr<QTcpSocket> m_filler;
};

class PortLossTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The bus is acquired before the recorder is made, as the recorder attaches itself to the
        // message pipe in its constructor. TearDown goes the opposite way and releases the bus
        // last.
        BusLifetime::acquire();
        m_recorder = std::make_unique<BusRecorder>();
        m_handling = std::make_unique<DataHandling>(
            QStringList(), 1.0, false, std::make_unique<Tvl::Platform::SystemClockFake>());
        // With m_handling as the context object, the lambda runs in that object's thread and is
        // disconnected when it is destroyed, before m_shown goes away.
        QObject::connect(m_handling.get(), &DataHandling::portStateChanged, m_handling.get(),
            [this](const PortOpenState &state) { m_shown.push_back(state.onlineText()); });
    }

    void TearDown() override
    {
        m_handling.reset();
        m_recorder.reset();
        // Delivers what is still posted to this thread while the bus is held.
        deliverPosted();
        BusLifetime::release();
    }

    void startDevice(quint16 port)
    {
        const auto device
            = nmeaDevice(5, loopbackPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, port));
        auto configuration = std::make_shared<SurveyConfiguration>();
        configuration->devices.insertOrReplace(device);
        DeviceWrapperMap chains;
        // The key has to be the device's id, 5, which also gives the name "GNSS 5" that the
        // expected texts contain.
        chains[5].device = device;
        m_handling->startIO(configuration, chains);
    }

    // The status line's text, waited for.
    bool waitShown(const QString &text, int timeoutMs)
    {
        // Only the latest text counts, so a state that was shown earlier and has been replaced
        // does not satisfy the wait. It returns at once if the text is already there.
        return QTest::qWaitFor(
            [&] { return !m_shown.empty() && m_shown.back() == text; }, timeoutMs);
    }
    // The I/O status panel's state, waited for.
    bool waitPanel(const QString &state)
    {
        return QTest::qWaitFor(
            [&] {
                // The recorder is not cleared between the cases of a test, so the last status is
                // compared and not just any of them.
                const auto statuses = m_recorder->statuses();
                return !statuses.empty() && statuses.back()->onlineState == state;
            },
            waitMs);
    }

    std::unique_ptr<BusRecorder> m_recorder;
    std::unique_ptr<DataHandling> m_handling;
    std::vector<QString> m_shown;
};

} // namespace

// A TCP client device that loses its peer, or never hears from it, is failed until the peer
// is back; the status never says a plain ONLINE meanwhile.
TEST_F(PortLossTest, TcpClientWithoutItsPeerIsFailedUntilThePeerReturns)
{
    // The time limits differ because a closed connection is noticed at once, while a silent peer
    // shows only when a new attempt stays unanswered.
    const struct
    {
        const char *name;
        bool connectsFirst;
        bool silent;
        const char *reason; // %1: the peer's port
        int withinMs;
    } cases[] = {
        { "peer closes", true, false, "disconnected", 1000 },
        { "peer goes silent", true, true, "disconnected", PortTcpClient::ReconnectIntervalMs },
        { "peer silent from the start", false, true,
            "TCP connection to 127.0.0.1:%1 not made: no answer within 5 s",
            PortTcpClient::ReconnectIntervalMs + 1000 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_shown.clear();
        TcpPeer peer;
        ASSERT_TRUE(peer.listen());
        // Kept in a variable because serverPort() gives 0 once the server has stopped listening,
        // and the peer must return on this same port.
        const quint16 port = peer.port();
        if (!c.connectsFirst) {
            ASSERT_TRUE(peer.silence());
        }
        startDevice(port);

        QElapsedTimer sinceDrop;
        if (c.connectsFirst) {
            ASSERT_TRUE(waitShown(QStringLiteral("ONLINE"), waitMs));
            ASSERT_TRUE(QTest::qWaitFor([&] { return peer.accepted() != nullptr; }, waitMs));
            if (c.silent) {
                // The queue is filled before the link drops; otherwise a quick reconnect could
                // still be answered.
                ASSERT_TRUE(peer.silence());
            }
            sinceDrop.start();
            peer.dropLink();
            if (!c.silent)
                peer.stopListening();
        } else {
            sinceDrop.start();
        }

        const QString failed = QStringLiteral("ONLINE, 1 of 1 devices failed: Device 'GNSS 5': ")
            + QString::fromLatin1(c.reason).arg(port);
        EXPECT_TRUE(waitShown(failed, c.withinMs))
            << "after " << sinceDrop.elapsed()
            << " ms: " << (m_shown.empty() ? std::string() : m_shown.back().toStdString());
        EXPECT_TRUE(waitPanel(QStringLiteral("ONLINE, 1 of 1 devices failed")));
        const std::size_t failedAt = m_shown.size();

        // A silent peer never stopped listening and only needs its queue back, whereas a closed
        // one has to listen anew.
        if (c.silent)
            ASSERT_TRUE(peer.speakAgain());
        else
            ASSERT_TRUE(peer.listen(port));
        EXPECT_TRUE(
            waitShown(QStringLiteral("ONLINE"), PortTcpClient::ReconnectIntervalMs + waitMs));
        EXPECT_TRUE(waitPanel(QStringLiteral("ONLINE")));
        // Checks the texts shown between the failure and the recovery. With 3 texts at the failure
        // and 6 now, entries 3 and 4 must repeat the failure, and entry 5 is the final ONLINE.
        // Writing i + 1 avoids an underflow of the unsigned size.
        for (std::size_t i = failedAt; i + 1 < m_shown.size(); ++i)
            EXPECT_EQ(m_shown[i], failed);

        m_handling->stopIO();
    }
}

// The serial adapter is pulled out in the middle of a sentence: its port closes instead of
// spinning on the hung-up line, the status names the device and says that it stays silent
// until the ports are started again, and the other device is still recorded.
TEST_F(PortLossTest, ASerialDeviceRemovedMidSentenceIsNamedAndTheRestIsRecorded)
{
    // Held by pointer so that the test can destroy the line while the port is open.
    auto pair = std::make_unique<Tvl::Testing::PtyPair>(4);
    ASSERT_FALSE(pair->peerPath().isEmpty()) << "socat is one of the set-up packages";
    TcpPeer peer;
    ASSERT_TRUE(peer.listen());
    const auto serialDevice = nmeaDevice(5, serialPort(4));
    const auto tcpDevice
        = nmeaDevice(6, loopbackPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, peer.port()));
    auto configuration = std::make_shared<SurveyConfiguration>();
    configuration->devices.insertOrReplace(serialDevice);
    configuration->devices.insertOrReplace(tcpDevice);
    DeviceWrapperMap chains;
    chains[5].device = serialDevice;
    chains[6].device = tcpDevice;
    m_handling->startIO(configuration, chains);
    ASSERT_TRUE(waitShown(QStringLiteral("ONLINE"), waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.accepted() != nullptr; }, waitMs));

    QSerialPort device;
    device.setPortName(pair->peerPath());
    ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    const QByteArray sentence = ggaAt(43200);
    // 43200 s is 12:00:00 UTC, so the unfinished part is the beginning of another sentence of the
    // same time.
    device.write(sentence + "$GPGGA,1200");
    ASSERT_TRUE(device.waitForBytesWritten(waitMs));
    // Waiting for a recorded packet proves that the port was reading before the line is taken
    // away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recordedPackets(*m_recorder, 5).empty(); }, waitMs));

    device.close();
    pair.reset();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(3000);
    // CPU seconds per elapsed second, for the whole process: 0.3 s used in 3 s gives 0.1 and
    // passes, while a thread that spins would come near 1.
    EXPECT_LT((processCpuSeconds() - cpuBefore) / (double(elapsed.elapsed()) / 1000.0), 0.2);

    const QString failed = QStringLiteral("ONLINE, 1 of 2 devices failed: Device 'GNSS 5': COM4 (");
    const QString why = QStringLiteral(
        ") went silent: the device is gone; it stays silent until the ports are started again");
    ASSERT_FALSE(m_shown.empty());
    // Only the beginning and the end are compared; what stands in the parentheses after COM4 is
    // left open.
    EXPECT_TRUE(m_shown.back().startsWith(failed) && m_shown.back().endsWith(why))
        << m_shown.back().toStdString();
    EXPECT_TRUE(waitPanel(QStringLiteral("ONLINE, 1 of 2 devices failed")));

    const QByteArray other = ggaAt(43201);
    peer.accepted()->write(other);
    ASSERT_TRUE(peer.accepted()->waitForBytesWritten(waitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto packets = recordedPackets(*m_recorder, 6);
            return !packets.empty() && packets.back() == other;
        },
        waitMs));
    m_handling->stopIO();
}

// Another program reads the same serial line while the device sends 50 sentences a second
// (`stty min 1; cat` on its tty): it takes some of them, and the port finds nothing to read
// then. The line is there, so the port stays open and records what it gets, and every sentence
// once the other reader ends; nothing says the device is gone.
TEST_F(PortLossTest, ASerialLineAnotherProgramAlsoReadsStaysOpenAndRecords)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root opens a tty that the port holds exclusively";
    Tvl::Testing::PtyPair pair(4);
    ASSERT_FALSE(pair.peerPath().isEmpty()) << "socat is one of the set-up packages";
    const auto serialDevice = nmeaDevice(5, serialPort(4));
    auto configuration = std::make_shared<SurveyConfiguration>();
    configuration->devices.insertOrReplace(serialDevice);
    DeviceWrapperMap chains;
    chains[5].device = serialDevice;
    m_handling->startIO(configuration, chains);
    ASSERT_TRUE(waitShown(QStringLiteral("ONLINE"), waitMs));

    QSerialPort device;
    device.setPortName(pair.peerPath());
    ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    qint64 second = 43200;
    // The second advances over all calls, so no two sentences are alike and the later comparison
    // cannot match an earlier one. The pause of 20 ms also runs the event loop.
    const auto sendFor = [&](int ms) {
        std::vector<QByteArray> sent;
        QElapsedTimer sending;
        sending.start();
        while (sending.elapsed() < ms) {
            sent.push_back(ggaAt(second++));
            device.write(sent.back());
            device.waitForBytesWritten(waitMs);
            QTest::qWait(20);
        }
        return sent;
    };
    sendFor(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recordedPackets(*m_recorder, 5).empty(); }, waitMs));

    // Opened after the port, as a terminal program started by hand would be.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString taken = folder.filePath(QStringLiteral("taken.txt"));
    QProcess other;
    other.setStandardInputFile(Tvl::Platform::serialDevicePath(QStringLiteral("COM4")));
    other.setStandardOutputFile(taken);
    // With min 1 a read waits for a byte; cat would take an empty read as the end of the file and
    // quit. The exec puts cat in the shell's place, so terminate() reaches cat itself.
    other.start(
        QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("stty min 1; exec cat") });
    ASSERT_TRUE(other.waitForStarted(waitMs));
    // Nothing spins on the reads that find nothing.
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer elapsed;
    elapsed.start();
    sendFor(3000);
    EXPECT_LT((processCpuSeconds() - cpuBefore) / (double(elapsed.elapsed()) / 1000.0), 0.2);
    ASSERT_EQ(other.state(), QProcess::Running) << "the other reader could not read the line";
    other.terminate();
    ASSERT_TRUE(other.waitForFinished(waitMs));
    // Without any bytes taken, the two readers never competed and the test would prove nothing.
    EXPECT_GT(QFileInfo(taken).size(), 0) << "the other reader took nothing";

    const std::vector<QByteArray> after = sendFor(1000);
    ASSERT_FALSE(after.empty());
    std::vector<QByteArray> recorded;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            recorded = recordedPackets(*m_recorder, 5);
            return !recorded.empty() && recorded.back() == after.back();
        },
        waitMs));
    // Guards the step back from the end below. With 40 sentences sent and 130 packets recorded,
    // packets 90 to 129 must equal the 40 in order, one packet to a sentence.
    ASSERT_GE(recorded.size(), after.size());
    EXPECT_TRUE(std::equal(after.begin(), after.end(), recorded.end() - after.size()));
    ASSERT_FALSE(m_shown.empty());
    EXPECT_EQ(m_shown.back().toStdString(), "ONLINE");
    for (const QString &shown : m_shown)
        EXPECT_FALSE(shown.contains(QStringLiteral("failed"))) << shown.toStdString();
    EXPECT_TRUE(waitPanel(QStringLiteral("ONLINE")));
    m_handling->stopIO();
}
