/*
 * Passes commands and counter queries to the current Client and hands that client's signals on to
 * its own listeners. A connection attempt always replaces the client, so the signal connections
 * are made anew each time. Before the first attempt the commands do nothing and the queries return
 * false or zero.
 */
#include "ranvel/app/ClientManager.h"

ClientManager::ClientManager(QObject *parent)
    : QObject(parent)
{ }

ClientManager::~ClientManager() = default;

void ClientManager::connectToCaster(const RanvelSettings &settings)
{
    if (m_client) {
        // Cuts the old client off first: until its deferred deletion it could still report
        // eNotConnected, which listeners would take for the state of the new connection.
        m_client->disconnect(this);
        // Later: this may run inside one of the old client's own signals.
        m_client->deleteLater();
    }
    m_client = new Client(settings, this);
    connect(m_client, &Client::connectionStateChanged, this, &ClientManager::onClientStateChanged);
    connect(m_client, &Client::receivedData, this, &ClientManager::receivedData);
    connect(m_client, &Client::clientError, this, &ClientManager::clientError);
    connect(m_client, &Client::rxTimeOutOccurred, this, &ClientManager::onClientRxTimeOut);
    // Last, so that a signal sent during this call already finds its receivers.
    m_client->connectToCaster();
}

void ClientManager::disconnectFromCaster()
{
    if (m_client)
        m_client->disconnectFromCaster();
}

void ClientManager::sendPosition(double latitude, double longitude)
{
    if (m_client)
        m_client->sendPosition(latitude, longitude);
}

bool ClientManager::isActive() const
{
    if (!m_client)
        return false;
    const Client::eClientState state = m_client->state();
    return state != Client::eNotConnected && state != Client::eDisconnecting;
}

bool ClientManager::isLoggedIn() const
{
    return m_client && m_client->state() == Client::eLoggedIn;
}

quint64 ClientManager::bytesReceived() const
{
    return m_client ? m_client->bytesReceived() : 0;
}

quint64 ClientManager::chunksReceived() const
{
    return m_client ? m_client->chunksReceived() : 0;
}

void ClientManager::onClientStateChanged(Client::eClientState state)
{
    switch (state) {
    case Client::eNotConnected:
        emit clientConnectionChanged(false, false);
        break;
    case Client::eConnected:
        emit clientConnectionChanged(true, false);
        break;
    case Client::eLoggedIn:
        emit clientConnectionChanged(true, true);
        break;
    // The two passing states send no signal; isActive() still tells them apart, true for
    // eConnecting and false for eDisconnecting.
    case Client::eConnecting:
    case Client::eDisconnecting:
        break;
    }
}

void ClientManager::onClientRxTimeOut() { }
