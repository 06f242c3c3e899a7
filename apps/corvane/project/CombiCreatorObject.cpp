/*
 * Replaces grid coverage with footprint counts inside one box from the settings, and builds the
 * areas around that box. The counts flow from fillCoverage through pairScore into dOverlap, where
 * classifyPair compares them with a minimum, so the base class's order of calls matters. Without a
 * box the counts remain 0, each pair is typed PairNone and no combination arises.
 */
#include "project/CombiCreatorObject.h"

#include "project/BeamIterator.h"
#include "project/ProjectData.h"

#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Fewer footprints of either line inside the area make the pair unusable.
constexpr double MinObjectFootprints = 25.0;
// Lines closer than this (metres, mean separation) pass over the object together.
constexpr double NearSeparation = 6.0;

// Bearings run clockwise from the y axis, hence sine for x and cosine for y: distance 10 at
// bearing 90 adds 10 to x.
Tvl::Math::Point3D atBearing(const Tvl::Math::Point3D &centre, double distance, double bearing)
{
    const double r = bearing * M_PI / 180.0;
    return Tvl::Math::Point3D(centre.x + distance * std::sin(r), centre.y + distance * std::cos(r), 0.0);
}

Tvl::Math::PolyLine3D closedOutline(const Tvl::Math::OrientedBox2D &box)
{
    Tvl::Math::PolyLine3D outline = box.toPolyLine();
    if (outline.count() > 0)
        outline.addPoint(outline.at(0));
    return outline;
}

// The centre line runs through the centre from r behind to r ahead, so it is 2r long; the outline
// is taken as given and isn't turned to the bearing.
void setArea(const Tvl::Math::Point3D &centre, double r, double bearing, const Tvl::Math::PolyLine3D &outline,
    Tvl::Math::PolyLine3D &centreLine, Tvl::Math::StationedLine &line, Tvl::Math::PolyLine3D &outlineOut,
    Tvl::Math::PointInPolygon &area)
{
    centreLine = Tvl::Math::PolyLine3D();
    centreLine.addPoint(atBearing(centre, r, bearing - 180.0));
    centreLine.addPoint(atBearing(centre, r, bearing));
    line.setLine(centreLine, 0.0);
    outlineOut = outline;
    area.setPolygon(outlineOut, true);
}

} // namespace

void CombiCreatorObject::fillCoverage(int32_t headId)
{
    // Cleared before the early return, so counts from an earlier head can't survive.
    m_counts.assign(static_cast<std::size_t>(m_project.fileCount()), 0);
    if (!m_settings.hasObjectArea())
        return;
    auto it = m_project.createBeamIterator(headId, true);
    while (it->next()) {
        const Tvl::Math::Point3D p = it->currentBeam()->footprintPosition();
        const int file = it->currentFileIndex();
        if (file >= 0 && file < static_cast<int>(m_counts.size()) && m_settings.ObjectArea.contains(p.x, p.y))
            ++m_counts[static_cast<std::size_t>(file)];
    }
}

double CombiCreatorObject::pairScore(const sLinePair &pair)
{
    const auto count = [this](int32_t file) {
        return file >= 0 && file < static_cast<int32_t>(m_counts.size()) ? m_counts[static_cast<std::size_t>(file)] : 0;
    };
    return std::min(count(pair.nFileA), count(pair.nFileB));
}

int32_t CombiCreatorObject::classifyPair(const sLinePair &pair)
{
    const double h = pair.dHeadingDiff;
    const bool near = std::abs(pair.dMeanSeparation) < NearSeparation;
    // Tested first, so too few footprints rule out any type: a smaller count of 24 is refused, 25
    // goes on.
    if (pair.dOverlap < MinObjectFootprints)
        return PairNone;
    // Needs a speed difference above the margin; a near pair in the same direction without it ends
    // as PairNone, since PairHeading wants lines apart.
    if (pair.dSpeedDiff > m_settings.SpeedMargin && sameDirection(h) && near)
        return PairLatency;
    if (reciprocal(h) && near)
        return PairRollPitch;
    if (sameDirection(h) && !near)
        return PairHeading;
    return PairNone;
}

std::vector<CalCombi> CombiCreatorObject::combinePairs(const std::vector<const sLinePair *> &pairs)
{
    // One reciprocal pair serves both roll and pitch; latency pairs enter no combination here.
    return crossCombinations(pairs, PairRollPitch, PairHeading, false);
}

double CombiCreatorObject::trackBearing(const Tvl::Math::PolyLine3D &track)
{
    return track.count() >= 2 ? track.at(0).bearingTo(track.at(track.count() - 1)) : 0.0;
}

void CombiCreatorObject::buildAreas(CalCombi &combination)
{
    if (!m_settings.hasObjectArea())
        return;
    const auto track = [this](int32_t file) {
        return file >= 0 && file < static_cast<int32_t>(m_tracks.size()) ? m_tracks[static_cast<std::size_t>(file)]
                                                                         : Tvl::Math::PolyLine3D();
    };
    // A copy, because its heading is changed below and the user's area must stay as set.
    Tvl::Math::OrientedBox2D box = m_settings.ObjectArea;
    const Tvl::Math::Point3D centre = box.center();
    const Tvl::Math::PolyLine3D a = track(combination.rollPair.nFileA);
    const Tvl::Math::PolyLine3D b = track(combination.rollPair.nFileB);
    // The second line of a reciprocal pair is turned by 180 before averaging: bearings 10 and 194
    // become 10 and 14, giving 12.
    m_workingHeading = a.count() == 0 || b.count() == 0
        ? 0.0
        : Tvl::Math::normalizeAngle360(Tvl::Math::meanAngle(trackBearing(a), trackBearing(b) + 180.0));
    box.setHeading(m_workingHeading);
    // Each centre line is 1.5 times the longer side: a 20 by 12 box gives r = 15 and a line of 30.
    const double r = 0.75 * std::max(box.length(), box.width());
    const Tvl::Math::PolyLine3D outline = closedOutline(box);
    setArea(centre, r, m_workingHeading, outline, combination.pitchCentre, combination.pitchLine,
        combination.pitchOutline, combination.pitchArea);
    setArea(centre, r, m_workingHeading + 90.0, outline, combination.rollCentre, combination.rollLine,
        combination.rollOutline, combination.rollArea);
    const Tvl::Math::PolyLine3D c = track(combination.headingPair.nFileA);
    const Tvl::Math::PolyLine3D d = track(combination.headingPair.nFileB);
    // Heading pairs run the same way, so their bearings are averaged without a turn.
    const double f = Tvl::Math::meanAngle(trackBearing(c), trackBearing(d));
    setArea(centre, r, f, outline, combination.headingCentre, combination.headingLine, combination.headingOutline,
        combination.headingArea);
}
