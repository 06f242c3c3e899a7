#pragma once

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/settings/GlobalSettings.h"
#include "lineplanning/LinePlanningHandling.h"
#include "math/PolyLine3D.h"
#include "modules/RemotingHandling.h"
#include "surveyconfig/SurveyConfiguration.h"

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

// A bus message carrying an empty survey configuration of the file at the path.
inline Tvl::OrvixShared::OrvixMessage configurationMessage(const QString &path)
{
    Tvl::SurveyConfig::SurveyConfiguration doc;
    QByteArray xml;
    doc.saveToByteArray(xml);
    return Tvl::OrvixShared::OrvixMessage(
        99, std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(path, xml, 1, -1));
}

// Plans the line L7 from (100, 200) to (300, 200).
inline bool planLineL7(LinePlanningHandling &lines)
{
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(100.0, 200.0, 0.0));
    vertices.addPoint(Tvl::Math::Point3D(300.0, 200.0, 0.0));
    return lines.addPlannedLine(vertices, QStringLiteral("L7"), true, false);
}

} // namespace Remoting::Testing
