/*
 * Keeps a sonar ping, that is a header with the transducer's position and attitude plus its beams,
 * and provides streaming, item queries, geometry and beam filtering on it. Copies and moves point
 * each beam back at its new owner, since beam heights may depend on the ping's correction.
 * computeBeamAngles derives angles from positions and deriveReferenceFromBeams goes the other way,
 * from angles to a transducer position. The nadir index found from the angles selects the
 * reference beam, which supplies the item values and the altitude. Most searches prefer accepted
 * beams, and the pointers they return lead into the ping's own beam vector.
 */
#include "data/results/PingResult.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "math/Bearings.h"
#include "math/Intersections.h"
#include "math/PointInPolygon.h"
#include "math/ScalarMath.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Tvl::Data {

namespace {

constexpr qint32 streamVersion = 2;
constexpr qint32 kindPing = 100;
// Keeps all flag bits but 0x20 (edited) and 0x40 (transient mark): 0x73 becomes 0x13.
constexpr quint8 beamMarksCleared = 0x9f;
constexpr quint16 flagReferenceFromBeams = 0x0004 | 0x0080;
// The length divides out again in computeBeamAngles; only the direction of the line matters.
constexpr double headingLineLength = 1000.0;
// Each type listed has a case in getItemValue; keep the two in step.
constexpr qint32 itemTypes[] = { 600, 601, 602, 611, 612, 607, 608, 603, 604, 605, 616, 617 };

// Fewest bytes a streamed beam takes: floating values may be 4 bytes each.
constexpr qint64 minBeamBytesV1 = 40 + 7 * 4;
// Version 2 adds thu and tvu, which takes the least size from 68 to 76 bytes.
constexpr qint64 minBeamBytesV2 = minBeamBytesV1 + 2 * 4;

bool isRejected(const PingBeam &beam)
{
    return (beam.flags & PingResult::BeamFlagRejected) != 0;
}

// The order must match readBeam. The uncertainties come last, so a version 1 beam is the same
// record cut short.
void writeBeam(QDataStream &stream, const PingBeam &beam)
{
    stream << beam.fileId << beam.recordLength << beam.recordPosition << beam.time << beam.systemId
           << beam.beamNumber << beam.beamAngle << beam.intensity << beam.value32
           << beam.verticalCorrection << qint8(beam.classification) << qint8(beam.flags)
           << beam.value16 << beam.auxA << beam.auxB << beam.easting << beam.northing << beam.height
           << beam.thu << beam.tvu;
}

void readBeam(QDataStream &stream, PingBeam &beam, bool withUncertainties)
{
    qint8 classification = 0;
    qint8 flags = 0;
    stream >> beam.fileId >> beam.recordLength >> beam.recordPosition >> beam.time >> beam.systemId
        >> beam.beamNumber >> beam.beamAngle >> beam.intensity >> beam.value32
        >> beam.verticalCorrection >> classification >> flags >> beam.value16 >> beam.auxA
        >> beam.auxB >> beam.easting >> beam.northing >> beam.height;
    // The bytes travel signed, and the casts restore the bits: flags 0x90 are streamed as -112 and
    // come back as 0x90.
    beam.classification = quint8(classification);
    beam.flags = quint8(flags);
    if (withUncertainties)
        stream >> beam.thu >> beam.tvu;
}

// The pointers lead into the searched vector and hold only until it changes. The first beam that
// qualifies sets all three, so they are either all null or all set.
struct AngleSearch
{
    const PingBeam *maxAngle = nullptr;
    const PingBeam *minAngle = nullptr;
    const PingBeam *nadir = nullptr;
};

void searchAngles(const std::vector<PingBeam> &beams, bool rejected, AngleSearch &result)
{
    float nadirAbs = std::numeric_limits<float>::infinity();
    for (const PingBeam &beam : beams) {
        // A NaN angle must be skipped: taken as the first candidate it would stay, since no
        // comparison with it is true.
        if (isRejected(beam) != rejected || std::isnan(beam.beamAngle))
            continue;
        if (!result.maxAngle || beam.beamAngle > result.maxAngle->beamAngle)
            result.maxAngle = &beam;
        if (!result.minAngle || beam.beamAngle < result.minAngle->beamAngle)
            result.minAngle = &beam;
        const float absAngle = std::fabs(beam.beamAngle);
        // The comparison is strict, so of two beams equally close to the vertical the earlier one
        // stays. The null test admits a first beam even if its angle is infinite.
        if (!result.nadir || absAngle < nadirAbs) {
            result.nadir = &beam;
            nadirAbs = absAngle;
        }
    }
}

// Accepted beams first; the rejected ones only when no accepted beam has an angle.
AngleSearch searchAngles(const std::vector<PingBeam> &beams)
{
    AngleSearch result;
    searchAngles(beams, false, result);
    if (!result.nadir)
        searchAngles(beams, true, result);
    return result;
}

double horizontalDistance(const PingBeam &a, const PingBeam &b)
{
    // Heights are passed as 0 to leave only the distance in plan.
    return Math::arcDistance3D(a.easting, a.northing, 0.0, b.easting, b.northing, 0.0, 0.0);
}

// Intersection in the across-track/vertical plane; (0, 0) when the lines do not meet.
Math::Point3D intersectAcross(
    double x1, double z1, float angle1, double x2, double z2, float angle2)
{
    double x = 0.0;
    double z = 0.0;
    // Beam angles are negative to starboard, so they are first brought into the range of bearings:
    // -30 becomes 330.
    Math::intersectBearings(
        x1, z1, Math::normalizeAngle360(angle1), x2, z2, Math::normalizeAngle360(angle2), x, z);
    // The vertical coordinate travels in the point's y, where deriveReferenceFromBeams picks it
    // up.
    return Math::Point3D(x, z);
}

// std::nextafter(float(offset), float(reference)) without the library call, which cost more than
// the rest of the import's per-beam work: one step of the float's bits.
float snapTowards(double offset, double reference)
{
    const float from = float(offset);
    const float to = float(reference);
    // The sum passes the NaN on, as nextafter does.
    if (std::isnan(from) || std::isnan(to))
        return from + to;
    if (from == to)
        return to;
    // Zero needs its own branch: subtracting 1 from the bits of +0 would wrap to a NaN pattern.
    // The result is the smallest float with the target's sign.
    if (from == 0.0f)
        return std::copysign(std::numeric_limits<float>::denorm_min(), to);
    // Neighbouring floats of one sign have neighbouring bit patterns. From 1.0, 0x3f800000, a step
    // towards 2 gives 0x3f800001 and a step towards 0.5 gives 0x3f7fffff. memcpy is the permitted
    // way to view a float as an integer.
    uint32_t bits = 0;
    std::memcpy(&bits, &from, sizeof bits);
    // Away from zero where the target lies beyond, towards it otherwise.
    bits = (to > from) == (from > 0.0f) ? bits + 1u : bits - 1u;
    float stepped = 0.0f;
    std::memcpy(&stepped, &bits, sizeof stepped);
    return stepped;
}

} // namespace

