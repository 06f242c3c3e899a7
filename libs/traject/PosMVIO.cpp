/*
 * Reads POS MV logs, a chain of groups of varying length, by stepping from header to header. open
 * finds the first dated group, the last group and the rate of the group chosen at construction;
 * read turns that group into motions and positions and gathers true heave for the end. The parser
 * holds the date and the latest blocks, so both passes reset it first, parse each group and then
 * read its header a second time for the converted time.
 */
#include "traject/PosMVIO.h"

#include "data/traject/Trajectory.h"
#include "data/traject/TrajectoryFormats.h"
#include "math/ScalarMath.h"
#include "traject/DelayedHeave.h"
#include "traject/TrajectoryFill.h"
#include "util/MappedFile.h"
#include "util/MappedRecords.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Traject {

namespace {

// If no dated group turns up among this many, open gives up.
constexpr int openPacketLimit = 2000;
constexpr double secondsPerWeek = 604800.0;

// Number of the parser's motion block that belongs to the group; 0 for groups other than 102 and
// 103.
int attitudeSet(qint32 group)
{
    return group == 102 ? 1 : group == 103 ? 2 : 0;
}

int navigationRecord(qint32 group)
{
    return group == 102 ? 1 : group == 103 ? 2 : group == 10001 ? 3 : 0;
}

} // namespace

PosMVIO::PosMVIO(qint32 group)
    : m_group(group)
    , m_file(std::make_unique<Util::MappedFile>())
{ }

PosMVIO::~PosMVIO() = default;

QString PosMVIO::fileSuffix() const
{
    return QStringLiteral("000");
}

Decode::PosMvGroupHeader PosMVIO::headerAt(qint64 offset) const
{
    return m_parser.parseHeader(m_file->begin() + offset, m_file->size() - offset);
}

// A group counts as dated when its converted time lies beyond the raw time1.
bool PosMVIO::hasRecordTime(const Decode::PosMvGroupHeader &header)
{
    return header.time1 != 0.0 && !std::isnan(header.time1) && header.time > header.time1;
}

FileInfo PosMVIO::open(const QString &path, bool forReading)
{
    FileInfo info;
    info.sourceFormat = info.fileFormat = FormatPosMv;
    close();
    if (!forReading || !m_file->open(path))
        return info;
    m_path = path;
    m_parser.reset();
    double start = 0.0, t1 = 0.0, t2 = 0.0;
    int groupTimes = 0;
    qint64 pos = 0;
    for (int n = 0; n < openPacketLimit; ++n) {
        Decode::PosMvGroupHeader header = headerAt(pos);
        // A length of zero or less would keep the walk on the same spot.
        if (!header.start || header.length <= 0)
            break;
        m_parser.parseGroup(header);
        // The group may have dated the parser: take its time as now converted.
        header = headerAt(pos);
        if (hasRecordTime(header)) {
            if (m_firstPacket < 0) {
                m_firstPacket = pos;
                start = header.time;
            }
            // The first two times of the chosen group go to t1 and then t2; their distance gives
            // the rate below.
            if (header.groupId == m_group && groupTimes < 2)
                (groupTimes++ == 0 ? t1 : t2) = header.time;
        }
        if (m_firstPacket >= 0 && groupTimes == 2)
            break;
        pos += header.length;
    }
    if (m_firstPacket < 0)
        return info;
    // The parser is not reset in between, so it still holds what it learned at the front.
    const Decode::PosMvGroupHeader last = m_parser.findLastGroup(m_file->begin(), m_file->size());
    if (!last.start || !hasRecordTime(last)) {
        // Makes read refuse the file, which stays open.
        m_firstPacket = -1;
        return info;
    }
    m_lastPacket = last.start - m_file->begin();
    // If the log starts at second 604000 of a week and ends at second 1000 of the next, the end
    // first comes out 603000 s too early; adding 604800 gives the true length of 1800 s.
    double end = last.time;
    // A log that ran over a week's end counts its last times from the new week.
    while (end < start)
        end += secondsPerWeek;
    info.valid = true;
    info.geographic = true;
    info.startTime = start;
    info.endTime = end;
    // Rounded to whole Hz, as the distance is not exact: 0.0199 s gives 50.25 and so 50. Equal
    // times, or no such group at all, give 0 and avoid a division by zero.
    const double rate = t2 != t1 ? Math::roundToDecimals(1.0 / std::fabs(t2 - t1), 0) : 0.0;
    // An estimate from duration and rate, not a count: 3600 s at 50 Hz gives 180000.
    info.positionCount = info.motionCount = qint64((end - start) * rate);
    return info;
}

