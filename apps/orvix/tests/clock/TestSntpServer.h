#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

// A small SNTP server on a loopback port of the system's choosing, answering
// from a thread of its own so that its replies do not wait on the test's
// event loop. Its time is the machine's clock plus a fixed offset.
class TestSntpServer
{
public:
    // The datagrams to send back for one request, given the request and the
    // server's time of its arrival in seconds since 1970.
    using Responder = std::function<QList<QByteArray>(const QByteArray &request, double time)>;

    explicit TestSntpServer(Responder responder);
    ~TestSntpServer();

    TestSntpServer(const TestSntpServer &) = delete;
    TestSntpServer &operator=(const TestSntpServer &) = delete;

    quint16 port() const { return m_port; }
    std::vector<QByteArray> requests() const;

    // A well-formed server reply (version 4, stratum 2) to the request,
    // with receive and transmit times `offset` seconds ahead of `time`.
    static QByteArray reply(const QByteArray &request, double time, double offset);
    // A responder that answers every request with reply(..., offset).
    static Responder ahead(double offset);

    // Seconds since 1970 as an NTP timestamp, and back, computed here so that
    // the tests do not depend on the code they check.
    static void writeTimestamp(char *out, double unixSeconds);
    static double readTimestamp(const char *in);
    // The machine's clock, to the nanosecond.
    static double systemSeconds();

private:
    void run(std::promise<quint16> *ready);

    Responder m_responder;
    quint16 m_port = 0;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_requests;
    std::thread m_thread;
};
