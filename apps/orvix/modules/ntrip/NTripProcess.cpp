#include "modules/ntrip/NTripProcess.h"

#include "platform/desktop/LocalProgram.h"

#include <QProcess>

namespace {
const QString clientProgram = QStringLiteral("Ranvel.exe");
} // namespace

NTripProcess::NTripProcess(QObject *parent)
    : NTripProcess(Tvl::Platform::programBesideThis(clientProgram), QStringList(), parent)
{ }

NTripProcess::NTripProcess(const QString &program, const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_arguments(arguments)
{ }

NTripProcess::~NTripProcess()
{
    if (!m_process)
        return;
    // No one listens any more: close the child without the finished handling.
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    closeChild(*process);
}

void NTripProcess::closeChild(QProcess &process)
{
    // The client keeps its settings, the last position among them, only when it closes
    // itself; it is killed only when it has not done so in time.
    process.write(closeLine());
    if (!process.waitForFinished(closeTimeoutMs))
        process.close();
}

bool NTripProcess::isRunning() const
{
    return !m_process.isNull();
}

void NTripProcess::start()
{
    if (isRunning())
        stop();

    auto *process = new QProcess(this);
    m_process = process;
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
        &NTripProcess::onFinished);
    // Drained so that a chatty client never blocks on a full pipe.
    connect(process, &QProcess::readyReadStandardOutput, process,
        [process] { process->readAllStandardOutput(); });
    connect(process, &QProcess::readyReadStandardError, process,
        [process] { process->readAllStandardError(); });

    process->start(m_program, m_arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(startTimeoutMs)) {
        m_process = nullptr;
        process->disconnect(this);
        process->deleteLater();
    }
}

void NTripProcess::stop()
{
    if (!m_process)
        return;
    // finished forgets the object (it is deleted later).
    closeChild(*m_process);
}

void NTripProcess::onFinished()
{
    if (m_process) {
        m_process->deleteLater();
        m_process = nullptr;
    }
    emit statusChanged(true);
}

void NTripProcess::write(const QByteArray &line)
{
    if (m_process)
        m_process->write(line);
}

void NTripProcess::sendPosition(int number, double time, const Tvl::Math::Point3D &position)
{
    if (isRunning())
        write(positionLine(number, time, position));
}

void NTripProcess::sendKeepAlive()
{
    if (isRunning())
        write(keepAliveLine());
}

QByteArray NTripProcess::positionLine(int number, double time, const Tvl::Math::Point3D &position)
{
    const QChar comma(QLatin1Char(','));
    const QString line = QStringLiteral("Pos") + comma + QString::number(number) + comma
        + QString::number(time, 'f', 3) + comma + QString::number(position.y, 'f', 9) + comma
        + QString::number(position.x, 'f', 9) + comma + QString::number(position.z, 'f', 3)
        + QStringLiteral("\r\n");
    return line.toLatin1();
}

QByteArray NTripProcess::keepAliveLine()
{
    return QByteArrayLiteral("KeepAlive\r\n");
}

QByteArray NTripProcess::closeLine()
{
    return QByteArrayLiteral("Quit\r\n");
}
