#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "data/results/VehiclePosResult.h"
#include "modules/RemotingHandling.h"
#include "modules/remoting/RemoteServer.h"
#include "planning/LinePlanningHandling.h"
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

} // namespace
