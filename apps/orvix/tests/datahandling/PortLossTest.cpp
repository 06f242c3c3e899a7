#include "DataHandlingTestSupport.h"

#include "acquisition/io/PortTcpClient.h"
#include "modules/BusLifetime.h"
#include "modules/datahandling/DataHandling.h"
#include "platform/systemclock/SystemClockFake.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <memory>

using namespace DataHandlingTestSupport;
using Tvl::IO::PortTcpClient;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

const QHostAddress loopback(QHostAddress::LocalHost);

// The far end of a TCP client device, on loopback. Silent, it lets the system answer no
// connection attempt: the queue of connections not yet accepted is cut to one (Linux takes a
// second listen as a new queue length) and filled.
class TcpPeer
{
public:
    bool listen(quint16 port = 0) { return m_server.listen(loopback, port); }
    quint16 port() const { return m_server.serverPort(); }
    void stopListening() { m_server.close(); }

    // The connection of the device, once it came in.
    QTcpSocket *accepted()
    {
        if (!m_accepted && m_server.hasPendingConnections())
            m_accepted = m_server.nextPendingConnection();
        return m_accepted;
    }
    void dropLink()
    {
        if (m_accepted)
            m_accepted->close();
        m_accepted = nullptr;
    }

    bool silence()
    {
        m_server.pauseAccepting();
        if (::listen(int(m_server.socketDescriptor()), 0) != 0)
            return false;
        m_filler = std::make_unique<QTcpSocket>();
        m_filler->connectToHost(loopback, port());
        return m_filler->waitForConnected(waitMs);
    }
    bool speakAgain()
    {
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
        BusLifetime::acquire();
        m_recorder = std::make_unique<BusRecorder>();
        m_handling = std::make_unique<DataHandling>(
            QStringList(), 1.0, false, std::make_unique<Tvl::Platform::SystemClockFake>());
        QObject::connect(m_handling.get(), &DataHandling::portStateChanged, m_handling.get(),
            [this](const PortOpenState &state) { m_shown.push_back(state.onlineText()); });
    }

    void TearDown() override
    {
        m_handling.reset();
        m_recorder.reset();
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
        chains[5].device = device;
        m_handling->startIO(configuration, chains);
    }

    // The status line's text, waited for.
    bool waitShown(const QString &text, int timeoutMs)
    {
        return QTest::qWaitFor(
            [&] { return !m_shown.empty() && m_shown.back() == text; }, timeoutMs);
    }
    // The I/O status panel's state, waited for.
    bool waitPanel(const QString &state)
    {
        return QTest::qWaitFor(
            [&] {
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

        if (c.silent)
            ASSERT_TRUE(peer.speakAgain());
        else
            ASSERT_TRUE(peer.listen(port));
        EXPECT_TRUE(
            waitShown(QStringLiteral("ONLINE"), PortTcpClient::ReconnectIntervalMs + waitMs));
        EXPECT_TRUE(waitPanel(QStringLiteral("ONLINE")));
        for (std::size_t i = failedAt; i + 1 < m_shown.size(); ++i)
            EXPECT_EQ(m_shown[i], failed);

        m_handling->stopIO();
    }
}
