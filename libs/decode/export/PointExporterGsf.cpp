#include "decode/export/PointExporterGsf.h"

#include "data/results/PingResult.h"
#include "decode/gsf/GsfPingUpdater.h"
#include "decode/gsf/GsfWriter.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Tvl::Decode {

namespace {

void splitTime(double time, qint32 &seconds, qint32 &nanoseconds)
{
    const double whole = std::floor(time);
    seconds = qint32(whole);
    nanoseconds = qint32(std::lround((time - whole) * 1.0e9));
    if (nanoseconds >= 1000000000) {
        ++seconds;
        nanoseconds -= 1000000000;
    }
}

Gsf::ScaleFactor factor(quint8 compression, double multiplier, double offset)
{
    Gsf::ScaleFactor f;
    f.compression = compression;
    f.multiplier = multiplier;
    f.offset = offset;
    return f;
}

} // namespace

PointExporterGsf::PointExporterGsf(const QString &crsDescription)
    : m_tidalDatum(crsDescription.isEmpty() ? QStringLiteral("UNKNOWN") : crsDescription)
{
    resetSummary();
}

PointExporterGsf::~PointExporterGsf()
{
    close(CloseReopen);
}

bool PointExporterGsf::setGeoTransform(const Math::IGeoTransform_Ptr &transform)
{
    m_transform = transform;
    return true;
}

QString PointExporterGsf::defaultSuffix() const
{
    return QStringLiteral("gsf");
}

bool PointExporterGsf::open(const QString &path, int mode, int selection, bool /*single*/)
{
    close(CloseReopen);
    m_mode = mode;
    m_selection = selection;
    if (mode != ModeCreate) {
        auto updater = std::make_unique<Gsf::GsfPingUpdater>();
        if (!updater->open(path))
            return false;
        m_updater = std::move(updater);
        return true;
    }
    m_error.clear();
    auto writer = std::make_unique<Gsf::GsfWriter>();
    if (!writer->open(path)) {
        m_error = writer->errorString();
        return false;
    }
    m_writer = std::move(writer);
    m_writeFailed = false;
    resetSummary();
    return true;
}

bool PointExporterGsf::isOpen() const
{
    return m_writer != nullptr || m_updater != nullptr;
}

quint8 PointExporterGsf::beamFlagsFor(quint8 pointFlags)
{
    if ((pointFlags & 0x01) == 0)
        return 0;
    if (pointFlags & 0x04)
        return 5;
    if (pointFlags & 0x08)
        return 9;
    return 1;
}

double PointExporterGsf::depthOffsetFor(double minimumDepth)
{
    return minimumDepth < 0.0 ? std::fabs(std::floor(minimumDepth / 100.0) * 100.0) : 0.0;
}

bool PointExporterGsf::fillPing(const Data::PingResult &ping, Gsf::SwathPing &out)
{
    out = Gsf::SwathPing();
    splitTime(ping.time, out.seconds, out.nanoseconds);
    Math::Point3D reference(ping.tdEasting, ping.tdNorthing, ping.tdHeight);
    double convergence = 0.0;
    if (m_transform) {
        convergence = m_transform->gridConvergence(&reference, true);
        Math::Point3D geographic = reference;
        if (m_transform->transform(geographic)) {
            out.latitude = geographic.y;
            out.longitude = geographic.x;
            out.height = geographic.z;
        }
    }
    out.heading = Math::normalizeAngle360(ping.heading + convergence);
    out.course = out.heading;
    out.pitch = ping.pitch;
    out.roll = ping.roll;
    out.heave = ping.heave;

    const double h = ping.heading * Math::DegToRad;
    const double sinH = std::sin(h);
    const double cosH = std::cos(h);
    bool anyAccepted = false;
    double smallestAngle = DBL_MAX;
    for (const Data::PingBeam &beam : ping.beams) {
        if (!isSelectedPoint(beam.flags, m_selection))
            continue;
        const double dx = beam.easting - ping.tdEasting;
        const double dy = beam.northing - ping.tdNorthing;
        out.depth.push_back(-Data::getBeamZ(beam));
        out.acrossTrack.push_back(dx * cosH - dy * sinH);
        out.alongTrack.push_back(dx * sinH + dy * cosH);
        out.beamAngle.push_back(beam.beamAngle);
        out.mrAmplitude.push_back(beam.intensity);
        out.beamFlags.push_back(beamFlagsFor(beam.flags));
        if ((beam.flags & 0x01) == 0)
            anyAccepted = true;
        if (std::fabs(beam.beamAngle) < smallestAngle) {
            smallestAngle = std::fabs(beam.beamAngle);
            out.centreBeam = int(out.depth.size()) - 1;
        }
    }
    out.numberOfBeams = int(out.depth.size());
    if (out.numberOfBeams == 0)
        return false;
    out.pingFlags = anyAccepted ? 0 : Gsf::PingFlagIgnore;

    double minimumDepth = DBL_MAX;
    for (double depth : out.depth)
        minimumDepth = std::min(minimumDepth, depth);
    out.fixedScales[Gsf::ArrayDepth - 1] = factor(0x40, 100.0, depthOffsetFor(minimumDepth));
    out.fixedScales[Gsf::ArrayAcrossTrack - 1] = factor(0x40, 100.0, 0.0);
    out.fixedScales[Gsf::ArrayAlongTrack - 1] = factor(0x40, 100.0, 0.0);
    out.fixedScales[Gsf::ArrayBeamAngle - 1] = factor(0, 100.0, 0.0);
    // The amplitudes are stored unsigned: negative ones need the writer's own offset.
    if (std::all_of(out.mrAmplitude.cbegin(), out.mrAmplitude.cend(),
            [](double value) { return value >= 0.0; }))
        out.fixedScales[Gsf::ArrayMeanRelAmplitude - 1] = factor(0, 1.0, 0.0);
    out.fixedScales[Gsf::ArrayBeamFlags - 1] = factor(0, 1.0, 0.0);
    return true;
}

