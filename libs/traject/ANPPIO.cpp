#include "traject/ANPPIO.h"

#include "data/traject/Trajectory.h"
#include "data/traject/TrajectoryFormats.h"
#include "math/ScalarMath.h"
#include "traject/TrajectoryFill.h"
#include "util/MappedFile.h"
#include "util/MappedRecords.h"

#include <algorithm>
#include <vector>

namespace Tvl::Traject {

ANPPIO::ANPPIO()
    : m_file(std::make_unique<Util::MappedFile>())
{ }

ANPPIO::~ANPPIO() = default;

QString ANPPIO::fileSuffix() const
{
    return QStringLiteral("anpp");
}

bool ANPPIO::scanStart(double &startTime)
{
    const quint8 *data = m_file->begin();
    const qint64 size = m_file->size();
    bool firstFound = false;
    qint64 pos = 0;
    while (pos < size && pos < scanLength) {
        const qint64 remaining = size - pos;
        const qint64 length = AnppPacketState::packetLength(data + pos, remaining);
        if (AnppPacketState::isValid(data + pos, remaining)) {
            if (!firstFound) {
                firstFound = true;
                m_firstPacket = pos;
            }
            if (m_state.closesCycle(data[pos + 1])) {
                startTime = m_state.cycleTime();
                return true;
            }
        }
        if (length > 0 && length <= remaining)
            m_state.decode(data + pos);
        pos += length > 0 ? length : 1;
    }
    return false;
}

void ANPPIO::scanEnd(double &endTime, std::vector<double> &cycleTimes)
{
    const quint8 *data = m_file->begin();
    const qint64 size = m_file->size();
    m_state.clear();
    qint64 pos = std::max<qint64>(0, size - scanLength);
    while (pos < size) {
        const qint64 remaining = size - pos;
        if (!AnppPacketState::isValid(data + pos, remaining)) {
            ++pos;
            continue;
        }
        if (m_state.closesCycle(data[pos + 1])) {
            endTime = m_state.cycleTime();
            if (cycleTimes.empty() || cycleTimes.back() != endTime)
                cycleTimes.push_back(endTime);
            m_state.clear();
        }
        m_state.decode(data + pos);
        pos += AnppPacketState::packetLength(data + pos, remaining);
    }
}

FileInfo ANPPIO::open(const QString &path, bool forReading)
{
    FileInfo info;
    close();
    if (!forReading)
        return info;
    if (!m_file->open(path))
        return info;
    m_path = path;
    m_state.clear();
    double start = 0.0;
    if (!scanStart(start))
        return info;
    double end = 0.0;
    std::vector<double> cycleTimes;
    scanEnd(end, cycleTimes);
    if (start == 0.0 || end == 0.0 || cycleTimes.size() < 2)
        return info;
    info.sourceFormat = info.fileFormat = FormatAnpp;
    info.valid = true;
    info.geographic = true;
    info.startTime = start;
    info.endTime = end;
    const double span = cycleTimes.back() - cycleTimes.front();
    const double rate = span > 0.0 ? double(cycleTimes.size() - 1) / span : 0.0;
    info.positionCount = info.motionCount = qint64((end - start) * rate);
    return info;
}

void ANPPIO::close()
{
    m_file->close();
    m_firstPacket = 0;
}

bool ANPPIO::isOpen() const
{
    return m_file->isOpen();
}

void ANPPIO::setUpdateRateLimit(double rateHz)
{
    m_minInterval = Fill::intervalForRate(rateHz);
}

void ANPPIO::storeCycle(Trajectory &trajectory, double time) const
{
    Motion m;
    m.time = time;
    m.pitch = float(m_state.pitch * Fill::degreesPerRadian);
    m.roll = float(m_state.roll * Fill::degreesPerRadian);
    m.heading = float(Math::normalizeAngle360(m_state.heading * Fill::degreesPerRadian));
    m.heave = m_state.heave[0];
    trajectory.motions.push_back(m);

    Position p;
    p.time = time;
    p.x = m_state.longitude * Fill::degreesPerRadian;
    p.y = m_state.latitude * Fill::degreesPerRadian;
    p.z = p.secondHeight = float(m_state.height);
    p.sigmaX = m_state.longitudeDeviation;
    p.sigmaY = m_state.latitudeDeviation;
    p.sigmaZ = m_state.heightDeviation;
    p.quality = qint16((m_state.filterStatus >> 4) & 7);
    p.flags = Fill::positionFlag;
    trajectory.positions.push_back(p);
}

bool ANPPIO::read(
    Trajectory &trajectory, double startTime, double endTime, Util::IProgress *progress)
{
    if (!isOpen())
        return false;
    Fill::begin(trajectory, m_path, Trajectory::StateGeographic, FormatAnpp);
    m_state.clear();
    m_readError.clear();
    const quint8 *data = m_file->begin();
    const qint64 size = m_file->size();
    double lastStored = 0.0;
    Util::MappedRecords walk(*m_file);
    qint64 pos = m_firstPacket;
    while (pos < size) {
        if (!walk.before(pos, trajectory.positions.size(), trajectory.motions.size()))
            return Fill::endAtCut(trajectory, walk, m_path, m_readError);
        const qint64 remaining = size - pos;
        const qint64 length = AnppPacketState::packetLength(data + pos, remaining);
        if (AnppPacketState::isValid(data + pos, remaining)) {
            if (m_state.closesCycle(data[pos + 1])) {
                const double e = m_state.cycleTime();
                if (Fill::inWindow(e, startTime, endTime)
                    && Fill::intervalPassed(e, lastStored, m_minInterval)) {
                    storeCycle(trajectory, e);
                    lastStored = e;
                }
                m_state.clear();
            }
            m_state.decode(data + pos);
        }
        // A damaged packet is skipped by its declared length.
        pos += length > 0 ? length : 1;
        if (Fill::reportProgress(progress, pos, size))
            break;
    }
    if (!walk.end(std::min(pos, size)))
        return Fill::endAtCut(trajectory, walk, m_path, m_readError);
    return Fill::finish(trajectory);
}

} // namespace Tvl::Traject
