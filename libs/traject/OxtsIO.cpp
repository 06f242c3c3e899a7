/*
 * Reads navigation logs made of fixed-length packets through a mapped file. open finds the first
 * and last usable packets and how far delayed heave lags behind; read then feeds the packets from
 * the first byte to the parser and fills motions and positions in pairs. Delayed heave is gathered
 * apart and put into the motions at the end. Both passes share m_parser, which carries values from
 * packet to packet and is therefore reset before each pass.
 */
#include "traject/OxtsIO.h"

#include "data/traject/Trajectory.h"
#include "data/traject/TrajectoryFormats.h"
#include "traject/DelayedHeave.h"
#include "traject/TrajectoryFill.h"
#include "util/MappedFile.h"
#include "util/MappedRecords.h"

#include <algorithm>

namespace Tvl::Traject {

namespace {

// Packets looked at from the end of the file for the last valid one.
constexpr qint64 endPackets = 101;
// Seconds added to the largest heave latency seen.
constexpr double heaveMarginExtra = 5.0;
// The device's rate is never exact: a limit keeps one record per period.
constexpr double rateTolerance = 0.001;

} // namespace

OxtsIO::OxtsIO(Mode mode)
    : m_mode(mode)
    , m_parser(mode == Mode::Ncom)
    , m_file(std::make_unique<Util::MappedFile>())
{ }

OxtsIO::~OxtsIO() = default;

QString OxtsIO::fileSuffix() const
{
    return QStringLiteral("ncom");
}

qint32 OxtsIO::format() const
{
    return m_mode == Mode::Ncom ? FormatNcom : FormatMcom;
}

// The caller must make sure that a whole packet follows the offset.
bool OxtsIO::parseAt(qint64 offset)
{
    return m_parser.parsePacket(
        reinterpret_cast<const char *>(m_file->begin()) + offset, m_parser.packetLength(), 0.0);
}

// The margin only grows here: a latency of 180 s gives 185 s, and a later one of 100 s leaves it
// so.
void OxtsIO::widenHeaveMargin()
{
    if (m_parser.delayedHeaveReceived && m_parser.delayedHeaveValid)
        m_heaveMargin = std::max(m_heaveMargin, m_parser.delayedHeaveLatency + heaveMarginExtra);
}

FileInfo OxtsIO::open(const QString &path, bool forReading)
{
    FileInfo info;
    info.sourceFormat = info.fileFormat = format();
    close();
    // Without reading, the caller gets just the format, and an earlier file is closed all the
    // same.
    if (!forReading)
        return info;
    const qint64 length = m_parser.packetLength();
    if (!m_file->open(path) || m_file->size() < minimumPackets * length) {
        close();
        return info;
    }
    m_path = path;
    const qint64 size = m_file->size();
    double start = 0.0, end = 0.0;

    m_parser.reset(true);
    for (qint64 pos = 0; pos + length <= size; pos += length) {
        // The packet must leave the parser with a time, a UTC offset and both accuracies. NCOM
        // spreads such values over its status channels, so the earliest packets may lack them.
        if (parseAt(pos) && m_parser.gpsMinutes != 0 && m_parser.utcOffset != 0
            && m_parser.positionAccuracyValid && m_parser.attitudeAccuracyValid) {
            m_firstPacket = pos;
            start = m_parser.utcTime;
            widenHeaveMargin();
            break;
        }
    }

    // Otherwise values kept from the front of the file could pass the test for the tail.
    m_parser.reset(true);
    // Runs forward through the tail without stopping at a hit, so the last packet that passes
    // wins. In a file of 100 packets the first offset is negative and is skipped.
    for (qint64 k = endPackets; k >= 1; --k) {
        const qint64 pos = size - k * length;
        if (pos < 0)
            continue;
        if (parseAt(pos) && m_parser.secondsInMinute() != 0.0 && m_parser.utcOffset != 0) {
            m_lastPacket = pos;
            end = m_parser.utcTime;
            widenHeaveMargin();
        }
    }
    if (m_firstPacket < 0 || m_lastPacket < m_firstPacket)
        return info;
    info.valid = true;
    info.geographic = true;
    info.startTime = start;
    info.endTime = end;
    // Counts packet places, both ends included: with 72-byte packets, 720 to 7200 gives 6480 / 72
    // + 1 = 91. A rate limit or invalid packets make read deliver fewer.
    info.positionCount = info.motionCount = (m_lastPacket - m_firstPacket) / length + 1;
    return info;
}

// The rate limit is kept, so it may be set before open.
void OxtsIO::close()
{
    m_file->close();
    m_firstPacket = m_lastPacket = -1;
    m_heaveMargin = 0.0;
}

bool OxtsIO::isOpen() const
{
    return m_file->isOpen();
}

void OxtsIO::setUpdateRateLimit(double rateHz)
{
    // A limit of 10 Hz gives 0.1 - 0.001 = 0.099 s; zero or less gives an interval of 0.
    m_minInterval = rateHz > 0.0 ? 1.0 / rateHz - rateTolerance : 0.0;
}

bool OxtsIO::read(
    Trajectory &trajectory, double startTime, double endTime, Util::IProgress *progress)
{
    if (!isOpen() || m_firstPacket < 0)
        return false;
    Fill::begin(trajectory, m_path, Trajectory::StateGeographic, format());
    m_parser.reset(true);
    const qint64 length = m_parser.packetLength();
    const qint64 total = (m_lastPacket - m_firstPacket) / length + 1;
    m_readError.clear();
    DelayedHeave delayed;
    double lastTaken = 0.0;
    Util::MappedRecords walk(*m_file);
    bool whole = true;
    qint64 readTo = 0;
    // Starts at the first byte, not at m_firstPacket, so that the parser has gathered its slowly
    // sent values by then.
    for (qint64 pos = 0; pos <= m_lastPacket; pos += length) {
        whole = walk.before(pos, trajectory.positions.size(), trajectory.motions.size());
        if (!whole)
            break;
        readTo = pos + length;
        if (!parseAt(pos) || pos < m_firstPacket)
            continue;
        const double g = m_parser.utcTime;
        if (Fill::intervalPassed(g, lastTaken, m_minInterval)) {
            // Moved on outside the window too, so the window does not affect which packets the
            // rate limit picks.
            lastTaken = g;
            if (Fill::inWindow(g, startTime, endTime)) {
                Motion m;
                m.time = g;
                m.pitch = float(m_parser.pitch);
                m.roll = float(m_parser.roll);
                m.heading = float(m_parser.heading);
                m.heave = m_mode == Mode::Ncom ? 0.0f : float(m_parser.heave);
                trajectory.motions.push_back(m);

                Position p;
                p.time = g;
                p.x = m_parser.longitude;
                p.y = m_parser.latitude;
                p.z = p.secondHeight = float(m_parser.altitude);
                p.sigmaX = float(m_parser.eastAccuracy);
                p.sigmaY = float(m_parser.northAccuracy);
                p.sigmaZ = float(m_parser.downAccuracy);
                p.quality = qint16(m_parser.navigationStatus);
                p.flags = Fill::positionFlag;
                trajectory.positions.push_back(p);
            }
        }
        // Outside the rate limit's branch, as a packet that is thinned out may still carry heave.
        if (m_parser.delayedHeaveReceived && m_parser.delayedHeaveValid) {
            // The heave belongs to an earlier moment: received at 1000 with a latency of 180, it
            // is for 820.
            const double sampleTime = g - m_parser.delayedHeaveLatency;
            const double from = startTime - m_heaveMargin;
            const double to = endTime + m_heaveMargin;
            if ((startTime == 0.0 || sampleTime >= from) && (endTime == 0.0 || sampleTime <= to))
                delayed.add(sampleTime, m_parser.delayedHeave);
        }
        // Reading goes on past endTime by the margin, because the heave for the last motions
        // arrives that much later.
        if (endTime != 0.0 && g > endTime + m_heaveMargin)
            break;
        if (Fill::reportProgress(progress, (pos - m_firstPacket) / length, total))
            break;
    }
    // Done before either ending, so a read that was cut short also gets the heave gathered so far.
    delayed.applyTo(trajectory.motions);
    if (!whole || !walk.end(readTo))
        return Fill::endAtCut(trajectory, walk, m_path, m_readError);
    return Fill::finish(trajectory);
}

} // namespace Tvl::Traject
