/*
 * Stands in for the two ends of the I/O layer: one class logs the calls made to a port control and
 * gives preset answers, the other replays queued read results and logs writes. A test sets the
 * answers or feeds data, lets the I/O threads call the overrides, then inspects the copies the
 * getters return. Signals and wake-ups go out after the mutex is let go, because the mutex is not
 * recursive and a receiver may call straight back. Two small builders supply read results and port
 * properties.
 */
#pragma once

#include "acquisition/io/PortControl.h"
#include "acquisition/io/QPort.h"
#include "surveyconfig/PortProperties.h"

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Port controls and ports for the I/O thread tests. Their state is touched
// from the I/O threads, feeding threads and the test thread alike, so every
// member is guarded.
namespace IOThreadTestSupport {

inline std::string text(const Tvl::IO::ByteVector &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

inline std::string text(const QByteArray &bytes)
{
    return bytes.toStdString();
}

// Records what the I/O layer asks of it and answers as configured.
class RecordingPortControl : public Tvl::IO::PortControl
{
public:
    // One handlePackets call, so the number of batches is also the number of calls.
    struct Batch
    {
        std::vector<std::string> packets;
        // Value of the pass argument as the caller set it, taken before handlePackets overwrites
        // it.
        bool passOnEntry = true;
        std::thread::id thread;
    };

    void setAnswers(const QByteArray &onConnect, const QByteArray &onDisconnect)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_onConnect = onConnect;
        m_onDisconnect = onDisconnect;
    }
    void setPacketAnswer(bool pass, const QByteArray &answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pass = pass;
        m_packetAnswer = answer;
    }
    // handlePackets waits until release, at most the given time.
    void blockPackets()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_blocking = true;
    }
    // The flag changes under the lock so a waiter cannot miss it between testing and sleeping.
    // Notifying after the unlock lets the woken thread take the mutex at once.
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_blocking = false;
        }
        m_released.notify_all();
    }
    // True only while handlePackets sits in its wait. That wait gives up the mutex, so this call
    // does not hang, and a test can poll it before calling release.
    bool isBlocked() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_blockedNow;
    }

    std::vector<qint32> states() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }
    std::vector<Batch> batches() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_batches;
    }
    // The thread the control lived in during the last call.
    QThread *threadAtLastCall() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threadAtCall;
    }

    // State 0 gets the connect answer, and any other value gets the disconnect answer.
    QByteArray connectionChanged(qint32 state) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.push_back(state);
        // This is the thread the object belongs to, which can differ from the thread running the
        // call. Batch::thread holds the latter.
        m_threadAtCall = thread();
        return state == 0 ? m_onConnect : m_onDisconnect;
    }

    QByteArray handlePackets(
        const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        Batch batch;
        for (const auto &packet : packets) {
            batch.packets.push_back(text(packet->bytes));
        }
        batch.passOnEntry = pass;
        batch.thread = std::this_thread::get_id();
        // Logged before the wait, so batches() already shows the packets while the call is still
        // blocked.
        m_batches.push_back(batch);
        m_threadAtCall = thread();
        if (m_blocking) {
            m_blockedNow = true;
            // The predicate guards against spurious wake-ups. After 30 seconds the call goes on
            // even without release, so a failed test cannot hang its I/O thread forever.
            m_released.wait_for(lock, std::chrono::seconds(30), [this] { return !m_blocking; });
            m_blockedNow = false;
        }
        // Read after the wait, so an answer set while the call was blocked still applies to it.
        pass = m_pass;
        return m_packetAnswer;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    QByteArray m_onConnect;
    QByteArray m_onDisconnect;
    QByteArray m_packetAnswer;
    bool m_pass = true;
    bool m_blocking = false;
    bool m_blockedNow = false;
    std::vector<qint32> m_states;
    std::vector<Batch> m_batches;
    QThread *m_threadAtCall = nullptr;
};

// A driver's port fed by the test: every feed is one read result, and
// hasNewData is emitted in the feeding thread, as a pseudo port does.
class ScriptedPort : public Tvl::IO::QPort
{
public:
    struct Write
    {
        std::string bytes;
        QThread *thread = nullptr;
        bool whileOpen = false;
    };

    void feed(const Tvl::IO::sReadResult &result)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reads.push_back(result);
        }
        // The result is queued first, so a slot that runs directly in this thread and calls read()
        // finds it. Emitting under the lock would deadlock that slot.
        emit hasNewData();
    }
    std::vector<Write> writes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_writes;
    }
    bool isOpen() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_open;
    }
    int stopHooks() const { return m_stopHooks; }
    int packetizersGiven() const { return m_packetizersGiven; }

    void setPacketizer(const Tvl::IO::IPacketizer &) override { ++m_packetizersGiven; }
    // Emits portIsConnected on each call, even when the port is already open. Only portId is kept
    // from the properties.
    bool open(const Tvl::SurveyConfig::Devices::sPortProperties &properties) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
            m_portId = properties.portId;
        }
        emit portIsConnected();
        return true;
    }
    bool close() override
    {
        // Carries the old state out of the locked block, so a second close, or one without an
        // open, emits nothing.
        bool wasOpen = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            wasOpen = m_open;
            m_open = false;
        }
        if (wasOpen) {
            emit portIsDisconnected();
        }
        return true;
    }
    void stopHook() override { ++m_stopHooks; }
    // Hands results out in feeding order, one per call. An empty queue gives a default-constructed
    // result rather than waiting.
    Tvl::IO::sReadResult read() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_reads.empty()) {
            return {};
        }
        Tvl::IO::sReadResult result = m_reads.front();
        m_reads.pop_front();
        return result;
    }
    // Logs the message even when the port is closed. The return value and whileOpen then both say
    // false, so a test can spot late writes.
    bool write(const Tvl::IO::DataMessage &message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_writes.push_back({ text(message.bytes), QThread::currentThread(), m_open });
        return m_open;
    }
    qint32 portId() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_portId;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<Tvl::IO::sReadResult> m_reads;
    std::vector<Write> m_writes;
    bool m_open = false;
    qint32 m_portId = 0;
    // The two counters are atomic because their getters and increments do not take the mutex.
    std::atomic<int> m_stopHooks { 0 };
    std::atomic<int> m_packetizersGiven { 0 };
};

// The byte count is independent of the packets: readResult(5, { "ab" }) reports 5 bytes but
// carries one packet of 2. A count with no packets can be built the same way.
inline Tvl::IO::sReadResult readResult(qint64 byteCount, const std::vector<std::string> &packets)
{
    Tvl::IO::sReadResult result;
    result.byteCount = byteCount;
    for (const auto &packet : packets) {
        result.packets.push_back(Tvl::IO::makeDataMessage(
            1, 0.0, 0.0, Tvl::IO::ByteVector(packet.begin(), packet.end())));
    }
    return result;
}

// Fields not set here keep whatever a default-constructed sPortProperties holds. The network
// address is the loopback one.
inline Tvl::SurveyConfig::Devices::sPortProperties definition(qint32 connectionType, qint32 portId)
{
    Tvl::SurveyConfig::Devices::sPortProperties properties;
    properties.connectionType = connectionType;
    properties.portId = portId;
    properties.networkIp = QStringLiteral("127.0.0.1");
    return properties;
}

} // namespace IOThreadTestSupport
