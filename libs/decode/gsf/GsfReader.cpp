/*
 * Walks a GSF file record by record and hands out each swath ping that has beams, placed in the
 * target grid. A successful open comes first: it fetches the transducer offset once, and that
 * offset then enters the transducer position of each ping. readNextPing passes over other record
 * kinds, lets convertPing fill the ping, then numbers it and sets its flags. The two share
 * m_hasIntensity, set by convertPing for the ping at hand, and m_transform, which is built at the
 * first ping and dropped by close.
 */
#include "decode/gsf/GsfReader.h"

#include "data/results/PingResult.h"
#include "decode/files/ChangedWhileRead.h"
#include "geodesy/GeoTransform.h"
#include "math/Point3D.h"
#include "math/RotationMatrix3.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Tvl::Decode {

namespace {

constexpr quint16 pingFlagIntensity = 0x20;
constexpr quint8 beamRejected = 0x03;
constexpr int gsfFormatNumber = 1;

// An empty array gives length 0 here; a length of -1 would make fromLatin1 look for a NUL instead.
QString parameterText(const QByteArray &stored)
{
    // The stored size counts the terminating NUL.
    return QString::fromLatin1(stored.constData(), qMax(0, stored.size() - 1));
}

double toRange360(double degrees)
{
    // fmod keeps the sign of its first operand: 370 gives 10, but -10 stays -10 and needs the
    // added turn to become 350.
    double value = std::fmod(degrees, 360.0);
    if (value < 0.0)
        value += 360.0;
    return value;
}

} // namespace

GsfReader::GsfReader(const ResultReaderOptions &options)
    : m_targetCrs(options.crs)
    , m_keepHeights(options.keepHeights)
{ }

GsfReader::~GsfReader()
{
    close();
}

bool GsfReader::open(const QString &path)
{
    close();
    m_pingCount = 0;
    m_leverArm[0] = m_leverArm[1] = m_leverArm[2] = 0.0;
    m_path = path;
    // Cleared here and not in close, so the message can still be asked for after the file is
    // closed.
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    // One parameters record is looked up ahead of the pings; without one the lever arm stays zero.
    quint32 id = 0;
    Gsf::Records records;
    if (m_file.read(Gsf::RecordProcessingParameters, id, records) > 0)
        appliedTransducerOffset(records.parameters, m_leverArm[0], m_leverArm[1], m_leverArm[2]);
    // The search above moved the read position, so pings in front of the parameters record would
    // be missed without this.
    m_file.rewind();
    return true;
}

void GsfReader::close()
{
    if (!m_file.isOpen())
        return;
    // The next file opened builds its own transform at its first ping.
    m_transform.reset();
    m_file.close();
}

int GsfReader::formatNumber() const
{
    return gsfFormatNumber;
}

bool GsfReader::isOpen() const
{
    return m_file.isOpen();
}

int GsfReader::progressPercent() const
{
    return m_file.isOpen() ? m_file.percent() : 0;
}

bool GsfReader::hasGeographicPositions() const
{
    return true;
}

bool GsfReader::firstPosition(double &latitude, double &longitude)
{
    if (!m_file.isOpen())
        return false;
    m_file.rewind();
    quint32 id = 0;
    Gsf::Records records;
    if (m_file.read(Gsf::RecordSwathBathymetryPing, id, records) <= 0)
        return false;
    // Plain degrees as stored; no transform is needed, so this works before the first
    // readNextPing.
    latitude = records.ping.latitude;
    longitude = records.ping.longitude;
    return true;
}

bool GsfReader::readNextPing(Data::PingResult &ping)
{
    if (!m_file.isOpen())
        return false;
    Gsf::Records records;
    for (;;) {
        quint32 id = 0;
        if (m_file.read(Gsf::RecordNext, id, records) <= 0) {
            // The record that reached pages the mapped file lost ended the reading; the zeros
            // after a cut inside a page read as empty records up to that page's end.
            const qint64 cut = m_file.cutAt();
            // The first message is kept when the call is repeated after the end, and the position
            // reported never lies beyond the cut.
            if ((m_file.lostAt() >= 0 || cut >= 0) && m_readError.isEmpty())
                m_readError = changedWhileRead(m_path,
                    cut >= 0 ? std::min(m_file.position(), cut) : m_file.position(),
                    QStringLiteral("pings"));
            return false;
        }
        if (id != Gsf::RecordSwathBathymetryPing)
            continue;
        if (!m_transform)
            m_transform = std::make_unique<GDALWrapper::GeoTransform>(
                Math::CRSDef::wgs84(), m_targetCrs, m_keepHeights ? 0 : 1);
        const bool gaveBeams = convertPing(records.ping, ping);
        // Pings without beams are counted too, so the number stays the ping's place among the
        // file's swath pings, which is how GsfPingUpdater finds it again.
        ++m_pingCount;
        if (!gaveBeams)
            continue;
        ping.recordPosition = ping.storedRecordPosition = m_pingCount;
        // These fields carry the record id, 2, and not a byte count.
        ping.recordLength = ping.storedRecordLength = qint32(Gsf::RecordSwathBathymetryPing);
        if (ping.pingNumber == 0)
            ping.pingNumber = m_pingCount;
        ping.updateBeamsFromHeader();
        // Has to follow convertPing, which starts the ping afresh and decides m_hasIntensity.
        if (m_hasIntensity)
            ping.flags |= pingFlagIntensity;
        return true;
    }
}

