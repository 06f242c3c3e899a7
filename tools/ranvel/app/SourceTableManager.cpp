#include "ranvel/app/SourceTableManager.h"

#include "ranvel/app/RanvelLog.h"

#include <QHostInfo>

#include <algorithm>

SourceTableManager::SourceTableManager(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, &SourceTableManager::onSocketConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &SourceTableManager::onSocketReplied);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &SourceTableManager::onSocketError);
    connect(
        &m_socket, &QAbstractSocket::stateChanged, this, &SourceTableManager::onSocketStateChanged);
}

SourceTableManager::~SourceTableManager()
{
    m_socket.disconnect(this);
    m_socket.abort();
}

void SourceTableManager::requestSourceTable(const QString &host, int port)
{
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.addresses().isEmpty())
        return;
    m_socket.abort();
    // What a dropped request left is no part of this one's table.
    m_buffer.clear();
    m_endSeen = false;
    m_socket.connectToHost(
        info.addresses().first(), static_cast<quint16>(port), QIODevice::ReadWrite);
    m_socket.waitForConnected(connectWaitMs);
}

void SourceTableManager::onSocketConnected()
{
    m_socket.write(QByteArrayLiteral(
        "GET / HTTP/1.1\r\nUser-Agent: NTRIP Client/1.0\r\nConnection: close\r\n\r\n"));
}

void SourceTableManager::onSocketReplied()
{
    static const QByteArray end = QByteArrayLiteral("ENDSOURCETABLE");
    const int from = std::max(0, m_buffer.size() - end.size() + 1);
    m_buffer += m_socket.readAll();
    m_endSeen = m_endSeen || m_buffer.indexOf(end, from) >= 0;
    if (m_endSeen && parseSourceTable(m_buffer)) {
        emit sourceManagerTableReceived();
        m_buffer.clear();
        m_endSeen = false;
        m_socket.abort();
    }
}

bool SourceTableManager::parseSourceTable(const QByteArray &buffer)
{
    m_entries.clear();
    const QString text = QString::fromLocal8Bit(buffer);
    if (!text.contains(QLatin1String("ENDSOURCETABLE")))
        return false;
    const QStringList parts = text.split(QStringLiteral("\r\n"));
    if (parts.isEmpty() || !parts.first().contains(QLatin1String("200 OK")))
        return false;
    // The header ends at its empty line; without one, the table follows the status line.
    int first = parts.indexOf(QString(), 1);
    first = first < 0 ? 1 : first + 1;
    for (int i = first; i < parts.size(); ++i) {
        const SourceTableEntry entry = SourceTableEntry::fromLine(parts[i]);
        if (entry.recordType != 0)
            m_entries.append(entry);
    }
    return !m_entries.isEmpty();
}

void SourceTableManager::onSocketError(QAbstractSocket::SocketError socketError)
{
    qCDebug(lcRanvel) << " socket error" << socketError;
}

void SourceTableManager::onSocketStateChanged(QAbstractSocket::SocketState socketState)
{
    qCDebug(lcRanvel) << "socket state changed" << socketState;
}
