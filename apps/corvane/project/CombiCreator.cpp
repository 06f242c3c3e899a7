/*
 * Turns the files of one transducer into scored, typed line pairs, and those pairs into
 * combinations with roll, pitch and heading areas. setTransducer has to come first, as it sets the
 * target and samples the track of each used file; createPairs then stores its pairs on the
 * transducer, and createCombinations starts from that stored list. The loops and the geometry are
 * here, while subclasses supply score, type, grouping and areas through the virtual methods. Both
 * create methods replace the stored list only at their end, so a cancelled run leaves the earlier
 * one as it was.
 */
#include "project/CombiCreator.h"

#include "project/BeamIterator.h"
#include "project/CVFunctions.h"
#include "project/LinePairCentreLine.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "math/ScalarMath.h"
#include "util/IProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int trackVertices = 50;
constexpr int samples = 50;

} // namespace

CombiCreator::CombiCreator(ProjectData &project)
    : m_project(project)
    , m_settings(project.projectFile.combiCreatorSettings)
{
    // fillCoverage uses the same fallback of 1 for its cell size; the two must agree, since it
    // counts cells from this grid's origin.
    const double c = project.cellSize > 0.0 ? project.cellSize : 1.0;
    m_geometry.setGridAround(project.referencePoint.x, project.referencePoint.y, c, c);
    // Only needed for a forced roll area; the automatic search takes the swath from the pings of
    // its chosen bin.
    if (!m_settings.AutoRollCalArea)
        m_meanSwathWidth = project.meanSwathWidth();
}

CombiCreator::~CombiCreator() = default;

void CombiCreator::setTransducer(Transducer *transducer)
{
    m_transducer = transducer;
    // Tracks are indexed by file index, so unused files keep an empty track instead of being left
    // out.
    m_tracks.assign(static_cast<std::size_t>(m_project.fileCount()), Tvl::Math::PolyLine3D());
    if (!transducer)
        return;
    for (int i = 0; i < m_project.fileCount(); ++i) {
        const MbeFile *file = m_project.file(i);
        if (file && file->used != 0)
            m_tracks[static_cast<std::size_t>(i)]
                = CVFunctions::sampledTrackPolyLine(transducer->observationId, file->pings, trackVertices);
    }
}

// Folds the difference only when it is within the margin of a full circle. With margin 10, courses
// 355 and 2 differ by 353 and give 7, but courses 10 and 280 stay at 270. The result can therefore
// exceed 180, and reciprocal and crossing count on that.
double CombiCreator::headingDifference(double courseA, double courseB, double margin)
{
    double h = std::max(courseA, courseB) - std::min(courseA, courseB);
    if (margin > 360.0 - h)
        h = 360.0 - h;
    return h;
}

// One limit is enough because headingDifference has already folded values close to 360 down to
// small ones.
bool CombiCreator::sameDirection(double h) const
{
    return h < m_settings.HeadingMargin;
}

// Both limits are exclusive. With margin 10, courses 5 and 190 differ by 185 and pass, as the
// difference isn't folded to 175.
bool CombiCreator::reciprocal(double h) const
{
    const double m = m_settings.HeadingMargin;
    return 180.0 - m < h && h < 180.0 + m;
}

// A right angle shows up as 90 or 270, depending on which course is larger, so both ranges are
// tested.
bool CombiCreator::crossing(double h) const
{
    const double m = m_settings.HeadingMargin;
    return (90.0 - m < h && h < 90.0 + m) || (270.0 - m < h && h < 270.0 + m);
}

