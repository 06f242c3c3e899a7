#pragma once

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/settings/GlobalSettings.h"
#include "modules/RemotingHandling.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>
#include <vector>

namespace Remoting::Testing {

// Runs the event loop until done() or the time is up; false when the time ran out.
template <class Predicate> bool waitFor(Predicate done, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A station's link module whose bus is a list.
class CapturingRemoting : public RemotingHandling
{
public:
    CapturingRemoting(const QString &name, LinePlanningHandling *planning)
        : RemotingHandling(name, planning)
    { }
    void sendMessage(const Tvl::OrvixShared::OrvixMessage &message) override
    {
        published.push_back(message.data());
    }
    std::vector<Tvl::Data::IData_Ptr> published;
};

inline const QString stationKey = QStringLiteral("Quay 4 shared secret");

// The settings that make a station server (role 1) or display (role 2) on the port.
inline Tvl::OrvixShared::OrvixMessage settingsMessage(
    qint32 role, quint16 port, const QString &folder, const QString &key = stationKey)
{
    auto settings = std::make_shared<Tvl::OrvixShared::GlobalSettings>();
    settings->Remoting.role = role;
    settings->Remoting.port = port;
    settings->Remoting.ip = QString();
    settings->Remoting.linkKey = key;
    settings->ProjectFolder = folder;
    return Tvl::OrvixShared::OrvixMessage(99, settings);
}

} // namespace Remoting::Testing
