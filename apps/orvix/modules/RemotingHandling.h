#pragma once

#include "acquisition/settings/GlobalSettings.h"
#include "modules/ModuleBase.h"
#include "modules/remoting/RateLimiter.h"
#include "modules/remoting/RemoteMessage.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QString>

#include <memory>

class GridHandling;
class LinePlanningHandling;

namespace Remoting {
class RemoteClient;
class RemoteServer;
} // namespace Remoting

// Links this station to others over TCP. As server it forwards its bus data
// to every registered remote display, thinned per data class, and hands a
// new display the settings, configuration and planned lines. As client
// (remote display) it publishes what arrives as if made here. The server
// accepts any display on the network: there is no login.
class RemotingHandling : public ModuleBase
{
    Q_OBJECT

public:
    explicit RemotingHandling(const QString &clientName = QStringLiteral("Orvix"),
        LinePlanningHandling *planning = nullptr, GridHandling *grid = nullptr);
    ~RemotingHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    const Remoting::RemoteServer *server() const { return m_server.get(); }
    const Remoting::RemoteClient *client() const { return m_client.get(); }

signals:
    // Carries a survey configuration item (kind 200) from the server.
    void surveyConfigArrived(const Tvl::OrvixShared::OrvixMessage &message);
    void connectedAsClient();
    void disconnectedAsClient();

private:
    void applySettings(const Tvl::OrvixShared::GlobalSettings &settings);
    void forward(const Tvl::Data::IData &item, qint32 clientId);
    void onClientRegistered(int clientId);
    void onRecordFromServer(const Remoting::RemoteMessage &record);
    void takeConfiguration(const QByteArray &payload);
    void takePlannedLines(const QByteArray &payload);
    void onRecordFromClient(const Remoting::RemoteMessage &record);
    QString gridFilePath() const;

    Tvl::OrvixShared::GlobalSettings m_settings;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    LinePlanningHandling *m_planning;
    GridHandling *m_grid;
    std::unique_ptr<Remoting::RemoteServer> m_server;
    std::unique_ptr<Remoting::RemoteClient> m_client;
    Remoting::RateLimiter m_rateLimiter;
    QString m_clientName;
};
