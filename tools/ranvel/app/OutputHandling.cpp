#include "ranvel/app/OutputHandling.h"

#include "ranvel/app/RanvelSettings.h"

#include "acquisition/io/DataQueue.h"

using Tvl::SurveyConfig::Devices::NetworkFlagAnyAddress;
using Tvl::SurveyConfig::Devices::sPortProperties;

OutputHandling::OutputHandling(QObject *parent)
    : QObject(parent)
{
    connect(m_threadHandler.inputQueue(), &Tvl::IO::DataQueue::HasNewData, this,
        &OutputHandling::onDataArrived, Qt::QueuedConnection);
}

OutputHandling::~OutputHandling()
{
    stop();
}

std::vector<sPortProperties> OutputHandling::portsToOpen(const RanvelSettings &settings)
{
    std::vector<sPortProperties> ports;
    const auto add = [&](const QVector<sPortProperties> &list, int index, qint32 id, bool output) {
        sPortProperties port = index < list.size() ? list[index] : sPortProperties();
        port.portId = id;
        if (output)
            port.networkFlags |= NetworkFlagAnyAddress;
        ports.push_back(port);
    };
    const bool useOutput[3] = { true, settings.useOutputPort2, settings.useOutputPort3 };
    const bool useRedirect[3]
        = { settings.useRedirectPort1, settings.useRedirectPort2, settings.useRedirectPort3 };
    for (int k = 0; k < 3; ++k) {
        if (!useOutput[k])
            continue;
        add(settings.outputPorts, k, k + 1, true);
        if (useRedirect[k])
            add(settings.redirectPorts, k, redirectIdOffset + k + 1, false);
    }
    return ports;
}

bool OutputHandling::start(const RanvelSettings &settings)
{
    stop();
    m_activePorts = portsToOpen(settings);
    return m_threadHandler.startPorts(m_activePorts);
}

void OutputHandling::stop()
{
    if (m_threadHandler.hasPorts())
        m_threadHandler.closeAll();
}

void OutputHandling::write(const QByteArray &data)
{
    if (!m_threadHandler.hasPorts())
        return;
    for (const sPortProperties &port : m_activePorts)
        if (port.portId < redirectIdOffset)
            m_threadHandler.writeToPort(port.portId, 0.0, 0.0, data);
}

void OutputHandling::onDataArrived()
{
    for (const Tvl::IO::DataMessage_Ptr &message : m_threadHandler.inputQueue()->takeAll()) {
        if (message->portId >= redirectIdOffset)
            continue;
        m_threadHandler.writeBytesToPort(message->portId + redirectIdOffset, message->systemTime,
            message->upTime, message->bytes);
    }
}
