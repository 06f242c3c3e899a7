#pragma once

#include <QString>

class QSerialPort;

namespace Tvl::IO {

// Whether an error of an open serial port means its device is gone (unplugged, line hung up:
// the line no longer answers, whatever the error's code), and if so the reason to give:
// "COM<n> (<device>) went silent: ...". Empty while the line still answers; reading then goes
// on, also after a read that found nothing because another program reads the same line. The
// loss is logged. error: a QSerialPort::SerialPortError.
QString serialLineLoss(QSerialPort &serial, int error, qint32 portNumber);

} // namespace Tvl::IO