sLinePair CombiCreator::makePair(int32_t fileA, int32_t fileB)
{
    sLinePair pair;
    pair.nFileA = fileA;
    pair.nFileB = fileB;
    if (m_transducer) {
        pair.nTransducerID = m_transducer->transducerId;
        pair.nObservationID = m_transducer->observationId;
        if (m_project.transducerCount() > 1)
            pair.strName = m_transducer->name + QStringLiteral(" - ");
    }
    // Names show file numbers from 1: files 0 and 3 give "1 - 4", after the transducer's name if
    // the project has several transducers.
    pair.strName += QString::number(fileA + 1) + QStringLiteral(" - ") + QString::number(fileB + 1);
    const MbeFile *a = m_project.file(fileA);
    const MbeFile *b = m_project.file(fileB);
    if (a && b) {
        pair.dHeadingDiff = headingDifference(
            a->courseOverGround, b->courseOverGround, m_settings.HeadingMargin);
        pair.dSpeedDiff = std::abs(a->speedOverGround - b->speedOverGround);
    }
    // An index outside the cached tracks gives an empty track rather than an out-of-range access.
    const auto track = [this](int32_t i) {
        return i >= 0 && i < static_cast<int32_t>(m_tracks.size())
            ? m_tracks[static_cast<std::size_t>(i)]
            : Tvl::Math::PolyLine3D();
    };
    LinePairCentreLine centre(track(fileA), track(fileB));
    const LinePairCentreLine::Separation separation = centre.separation(samples);
    pair.dMinSeparation = separation.smallest;
    pair.dMaxSeparation = separation.largest;
    pair.dMeanSeparation = separation.mean;
    // The score needs the counts from fillCoverage, and classifyPair needs the finished pair:
    // CombiCreatorObject, for one, tests dOverlap, dMeanSeparation and both differences. Moving
    // this up would score or classify a half-filled pair.
    pair.dOverlap = pairScore(pair);
    pair.nType = classifyPair(pair);
    return pair;
}

int CombiCreator::createPairs(Tvl::Util::IProgress &progress)
{
    // setProgress returning true means cancel. A result of 0 can thus mean cancelled, no
    // transducer or simply no pairs.
    if (progress.setProgress(0) || !m_transducer)
        return 0;
    // Must run before the first makePair, whose score reads these counts.
    fillCoverage(m_transducer->observationId);
    std::vector<int32_t> enabled;
    for (int i = 0; i < m_project.fileCount(); ++i) {
        if (m_project.file(i)->used != 0)
            enabled.push_back(i);
    }
    const int n = static_cast<int>(enabled.size());
    // Each two files are paired once, with the lower index first: 4 files give 6 pairs, and after
    // the second one progress is 200 / 6 = 33.
    const int total = n * (n - 1) / 2;
    std::vector<sLinePair> pairs;
    for (int j = 0; j < n; ++j) {
        for (int k = j + 1; k < n; ++k) {
            pairs.push_back(makePair(enabled[static_cast<std::size_t>(j)],
                enabled[static_cast<std::size_t>(k)]));
            if (progress.setProgress(static_cast<int>(pairs.size()) * 100 / std::max(total, 1)))
                return 0;
        }
    }
    m_transducer->pairs = std::move(pairs);
    return static_cast<int>(m_transducer->pairs.size());
}

int CombiCreator::createCombinations(Tvl::Util::IProgress &progress)
{
    if (!m_transducer || progress.setProgress(0))
        return 0;
    // These point into the transducer's own list, which must not change until combinePairs has
    // returned; crossCombinations copies the pairs it uses.
    std::vector<const sLinePair *> usable;
    for (const sLinePair &pair : m_transducer->pairs) {
        if (pair.nTransducerID == m_transducer->transducerId && pair.nType != PairNone)
            usable.push_back(&pair);
    }
    std::vector<CalCombi> combinations = combinePairs(usable);
    const int n = static_cast<int>(combinations.size());
    for (int i = 0; i < n; ++i) {
        if (progress.setProgress(i * 100 / n))
            return 0;
        // Areas are built on the local list, before it is handed to the transducer.
        buildAreas(combinations[static_cast<std::size_t>(i)]);
    }
    m_transducer->combinations = std::move(combinations);
    return n;
}

void CombiCreator::fillCoverage(int32_t headId)
{
    m_coverage.reset(m_project.fileCount());
    const double c = m_project.cellSize > 0.0 ? m_project.cellSize : 1.0;
    const double x0 = m_geometry.originX();
    const double y0 = m_geometry.originY();
    auto it = m_project.createBeamIterator(headId, true);
    while (it->next()) {
        const Tvl::Math::Point3D p = it->currentBeam()->footprintPosition();
        // floor keeps cells even in size on both sides of the origin: with cell size 2, a point 1
        // before the origin gives -0.5 and goes to column -1, where a plain cast would put it in
        // column 0.
        const auto column = static_cast<int32_t>(std::floor((p.x - x0) / c));
        const auto row = static_cast<int32_t>(std::floor((p.y - y0) / c));
        m_coverage.add(column, row, it->currentFileIndex());
    }
}