PingResult::PingResult(const PingResult &other)
    : IData(other)
    , time(other.time)
    , tdEasting(other.tdEasting)
    , tdNorthing(other.tdNorthing)
    , tdHeight(other.tdHeight)
    , pitch(other.pitch)
    , roll(other.roll)
    , heading(other.heading)
    , heave(other.heave)
    , pingValueA(other.pingValueA)
    , pingValueB(other.pingValueB)
    , verticalCorrection(other.verticalCorrection)
    , fileId(other.fileId)
    , systemId(other.systemId)
    , observationId(other.observationId)
    , pingNumber(other.pingNumber)
    , recordPosition(other.recordPosition)
    , recordLength(other.recordLength)
    , storedRecordPosition(other.storedRecordPosition)
    , storedRecordLength(other.storedRecordLength)
    , beams(other.beams)
    , correctionEdited(other.correctionEdited)
    , flags(other.flags)
    , nadirBeamIndex(other.nadirBeamIndex)
{
    // The copied beams still point at the other ping, which may be gone before this one.
    relinkBeams();
}

// Starts from a default ping and leaves the work to the move assignment, so the header fields need
// no further list here.
PingResult::PingResult(PingResult &&other) noexcept
    : PingResult()
{
    *this = std::move(other);
}

PingResult &PingResult::operator=(const PingResult &other)
{
    if (this != &other) {
        // Into the beams' own storage: a ping copied into the same one again and again, as
        // exports do for every ping, allocates nothing.
        beams = other.beams;
        // Follows the beams because copying them may throw; the old header is then still in place.
        assignHeader(other);
        relinkBeams();
    }
    return *this;
}