Gsf::ProcessingParameters PointExporterGsf::processingParameters(double firstPingTime) const
{
    Gsf::ProcessingParameters parameters;
    splitTime(firstPingTime, parameters.seconds, parameters.nanoseconds);
    const QByteArray unknown("UNKNWN");
    const QByteArray unknown3("UNKNWN,UNKNWN,UNKNWN");
    auto add = [&parameters](const QByteArray &text) {
        if (parameters.texts.size() < 128)
            parameters.texts.push_back(text + '\0');
    };
    add("REFERENCE TIME=1970/001 0:00:00");
    add("ROLL_COMPENSATED=YES");
    add("PITCH_COMPENSATED=YES");
    add("HEAVE_COMPENSATED=YES");
    add("DEPTH_CALCULATION=CORRECTED");
    add("RAY_TRACING=YES");
    add("FULL_RAW_DATA=FALSE");
    add("MSB_APPLIED_TO_ATTITUDE=YES");
    for (const char *key :
        { "APPLIED_DRAFT=", "APPLIED_PITCH_BIAS=", "APPLIED_ROLL_BIAS=", "APPLIED_GYRO_BIAS=" })
        add(key + unknown);
    for (const char *key :
        { "APPLIED_POSITION_OFFSET=", "APPLIED_ANTENNA_OFFSET=", "APPLIED_TRANSDUCER_OFFSET=" })
        add(key + unknown3);
    for (const char *key : { "APPLIED_TRANSDUCER_PITCH_OFFSET=", "APPLIED_TRANSDUCER_ROLL_OFFSET=",
             "APPLIED_TRANSDUCER_HEADING_OFFSET=", "APPLIED_MRU_PITCH=", "APPLIED_MRU_ROLL=",
             "APPLIED_MRU_HEADING=" })
        add(key + unknown);
    for (const char *key : { "APPLIED_MRU_OFFSET=", "APPLIED_CENTER_OF_ROTATION_OFFSET=" })
        add(key + unknown3);
    for (const char *key : { "APPLIED_POSITION_LATENCY=", "APPLIED_ATTITUDE_LATENCY=",
             "APPLIED_RX_TRANSDUCER_OFFSET=", "APPLIED_RX_TRANSDUCER_PITCH_OFFSET=",
             "APPLIED_RX_TRANSDUCER_ROLL_OFFSET=", "APPLIED_RX_TRANSDUCER_HEADING_OFFSET=" })
        add(key + unknown);
    add("GEOID=WGS-84");
    add("TIDAL_DATUM=" + m_tidalDatum.toUpper().toLatin1());
    return parameters;
}

