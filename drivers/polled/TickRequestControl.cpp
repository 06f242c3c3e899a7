#include "drivers/polled/TickRequestControl.h"

QByteArray TickRequestControl::connectionChanged(qint32 state)
{
    if (state == 0)
        m_requesting = true;
    else if (state == 1)
        m_requesting = false;
    return {};
}

void TickRequestControl::settingsFromWorker(qint32, const QVariantMap &)
{
    if (m_requesting)
        emit sendMessageToPort(request());
}
