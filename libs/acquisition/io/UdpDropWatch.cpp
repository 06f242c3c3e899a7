#include "acquisition/io/UdpDropWatch.h"

namespace Tvl::IO {

UdpDropWatch::UdpDropWatch(QObject *parent)
    : QObject(parent)
    , m_recheck(this)
{
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(2 * CheckIntervalMs);
    connect(&m_recheck, &QTimer::timeout, this, &UdpDropWatch::recheckDue);
}

UdpDropWatch::~UdpDropWatch() = default;

void UdpDropWatch::watch(qintptr socketDescriptor)
{
    m_recheck.stop();
    m_counter = Platform::UdpDropCounter(socketDescriptor);
    m_reported = 0;
    m_sinceCheck.start();
}

void UdpDropWatch::stop()
{
    m_recheck.stop();
    m_counter = Platform::UdpDropCounter();
    m_reported = 0;
}

qint64 UdpDropWatch::takeNewDrops()
{
    if (!m_counter.isAvailable())
        return 0;
    if (m_sinceCheck.isValid() && m_sinceCheck.elapsed() < CheckIntervalMs) {
        if (!m_recheck.isActive())
            m_recheck.start();
        return 0;
    }
    m_sinceCheck.start();
    const qint64 dropped = m_counter.dropped();
    const qint64 fresh = dropped - m_reported;
    m_reported = dropped;
    return fresh;
}

} // namespace Tvl::IO
