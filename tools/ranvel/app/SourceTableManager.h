#pragma once

#include "ranvel/app/SourceTableEntry.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QVector>

// Fetches a caster's source table over its own connection and parses its lines.
class SourceTableManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int connectWaitMs = 5000;

    explicit SourceTableManager(QObject *parent = nullptr);
    ~SourceTableManager() override;

    // Looks the host up and connects, both blocking (the connection up to 5 s).
    void requestSourceTable(const QString &host, int port);
    const QVector<SourceTableEntry> &entries() const { return m_entries; }

    // True when at least one entry results. Header lines are skipped up to the empty line
    // that ends them, however many the caster sends.
    bool parseSourceTable(const QByteArray &buffer);

signals:
    void sourceManagerTableReceived();

private slots:
    void onSocketConnected();
    void onSocketReplied();
    void onSocketError(QAbstractSocket::SocketError socketError);
    void onSocketStateChanged(QAbstractSocket::SocketState socketState);

private:
    QTcpSocket m_socket;
    QVector<SourceTableEntry> m_entries;
    QByteArray m_buffer;
    // The table's end was in what came so far: each piece is searched only where it can add it.
    bool m_endSeen = false;
};
