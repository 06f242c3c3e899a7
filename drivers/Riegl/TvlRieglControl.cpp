#include "TvlRieglControl.h"

#include "platform/riegl/IRieglKit.h"

#include <QDebug>

#include <cstdio>

TvlRieglControl::TvlRieglControl(Tvl::Platform::Riegl::IRieglKit &kit, QObject *parent)
    : QObject(parent)
    , m_kit(kit)
{ }

TvlRieglControl::~TvlRieglControl() = default;

void TvlRieglControl::closeSession()
{
    if (m_session && m_session->disconnect() == 0) {
        std::printf("Connection closed\n");
        m_session.reset();
    }
}

bool TvlRieglControl::openSession(const QString &ip, int port, const QString &accessCode)
{
    closeSession();
    m_session = m_kit.constructSession();
    if (!m_session)
        return false;
    if (m_session->connect((ip + QStringLiteral(":") + QString::number(port)).toLatin1()) != 0)
        return false;
    if (accessCode.isEmpty()) {
        // No code is built in: without a stored one there is no login.
        m_session.reset();
        return false;
    }
    const std::pair<const char *, QString> steps[] = { { "MEAS_ABORT", QString() },
        { "MEAS_BUSY", QStringLiteral("1") },
        { "LOGIN", QStringLiteral("\"") + accessCode + QStringLiteral("\"") } };
    for (const auto &[command, arguments] : steps) {
        QByteArray error;
        if (m_session->executeCommand(command, arguments.toLatin1(), error) != 0) {
            m_session.reset();
            return false;
        }
    }
    return true;
}

QString TvlRieglControl::executeCommand(const QString &command, const QString &arguments)
{
    if (!m_session)
        return {};
    QByteArray error;
    if (m_session->executeCommand(command.toLatin1(), arguments.toLatin1(), error) == 0)
        return {};
    return QString::fromLatin1(error);
}

QString TvlRieglControl::instrumentIdentity()
{
    if (!m_session)
        return {};
    QByteArray value;
    if (m_session->getProperty("INST_IDENT", value) != 0) {
        m_session->lastError();
        return {};
    }
    return QString::fromLatin1(value).remove(QLatin1Char('"'));
}

void TvlRieglControl::abortMeasurement()
{
    qDebug() << "MEAS_ABORT:" << executeCommand(QStringLiteral("MEAS_ABORT"), QString());
}