bool PointExporterGsf::writePing(const Data::PingResult &ping)
{
    if (!isOpen() || ping.beams.empty())
        return false;
    Gsf::SwathPing out;
    if (!fillPing(ping, out))
        return false;
    bool ok = true;
    if (!m_firstPingWritten) {
        ok = m_writer->writeProcessingParameters(processingParameters(ping.time));
        Gsf::SoundVelocityProfile profile;
        splitTime(ping.time, profile.observationSeconds, profile.observationNanoseconds);
        profile.applicationSeconds = profile.observationSeconds;
        profile.applicationNanoseconds = profile.observationNanoseconds;
        profile.latitude = out.latitude;
        profile.longitude = out.longitude;
        profile.depth = { 0.0, 100.0 };
        profile.soundSpeed = { 1500.0, 1500.0 };
        ok = m_writer->writeSoundVelocityProfile(profile) && ok;
        m_firstPingWritten = true;
    }
    addToSummary(out);
    ok = m_writer->writePing(out) && ok;
    if (!ok)
        m_writeFailed = true;
    return ok;
}

QString PointExporterGsf::errorText() const
{
    return m_error;
}

bool PointExporterGsf::updatePing(const Data::PingResult &ping)
{
    return m_updater != nullptr && m_updater->update(ping);
}

QByteArray PointExporterGsf::recordOf(const Data::PingResult &ping)
{
    return m_updater != nullptr ? m_updater->recordOf(ping) : QByteArray();
}

QByteArray PointExporterGsf::updatedRecordOf(const Data::PingResult &ping)
{
    return m_updater != nullptr ? m_updater->updatedRecordOf(ping) : QByteArray();
}

QByteArray PointExporterGsf::updatedRecordFrom(
    const Data::PingResult &ping, const QByteArray &record)
{
    return m_updater != nullptr ? m_updater->updatedRecordOf(ping, record) : QByteArray();
}

bool PointExporterGsf::writeRecord(const Data::PingResult &ping, const QByteArray &record)
{
    return m_updater != nullptr && m_updater->writeRecord(ping, record);
}

bool PointExporterGsf::readsRecordsConcurrently() const
{
    return true;
}

int PointExporterGsf::heightUnitsPerMetre(const Data::PingResult &ping)
{
    return m_updater != nullptr ? m_updater->depthUnitsPerMetre(ping) : 0;
}

void PointExporterGsf::resetSummary()
{
    m_summary = Gsf::SwathSummary();
    m_summary.firstSeconds = INT32_MAX;
    m_summary.lastSeconds = INT32_MIN;
    m_summary.minLatitude = m_summary.minLongitude = m_summary.minDepth = DBL_MAX;
    m_summary.maxLatitude = m_summary.maxLongitude = m_summary.maxDepth = -DBL_MAX;
}

void PointExporterGsf::addToSummary(const Gsf::SwathPing &ping)
{
    auto earlier = [](qint32 s1, qint32 n1, qint32 s2, qint32 n2) {
        return s1 < s2 || (s1 == s2 && n1 < n2);
    };
    if (earlier(
            ping.seconds, ping.nanoseconds, m_summary.firstSeconds, m_summary.firstNanoseconds)) {
        m_summary.firstSeconds = ping.seconds;
        m_summary.firstNanoseconds = ping.nanoseconds;
    }
    if (earlier(m_summary.lastSeconds, m_summary.lastNanoseconds, ping.seconds, ping.nanoseconds)) {
        m_summary.lastSeconds = ping.seconds;
        m_summary.lastNanoseconds = ping.nanoseconds;
    }
    m_summary.minLatitude = std::min(m_summary.minLatitude, ping.latitude);
    m_summary.maxLatitude = std::max(m_summary.maxLatitude, ping.latitude);
    m_summary.minLongitude = std::min(m_summary.minLongitude, ping.longitude);
    m_summary.maxLongitude = std::max(m_summary.maxLongitude, ping.longitude);
    for (double depth : ping.depth) {
        m_summary.minDepth = std::min(m_summary.minDepth, depth);
        m_summary.maxDepth = std::max(m_summary.maxDepth, depth);
    }
}

bool PointExporterGsf::close(int reason)
{
    bool ok = true;
    if (m_writer) {
        // A file without pings gets no summary: its extremes are still the starting values.
        if (m_mode == ModeCreate && m_firstPingWritten)
            ok = m_writer->writeSummary(m_summary);
        ok = m_writer->close() && ok && !m_writeFailed;
        if (!ok)
            m_error = m_writer->errorString();
    }
    m_writer.reset();
    m_updater.reset();
    m_firstPingWritten = false;
    (void)reason;
    return ok;
}

} // namespace Tvl::Decode
