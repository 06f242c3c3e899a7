#include "StationTesting.h"
#include "modules/RemotingHandling.h"
#include "acquisition/bus/OrvixMessage.h"
#include "data/results/VehiclePosResult.h"
#include "geodesy/tests/CapturedLog.h"
#include "lineplanning/LinePlanningHandling.h"
#include "modules/remoting/ReceivedItems.h"
#include "modules/remoting/RecordAuthenticator.h"
#include "modules/remoting/RemoteMessage.h"
#include "modules/remoting/RemoteServer.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using Remoting::RemoteMessage;

// What follows each record once the link is proven.
constexpr int trailerBytes = Remoting::RecordAuthenticator::TrailerBytes;

using Remoting::Testing::CapturingRemoting;
using Remoting::Testing::waitFor;

// The n-th record after the handshake in one direction, and what goes on in its place.
using Edit = std::function<std::vector<QByteArray>(int index, const QByteArray &record)>;

std::vector<QByteArray> unchanged(int, const QByteArray &record)
{
    return { record };
}

// One direction of a relayed connection: cuts the records out of the bytes as anyone who
// knows the format can, and hands those behind the handshake to the edit.
class RelayedDirection
{
public:
    RelayedDirection(QTcpSocket &to, int handshakeRecords, Edit edit)
        : m_to(to)
        , m_handshakeRecords(handshakeRecords)
        , m_edit(std::move(edit))
    { }

    void take(const QByteArray &bytes)
    {
        m_buffer += bytes;
        while (m_buffer.size() >= 44) {
            const auto *head = reinterpret_cast<const uchar *>(m_buffer.constData());
            const quint32 length = qFromBigEndian<quint32>(head + 40);
            const bool proven = m_seen >= m_handshakeRecords;
            const int size = RemoteMessage::FramingBytes + int(length == 0xFFFFFFFFu ? 0 : length)
                + (proven ? trailerBytes : 0);
            if (m_buffer.size() < size)
                return;
            const QByteArray record = m_buffer.left(size);
            m_buffer.remove(0, size);
            const std::vector<QByteArray> out
                = proven ? m_edit(m_seen - m_handshakeRecords, record) : unchanged(0, record);
            ++m_seen;
            for (const QByteArray &r : out)
                m_to.write(r);
        }
    }

private:
    QTcpSocket &m_to;
    int m_handshakeRecords;
    Edit m_edit;
    QByteArray m_buffer;
    int m_seen = 0;
};

// Someone on the network path between a display and its server.
class Relay
{
public:
    Relay(quint16 serverPort, Edit toDisplay, Edit toServer)
    {
        EXPECT_TRUE(m_listener.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_listener, &QTcpServer::newConnection, [=] {
            while (QTcpSocket *display = m_listener.nextPendingConnection())
                m_pipes.push_back(std::make_unique<Pipe>(display, serverPort, toDisplay, toServer));
        });
    }
    quint16 port() const { return m_listener.serverPort(); }

private:
    struct Pipe
    {
        std::unique_ptr<QTcpSocket> display;
        QTcpSocket server;
        // The server's challenge and confirmation; the display's response.
        RelayedDirection down;
        RelayedDirection up;

        Pipe(QTcpSocket *accepted, quint16 port, Edit toDisplay, Edit toServer)
            : display(accepted)
            , down(*accepted, 2, std::move(toDisplay))
            , up(server, 1, std::move(toServer))
        {
            server.connectToHost(QHostAddress::LocalHost, port);
            EXPECT_TRUE(server.waitForConnected(3000));
            QObject::connect(&server, &QTcpSocket::readyRead, [this] { down.take(server.readAll()); });
            QObject::connect(display.get(), &QTcpSocket::readyRead, [this] { up.take(display->readAll()); });
            QObject::connect(&server, &QTcpSocket::disconnected, [this] { display->disconnectFromHost(); });
            QObject::connect(display.get(), &QTcpSocket::disconnected, [this] { server.disconnectFromHost(); });
        }
    };

    QTcpServer m_listener;
    std::vector<std::unique_ptr<Pipe>> m_pipes;
};

// A record of the link taken apart, changed and put together again with a correct checksum;
// the trailer stays as it came.
QByteArray rewritten(const QByteArray &record, const std::function<void(RemoteMessage &)> &change)
{
    const auto *head = reinterpret_cast<const uchar *>(record.constData());
    const quint32 length = qFromBigEndian<quint32>(head + 40);
    const int body = RemoteMessage::FramingBytes + int(length == 0xFFFFFFFFu ? 0 : length);
    QDataStream stream(record.left(body));
    stream.setVersion(RemoteMessage::StreamVersion);
    RemoteMessage message;
    EXPECT_TRUE(message.read(stream));
    change(message);
    return message.toBytes() + record.mid(body);
}

QByteArray utf16(const char *text)
{
    QByteArray bytes;
    for (const char *c = text; *c; ++c)
        bytes.append('\0').append(*c);
    return bytes;
}

Tvl::OrvixShared::OrvixMessage settingsMessage(qint32 role, quint16 port, const QString &folder)
{
    auto message = Remoting::Testing::settingsMessage(role, port, folder);
    // Plain payloads, so that the relay changes what the display reads.
    message.dataAs<Tvl::OrvixShared::GlobalSettings>()->Remoting.compressionLevel = 0;
    return message;
}

QByteArray configurationPayload(const QString &path)
{
    return Remoting::itemPayload(*Remoting::Testing::configurationMessage(path).data());
}

qint32 typeOf(const QByteArray &record)
{
    return qFromBigEndian<qint32>(reinterpret_cast<const uchar *>(record.constData()) + 12);
}

