#pragma once

#include "acquisition/io/PortControl.h"

#include <QList>
#include <QTimer>

// Watches the Merlin's packets for its status, one in 50, tells the worker
// when the port connects and disconnects, and writes the operator's choice
// to the scanner as command lines, at least linePauseMs apart. The lines are
// paced by a timer: the port writes in this control's own thread, so pausing
// that thread would only hold the lines back and send them together.
class MerlinControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    static constexpr int statusEvery = 50;
    static constexpr int linePauseMs = 20;
    static constexpr qint32 tokenStatus = 1;
    static constexpr qint32 tokenConnected = 100;
    static constexpr qint32 tokenDisconnected = 200;

    MerlinControl();
    ~MerlinControl() override;

    QByteArray connectionChanged(qint32 state) override;
    QByteArray handlePackets(
        const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass) override;

public slots:
    // Dropped while the port is not connected; lines still waiting when it
    // disconnects are dropped too.
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

private:
    void sendNextLine();

    bool m_connected = false;
    qint64 m_packets = 0;
    QList<QByteArray> m_pending;
    // A child, so that it moves with the control to the port's thread.
    QTimer m_pace { this };
};
