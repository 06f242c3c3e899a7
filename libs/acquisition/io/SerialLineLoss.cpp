#include "acquisition/io/SerialLineLoss.h"

#include "acquisition/io/PortLog.h"

#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace Tvl::IO {

namespace {

// Whether the line behind an open device still answers. The serial library's code does not
// tell: a read that found nothing (another program reading the same line took the bytes, a
// stale EAGAIN) comes as a resource error too. A device hung up or removed refuses every
// request on its handle.
bool lineAnswers(QSerialPort &serial, int error)
{
#ifdef Q_OS_UNIX
    Q_UNUSED(error);
    termios settings {};
    return ::tcgetattr(static_cast<int>(serial.handle()), &settings) == 0;
#else
    // Nothing to ask: a failed read stands for a device that is gone.
    Q_UNUSED(serial);
    return error != QSerialPort::ReadError && error != QSerialPort::ResourceError;
#endif
}

} // namespace

QString serialLineLoss(QSerialPort &serial, int error, qint32 portNumber)
{
    if (!serial.isOpen() || error == QSerialPort::NoError) {
        return {};
    }
    if (lineAnswers(serial, error)) {
        // The library stops watching a line after a resource error, and setting its read
        // buffer's size starts it again: this line is still there.
        if (error == QSerialPort::ResourceError) {
            serial.setReadBufferSize(serial.readBufferSize());
        }
        return {};
    }
    // A device that is gone fails every read, and the serial library keeps
    // watching it: left open, the port would spin on it for ever.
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
