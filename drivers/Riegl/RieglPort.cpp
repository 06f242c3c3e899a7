#include "RieglPort.h"

#include "RieglLog.h"

#include "surveyconfig/PortProperties.h"
#include "util/TimeConversion.h"

#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

constexpr int readIntervalMs = 100;
constexpr quint8 cartesian = 2;
constexpr double nanoseconds = 1e-9;

} // namespace

RieglPort::RieglPort(Tvl::Platform::Riegl::IRieglKit &kit)
    : m_kit(kit)
    , m_xyz(3 * std::size_t(bufferPoints))
    , m_attributes(bufferPoints)
    , m_times(bufferPoints)
    , m_clock(&Tvl::Util::currentTimeSeconds)
{ }

RieglPort::~RieglPort()
{
    close();
}

void RieglPort::setAddress(const QString &ip, int port)
{
    if (ip == m_ip && port == m_port)
        return;
    m_ip = ip;
    m_port = port;
    if (isOpen()) {
        close();
        Tvl::SurveyConfig::Devices::sPortProperties properties;
        properties.portId = m_portId;
        properties.networkPorts = { port };
        properties.networkIp = ip;
        open(properties);
    }
}

bool RieglPort::open(const Tvl::SurveyConfig::Devices::sPortProperties &properties)
{
    if (isOpen())
        close();
    m_portId = properties.portId;
    const QByteArray uri = "rdtp://" + m_ip.toLatin1() + "/current";
    m_stream = m_kit.openPointStream(uri, m_usePps.load());
    if (!m_stream) {
        rieglLog().warning(QStringLiteral("Can not open scanner on IP:") + m_ip
            + QStringLiteral(" reason:") + m_kit.lastError());
        return false;
    }
    m_buffered = 0;
    m_lineCounter = 0;
    PortPseudo::open(properties);
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(readIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &RieglPort::onReadTimer);
    m_timer->start();
    rieglLog().info(QStringLiteral("Data Port Opened"));
    return true;
}

bool RieglPort::close()
{
    if (!isOpen())
        return true;
    m_scanning = false;
    m_lineCounter = 0;
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    const int closed = m_stream ? m_stream->close() : 0;
    m_stream.reset();
    // Marks the port closed and empties the queue; the disconnection is told only on success.
    if (closed != 0) {
        rieglLog().warning(QStringLiteral("Can not close scanner, reason:") + m_kit.lastError());
        const QSignalBlocker quiet(this);
        PortPseudo::close();
        return false;
    }
    PortPseudo::close();
    rieglLog().info(QStringLiteral("Data Port Closed"));
    return true;
}

void RieglPort::stopHook()
{
    cancelStream();
}

void RieglPort::cancelStream()
{
    if (m_stream)
        m_stream->cancel();
}

void RieglPort::setScanning(bool on)
{
    if (!isOpen() || on == m_scanning.load())
        return;
    if (!on)
        m_discard = true;
    m_scanning.exchange(on);
}

double RieglPort::zenith(unsigned index) const
{
    const double x = m_xyz[3 * std::size_t(index)];
    const double y = m_xyz[3 * std::size_t(index) + 1];
    const double z = m_xyz[3 * std::size_t(index) + 2];
    const double horizontal = std::sqrt(x * x + y * y);
    if (horizontal == 0.0 && z == 0.0)
        return 0.0;
    return std::atan2(horizontal, z) * 180.0 / M_PI;
}

void RieglPort::onReadTimer()
{
    if (m_discard.exchange(false))
        m_buffered = 0;
    if (!isOpen() || !m_scanning.load() || !m_stream)
        return;
    unsigned got = 1;
    while (m_scanning.load() && got > 0) {
        int ended = 0;
        const unsigned before = m_buffered;
        const unsigned room = std::min(readPoints, bufferPoints - before);
        if (m_stream->read(room, m_xyz.data() + 3 * std::size_t(before),
                m_attributes.data() + before, m_times.data() + before, got, ended)
            != 0) {
            rieglLog().warning(QStringLiteral("RIEGL PORT READ ERROR"));
            return;
        }
        if (got == 0)
            return;
        m_buffered += got;
        // Every jump of the zenith angle within the new points starts a line.
        unsigned lineStart = 0;
        for (unsigned i = before + 1; i < m_buffered; ++i) {
            if (std::fabs(zenith(i) - zenith(i - 1)) > jumpDegrees) {
                pushLine(lineStart, i - lineStart);
                lineStart = i;
            }
        }
        if (ended != 0 || (lineStart == 0 && m_buffered >= fullLine)) {
            pushLine(lineStart, m_buffered - lineStart);
            lineStart = m_buffered;
        }
        if (lineStart > 0) {
            const unsigned rest = m_buffered - lineStart;
            std::memmove(m_xyz.data(), m_xyz.data() + 3 * std::size_t(lineStart),
                3 * sizeof(float) * rest);
            std::memmove(m_attributes.data(), m_attributes.data() + lineStart,
                sizeof(m_attributes[0]) * rest);
            std::memmove(m_times.data(), m_times.data() + lineStart, sizeof(quint64) * rest);
            m_buffered = rest;
        }
    }
}

void RieglPort::pushLine(unsigned first, unsigned count)
{
    if (count == 0)
        return;
    double lineTime = double(m_times[first]) * nanoseconds;
    Tvl::Util::alignToReferenceDay(lineTime, m_clock());
    if (m_applyGpsToUtc.load())
        lineTime = Tvl::Util::gpsSecondsToUnixSeconds(lineTime);
    m_item.setLaserFlag0((m_attributes[first].bytes[2] & 0x80) != 0);
    m_item.setTimeTag(m_clock());
    m_item.setDecodedTime(lineTime);
    m_item.setPingNumber(++m_lineCounter);
    m_item.setPolar(cartesian);
    std::vector<Tvl::Data::LaserPoint> &points = m_item.points();
    points.assign(count, Tvl::Data::LaserPoint());
    for (unsigned i = 0; i < count; ++i) {
        const unsigned at = first + i;
        Tvl::Data::LaserPoint &point = points[i];
        point.delay = double(m_times[at] - m_times[first]) * nanoseconds;
        point.beamNumber = qint32(i + 1);
        point.intensity = m_attributes[at].reflectance;
        point.a = m_xyz[3 * std::size_t(at)];
        point.b = -m_xyz[3 * std::size_t(at) + 1];
        point.c = -m_xyz[3 * std::size_t(at) + 2];
        const quint8 flags = m_attributes[at].bytes[2];
        point.flags = quint16(((flags & 1) ? 0x0800 : 0) | ((flags & 2) ? 0x1000 : 0)
            | ((flags & 4) ? 0x2000 : 0));
        point.quality = m_attributes[at].amplitude;
    }
    m_lineBytes.clear();
    m_item.toByteArray(m_lineBytes);
    pushData(m_lineBytes);
}