PingResult &PingResult::operator=(PingResult &&other) noexcept
{
    if (this == &other)
        return *this;
    assignHeader(other);
    beams = std::move(other.beams);
    // Moving the vector keeps the beams where they are in memory, but their ping pointers still
    // name the source.
    relinkBeams();
    return *this;
}

// Copies the header, that is the fields other than the beams, for both assignments. A new field
// belongs here and in the copy constructor's list. If it is missing here, it also survives clear,
// which assigns a default ping.
void PingResult::assignHeader(const PingResult &other) noexcept
{
    time = other.time;
    tdEasting = other.tdEasting;
    tdNorthing = other.tdNorthing;
    tdHeight = other.tdHeight;
    pitch = other.pitch;
    roll = other.roll;
    heading = other.heading;
    heave = other.heave;
    pingValueA = other.pingValueA;
    pingValueB = other.pingValueB;
    verticalCorrection = other.verticalCorrection;
    fileId = other.fileId;
    systemId = other.systemId;
    observationId = other.observationId;
    pingNumber = other.pingNumber;
    recordPosition = other.recordPosition;
    recordLength = other.recordLength;
    storedRecordPosition = other.storedRecordPosition;
    storedRecordLength = other.storedRecordLength;
    correctionEdited = other.correctionEdited;
    flags = other.flags;
    nadirBeamIndex = other.nadirBeamIndex;
}

PingResult::~PingResult() = default;

qint32 PingResult::getKind() const
{
    return kindPing;
}

qint32 PingResult::getSourceId() const
{
    return systemId;
}

double PingResult::getTime() const
{
    return time;
}

double PingResult::getTimeTag() const
{
    return time;
}

double PingResult::getDecodedTime() const
{
    return time;
}

bool PingResult::writeToStream(QDataStream &stream) const
{
    // The beam count closes the header, because the reader needs it to size the vector.
    stream << streamVersion << time << tdEasting << tdNorthing << tdHeight << pitch << roll
           << heading << heave << pingValueA << pingValueB << verticalCorrection << fileId
           << systemId << observationId << pingNumber << recordPosition << recordLength
           << storedRecordPosition << storedRecordLength << correctionEdited << qint32(flags)
           << nadirBeamIndex << qint32(beams.size());
    for (const PingBeam &beam : beams)
        writeBeam(stream, beam);
    return stream.status() == QDataStream::Ok;
}

bool PingResult::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version != 1 && version != 2)
        return false;

    qint32 storedFlags = 0;
    qint32 count = 0;
    stream >> time >> tdEasting >> tdNorthing >> tdHeight >> pitch >> roll >> heading >> heave
        >> pingValueA >> pingValueB >> verticalCorrection >> fileId >> systemId >> observationId
        >> pingNumber >> recordPosition >> recordLength >> storedRecordPosition
        >> storedRecordLength >> correctionEdited >> storedFlags >> nadirBeamIndex >> count;
    // Flags are streamed as 32 bits and held in 16.
    flags = quint16(storedFlags);
    // The count means something only if the whole header was read, so a short stream stops here.
    if (stream.status() != QDataStream::Ok)
        return false;
    const bool withUncertainties = version == 2;
    // The count comes from the stream, so it is compared with the least room its beams need before
    // resize allocates memory for them.
    if (!countFitsInStream(stream, count, withUncertainties ? minBeamBytesV2 : minBeamBytesV1)) {
        markCorrupt(stream);
        return false;
    }
    beams.resize(std::size_t(count));
    for (PingBeam &beam : beams)
        readBeam(stream, beam, withUncertainties);
    return stream.status() == QDataStream::Ok;
}

void PingResult::clear()
{
    // The nadir index outlives the reset. Until it is set again it may not match the beams added
    // later, which is why referenceBeam checks its range.
    const qint32 keptNadirIndex = nadirBeamIndex;
    *this = PingResult();
    nadirBeamIndex = keptNadirIndex;
}

bool PingResult::getItemIds(std::vector<ItemId> &ids) const
{
    // Ids are appended; those already in the list stay.
    for (qint32 itemType : itemTypes) {
        ItemId id;
        id.firstId = observationId;
        id.secondId = -2;
        id.dataKind = kindPing;
        id.itemType = itemType;
        ids.push_back(id);
    }
    return true;
}

