#pragma once

#include "tessik/readers/LogPacket.h"

#include "surveyconfig/PortProperties.h"

#include <QWidget>

#include <memory>

class FastModel;
class QAbstractSocket;
class QComboBox;
class QListView;
class QSettings;
class QSpinBox;
class QTcpServer;

// One output of the replay: a UDP target or a TCP server that sends the packets of its port
// id and logs them.
class PortTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sendTries = 5;
    static constexpr int retryPauseMs = 50;

    PortTab(qint32 portId, QWidget *parent = nullptr);
    ~PortTab() override;

    qint32 portId() const { return m_portId; }
    const Tvl::SurveyConfig::Devices::sPortProperties &portProperties() const { return m_port; }
    void setPortProperties(const Tvl::SurveyConfig::Devices::sPortProperties &port);
    // A port recorded in a log file: TCP clients become TCP servers, all others UDP, on
    // 127.0.0.1; serial port n becomes UDP port 10000 + n.
    void setRecordedPort(qint32 portNumber, qint32 connectionType);
    void saveSettings(int index, QSettings &settings) const;
    void loadSettings(int index, QSettings &settings);
    void setAddressControlsEnabled(bool on);
    void clearLog();
    const FastModel &log() const { return *m_log; }

    void openPort();
    void closePort();
    void sendPacket(const LogPacket &packet);
    bool isListening() const;

    // "<Empty Message>", the bytes with CR and LF as ".", or the first 150 as text.
    static QString packetText(const QByteArray &bytes);

signals:
    void PacketTransmitted(qint64 bytes);

public slots:
    void OnPortWritten(qint64 bytes);
    void OnNewTcpConnection();
    void readControls();

private:
    void appendLog(const QString &line);

    Tvl::SurveyConfig::Devices::sPortProperties m_port;
    std::shared_ptr<QAbstractSocket> m_socket;
    std::shared_ptr<QTcpServer> m_server;
    FastModel *m_log = nullptr;
    qint32 m_portId;

    QComboBox *m_cmbType = nullptr;
    QComboBox *m_cmbAdapters = nullptr;
    QSpinBox *m_spPort = nullptr;
    QListView *m_listView = nullptr;
};
