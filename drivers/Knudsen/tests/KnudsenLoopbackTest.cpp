/*
 * Runs the built Knudsen driver against a fake sounder on a loopback TCP port and checks both
 * directions of the traffic. The test listens, lets the driver connect, sends the two requests and
 * reads the replies, then sends ordinary records in small pieces with junk between them. What the
 * driver passes on is collected from the run's input and compared byte for byte with what was
 * sent.
 */
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/io/PortControl.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "testing/DriverPortRun.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace Tvl::OrvixShared;

namespace {

constexpr int waitMs = 5000;
// Length 4, "HEADERSTART" 11, body 12 and "HEADEREND" 9 bytes make 36.
constexpr int answerBytes = 36;

DriverInterface *driver()
{
    // Static, so the plugin is loaded once and outlives the interface pointer handed out.
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_Knudsen.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// An edition-4 record from the sounder: length, "HEADERSTART", direction 2,
// the record type, then filler.
QByteArray record(quint32 type, int length)
{
    QByteArray bytes(length, '\0');
    qToLittleEndian<quint32>(quint32(length), bytes.data());
    std::memcpy(bytes.data() + 4, "HEADERSTART", 11);
    qToLittleEndian<quint32>(2u, bytes.data() + 15);
    qToLittleEndian<quint32>(type, bytes.data() + 19);
    // The filler stays within 0x80 to 0xBF, so it can't contain the ASCII marker by chance, and it
    // shifts with the type, so records differ in content.
    for (int i = 23; i < length; ++i)
        bytes[i] = char(0x80 + (i + int(type)) % 0x40);
    return bytes;
}

void writeSplit(QTcpSocket &socket, const QByteArray &bytes, std::mt19937 &random)
{
    std::uniform_int_distribution<int> piece(1, 64);
    // Sends pieces of 1 to 64 bytes, flushing and running the event loop after each, so that a
    // record tends to reach the driver over several reads.
    for (int at = 0; at < bytes.size();) {
        const int n = std::min(piece(random), int(bytes.size()) - at);
        socket.write(bytes.constData() + at, n);
        socket.flush();
        QTest::qWait(1);
        at += n;
    }
}

TEST(KnudsenLoopbackTest, RequestsAreAnsweredAndSplitRecordsArriveWhole)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    QTcpServer server;
    // A sounder peer on loopback, on any free port.
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    Tvl::Testing::DriverPortRun run(
        *d,
        [&](Tvl::SurveyConfig::Devices::sPortProperties &port) {
            // Replaces the driver's default port 52000 with the free one the server was given.
            port.networkPorts = { server.serverPort() };
        },
        Tvl::Testing::DriverPortRun::LeaveDecoder);
    run.start();

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, waitMs));
    // The server owns this socket, so the test doesn't delete it.
    QTcpSocket *peer = server.nextPendingConnection();
    peer->write(record(2, 40));
    peer->write(record(3, 40));
    peer->flush();
    // Waits for at least two replies; the exact size check after it then catches surplus bytes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() >= 2 * answerBytes; }, waitMs));
    const QByteArray answers = peer->readAll();
    ASSERT_EQ(answers.size(), 2 * answerBytes);
    EXPECT_EQ(answers.mid(4, 11), QByteArray("HEADERSTART"));
    // Request 2 is answered with type 3 and request 3 with type 4. The type lies at offset 19 of a
    // reply, so that of the second is at 36 + 19 = 55.
    EXPECT_EQ(qFromLittleEndian<quint32>(answers.constData() + 19), 3u);
    EXPECT_EQ(qFromLittleEndian<quint32>(answers.constData() + answerBytes + 19), 4u);
    EXPECT_EQ(answers.right(9), QByteArray("HEADEREND"));

    // A fixed seed keeps the piece sizes the same from run to run.
    std::mt19937 random(66);
    std::vector<QByteArray> records;
    QByteArray stream;
    for (int i = 0; i < 6; ++i) {
        // Types 10 to 15 keep clear of the requests 2 and 3, and the lengths run from 60 to 245 in
        // steps of 37. One to four bytes of "junk" go before each record, which the packetizer has
        // to drop to find the next start.
        records.push_back(record(10 + i, 60 + 37 * i));
        stream += QByteArray("junk", 1 + i % 4) + records.back();
    }
    writeSplit(*peer, stream, random);
    std::vector<QByteArray> received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &packet : run.input().takeAll()) {
                received.emplace_back(reinterpret_cast<const char *>(packet->bytes.data()),
                    int(packet->bytes.size()));
            }
            // The two requests sent earlier arrive first, hence the 2 here and the offset in the
            // comparison below.
            return received.size() >= records.size() + 2;
        },
        waitMs));
    // The two requests go on to decoding as well.
    ASSERT_EQ(received.size(), records.size() + 2);
    EXPECT_EQ(received[0], record(2, 40));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(received[i + 2], records[i]) << i;
    }
    // Records that are not requests get no answer.
    QTest::qWait(100);
    EXPECT_EQ(peer->bytesAvailable(), 0);
}

} // namespace