void PosMVIO::close()
{
    m_file->close();
    m_firstPacket = m_lastPacket = -1;
}

bool PosMVIO::isOpen() const
{
    return m_file->isOpen();
}

bool PosMVIO::read(
    Trajectory &trajectory, double startTime, double endTime, Util::IProgress *progress)
{
    if (!isOpen() || m_firstPacket < 0)
        return false;
    Fill::begin(trajectory, m_path, Trajectory::StateGeographic, FormatPosMv);
    m_parser.reset();
    m_readError.clear();
    DelayedHeave trueHeave;
    const qint64 size = m_file->size();
    Util::MappedRecords walk(*m_file);
    bool whole = true;
    qint64 pos = 0;
    while (pos < m_lastPacket) {
        whole = walk.before(pos, trajectory.positions.size(), trajectory.motions.size());
        if (!whole)
            break;
        Decode::PosMvGroupHeader header = headerAt(pos);
        if (!header.start || header.length <= 0)
            break;
        m_parser.parseGroup(header);
        // Parsing may have changed the date, so the time is converted anew, as in open.
        header = headerAt(pos);
        // Moved on before the tests below, so that continue leads to the next group.
        pos += header.length;
        if (!hasRecordTime(header))
            continue;
        const double g = header.time;
        // Groups outside the window have been parsed all the same, which keeps the parser's state
        // up to date.
        if (Fill::inWindow(g, startTime, endTime)) {
            if (header.groupId == m_group) {
                // The blocks are the parser's own and are copied out before the next group is
                // parsed.
                const Decode::PosMvMotionBlock &a = m_parser.motion(attitudeSet(m_group));
                const Decode::PosMvPositionBlock &n = m_parser.position(navigationRecord(m_group));
                Motion m;
                m.time = g;
                m.pitch = float(a.pitch);
                m.roll = float(a.roll);
                m.heading = float(Math::normalizeAngle360(a.heading));
                m.heave = float(a.heave);
                trajectory.motions.push_back(m);

                Position p;
                p.time = g;
                p.x = n.longitude;
                p.y = n.latitude;
                p.z = p.secondHeight = float(n.altitude);
                p.sigmaX = float(n.errorX);
                p.sigmaY = float(n.errorY);
                p.sigmaZ = float(n.errorZ);
                p.quality = qint16(n.quality);
                p.flags = Fill::positionFlag;
                trajectory.positions.push_back(p);
            } else if (header.groupId == trueHeaveGroup) {
                // True heave carries its own time, which need not be that of this group, so it is
                // kept aside until the motions are complete.
                const Decode::PosMvTrueHeave &h = m_parser.trueHeave();
                trueHeave.add(h.heaveTime, h.trueHeave);
            }
        }
        // An endTime of 0 means no end.
        if (endTime != 0.0 && g > endTime)
            break;
        // Progress counts bytes, since groups differ in length.
        if (Fill::reportProgress(progress, pos, size))
            break;
    }
    trueHeave.applyTo(trajectory.motions);
    // The last header may announce more bytes than the file has: with a size of 10000, a group of
    // 128 bytes at 9950 puts pos at 10078, and 10000 is used.
    if (!whole || !walk.end(std::min(pos, size)))
        return Fill::endAtCut(trajectory, walk, m_path, m_readError);
    return Fill::finish(trajectory);
}

} // namespace Tvl::Traject
