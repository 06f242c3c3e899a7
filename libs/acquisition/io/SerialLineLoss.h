#pragma once

#include <QString>

class QSerialPort;

namespace Tvl::IO {

// Whether an error of an open serial port means its device is gone (unplugged, line hung up),
// and if so the reason to give: "COM<n> (<device>) went silent: ...". Empty for any other
// error, or for a read that found nothing on a line that still answers. The loss is logged.
// error: a QSerialPort::SerialPortError.
QString serialLineLoss(QSerialPort &serial, int error, qint32 portNumber);

} // namespace Tvl::IO