bool PingResult::getItemValue(const ItemId &id, ItemValue &value) const
{
    const PingBeam *beam = referenceBeam();
    // Without beams even the transducer items are refused, and value is left as it was.
    if (!beam)
        return false;

    QVariant result;
    // Positions, heights and uncertainties keep this unit; the accepted state, classification and
    // beam number set 0.
    qint32 unit = 50;
    switch (id.itemType) {
    case 600:
        result = tdEasting;
        break;
    case 601:
        result = tdNorthing;
        break;
    case 602:
        result = tdHeight;
        break;
    case 603:
        result = beam->easting;
        break;
    case 604:
        result = beam->northing;
        break;
    case 605:
        result = getBeamZ(*beam);
        break;
    case 607:
        // The item is 1 for an accepted beam and 0 for a rejected one.
        result = isRejected(*beam) ? 0 : 1;
        unit = 0;
        break;
    case 608:
        result = int(beam->classification);
        unit = 0;
        break;
    case 611:
        // Heights are positive up, so a transducer at -1 over a beam at -21 gives 20.
        result = tdHeight - getBeamZ(*beam);
        break;
    case 612:
        result = uint(beam->beamNumber);
        unit = 0;
        break;
    case 616:
        result = double(beam->thu);
        break;
    case 617:
        result = double(beam->tvu);
        break;
    default:
        return false;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

const PingBeam *PingResult::referenceBeam() const
{
    if (beams.empty())
        return nullptr;
    // An index from a stream or left by clear may lie outside the beams.
    if (nadirBeamIndex >= 0 && std::size_t(nadirBeamIndex) < beams.size())
        return &beams[std::size_t(nadirBeamIndex)];
    // The middle beam stands in for an unusable index: of 5 beams number 2 counting from 0, and
    // also number 2 of 4.
    return &beams[beams.size() / 2];
}

int PingResult::countRejectedBeams() const
{
    return int(std::count_if(beams.begin(), beams.end(), isRejected));
}

// Removes the edited and transient marks but leaves rejections as they are. The work values and
// area flags go only on request.
void PingResult::resetMarks(bool clearWorkValues)
{
    correctionEdited = false;
    for (PingBeam &beam : beams) {
        beam.flags &= beamMarksCleared;
        if (clearWorkValues) {
            beam.workValue = 0.0f;
            beam.areaFlags = 0;
        }
    }
}

// Gives the beams the ping's file, system and record details and links them to it. Call it after
// changing those header fields, as the beams hold their own copies.
void PingResult::updateBeamsFromHeader()
{
    for (PingBeam &beam : beams) {
        beam.fileId = fileId;
        beam.systemId = systemId;
        beam.recordPosition = recordPosition;
        beam.recordLength = recordLength;
        beam.ping = this;
    }
}

// Picks by angle alone, rejected beams serving only when no accepted one has an angle. On false
// all three pointers are null.
bool PingResult::findAngleExtremes(
    const PingBeam *&maxAngleBeam, const PingBeam *&nadirBeam, const PingBeam *&minAngleBeam) const
{
    const AngleSearch search = searchAngles(beams);
    maxAngleBeam = search.maxAngle;
    nadirBeam = search.nadir;
    minAngleBeam = search.minAngle;
    return search.nadir != nullptr;
}

// Picks by distance in plan from the transducer, unlike findAngleExtremes; the angle only decides
// the side. The transducer position must therefore be set. On success none of the three pointers
// is null.
bool PingResult::findOuterAndNadirBeams(
    const PingBeam *&portBeam, const PingBeam *&nadirBeam, const PingBeam *&starboardBeam) const
{
    portBeam = nadirBeam = starboardBeam = nullptr;
    if (beams.empty())
        return false;
    // When all beams are rejected they are used after all, so the ping still has an extent.
    const bool allRejected = countRejectedBeams() == int(beams.size());

    double portDistance = 0.0;
    double starboardDistance = 0.0;
    double nadirDistance = 0.0;
    for (const PingBeam &beam : beams) {
        if (!allRejected && isRejected(beam))
            continue;
        const double de = beam.easting - tdEasting;
        const double dn = beam.northing - tdNorthing;
        // The squared distance is enough for comparing: offsets of 3 and 4 give 25.
        const double e = de * de + dn * dn;
        // A beam without a usable position would otherwise be taken first and never be replaced.
        if (std::isnan(e))
            continue;
        // Angle 0 counts as port. A beam with a NaN angle belongs to neither side but can still be
        // the nadir beam.
        if (beam.beamAngle >= 0.0f && (!portBeam || e > portDistance)) {
            portBeam = &beam;
            portDistance = e;
        }
        if (beam.beamAngle < 0.0f && (!starboardBeam || e > starboardDistance)) {
            starboardBeam = &beam;
            starboardDistance = e;
        }
        if (!nadirBeam || e < nadirDistance) {
            nadirBeam = &beam;
            nadirDistance = e;
        }
    }
    // A ping with beams on one side only gets its nadir beam as the outer beam of the other side.
    if (!portBeam)
        portBeam = nadirBeam;
    if (!starboardBeam)
        starboardBeam = nadirBeam;
    return nadirBeam != nullptr;
}

// Rejected beams take part too, and on a tie the earlier beam stays: for 15 degrees between beams
// at 10 and 20, the first in the vector is returned.
const PingBeam *PingResult::findBeamNearestAngle(double angle) const
{
    const PingBeam *nearest = nullptr;
    double nearestDifference = 0.0;
    for (const PingBeam &beam : beams) {
        const double difference = std::fabs(double(beam.beamAngle) - angle);
        if (!nearest || difference < nearestDifference) {
            nearest = &beam;
            nearestDifference = difference;
        }
    }
    return nearest;
}

// Returns an index into beams, not a beam number, or -1. Where numbers repeat per head, the first
// match counts.
int PingResult::findBeamByNumber(int beamNumber) const
{
    for (std::size_t i = 0; i < beams.size(); ++i) {
        if (beams[i].beamNumber == beamNumber)
            return int(i);
    }
    return -1;
}

void PingResult::findValidNeighbours(
    int index, const PingBeam *&lower, const PingBeam *&upper) const
{
    lower = upper = nullptr;
    const int count = int(beams.size());
    // The limits let index lie outside the beams: with 5 beams, index 10 starts the downward
    // search at 4, and index -7 starts the upward one at 0.
    for (int i = std::min(index, count) - 1; i >= 0; --i) {
        if (!isRejected(beams[std::size_t(i)])) {
            lower = &beams[std::size_t(i)];
            break;
        }
    }
    for (int i = std::max(index, -1) + 1; i < count; ++i) {
        if (!isRejected(beams[std::size_t(i)])) {
            upper = &beams[std::size_t(i)];
            break;
        }
    }
    // With both sides found, or neither, there is nothing to fill in.
    if ((lower == nullptr) == (upper == nullptr))
        return;
    // Only one side found: the other side is the beam itself, when it exists.
    const PingBeam *self = index >= 0 && index < count ? &beams[std::size_t(index)] : nullptr;
    if (!lower)
        lower = self;
    else
        upper = self;
}

// Does nothing if the angles were already computed, unless force is set. Pass force after changing
// positions, heights or the heading, because the flag does not follow such changes.
void PingResult::computeBeamAngles(bool force)
{
    if (!force && (flags & FlagAnglesComputed))
        return;

    const Math::Point3D transducer(tdEasting, tdNorthing, 0.0);
    const Math::Point3D ahead = Math::Point3D::polarPoint(transducer, headingLineLength, heading);
    const double dx = ahead.x - transducer.x;
    const double dy = ahead.y - transducer.y;
    const double lineLength = Math::hypot2D(dx, dy);
    const double lineBearing = Math::vectorBearingDeg(dx, dy);

    for (PingBeam &beam : beams) {
        const double a = beam.easting - tdEasting;
        const double b = beam.northing - tdNorthing;
        const double c = Math::hypot2D(a, b);
        double across = 0.0;
        if (lineLength != 0.0 && c != 0.0) {
            // Rounding can take the quotient slightly past 1, for which acos gives NaN.
            const double cosine = std::clamp((b * dy + a * dx) / (lineLength * c), -1.0, 1.0);
            const double sine = std::sin(std::acos(cosine));
            // The bearing relative to the heading tells the side: with heading 0, a beam 10 to the
            // west lies at 270, so across becomes -10, which is port.
            const double side = Math::normalizeAngle360(Math::vectorBearingDeg(a, b) - lineBearing);
            across = side > 180.0 ? -sine * c : sine * c;
        }
        // A beam on the heading line, or right below the transducer, has no side and counts as
        // vertical; the division below needs a value other than 0.
        if (across == 0.0) {
            beam.beamAngle = 0.0f;
            continue;
        }
        const double dz = getBeamZ(beam) - double(beam.verticalCorrection) - tdHeight;
        // Measured from straight down. Across -10 and dz -10 give an arctangent of -45 and so an
        // angle of -45, which the port side turns into +45.
        double angle = -90.0 - std::atan(dz / std::fabs(across)) * Math::RadToDeg;
        if (across < 0.0)
            angle = -angle;
        beam.beamAngle = float(angle);
    }
    // The index was chosen from the old angles, so it is searched for again.
    updateNadirBeamIndex();
    flags |= FlagAnglesComputed;
}

// Estimates the transducer position and heading from beam positions and angles. If no beam has an
// angle, the header and flags stay unchanged.
void PingResult::deriveReferenceFromBeams()
{
    if (beams.empty())
        return;
    const AngleSearch search = searchAngles(beams);
    if (!search.maxAngle || !search.minAngle || !search.nadir)
        return;
    const PingBeam &port = *search.maxAngle;
    const PingBeam &starboard = *search.minAngle;
    const PingBeam &nadir = *search.nadir;

    // With all angles 0 the beam lines are parallel and cannot cross, so the middle beam gives the
    // position and the height is set to 0.
    if (nadir.beamAngle == 0.0f && port.beamAngle == 0.0f && starboard.beamAngle == 0.0f) {
        const PingBeam &middle = beams[beams.size() / 2];
        tdEasting = middle.easting;
        tdNorthing = middle.northing;
        tdHeight = 0.0;
    } else {
        const double e = horizontalDistance(port, nadir);
        const double f = horizontalDistance(starboard, nadir);
        // In this plane the nadir beam is at 0, port at -e and starboard at f. With both outer
        // beams 10 away at height -12 and angles of 45 and -45, the lines cross at (0, -2).
        const Math::Point3D outerCrossing = intersectAcross(
            -e, getBeamZ(port), port.beamAngle, f, getBeamZ(starboard), starboard.beamAngle);
        const bool portFarther = e > f;
        const PingBeam &outer = portFarther ? port : starboard;
        // A second estimate crosses the nadir line with that of the farther outer beam; the height
        // is the mean of the two.
        const Math::Point3D nadirCrossing = intersectAcross(portFarther ? -e : f, getBeamZ(outer),
            outer.beamAngle, 0.0, getBeamZ(nadir), nadir.beamAngle);
        tdEasting = nadir.easting;
        tdNorthing = nadir.northing;
        tdHeight = (outerCrossing.y + nadirCrossing.y) / 2.0;
    }
    // The swath runs from port to starboard across the heading: a line pointing east, 90, means
    // heading 0.
    heading = Math::normalizeAngle360(Math::bearingDeg(port.easting, port.northing,
                                          starboard.easting, starboard.northing, 0.0, true)
        - 90.0);
    flags |= flagReferenceFromBeams;
}

void PingResult::updateNadirBeamIndex()
{
    // Stays -1 when no beam has an angle, and referenceBeam then takes the middle beam.
    nadirBeamIndex = -1;
    if (beams.empty())
        return;
    // The search works on beams itself, not on a copy, so the distance of the found pointer from
    // the first beam is its index.
    const AngleSearch search = searchAngles(beams);
    if (search.nadir)
        nadirBeamIndex = qint32(search.nadir - beams.data());
}

// Averages heights with their corrections, whereas meanBeamHeight takes them as stored and always
// leaves out rejected beams. Both return 0 when no beam counts, which looks the same as a true
// mean of 0.
double PingResult::meanBeamZ(bool acceptedOnly) const
{
    double sum = 0.0;
    int count = 0;
    for (const PingBeam &beam : beams) {
        if (acceptedOnly && isRejected(beam))
            continue;
        sum += getBeamZ(beam);
        ++count;
    }
    return count == 0 ? 0.0 : sum / count;
}

double PingResult::meanBeamHeight() const
{
    double sum = 0.0;
    int count = 0;
    for (const PingBeam &beam : beams) {
        if (isRejected(beam))
            continue;
        sum += beam.height;
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

// Height of the transducer above the reference beam, or 0 without beams.
double PingResult::nadirAltitude() const
{
    const PingBeam *beam = referenceBeam();
    return beam ? tdHeight - getBeamZ(*beam) : 0.0;
}

// Both counts cover only the beams that were included, so rejected beams that were left out count
// as 0. Mind the order: the accepted switch comes first, but the rejected count does.
Math::Rect2D PingResult::beamBounds(
    bool includeAccepted, bool includeRejected, int &rejectedCount, int &acceptedCount) const
{
    rejectedCount = acceptedCount = 0;
    Math::Rect2D bounds;
    for (const PingBeam &beam : beams) {
        const bool rejected = isRejected(beam);
        if (rejected ? !includeRejected : !includeAccepted)
            continue;
        bounds.extendTo(beam.easting, beam.northing);
        ++(rejected ? rejectedCount : acceptedCount);
    }
    return bounds;
}

void PingResult::scaleHeights(double factor)
{
    if (factor == 1.0)
        return;
    const float singleFactor = float(factor);
    tdHeight *= factor;
    // The corrections are scaled along with the heights so that getBeamZ scales as a whole: -10
    // with a correction of 0.5 is -9.5, and by a factor of 2 it is -20 and 1, so -19.
    verticalCorrection *= singleFactor;
    for (PingBeam &beam : beams) {
        beam.verticalCorrection *= singleFactor;
        beam.height *= double(singleFactor);
    }
}

void PingResult::scaleIntensities(double factor)
{
    if (factor == 1.0)
        return;
    for (PingBeam &beam : beams)
        beam.intensity = float(double(beam.intensity) * factor);
}

void PingResult::snapBeamsToFloatOffsets()
{
    for (PingBeam &beam : beams) {
        // The offset from the transducer is rounded to a float and moved by one float step, then
        // added back. Calling this again generally moves the beams by a further step.
        beam.easting = tdEasting + double(snapTowards(beam.easting - tdEasting, tdEasting));
        beam.northing = tdNorthing + double(snapTowards(beam.northing - tdNorthing, tdNorthing));
    }
}

// Remaining beams keep their order but move up to fill the gaps, so indexes and pointers taken
// earlier may name other beams. Returns whether any beam went.
template <typename Predicate> bool PingResult::removeBeamsIf(Predicate predicate)
{
    const std::size_t before = beams.size();
    beams.erase(std::remove_if(beams.begin(), beams.end(), predicate), beams.end());
    return beams.size() != before;
}

bool PingResult::removeBeamsByClassification(const std::set<int> &classifications)
{
    // An empty set matches no beam, so the pass over the beams is saved.
    if (classifications.empty())
        return false;
    return removeBeamsIf([&classifications](const PingBeam &beam) {
        return classifications.count(int(beam.classification)) != 0;
    });
}

bool PingResult::removeBeamsAtOrigin()
{
    // The height, with its corrections, only for the few beams at the origin in plan.
    return removeBeamsIf([](const PingBeam &beam) {
        return beam.easting == 0.0 && beam.northing == 0.0 && getBeamZ(beam) == 0.0;
    });
}

bool PingResult::removeRejectedBeams()
{
    return removeBeamsIf(isRejected);
}

bool PingResult::removeAcceptedBeams()
{
    return removeBeamsIf([](const PingBeam &beam) { return !isRejected(beam); });
}

// Removes the beams outside the polygon and keeps those inside; removeBeamsInside does the
// opposite.
bool PingResult::removeBeams(const Math::PointInPolygon &polygon)
{
    // Below a count of 2 the polygon is not applied and the beams stay.
    if (polygon.count() < 2)
        return false;
    return removeBeamsIf([&polygon](const PingBeam &beam) {
        return !polygon.contains(beam.easting, beam.northing);
    });
}

bool PingResult::removeBeamsInside(const Math::PointInPolygon &polygon)
{
    if (polygon.count() < 2)
        return false;
    return removeBeamsIf(
        [&polygon](const PingBeam &beam) { return polygon.contains(beam.easting, beam.northing); });
}

// Needed whenever beams arrive from another ping, since getBeamZ reads the correction through this
// pointer.
void PingResult::relinkBeams()
{
    for (PingBeam &beam : beams)
        beam.ping = this;
}

} // namespace Tvl::Data