// Two outer and three inner pairs give six combinations, the first three sharing the first outer
// pair. If either type is absent the list is empty.
std::vector<CalCombi> CombiCreator::crossCombinations(
    const std::vector<const sLinePair *> &pairs, int32_t outerType, int32_t innerType, bool innerIsPitch)
{
    std::vector<CalCombi> list;
    for (const sLinePair *p : pairs) {
        if (p->nType != outerType)
            continue;
        for (const sLinePair *q : pairs) {
            if (q->nType != innerType)
                continue;
            CalCombi combination;
            combination.rollPair = *p;
            combination.pitchPair = innerIsPitch ? *q : *p;
            combination.headingPair = innerIsPitch ? *p : *q;
            list.push_back(std::move(combination));
        }
    }
    return list;
}

// Measures shared cells against the smaller coverage, so a short line lying wholly within a long
// one scores 100. The division is in integers and drops the fraction: 37 shared cells of 60 give
// 3700 / 60 = 61.
double CombiCreator::overlapPercent(const sLinePair &pair)
{
    const int countA = m_coverage.cells(pair.nFileA);
    const int countB = m_coverage.cells(pair.nFileB);
    if (countA == 0 || countB == 0)
        return 0.0;
    const int both = m_coverage.sharedCells(pair.nFileA, pair.nFileB);
    return static_cast<double>((both * 100) / std::min(countA, countB));
}

// Samples the track anew for the given head instead of using m_tracks. The caller gets its own
// copy, which buildSlopeAreas may reverse.
Tvl::Math::PolyLine3D CombiCreator::pairTrack(int32_t fileIndex, int32_t headId) const
{
    const MbeFile *file = m_project.file(fileIndex);
    return file ? CVFunctions::sampledTrackPolyLine(headId, file->pings, trackVertices) : Tvl::Math::PolyLine3D();
}

// The tilted flag only swaps slots: P fills the heading slot and Q the pitch slot when it is set,
// and the other way round when not. The roll area lies on P's centre line in both cases.
void CombiCreator::buildSlopeAreas(
    CalCombi &combination, const sLinePair &p, const sLinePair &q, bool tilted)
{
    Tvl::Math::PolyLine3D a = pairTrack(p.nFileA, p.nObservationID);
    Tvl::Math::PolyLine3D b = pairTrack(p.nFileB, p.nObservationID);
    const MbeFile *fileA = m_project.file(p.nFileA);
    // Fixes the direction of the whole combination: track A is turned to run the way its
    // footprints rise, and the other three tracks are then oriented to its bearing.
    if (fileA && !CVFunctions::footprintZRisesAlongLine(p.nObservationID, fileA->pings))
        a.reverse();
    m_workingHeading = a.count() >= 2 ? a.at(0).bearingTo(a.at(a.count() - 1)) : 0.0;
    // The lines of P may have been sailed in opposite directions, so B is oriented like A before
    // the two are joined into a centre line.
    b.orientTo(m_workingHeading);
    const double width = 2.0 * m_project.cellSize;
    LinePairCentreLine centre(a, b);
    centre.setTrim(5.0, 5.0);
    Tvl::Math::PolyLine3D &firstCentre = tilted ? combination.headingCentre : combination.pitchCentre;
    Tvl::Math::StationedLine &firstLine = tilted ? combination.headingLine : combination.pitchLine;
    Tvl::Math::PolyLine3D &firstOutline
        = tilted ? combination.headingOutline : combination.pitchOutline;
    Tvl::Math::PointInPolygon &firstArea = tilted ? combination.headingArea : combination.pitchArea;
    firstCentre = centre.centreLine(samples);
    if (firstCentre.count() >= 2)
        firstLine.setLine(firstCentre, 0.0);
    firstOutline = centre.centreBand(samples, width);
    firstArea.setPolygon(firstOutline, true);

    // Has to follow the first centre line, which is the reference here. Separation counts in the
    // search only when P fills the pitch slot. The forced branch checks for two points itself,
    // while findRollArea has its own check.
    if (m_settings.AutoRollCalArea)
        findRollArea(combination, p, firstCentre, !tilted);
    else if (firstCentre.count() >= 2)
        setForcedRollArea(combination, firstLine);

    Tvl::Math::PolyLine3D c = pairTrack(q.nFileA, q.nObservationID);
    Tvl::Math::PolyLine3D d = pairTrack(q.nFileB, q.nObservationID);
    c.orientTo(m_workingHeading);
    d.orientTo(m_workingHeading);
    // The same object is reused for Q, so everything wanted from P must have been taken out of it
    // by now.
    centre.build(c, d);
    centre.setTrim(5.0, 5.0);
    Tvl::Math::PolyLine3D &secondCentre = tilted ? combination.pitchCentre : combination.headingCentre;
    Tvl::Math::StationedLine &secondLine = tilted ? combination.pitchLine : combination.headingLine;
    Tvl::Math::PolyLine3D &secondOutline
        = tilted ? combination.pitchOutline : combination.headingOutline;
    Tvl::Math::PointInPolygon &secondArea = tilted ? combination.pitchArea : combination.headingArea;
    secondCentre = centre.centreLine(samples);
    if (secondCentre.count() >= 2)
        secondLine.setLine(secondCentre, 0.0);
    secondOutline = centre.centreBand(samples, width);
    secondArea.setPolygon(secondOutline, true);
}

