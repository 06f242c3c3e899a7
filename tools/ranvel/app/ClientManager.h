#pragma once

#include "ranvel/app/Client.h"

#include <QObject>
#include <QPointer>

// Owns the current caster client, a new one for every connection, and reports its state as
// two flags.
class ClientManager : public QObject
{
    Q_OBJECT

public:
    explicit ClientManager(QObject *parent = nullptr);
    ~ClientManager() override;

    void connectToCaster(const RanvelSettings &settings);
    void disconnectFromCaster();
    void sendPosition(double latitude, double longitude);

    bool isActive() const;
    bool isLoggedIn() const;
    quint64 bytesReceived() const;
    quint64 chunksReceived() const;

signals:
    void receivedData(const QByteArray &data);
    void clientConnectionChanged(bool connected, bool bLoggedIn);
    void clientError(const QString &sMessage);

private slots:
    void onClientStateChanged(Client::eClientState state);
    void onClientRxTimeOut();

private:
    QPointer<Client> m_client;
};
