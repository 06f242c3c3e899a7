#include "TestSntpServer.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <QtEndian>

#include <chrono>
#include <cmath>
#include <future>

TestSntpServer::TestSntpServer(Responder responder)
    : m_responder(std::move(responder))
{
    std::promise<quint16> ready;
    std::future<quint16> port = ready.get_future();
    m_thread = std::thread([this, &ready] { run(&ready); });
    m_port = port.get();
}

TestSntpServer::~TestSntpServer()
{
    m_stop = true;
    m_thread.join();
}

std::vector<QByteArray> TestSntpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void TestSntpServer::run(std::promise<quint16> *ready)
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    ready->set_value(socket.localPort());
    while (!m_stop) {
        if (!socket.waitForReadyRead(20))
            continue;
        while (socket.hasPendingDatagrams()) {
            QByteArray request(static_cast<int>(socket.pendingDatagramSize()), '\0');
            QHostAddress sender;
            quint16 senderPort = 0;
            socket.readDatagram(request.data(), request.size(), &sender, &senderPort);
            const double time = systemSeconds();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
            }
            for (const QByteArray &answer : m_responder(request, time))
                socket.writeDatagram(answer, sender, senderPort);
        }
    }
}

QByteArray TestSntpServer::reply(const QByteArray &request, double time, double offset)
{
    QByteArray answer(48, '\0');
    answer[0] = static_cast<char>((0 << 6) | (4 << 3) | 4);
    answer[1] = 2;
    // Originate: the request's transmit timestamp, copied as it came.
    if (request.size() >= 48)
        answer.replace(24, 8, request.mid(40, 8));
    writeTimestamp(answer.data() + 32, time + offset);
    writeTimestamp(answer.data() + 40, systemSeconds() + offset);
    return answer;
}

TestSntpServer::Responder TestSntpServer::ahead(double offset)
{
    return [offset](const QByteArray &request, double time) {
        return QList<QByteArray> { reply(request, time, offset) };
    };
}

void TestSntpServer::writeTimestamp(char *out, double unixSeconds)
{
    const double since1900 = unixSeconds + 2208988800.0;
    const double whole = std::floor(since1900);
    const quint32 seconds = static_cast<quint32>(static_cast<quint64>(whole) & 0xFFFFFFFFULL);
    const quint32 fraction = static_cast<quint32>(std::ldexp(since1900 - whole, 32));
    qToBigEndian<quint32>(seconds, out);
    qToBigEndian<quint32>(fraction, out + 4);
}

double TestSntpServer::readTimestamp(const char *in)
{
    const double seconds = qFromBigEndian<quint32>(in);
    const double fraction = std::ldexp(qFromBigEndian<quint32>(in + 4), -32);
    return seconds - 2208988800.0 + fraction;
}

double TestSntpServer::systemSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