// Cuts the reference into bins five cells long, sums the pings of both lines per bin, scores the
// bins and puts the roll area on the best one. If the reference is too short or no bin qualifies,
// the combination's roll area is left untouched.
void CombiCreator::findRollArea(CalCombi &combination, const sLinePair &p,
    const Tvl::Math::PolyLine3D &reference, bool withSeparation)
{
    if (reference.count() < 2)
        return;
    Tvl::Math::StationedLine line;
    line.setLine(reference, 0.0);
    const double b = 5.0 * m_project.cellSize;
    double offset = 0.0;
    double s0 = 0.0;
    double s1 = 0.0;
    line.chainageAndOffset(reference.at(0), offset, s0, true);
    line.chainageAndOffset(reference.at(reference.count() - 1), offset, s1, true);
    // Bins start half a bin in and stop short of the end. With cell size 1, b is 5; a reference
    // from 0 to 100 gives origin 2.5 and n = 18 - (-1) = 19, covering 2.5 to 97.5. A reference
    // shorter than 7.5 gets no bin.
    const double origin = s0 + b / 2.0;
    const int n = static_cast<int>(std::floor((s1 - b - origin) / b) - std::floor((s0 - origin) / b));
    if (n <= 0)
        return;
    std::vector<sPingInfo> bins(static_cast<std::size_t>(n));
    auto it = m_project.createPingIterator({ p.nFileA, p.nFileB }, p.nObservationID, true);
    while (it->next()) {
        const Tvl::MbeCalc::PingRecord &ping = *it->currentPing();
        if (ping.beams.empty())
            continue;
        double pingOffset = 0.0;
        double chainage = 0.0;
        // The footprint of the middle beam stands for the ping's place along and beside the
        // reference.
        line.chainageAndOffset(
            ping.beams[ping.beams.size() / 2].footprintPosition(), pingOffset, chainage, false);
        // Because of floor, a ping just before the origin gets -1 and is skipped instead of
        // landing in bin 0.
        const int k = static_cast<int>(std::floor((chainage - origin) / b));
        if (k < 0 || k >= n)
            continue;
        sPingInfo &bin = bins[static_cast<std::size_t>(k)];
        bin.sumDepth += ping.meanDepth();
        bin.sumSlope += std::abs(ping.acrossSlope());
        bin.sumSwath += ping.swathWidth();
        // Must be tested before the counts go up. With the numbers above, bin 4 is centred at 2.5
        // + 4.5 * 5 = 25.
        if (bin.countA + bin.countB == 0)
            bin.centre = origin + (k + 0.5) * b;
        // Offsets are kept per line because the separation is the difference of the two lines'
        // mean offsets.
        if (it->currentFileIndex() == p.nFileA) {
            bin.sumOffsetA += pingOffset;
            ++bin.countA;
        } else {
            bin.sumOffsetB += pingOffset;
            ++bin.countB;
        }
    }
    double minDepth = std::numeric_limits<double>::max();
    double maxDepth = std::numeric_limits<double>::lowest();
    double minSeparation = std::numeric_limits<double>::max();
    double maxSeparation = std::numeric_limits<double>::lowest();
    const auto depthOf = [](const sPingInfo &bin) { return bin.sumDepth / (bin.countA + bin.countB); };
    const auto separationOf = [](const sPingInfo &bin) {
        return std::abs(bin.sumOffsetA / bin.countA - bin.sumOffsetB / bin.countB);
    };
    for (const sPingInfo &bin : bins) {
        // Two pings of each line are required, which also keeps depthOf and separationOf from
        // dividing by zero. The scoring loop must apply the same condition, since its scales come
        // from these limits.
        if (bin.countA > 1 && bin.countB > 1) {
            minDepth = std::min(minDepth, depthOf(bin));
            maxDepth = std::max(maxDepth, depthOf(bin));
            minSeparation = std::min(minSeparation, separationOf(bin));
            maxSeparation = std::max(maxSeparation, separationOf(bin));
        }
    }
    // Linear from y1 at x1 to y2 at x2, clamped, truncated to a whole number.
    const auto term = [](double x1, double x2, double y1, double y2, double x) {
        return static_cast<int>(std::trunc(Tvl::Math::interpolateLinear(x1, x2, y1, y2, x, false)));
    };
    const sPingInfo *best = nullptr;
    for (sPingInfo &bin : bins) {
        if (bin.countA < 2 || bin.countB < 2) {
            bin.score = -1;
            continue;
        }
        // Larger depth weighs most, then gentle across slope and small separation. For depths from
        // 20 to 40, a bin at 35 gets 15; a mean slope of 12 gets 2.6, cut to 2; a separation of 4
        // in a range of 2 to 10 gets 3.75, cut to 3. The total is 20.
        bin.score = term(minDepth, maxDepth, 0.0, 20.0, depthOf(bin))
            + term(0.0, 25.0, 5.0, 0.0, bin.sumSlope / (bin.countA + bin.countB));
        if (withSeparation)
            bin.score += term(minSeparation, maxSeparation, 5.0, 0.0, separationOf(bin));
        // The strict comparison lets the earlier bin win a tie.
        if (!best || bin.score > best->score)
            best = &bin;
    }
    if (!best)
        return;
    const int count = best->countA + best->countB;
    const double swath = count > 0 ? best->sumSwath / count : 0.0;
    setRollArea(combination, line, best->centre, 2.5 * swath);
}

