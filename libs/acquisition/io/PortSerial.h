#pragma once

#include "acquisition/io/ConnectionPacketizer.h"
#include "acquisition/io/QPort.h"
#include "surveyconfig/PortProperties.h"

class QSerialPort;

namespace Tvl::IO {

// A serial line, opened by its name "COM" and the port number; the platform
// layer finds the device behind the name. A device that goes away while open
// (unplugged, line hung up) closes the port, which says so and stays closed
// until it is opened again.
class PortSerial : public QPort
{
public:
    PortSerial();
    ~PortSerial() override;

    void setPacketizer(const IPacketizer &packetizer) override;
    bool open(const SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;
    bool isOpen() const override;
    sReadResult read() override;
    bool write(const DataMessage &message) override;
    qint32 portId() const override;

private:
    // Schedules the device for deletion and forgets it.
    void dropDevice();
    // error: a QSerialPort::SerialPortError.
    void onDeviceError(int error);

    ConnectionPacketizer m_packetizer;
    SurveyConfig::Devices::sPortProperties m_properties;
    qint32 m_portId = 0;
    QSerialPort *m_serial = nullptr;
    ByteVector m_receiveBuffer;
};

} // namespace Tvl::IO
