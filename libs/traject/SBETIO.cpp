/*
 * Reads fixed-size binary navigation records through a memory-mapped file and turns each one taken
 * into a motion and a position. open() builds the summary from the first and last record alone and
 * settles the week start that read() adds to every record's time, so a read needs an open() before
 * it. A reference time or rate limit set beforehand shapes what the two produce. Angles leave here
 * in degrees.
 */
#include "traject/SBETIO.h"

#include "data/traject/Trajectory.h"
#include "data/traject/TrajectoryFormats.h"
#include "math/ScalarMath.h"
#include "traject/TrajectoryFill.h"
#include "util/ByteReader.h"
#include "util/MappedFile.h"
#include "util/MappedRecords.h"
#include "util/TimeConversion.h"

namespace Tvl::Traject {

namespace {

// Indexes of the eight-byte values in a record, not byte offsets: recordValue() multiplies by 8,
// so the heading starts at byte 72.
enum Field
{
    FieldTime = 0,
    FieldLatitude = 1,
    FieldLongitude = 2,
    FieldAltitude = 3,
    FieldRoll = 7,
    FieldPitch = 8,
    FieldHeading = 9
};

// A read stops once the records run this far past the window's end.
constexpr double windowOverrun = 5.0;

} // namespace

SBETIO::SBETIO()
    : m_file(std::make_unique<Util::MappedFile>())
{ }

SBETIO::~SBETIO() = default;

QString SBETIO::fileSuffix() const
{
    return QStringLiteral("out");
}

FileInfo SBETIO::open(const QString &path, bool forReading)
{
    FileInfo info;
    info.sourceFormat = info.fileFormat = FormatSbet;
    close();
    if (!forReading)
        return info;
    m_file->setThreshold(Util::MappedFile::defaultThreshold);
    // At least one whole record is needed, since the summary below reads record 0 and record count
    // - 1.
    if (!m_file->open(path) || m_file->size() < recordSize) {
        close();
        return info;
    }
    m_path = path;
    const qint64 count = recordCount();
    const double first = recordValue(0, FieldTime);
    const double last = recordValue(count - 1, FieldTime);
    if (m_referenceTime == 0.0) {
        // The file was written after its last record: its earliest file time less the
        // duration lies in the week of the first record.
        const double fileTime = Util::fileEarliestSeconds(path);
        // Example: a recording of 7200 s whose file time lies 3600 s into a week gives a moment
        // 3600 s before that week began, so the week before is taken.
        m_referenceTime = Util::gpsWeekStartSeconds(fileTime - (last - first));
    }
    info.valid = true;
    info.relativeTimes = true;
    info.geographic = true;
    info.referenceTime = m_referenceTime;
    info.startTime = m_referenceTime + first;
    info.endTime = m_referenceTime + last;
    info.positionCount = info.motionCount = count;
    return info;
}

void SBETIO::close()
{
    m_file->close();
}

bool SBETIO::isOpen() const
{
    return m_file->isOpen();
}

double SBETIO::setReferenceTime(double time)
{
    // The value is added to seconds of the week, so it must be a week start. A plain 0 is kept as
    // the sign for open() to work out the week itself.
    m_referenceTime = time == 0.0 ? 0.0 : Util::gpsWeekStartSeconds(time);
    return m_referenceTime;
}

void SBETIO::setUpdateRateLimit(double rateHz)
{
    m_minInterval = Fill::intervalForRate(rateHz);
}

qint64 SBETIO::recordCount() const
{
    // Whole division leaves out an incomplete record at the end: 300 bytes hold 2 records.
    return m_file->size() / recordSize;
}

double SBETIO::recordValue(qint64 record, int field) const
{
    // The record index is not checked here; callers keep it from 0 to recordCount() - 1.
    Util::ByteReader reader(
        reinterpret_cast<const char *>(m_file->begin()) + record * recordSize, recordSize);
    reader.seek(field * 8);
    return reader.f64();
}

bool SBETIO::read(
    Trajectory &trajectory, double startTime, double endTime, Util::IProgress *progress)
{
    if (!isOpen())
        return false;
    Fill::begin(trajectory, m_path, Trajectory::StateGeographic, FormatSbet);
    m_readError.clear();
    const qint64 count = recordCount();
    trajectory.reserve(count, count);
    double lastTaken = 0.0;
    Util::MappedRecords walk(*m_file);
    qint64 i = 0;
    for (; i < count; ++i) {
        // The sizes are passed before this record adds anything, so that a cut file can be rolled
        // back to complete records.
        if (!walk.before(i * recordSize, trajectory.positions.size(), trajectory.motions.size()))
            return Fill::endAtCut(trajectory, walk, m_path, m_readError);
        const double d = m_referenceTime + recordValue(i, FieldTime);
        // The rate limit comes before the window, so the spacing is counted from the start of the
        // file and not from startTime. Records 0.005 s apart under a 10 Hz limit give every 20th
        // one.
        if (Fill::intervalPassed(d, lastTaken, m_minInterval)) {
            lastTaken = d;
            if (Fill::inWindow(d, startTime, endTime)) {
                Motion m;
                m.time = d;
                m.pitch = float(recordValue(i, FieldPitch) * Fill::degreesPerRadian);
                m.roll = float(recordValue(i, FieldRoll) * Fill::degreesPerRadian);
                // Only the heading is brought into the full-circle range; pitch and roll keep
                // their sign.
                m.heading = float(
                    Math::normalizeAngle360(recordValue(i, FieldHeading) * Fill::degreesPerRadian));
                trajectory.motions.push_back(m);

                Position p;
                p.time = d;
                p.x = recordValue(i, FieldLongitude) * Fill::degreesPerRadian;
                p.y = recordValue(i, FieldLatitude) * Fill::degreesPerRadian;
                p.z = p.secondHeight = float(recordValue(i, FieldAltitude));
                p.quality = -1;
                p.flags = Fill::positionFlag;
                trajectory.positions.push_back(p);
            }
        }
        // Records past endTime are not stored, but the walk goes on for a while, so a slightly
        // late record that steps back into the window is still taken. With an end of 100, the
        // first record past 105 stops it.
        if (endTime != 0.0 && d > endTime + windowOverrun) {
            // Counts the current record as visited, because the offset given to walk.end() below
            // must lie after it.
            ++i;
            break;
        }
        if (Fill::reportProgress(progress, i, count)) {
            ++i;
            break;
        }
    }
    if (!walk.end(i * recordSize))
        return Fill::endAtCut(trajectory, walk, m_path, m_readError);
    return Fill::finish(trajectory);
}

} // namespace Tvl::Traject