void CombiCreator::setForcedRollArea(
    CalCombi &combination, const Tvl::Math::StationedLine &reference)
{
    setRollArea(combination, reference,
        reference.totalLength() * m_settings.ForcedRollCalAreaPercentage / 100.0,
        2.5 * m_meanSwathWidth);
}

void CombiCreator::setRollArea(CalCombi &combination, const Tvl::Math::StationedLine &reference,
    double chainage, double width)
{
    const double c = m_project.cellSize;
    // A very short line across the reference serves as a local frame. Its chainage runs across the
    // reference and its offset along it, so the box below is five cells long and has the given
    // width across.
    Tvl::Math::StationedLine cross(
        reference.pointAt(-0.1, chainage), reference.pointAt(0.1, chainage));
    const Tvl::Math::Point3D corners[4] = { cross.pointAt(-2.5 * c, -width / 2.0),
        cross.pointAt(-2.5 * c, width / 2.0), cross.pointAt(2.5 * c, width / 2.0),
        cross.pointAt(2.5 * c, -width / 2.0) };
    Tvl::Math::PolyLine3D outline;
    for (const Tvl::Math::Point3D &corner : corners)
        outline.addPoint(corner);
    // Repeating the first corner closes the outline.
    outline.addPoint(corners[0]);
    combination.rollOutline = outline;
    combination.rollArea.setPolygon(outline, true);
    const auto mid = [](const Tvl::Math::Point3D &a, const Tvl::Math::Point3D &b) {
        return Tvl::Math::Point3D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
    };
    combination.rollCentre.clear();
    // The midpoints of the two narrow ends make a centre line that crosses the reference over the
    // full width of the box.
    combination.rollCentre.addPoint(mid(corners[0], corners[3]));
    combination.rollCentre.addPoint(mid(corners[1], corners[2]));
    combination.rollLine.setLine(combination.rollCentre, 0.0);
}
