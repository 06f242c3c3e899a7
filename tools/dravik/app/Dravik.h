/*
 * Declares the relay window, which owns the input port, the output sockets and the endpoint
 * records. The output records are read again at each send, while a changed input record takes
 * effect only through createInputPort.
 */
#pragma once

#include "surveyconfig/PortProperties.h"

#include <QMainWindow>
#include <QUdpSocket>

#include <memory>

class QLabel;
class QPushButton;
class QSettings;
namespace Tvl::IO {
class QPort;
}

// Forwards every packet of one input port as a datagram to two output addresses and shows
// the count and the time the sends took.
class Dravik : public QMainWindow
{
    Q_OBJECT

public:
    explicit Dravik(QWidget *parent = nullptr);
    ~Dravik() override;

    void readSettings(QSettings &settings);
    void saveSettings(QSettings &settings) const;
    void createInputPort();
    void updatePortLabels();
    void forwardPackets();
    void showCounters();

    const Tvl::SurveyConfig::Devices::sPortProperties &input() const { return m_input; }
    // k must be 0 or 1, here and in setOutput.
    const Tvl::SurveyConfig::Devices::sPortProperties &output(int k) const { return m_output[k]; }
    void setOutput(int k, const QString &ip, qint32 port);
    qint32 forwardedCount() const { return m_forwarded; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void editInputPort();
    void editOutput(int k);
    static QLabel *labelOf(QObject *sender);
    bool sendTo(QUdpSocket &socket, const Tvl::SurveyConfig::Devices::sPortProperties &output,
        const QByteArray &bytes) const;

    // Null when createPort gives no port; forwardPackets then returns at once.
    std::unique_ptr<Tvl::IO::QPort> m_inputPort;
    QUdpSocket m_outputSocket[2];
    // Counts each packet once, not once per output, and runs on when the input port is recreated.
    qint32 m_forwarded = 0;
    // Milliseconds for the last packet sent, or -1 if that send failed; one entry per output.
    double m_latency[2] = { 0.0, 0.0 };
    Tvl::SurveyConfig::Devices::sPortProperties m_input;
    Tvl::SurveyConfig::Devices::sPortProperties m_output[2];

    QLabel *m_lbIPIn = nullptr;
    QLabel *m_lbInCounter = nullptr;
    QLabel *m_lbIPOut[2] = {};
    QLabel *m_lbOutCounter[2] = {};
};