bool GsfReader::convertPing(const Gsf::SwathPing &source, Data::PingResult &ping)
{
    const int n = source.numberOfBeams;
    // A reused ping must not keep the flags of the one before.
    ping = Data::PingResult();
    ping.beams.assign(size_t(n), Data::PingBeam());
    // Sensor-specific ping counters are not decoded, so the running count stands in.
    ping.pingNumber = 0;

    // An unknown height counts as 0. Heights are stored in millimetres, so half a millimetre of
    // tolerance absorbs the rounding of the decoded 9999.99.
    const double height
        = std::abs(source.height - Gsf::unknownHeight) < 0.0005 ? 0.0 : source.height;
    Math::Point3D position(source.longitude, source.latitude, height);
    // Overwrites longitude and latitude with grid coordinates; the convergence and scale calls
    // below take the position in that form.
    m_transform->transform(position);
    const double convergence = m_transform->gridConvergence(&position, true);
    double scaleX = 1.0;
    double scaleY = 1.0;
    m_transform->scaleFactors(scaleX, scaleY, &position);
    const double units = m_transform->linearUnits();
    // Brings the lever arm into grid units: with units of 0.3048 and a scale of 1, an offset of
    // 3.048 becomes 10. Zero units leave the scale alone.
    if (units != 0.0) {
        scaleX /= units;
        scaleY /= units;
    }

    ping.pitch = source.pitch;
    ping.roll = source.roll;
    // Turns the heading from true north to grid north: 1 degree with a convergence of 3 gives -2,
    // wrapped to 358.
    ping.heading = toRange360(source.heading - convergence);
    ping.heave = -source.heave;
    ping.time = source.seconds + source.nanoseconds * 1.0e-9;

    double x = m_leverArm[0];
    double y = m_leverArm[1];
    double z = m_leverArm[2];
    const Math::RotationMatrix3 attitude(ping.pitch, ping.roll, ping.heading, 0);
    // Turns the offset from the vessel's axes to east, north and up with the full attitude, in
    // place.
    attitude.rotateToEnu(x, y, z);
    ping.tdEasting = position.x + x * scaleX;
    ping.tdNorthing = position.y + y * scaleY;
    ping.tdHeight = position.z + z;

    m_hasIntensity = !source.mcAmplitude.empty() || !source.mrAmplitude.empty();
    const bool pingIgnored = (source.pingFlags & Gsf::PingFlagIgnore) != 0;
    const Math::RotationMatrix3 headingOnly(0.0, 0.0, ping.heading, 0);
    const auto valueAt = [](const std::vector<double> &values, int i) {
        return size_t(i) < values.size() ? values[size_t(i)] : 0.0;
    };
    for (int i = 0; i < n; ++i) {
        Data::PingBeam &beam = ping.beams[size_t(i)];
        beam.time = ping.time;
        beam.beamNumber = i + 1;
        beam.beamAngle = float(valueAt(source.beamAngle, i));
        // The calibrated amplitudes win when the ping carries both kinds.
        beam.intensity = float(!source.mcAmplitude.empty() ? source.mcAmplitude[size_t(i)]
                                                           : valueAt(source.mrAmplitude, i));
        double bx = valueAt(source.alongTrack, i);
        double by = valueAt(source.acrossTrack, i);
        double bz = valueAt(source.depth, i);
        // Beam offsets are turned by heading alone, unlike the lever arm, and are laid off from
        // the reference position, not from the transducer.
        headingOnly.rotateToEnu(bx, by, bz);
        beam.easting = bx + position.x;
        beam.northing = by + position.y;
        beam.height = bz;
        beam.value32 = 0;
        // A ping without beam flags has no beam rejected on its own account; the ping's ignore
        // flag still rejects them all.
        const bool beamIgnored = size_t(i) < source.beamFlags.size()
            && (source.beamFlags[size_t(i)] & Gsf::BeamFlagIgnore) != 0;
        beam.flags = beamIgnored || pingIgnored ? beamRejected : 0;
    }
    return n > 0;
}

// Each text containing "GEOID" has to pass, and no such text at all passes as well. The name is
// searched for inside the value: "GEOID=wgs-84 (G1150)" is accepted, "GEOID=EGM96" is not, and a
// text without "=" fails because its model is empty.
bool GsfReader::isGeoidAccepted(const Gsf::ProcessingParameters &parameters)
{
    static const char *const accepted[] = { "WGS-84", "UNKNWN", "UNKNOWN", "ETRS-89" };
    for (const QByteArray &stored : parameters.texts) {
        const QString text = parameterText(stored);
        if (!text.contains(QLatin1String("GEOID")))
            continue;
        const int equals = text.indexOf(QLatin1Char('='));
        const QString model = (equals < 0 ? QString() : text.mid(equals + 1)).trimmed().toUpper();
        bool known = false;
        for (const char *name : accepted)
            known = known || model.contains(QLatin1String(name));
        if (!known)
            return false;
    }
    return true;
}

void GsfReader::appliedTransducerOffset(
    const Gsf::ProcessingParameters &parameters, double &x, double &y, double &z)
{
    x = y = z = 0.0;
    for (const QByteArray &stored : parameters.texts) {
        const QString text = parameterText(stored);
        if (!text.contains(QLatin1String("APPLIED_TRANSDUCER_OFFSET")))
            continue;
        const int equals = text.indexOf(QLatin1Char('='));
        const QStringList parts
            = (equals < 0 ? QString() : text.mid(equals + 1)).split(QLatin1Char(','));
        if (parts.size() >= 3) {
            x = parts[0].trimmed().toDouble();
            y = parts[1].trimmed().toDouble();
            z = parts[2].trimmed().toDouble();
        }
        // The first matching text decides, even when its values were too few to use.
        return;
    }
}

} // namespace Tvl::Decode