constexpr qint32 configurationType = 200;

struct RelayCase
{
    const char *name;
    Edit toDisplay;
    Edit toServer;
    // What the log says when the connection is dropped; empty: nothing is dropped.
    const char *dropped;
    // Configurations the display took before that.
    int configurations;
};

void PrintTo(const RelayCase &c, std::ostream *out)
{
    *out << c.name;
}

// The server sends a new display its configuration (record 0) and planned lines (1).
const RelayCase relayCases[] = {
    { "untouched", unchanged, unchanged, "", 1 },
    { "payload byte changed, checksum mended",
        [](int, const QByteArray &record) -> std::vector<QByteArray> {
            if (typeOf(record) != configurationType)
                return { record };
            return { rewritten(record, [](RemoteMessage &m) {
                const int at = m.payload.indexOf(utf16("quay"));
                EXPECT_GE(at, 0);
                m.payload[at + 1] = 'k';
            }) };
        },
        unchanged, "Remote client: dropped the link to 127.0.0.1 - a record failed its authentication check", 0 },
    { "configuration made up",
        [](int index, const QByteArray &record) -> std::vector<QByteArray> {
            if (index != 0)
                return { record };
            RemoteMessage forged;
            forged.type = configurationType;
            forged.payload = configurationPayload(QStringLiteral("/elsewhere/forged.tvlcfg"));
            // The best an outsider has: the trailer of a real record.
            return { forged.toBytes() + record.right(trailerBytes), record };
        },
        unchanged, "Remote client: dropped the link to 127.0.0.1 - a record failed its authentication check", 0 },
    // The first, true copy is taken; the second is not, nor anything behind it.
    { "record sent again",
        [](int, const QByteArray &record) -> std::vector<QByteArray> {
            if (typeOf(record) != configurationType)
                return { record };
            return { record, record };
        },
        unchanged, "Remote client: dropped the link to 127.0.0.1 - a record came again (number 0, 1 expected)", 1 },
    { "records reordered",
        [](int index, const QByteArray &record) -> std::vector<QByteArray> {
            static QByteArray held;
            if (index == 0) {
                held = record;
                return {};
            }
            if (index == 1)
                return { record, held };
            return { record };
        },
        unchanged, "Remote client: dropped the link to 127.0.0.1 - a record came out of sequence (number 1, 0 expected)", 0 },
    { "grid request made up toward the server", unchanged,
        [](int index, const QByteArray &record) -> std::vector<QByteArray> {
            if (index != 0)
                return { record };
            RemoteMessage forged;
            forged.type = RemoteMessage::GridRequest;
            return { forged.toBytes() + record.right(trailerBytes), record };
        },
        "Remote server: dropped 127.0.0.1 - a record failed its authentication check", 0 },
};

class RemoteRelayTest : public testing::TestWithParam<RelayCase>
{
};

TEST_P(RemoteRelayTest, OnlyTheServersOwnRecordsInTheirOrderAreActedOn)
{
    const RelayCase &c = GetParam();
    const CapturedLog log;
    QTemporaryDir serverDir;
    QTemporaryDir clientDir;
    LinePlanningHandling serverLines;
    LinePlanningHandling clientLines;
    ASSERT_TRUE(Remoting::Testing::planLineL7(serverLines));

    CapturingRemoting server(QStringLiteral("Server"), &serverLines);
    server.receiveMessage(Remoting::Testing::configurationMessage(QStringLiteral("/surveys/quay.tvlcfg")));
    server.receiveMessage(settingsMessage(1, 0, serverDir.path()));
    ASSERT_TRUE(server.server() && server.server()->isListening());

    Relay relay(server.server()->port(), c.toDisplay, c.toServer);
    CapturingRemoting display(QStringLiteral("Display"), &clientLines);
    QSignalSpy configurations(&display, &RemotingHandling::surveyConfigArrived);
    display.receiveMessage(settingsMessage(2, relay.port(), clientDir.path()));
    const QString saved = QDir(clientDir.path()).filePath(QStringLiteral("quay.tvlcfg"));

    if (*c.dropped == '\0') {
        ASSERT_TRUE(waitFor([&] { return QFile::exists(saved) && clientLines.getPlannedLines().count() == 1; }));
        auto position = std::make_shared<Tvl::Data::VehiclePosResult>();
        position->vehicleId = 1;
        position->time = 300.0;
        server.receiveMessage(Tvl::OrvixShared::OrvixMessage(99, position));
        EXPECT_TRUE(waitFor([&] {
            return std::any_of(display.published.begin(), display.published.end(),
                [](const Tvl::Data::IData_Ptr &item) { return item->getKind() == 101 && item->getTime() == 300.0; });
        }));
        EXPECT_EQ(configurations.count(), 1);
        EXPECT_FALSE(log.contains(QStringLiteral("dropped")));
        return;
    }
    EXPECT_TRUE(waitFor([&] { return log.contains(QString::fromLatin1(c.dropped)); }))
        << "not dropped: " << c.dropped;
    waitFor([] { return false; }, 300);
    EXPECT_EQ(configurations.count(), c.configurations);
    EXPECT_EQ(QDir(clientDir.path()).entryList(QDir::Files),
        c.configurations ? QStringList { QStringLiteral("quay.tvlcfg") } : QStringList());
    EXPECT_EQ(clientLines.getPlannedLines().count(), 0);
    EXPECT_TRUE(server.published.empty());
}

INSTANTIATE_TEST_SUITE_P(Relay, RemoteRelayTest, testing::ValuesIn(relayCases),
    [](const testing::TestParamInfo<RelayCase> &info) {
        std::string name;
        for (const char *c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

} // namespace
