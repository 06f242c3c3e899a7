#pragma once

#include "acquisition/io/PortPseudo.h"

#include <QSerialPort>

#include <memory>

class QTimer;

// Switches on the handshake lines of a serial port: CTS, DSR and DCD are read
// ten times a second and become Generic1 to Generic3 of a manual-input
// sentence in this port's queue. No data bytes cross the line. A device that
// goes away closes the port, which says so and stays closed until opened again.
class SerialSwitchPort : public Tvl::IO::PortPseudo
{
    Q_OBJECT

public:
    static constexpr int pollIntervalMs = 100;
    static constexpr qint32 baudRate = 115200;

    SerialSwitchPort();
    ~SerialSwitchPort() override;

    bool open(const Tvl::SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;

    // The sentence of one reading of the lines.
    static QString switchSentence(double time, QSerialPort::PinoutSignals lines);
    const QSerialPort *serialPort() const { return m_serialPort.get(); }

private:
    void poll();
    void release();
    // error: a QSerialPort::SerialPortError.
    void onSerialError(int error);

    std::unique_ptr<QSerialPort> m_serialPort;
    std::unique_ptr<QTimer> m_pollTimer;
    qint32 m_portNumber = 0;
};
