#pragma once

#include "TestItems.h"

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/items/Message_SurveyConfig.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

// Parties and threads for the tests of driver workers on the bus.
namespace DriverTestSupport {

constexpr int waitMs = 10000;
// The kind of the marker that tells a witness that everything sent before it
// has been handled in the witness's thread.
constexpr qint32 markerKind = 777;

// A party that keeps the kinds it receives. As a witness in a worker's thread it
// shows that the thread has handled everything posted before the marker.
class RecordingParty : public QObject, public Tvl::OrvixShared::IModuleInterface
{
public:
    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kinds.push_back(message.dataKind());
    }

    std::vector<qint32> kinds() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_kinds;
    }

    bool hasKind(qint32 kind) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (qint32 received : m_kinds) {
            if (received == kind)
                return true;
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<qint32> m_kinds;
};

inline Tvl::Data::IData_Ptr configurationItem(qint32 changeCounter)
{
    return std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(QStringLiteral("test.xml"),
        QByteArray("<SurveyConfiguration/>"), changeCounter,
        Tvl::OrvixShared::Message_SurveyConfig::AllChanged);
}

inline Tvl::Data::IData_Ptr itemOf(qint32 kind)
{
    return kind == Tvl::OrvixShared::Message_SurveyConfig::Kind ? configurationItem(0)
                                                                : TestItems::item(kind);
}

// Starts the thread and returns once its event loop machinery exists, so that
// what is posted to it afterwards is handled in posting order.
inline void startAndWait(QThread &thread)
{
    std::atomic<bool> started { false };
    const QMetaObject::Connection connection
        = QObject::connect(&thread, &QThread::started, [&started] { started = true; });
    thread.start();
    while (!started)
        QThread::yieldCurrentThread();
    QObject::disconnect(connection);
}

} // namespace DriverTestSupport
