#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "data/results/VehiclePosResult.h"
#include "modules/RemotingHandling.h"
#include "modules/remoting/RemoteServer.h"
#include "math/PolyLine3D.h"
#include "planning/LinePlanningHandling.h"
#include "planning/lines/PlannedLine.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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

Tvl::OrvixShared::OrvixMessage settingsMessage(
    qint32 role, quint16 port, const QString &folder)
{
    auto settings = std::make_shared<Tvl::OrvixShared::GlobalSettings>();
    settings->Remoting.role = role;
    settings->Remoting.port = port;
    settings->Remoting.ip = QString();
    settings->ProjectFolder = folder;
    return Tvl::OrvixShared::OrvixMessage(99, settings);
}

TEST(RemotingHandlingTest, DisplayReceivesConfigurationThenPositions)
{
    QTemporaryDir serverDir;
    QTemporaryDir clientDir;
    LinePlanningHandling serverLines;
    LinePlanningHandling clientLines;
    CapturingRemoting server(QStringLiteral("Server"), &serverLines);
    CapturingRemoting display(QStringLiteral("Display"), &clientLines);

    // The configuration as a Windows station names it.
    Tvl::SurveyConfig::SurveyConfiguration doc;
    QByteArray xml;
    doc.saveToByteArray(xml);
    server.receiveMessage(Tvl::OrvixShared::OrvixMessage(99,
        std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(
            QStringLiteral("C:\\Surveys\\Harbour\\harbour.tvlcfg"), xml, 1, -1)));

    server.receiveMessage(settingsMessage(1, 0, serverDir.path()));
    ASSERT_TRUE(server.server() && server.server()->isListening());
    const quint16 port = server.server()->port();

    QSignalSpy arrived(&display, &RemotingHandling::surveyConfigArrived);
    QSignalSpy connected(&display, &RemotingHandling::connectedAsClient);
    display.receiveMessage(settingsMessage(2, port, clientDir.path()));
    ASSERT_TRUE(waitFor([&] { return arrived.count() == 1; }));
    EXPECT_EQ(connected.count(), 1);
    const auto message = arrived.at(0).at(0).value<Tvl::OrvixShared::OrvixMessage>();
    const auto *config = message.dataAs<Tvl::OrvixShared::Message_SurveyConfig>();
    ASSERT_TRUE(config);
    const QString expected = QDir(clientDir.path()).filePath(QStringLiteral("harbour.tvlcfg"));
    EXPECT_EQ(config->filePath(), expected);
    EXPECT_TRUE(QFile::exists(expected));

    // An existing file of that name is left as it is.
    QFile::remove(expected);
    QFile mine(expected);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();

    auto position = std::make_shared<Tvl::Data::VehiclePosResult>();
    position->vehicleId = 1;
    position->time = 100.0;
    position->courseOverGround = 45.5;
    server.receiveMessage(Tvl::OrvixShared::OrvixMessage(99, position));
    ASSERT_TRUE(waitFor([&] {
        for (const auto &item : display.published)
            if (item->getKind() == 101)
                return true;
        return false;
    }));
    for (const auto &item : display.published) {
        if (const auto *p = dynamic_cast<const Tvl::Data::VehiclePosResult *>(item.get())) {
            EXPECT_DOUBLE_EQ(p->time, 100.0);
            EXPECT_DOUBLE_EQ(p->courseOverGround, 45.5);
        }
    }
    QFile check(expected);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("mine"));
}

TEST(RemotingHandlingTest, NewDisplayGetsThePlannedLinesAndComesBackAfterAServerRestart)
{
    QTemporaryDir serverDir;
    QTemporaryDir clientDir;
    LinePlanningHandling serverLines;
    LinePlanningHandling clientLines;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(100.0, 200.0, 0.0));
    vertices.addPoint(Tvl::Math::Point3D(300.0, 200.0, 0.0));
    ASSERT_TRUE(serverLines.addPlannedLine(vertices, QStringLiteral("L7"), true, false));

    auto server = std::make_unique<CapturingRemoting>(QStringLiteral("Server"), &serverLines);
    server->receiveMessage(settingsMessage(1, 0, serverDir.path()));
    ASSERT_TRUE(server->server() && server->server()->isListening());
    const quint16 port = server->server()->port();

    CapturingRemoting display(QStringLiteral("Display"), &clientLines);
    QSignalSpy connected(&display, &RemotingHandling::connectedAsClient);
    QSignalSpy disconnected(&display, &RemotingHandling::disconnectedAsClient);
    display.receiveMessage(settingsMessage(2, port, clientDir.path()));
    ASSERT_TRUE(waitFor([&] { return clientLines.getPlannedLines().count() == 1; }));
    const Tvl::Planning::PlannedLineList lines = clientLines.getPlannedLines();
    EXPECT_EQ(lines.lineAt(0)->name(), "L7");
    EXPECT_TRUE(*lines.lineAt(0) == *serverLines.getPlannedLines().lineAt(0));

    // The server station restarts on the same port; the display connects again by itself.
    server.reset();
    ASSERT_TRUE(waitFor([&] { return disconnected.count() == 1; }));
    server = std::make_unique<CapturingRemoting>(QStringLiteral("Server"), &serverLines);
    server->receiveMessage(settingsMessage(1, port, serverDir.path()));
    ASSERT_TRUE(server->server() && server->server()->isListening());
    ASSERT_TRUE(waitFor([&] { return connected.count() == 2; }, 7000));

    auto position = std::make_shared<Tvl::Data::VehiclePosResult>();
    position->vehicleId = 1;
    position->time = 200.0;
    server->receiveMessage(Tvl::OrvixShared::OrvixMessage(99, position));
    EXPECT_TRUE(waitFor([&] {
        for (const auto &item : display.published)
            if (item->getKind() == 101 && item->getTime() == 200.0)
                return true;
        return false;
    }));
}

} // namespace
