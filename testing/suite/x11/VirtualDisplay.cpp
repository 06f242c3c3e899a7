/*
 * Runs an Xvfb server as a child process and learns from its standard output which display number
 * it chose. start() leaves the name for clients in name(), and the destructor or stop() ends the
 * server through endServer().
 */
#include "VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace Tvl::Testing {

VirtualDisplay::VirtualDisplay() = default;

void endServer(QProcess &server)
{
    // Makes a second stop harmless, such as the destructor's after an explicit one.
    if (server.state() == QProcess::NotRunning)
        return;
    // A polite end lets the server remove its lock file and socket; a kill does not.
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished(2000);
    }
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

void VirtualDisplay::stop()
{
    endServer(m_server);
}

bool VirtualDisplay::start(int width, int height, int timeoutMs)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed");
        return false;
    }
    // -displayfd picks a free display number and writes it to the given descriptor, here
    // standard output, once the server accepts connections.
    m_server.setProgram(program);
    m_server.setArguments({ QStringLiteral("-displayfd"), QStringLiteral("1"),
        QStringLiteral("-screen"), QStringLiteral("0"),
        QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-nolisten"),
        QStringLiteral("tcp") });
    // Standard output must carry nothing but the number; messages stay apart for the error text.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start();
    if (!m_server.waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return false;
    }
    QByteArray answer;
    QDeadlineTimer deadline(timeoutMs);
    // The number may arrive in pieces, so it is complete only at the newline: "99\n" becomes the
    // name ":99".
    while (!answer.contains('\n') && !deadline.hasExpired()
        && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        answer += m_server.readAllStandardOutput();
    }
    const QByteArray number = answer.trimmed();
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb gave no display number: ")
            + QString::fromLocal8Bit(m_server.readAllStandardError());
        return false;
    }
    m_name = ':' + number;
    return true;
}

} // namespace Tvl::Testing
