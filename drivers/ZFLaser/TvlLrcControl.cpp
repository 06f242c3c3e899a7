#include "TvlLrcControl.h"

#include "platform/zf/IZFKit.h"

#include <QDebug>

TvlLrcControl::TvlLrcControl(Tvl::Platform::ZF::IZFKit &kit, QObject *parent)
    : QObject(parent)
    , m_control(kit.createControl())
{ }

TvlLrcControl::~TvlLrcControl() = default;

bool TvlLrcControl::connectToHost(const QString &address)
{
    if (!m_control || !m_control->connect(address.toLatin1(), controlPort))
        return false;
    m_control->detect(true, 500);
    return true;
}

bool TvlLrcControl::isConnected() const
{
    return m_control && m_control->isConnected();
}

void TvlLrcControl::disconnect()
{
    if (m_control)
        m_control->disconnect(true);
}

QString TvlLrcControl::modelText() const
{
    return m_control ? QString::fromLatin1(m_control->model()) : QString();
}

QString TvlLrcControl::modelName() const
{
    const QString model = modelText();
    for (int i = 0; i < model.size(); ++i)
        if (model[i].isDigit())
            return model.mid(i);
    return model;
}

QString TvlLrcControl::serialNumber() const
{
    return m_control ? QString::fromLatin1(m_control->serialNo()) : QString();
}

QString TvlLrcControl::sendCommand(const QString &command)
{
    if (!isConnected())
        return {};
    return QString::fromLatin1(m_control->cmd(command.toLocal8Bit(), commandTimeoutMs));
}

void TvlLrcControl::sendStop()
{
    qDebug() << "stop:" << sendCommand(QStringLiteral("stop"));
}
