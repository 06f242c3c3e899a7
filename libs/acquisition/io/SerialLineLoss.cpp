#include "acquisition/io/SerialLineLoss.h"

#include "acquisition/io/PortLog.h"

#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace Tvl::IO {

namespace {

// Whether the line behind an open device still answers. A read that finds nothing is also what
// another program reading the same line leaves behind; a device hung up or removed refuses
// every request on its handle.
bool lineAnswers(QSerialPort &serial)
{
#ifdef Q_OS_UNIX
    termios settings {};
    return ::tcgetattr(static_cast<int>(serial.handle()), &settings) == 0;
#else
    Q_UNUSED(serial);
    return false;
#endif
}

} // namespace

QString serialLineLoss(QSerialPort &serial, int error, qint32 portNumber)
{
    // A device that is gone fails every read, and the serial library keeps
    // watching it: left open, the port would spin on it for ever.
    if (!serial.isOpen()
        || (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)) {
        return {};
    }
    if (error == QSerialPort::ReadError && lineAnswers(serial)) {
        return {};
    }
    const QString reason
        = QStringLiteral("COM%1 (%2) went silent: the device is gone; it stays silent until the "
                         "ports are started again")
              .arg(portNumber)
              .arg(serial.portName());
    // The library's own text often names a stale system error: for the log only.
    qCWarning(lcPorts).noquote() << reason << "- serial error" << error << serial.errorString();
    return reason;
}

} // namespace Tvl::IO
