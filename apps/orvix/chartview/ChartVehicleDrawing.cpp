/*
 * Turns vehicle positions, pings and anchor statuses into overlay items on the chart. The states
 * and coverage tracks are rebuilt from the configuration first, because buildOverlays creates its
 * items by walking through both lists. After that the update methods store incoming data:
 * updateVehicle extends the tracks and keeps the last position, and updateCoverage keeps the swath
 * vectors that the next updateVehicle puts at the vehicle. drawVehicles then places the outlines
 * from the stored positions and the current view, so it can run again without new data.
 */
#include "chartview/ChartVehicleDrawing.h"

#include "chartview/ChartView.h"
#include "chartview/ChartViewRules.h"
#include "chartview/sChartViewWidgetSetup.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/PingResult.h"
#include "lineplanning/LinePlanningHandling.h"
#include "math/RotationMatrix3.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "viewlayers/LinePlanningLayer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {
constexpr double kDegToRad = M_PI / 180.0;

// A cosmetic pen keeps its width in pixels at every zoom; otherwise the width would count in chart
// units and grow with the view.
QPen cosmeticPen(const QColor &colour, int width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    return pen;
}

QPen markerLinePen(const QColor &colour)
{
    QPen pen(colour, 3, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// The bearing counts clockwise from north, hence sine for x and cosine for y: 10 at 90 degrees
// moves 10 to the east, at 0 degrees 10 to the north.
QPointF moved(const QPointF &from, double distance, double bearingDeg)
{
    const double b = bearingDeg * kDegToRad;
    return from + QPointF(distance * std::sin(b), distance * std::cos(b));
}

QPointF xy(const Tvl::Math::Point3D &p)
{
    return QPointF(p.x, p.y);
}

// Id 0 stands for no location and gives null, as does a result without a position. Callers have to
// test the pointer.
const Tvl::Data::VehicleOffsetPosition *positionOf(
    const Tvl::Data::VehiclePosResult &result, int offsetId)
{
    return offsetId != 0 ? result.getOffsetPosition(offsetId) : nullptr;
}

Tvl::Math::Point3D toPoint(const Tvl::Data::VehicleOffsetPosition &p)
{
    return Tvl::Math::Point3D(p.easting, p.northing, p.height);
}
} // namespace

ChartVehicleDrawing::ChartVehicleDrawing(ChartView &plot, const sChartViewWidgetSetup &setup,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
    : m_plot(plot)
    , m_setup(setup)
    , m_configuration(configuration)
{ }

// The cast is unchecked, so it relies on addItem returning the very item it was given.
template <typename T> std::shared_ptr<T> ChartVehicleDrawing::add(T *item)
{
    return std::static_pointer_cast<T>(m_plot.overlays().addItem(item));
}

// The pointer leads into m_states and must not be kept across rebuildStates, whose resize can move
// the elements. An unknown id gives null.
ChartVehicleState *ChartVehicleDrawing::findState(int vehicleId)
{
    for (ChartVehicleState &state : m_states) {
        if (state.vehicleId == vehicleId)
            return &state;
    }
    return nullptr;
}

QColor ChartVehicleDrawing::mainColour(const Tvl::SurveyConfig::VehicleShape &outline)
{
    return outline.dominantFillColor(true);
}

// Gives the origin while no position for the reference location has arrived.
Tvl::Math::Point3D ChartVehicleDrawing::referencePosition(const ChartVehicleState &state)
{
    if (const auto *p = positionOf(state.lastPosition, state.referenceLocationId))
        return toPoint(*p);
    return Tvl::Math::Point3D(0.0, 0.0, 0.0);
}

// Falls back to the reference position when no tracked location is set (id 0) or the last result
// lacks it.
Tvl::Math::Point3D ChartVehicleDrawing::trackedPosition(const ChartVehicleState &state)
{
    if (const auto *p = positionOf(state.lastPosition, state.trackedLocationId))
        return toPoint(*p);
    return referencePosition(state);
}

// Takes the configured vehicles into m_states by index. The vector is resized and not cleared, so
// the last position and the overlays in an entry survive a change of settings, while the fields
// assigned below are replaced.
void ChartVehicleDrawing::rebuildStates()
{
    const auto &vehicles = m_configuration.vehicles;
    m_states.resize(static_cast<size_t>(vehicles.size()));
    for (int i = 0; i < vehicles.size(); ++i) {
        const Tvl::SurveyConfig::Vehicle &vehicle = vehicles.at(i);
        ChartVehicleState &state = m_states[static_cast<size_t>(i)];
        state.vehicleId = vehicle.getId();
        state.type = static_cast<int>(vehicle.getType());
        double width = 0.0, length = 0.0, height = 0.0;
        if (!vehicle.getShape().lines().empty()
            && vehicle.getShape().getDimensions(width, length, height)) {
            state.length = length;
            state.width = width;
        } else {
            // A size of zero makes drawVehicle measure zero pixels, and its scale then stays 1.
            state.length = 0.0;
            state.width = 0.0;
        }
        // Cleared first, so a vehicle that is no longer a dredge tool does not keep a group. An
        // empty group makes drawDredgeTool accept the lines of every group.
        state.dredgeGroup.clear();
        if (vehicle.isDredgeTool()) {
            if (const auto *dredge = m_configuration.getDredgeSettingsForVehicle(state.vehicleId))
                state.dredgeGroup = dredge->ModelShapeGroup;
        }
        if (!vehicle.getOffsets().isEmpty()) {
            // The first offset is the vehicle's reference; updateVehicle turns away results that
            // have no position for it.
            const int first = vehicle.getOffsets().first().getId();
            if (first != state.referenceLocationId)
                state.referenceLocationId = first;
        }
        const Tvl::SurveyConfig::VehicleShape reversed = vehicle.getShape().reversedCopy();
        // The simplified outline is worked out again only when the shape has changed. The
        // comparison is between reversed copies, because that is the form stored.
        if (reversed != state.outline) {
            state.outline = reversed;
            state.simpleOutline = reversed.simplifiedOutline();
        }
    }
}

// Starts the list anew with the enabled systems only. The new tracks have no overlays until
// buildOverlays runs, which is why the update methods test the pointers.
void ChartVehicleDrawing::rebuildCoverageTracks()
{
    m_coverage.clear();
    for (const auto *system : m_configuration.getSoundingSystems(false)) {
        if (!system->isEnabled())
            continue;
        CoverageTrack track;
        track.systemId = system->getId();
        const std::set<int32_t> offsets = system->getOffsetIdSet();
        // The set is ordered, so a system with offsets 7 and 3 is tied to 3. Without offsets the
        // id is 0, which positionOf answers with null.
        track.offsetLocationId = offsets.empty() ? 0 : *offsets.begin();
        const auto *owner = m_configuration.getVehicleOfOffset(track.offsetLocationId);
        track.vehicleId = owner ? owner->getId() : 0;
        m_coverage.push_back(track);
    }
}

// Creates the items for the current states and tracks, so both rebuild methods have to run before
// it. The old items serve only to carry the vehicles' tracks over; everything else starts empty
// and is filled by the next update or draw.
void ChartVehicleDrawing::buildOverlays(
    const std::vector<std::shared_ptr<Tvl::View::OverlayItem>> &old)
{
    const sCoverageSettings &c = m_setup.coverage;
    for (CoverageTrack &track : m_coverage) {
        track.portEdge = add(new TimedOverlay);
        track.portEdge->setPen(cosmeticPen(c.PortLine, c.PortLinePenWidth));
        track.portEdge->setVisible(c.ShowCoverage && c.DrawPortLine);
        track.starboardEdge = add(new TimedOverlay);
        track.starboardEdge->setPen(cosmeticPen(c.StbdLine, c.StbdLinePenWidth));
        track.starboardEdge->setVisible(c.ShowCoverage && c.DrawStbdLine);
        track.swathLine = add(new Tvl::View::OverlayPoly);
        track.swathLine->setPen(cosmeticPen(c.SwathLine, c.SwathLinePenWidth));
        track.swathLine->setMarker({ 1, 2 * c.SwathLinePenWidth });
        track.swathLine->setVisible(c.ShowCoverage && c.DrawSwathLine);
    }

    // Looks for an earlier track by vehicle id and kind and not by index, as vehicles may have
    // been added or removed in between.
    auto oldTrack = [&old](int id, int kind) -> const TimedOverlay * {
        for (const auto &item : old) {
            const auto *track = dynamic_cast<const TimedOverlay *>(item.get());
            if (track && track->id() == id && track->kind() == kind)
                return track;
        }
        return nullptr;
    };
    for (ChartVehicleState &state : m_states) {
        state.tracked = state.vehicleId == m_setup.TrackVehicleID;
        state.trackedLocationId = m_setup.TrackLocationID;
        // Transparent as the configured colour means that the track takes the main fill colour of
        // the vehicle's outline.
        const QColor trackColour = m_setup.TrackColor == QColor(Qt::transparent)
            ? mainColour(state.outline)
            : m_setup.TrackColor;
        // Kind 0 collects positions with status 0, kind 1 those with any other status. Both are
        // carried over separately, so a rebuild does not mix them.
        for (int kind = 0; kind < 2; ++kind) {
            auto track = add(new TimedOverlay);
            track->setId(state.vehicleId);
            track->setKind(kind);
            if (const TimedOverlay *before = oldTrack(state.vehicleId, kind))
                track->takeOver(*before);
            const QColor colour = kind == 0 ? trackColour : m_setup.BadPosColor;
            track->setMarker({ 1, m_setup.TrackPenWidth });
            // Qt::NoPen strokes nothing, so the colour of the track comes from the brush.
            track->setPen(cosmeticPen(colour, m_setup.TrackPenWidth, Qt::NoPen));
            track->setBrush(colour);
            track->setVisible(m_setup.ShowTrack);
            (kind == 0 ? state.goodTrack : state.badTrack) = track;
        }
        state.shapes.clear();
        // One overlay for each outline line, in order: drawVehicle and drawDredgeTool find the
        // overlay of line i at index i.
        for (const auto &line : state.outline.lines()) {
            auto shape = add(new Tvl::View::OverlayPoly);
            shape->setPen(cosmeticPen(line.lineColor, line.lineThickness));
            shape->setBrush(line.fillColor);
            state.shapes.push_back(shape);
        }
        state.cogArrow = add(new Tvl::View::OverlayPoly);
        state.cogArrow->setPen(cosmeticPen(Qt::black, m_setup.TrackPenWidth));
        // Reset for every type, so a vehicle that was type 6 before does not hold on to its former
        // items.
        state.bladeOverlay.reset();
        state.digPointOverlay.reset();
        if (state.type == 6) {
            state.bladeOverlay = add(new Tvl::View::OverlayPoly);
            state.bladeOverlay->setPen(cosmeticPen(Qt::black, m_setup.TrackPenWidth));
            state.digPointOverlay = add(new Tvl::View::OverlayPoly);
            state.digPointOverlay->setPen(cosmeticPen(Qt::black, 3));
            state.digPointOverlay->setMarker({ 1, 6 });
            state.digPointOverlay->setBrush(Qt::white);
        }
    }

    m_solMarker = add(new Tvl::View::OverlayPoly);
    m_solMarker->setPen(markerLinePen(Qt::darkBlue));
    m_interVehicle.clear();
    // The lines run from the first vehicle to the others, so four vehicles need three of them.
    for (size_t i = 1; i < m_states.size(); ++i) {
        auto line = add(new Tvl::View::OverlayPoly);
        line->setPen(markerLinePen(Qt::black));
        m_interVehicle.push_back(line);
    }

    m_anchors.clear();
    if (m_configuration.isAnchorHandlingEnabled()) {
        const auto &entries = m_configuration.anchorHandlingSetup.anchors;
        for (size_t i = 0; i < entries.size(); ++i) {
            AnchorOverlay anchor;
            anchor.anchorIndex = static_cast<int>(i);
            anchor.line = add(new Tvl::View::OverlayPoly);
            anchor.line->setPen(markerLinePen(Qt::darkBlue));
            anchor.point = add(new Tvl::View::OverlayPoly);
            anchor.point->setMarker({ 1, 8 });
            anchor.label = add(new Tvl::View::OverlayText(entries[i].name));
            m_anchors.push_back(anchor);
        }
    }
}

// A batch's last result alone trims the tracks and moves the swath line: of three results, the
// first two only store the position and may extend a track. Returns true if at least one result
// was accepted.
bool ChartVehicleDrawing::updateVehicles(
    const std::map<int, std::vector<const Tvl::Data::VehiclePosResult *>> &batches)
{
    bool changed = false;
    for (const auto &batch : batches) {
        for (size_t i = 0; i < batch.second.size(); ++i) {
            if (updateVehicle(*batch.second[i], i + 1 == batch.second.size()))
                changed = true;
        }
    }
    return changed;
}

bool ChartVehicleDrawing::updateVehicle(const Tvl::Data::VehiclePosResult &result, bool isLast)
{
    ChartVehicleState *state = findState(result.vehicleId);
    // Unknown vehicles are ignored, and so are those without shape overlays, either because
    // buildOverlays has not run yet or because the outline has no lines.
    if (!state || state->shapes.empty() || !positionOf(result, state->referenceLocationId))
        return false;
    state->lastPosition = result;
    if (isLast) {
        // With a track length of 600 s and a result at 1000 s, points older than 400 s go. Both
        // tracks are trimmed, so the one not being extended ages as well.
        const double start = result.time - m_setup.TrackLength;
        if (state->goodTrack)
            state->goodTrack->trimBefore(start);
        if (state->badTrack)
            state->badTrack->trimBefore(start);
        for (CoverageTrack &track : m_coverage) {
            if (track.vehicleId != state->vehicleId || !track.swathLine)
                continue;
            const auto *p = positionOf(result, track.offsetLocationId);
            if (!p)
                continue;
            // The vectors come from the latest ping while the centre is the new position, so the
            // swath line follows the vehicle between pings. It keeps the direction of that ping
            // until the next one.
            const QPointF centre(p->easting, p->northing);
            track.swathLine->setPolygon(QPolygonF(QVector<QPointF> {
                centre + xy(track.portVector), centre, centre + xy(track.starboardVector) }));
        }
    }
    // Type 5 gets no track, but its position has been stored, so the result still counts as a
    // change.
    if (state->type == 5)
        return true;
    TimedOverlay *track = result.status != 0 ? state->badTrack.get() : state->goodTrack.get();
    if (!track)
        return true;
    const double step = ChartViewRules::trackMinimumStep(m_setup.TrackLength);
    // Thins the track. With a step of 1 s and a last point at 100.0 s, a result at 100.4 s is left
    // out and one at 101.0 s is added. The absolute difference lets a track go on when time jumps
    // back by at least a step, where a signed one would block it.
    if (std::fabs(result.time - track->lastTime()) < step)
        return true;
    QPointF point(0.0, 0.0);
    // The active offset comes first; the flagged position is used when the result has none for it.
    if (const auto *active = positionOf(result, m_activeOffset))
        point = QPointF(active->easting, active->northing);
    else if (const auto *flagged = result.findFlaggedOffsetPosition())
        point = QPointF(flagged->easting, flagged->northing);
    track->append(point, result.time);
    return true;
}

// Adds the outer beams of a ping to the edges of its system's track. A ping of an unknown system,
// or one lacking an outer beam on either side, changes nothing and gives false.
bool ChartVehicleDrawing::updateCoverage(const Tvl::Data::PingResult &ping)
{
    CoverageTrack *track = nullptr;
    for (CoverageTrack &candidate : m_coverage) {
        if (candidate.systemId == ping.systemId)
            track = &candidate;
    }
    const Tvl::Data::PingBeam *port = nullptr;
    const Tvl::Data::PingBeam *nadir = nullptr;
    const Tvl::Data::PingBeam *starboard = nullptr;
    if (!track || !ping.findOuterAndNadirBeams(port, nadir, starboard) || !port || !starboard)
        return false;
    track->latestTime = ping.time;
    if (track->portEdge) {
        // The edges keep 20 s: a ping at 1000 s drops points from before 980 s, then adds its own.
        track->portEdge->trimBefore(ping.time - 20.0);
        track->portEdge->append(QPointF(port->easting, port->northing), ping.time);
    }
    if (track->starboardEdge) {
        track->starboardEdge->trimBefore(ping.time - 20.0);
        track->starboardEdge->append(QPointF(starboard->easting, starboard->northing), ping.time);
    }
    // Kept relative to the td position, so that updateVehicle can add them to a later one: td
    // easting 500 and port easting 470 give -30.
    track->portVector = Tvl::Math::Point3D(port->easting - ping.tdEasting,
        port->northing - ping.tdNorthing, port->height - ping.tdHeight);
    track->starboardVector = Tvl::Math::Point3D(starboard->easting - ping.tdEasting,
        starboard->northing - ping.tdNorthing, starboard->height - ping.tdHeight);
    return true;
}

// Shows an anchor line, point and label for each placed anchor. Entries are matched by index, so
// the status container, the configuration and m_anchors must have the same length.
bool ChartVehicleDrawing::updateAnchors(const Tvl::Data::AnchorStatusContainer &container)
{
    const auto &entries = m_configuration.anchorHandlingSetup.anchors;
    const bool accepted
        = m_configuration.isAnchorHandlingEnabled() && container.anchors.size() == entries.size();
    if (!m_setup.ShowMarkersBetweenVehicles || !accepted || m_anchors.size() != entries.size()) {
        // This lasts: with anchors configured, later containers fail the size test until
        // buildOverlays fills the list again. While it is empty, drawVehicle may draw the lines
        // between vehicles.
        m_anchors.clear();
        return true;
    }
    for (size_t i = 0; i < m_anchors.size(); ++i) {
        const Tvl::Data::AnchorStatus &status = container.anchors[i];
        AnchorOverlay &anchor = m_anchors[i];
        // Emptied before the tests below, so an anchor that is no longer placed disappears instead
        // of staying at its old spot.
        anchor.line->setPolygon({});
        anchor.point->setPolygon({});
        anchor.label->setVisible(false);
        // Only all three coordinates at exactly zero mean not placed; (0, 0, -12) counts as a
        // position.
        const bool placed
            = !(status.anchorX == 0.0 && status.anchorY == 0.0 && status.anchorZ == 0.0);
        if (!placed || status.state == 0)
            continue;
        const QPointF at(status.anchorX, status.anchorY);
        anchor.line->setPolygon(
            QPolygonF(QVector<QPointF> { QPointF(status.fairleadX, status.fairleadY), at }));
        anchor.line->setPen(ChartViewRules::anchorPen(status.state));
        anchor.point->setPolygon(QPolygonF(QVector<QPointF> { at }));
        anchor.label->setPosition(at);
        anchor.label->setVisible(true);
    }
    return true;
}

void ChartVehicleDrawing::drawVehicles()
{
    for (ChartVehicleState &state : m_states) {
        // Hidden vehicles are left out of the drawing only; updateVehicle goes on storing their
        // positions and tracks.
        if (m_setup.hiddenVehicles.count(state.vehicleId))
            continue;
        if (state.type == 6)
            drawDredgeTool(state);
        else
            drawVehicle(state);
    }
}

// Places the outline at the last position, then the course arrow, the line to the start of the
// active planned line and, for the first vehicle, the lines to the others. Sizes on the screen are
// worked out on each call, so the result follows the zoom.
void ChartVehicleDrawing::drawVehicle(ChartVehicleState &state)
{
    for (auto &shape : state.shapes)
        shape->setPolygon({});
    const Tvl::Math::Point3D r = referencePosition(state);
    const double s = std::max(state.length, state.width);
    const Tvl::Math::Point3D a = m_plot.worldToScreen(r);
    const Tvl::Math::Point3D b = m_plot.worldToScreen(Tvl::Math::Point3D(r.x + s, r.y, r.z));
    // The on-screen size of the longer side, found by projecting two points that far apart: 20 m
    // at 2 pixels a metre gives 40. The hypotenuse keeps this right when the view is rotated.
    const double f = std::hypot(b.x - a.x, b.y - a.y);
    const double dpm = m_plot.dotsPerMetre();
    const double m = ChartViewRules::minimumShapePixels(dpm);
    const Tvl::Data::VehiclePosResult &result = state.lastPosition;

    const auto &lines = state.outline.lines();
    // The outline may have been rebuilt since the overlays were made; if the counts differ,
    // nothing is placed, as the indexes would no longer match.
    if (!lines.empty() && lines.front().vertices.count() > 0
        && lines.size() == state.shapes.size()) {
        const bool simple = ChartViewRules::useSimpleOutline(state.type, f, dpm);
        const auto &chosen = simple ? state.simpleOutline.lines() : lines;
        // Enlarges the simple outline to the minimum size: 5 pixels with a minimum of 20 gives a
        // scale of 4. The test for f avoids a division by zero for vehicles without dimensions.
        const double scale = simple && f > 0.0 ? m / f : 1.0;
        // The simple outline can have another number of lines than the full one. Overlays beyond n
        // stay empty, as they were cleared at the start.
        const size_t n = std::min(chosen.size(), state.shapes.size());
        for (size_t i = 0; i < n; ++i) {
            if (chosen[i].viewPoint != 1)
                continue;
            QColor colour = chosen[i].fillColor;
            if (result.status != 0) {
                colour = m_setup.BadPosColor;
                colour.setAlpha(100);
            }
            placeShape(*state.shapes[i], state, chosen[i].vertices, colour, scale);
        }
    }

    if (state.cogArrow) {
        state.cogArrow->setPolygon({});
        if (m_setup.ShowCMGArrow && result.speedOverGround > 0.05 && state.type != 5) {
            // The arrow is as long as the vehicle appears, but at least 3 cm on the screen: at
            // 4000 dots a metre that is 120 pixels.
            const double pixels = std::max(f, dpm * 0.03);
            // Pixels back to chart units: 120 pixels in a view 1000 m and 800 pixels wide make 150
            // m. The lower bound of 1 avoids dividing by zero while the plot has no width.
            const double length
                = pixels * m_plot.area().width() / std::max(1, m_plot.screenSize().width());
            const double course = result.courseOverGround;
            const QPointF from = xy(r);
            const QPointF tip = moved(from, length, course);
            // The path passes through the tip twice, so a single polyline draws the shaft and both
            // strokes of the head. Each stroke is a tenth of the length and turned 150 degrees
            // from the course, which leaves 30 degrees to the shaft.
            state.cogArrow->setPolygon(
                QPolygonF(QVector<QPointF> { from, tip, moved(tip, length / 10.0, course - 150.0),
                    tip, moved(tip, length / 10.0, course + 150.0) }));
        }
    }

    if (m_setup.ShowRangeMarkerToSOL && m_solMarker) {
        const auto *layer = m_plot.planningLayer();
        const auto *active = layer ? layer->activeLine() : nullptr;
        const Tvl::Math::PolyLine3D vertices = active
            ? Tvl::ViewLayers::LinePlanningLayer::lineVertices(*active)
            : Tvl::Math::PolyLine3D();
        if (vertices.count() >= 2) {
            // All vehicles share this marker, and only one whose result holds the active offset
            // moves it. The others leave it alone, or they would wipe what that vehicle has drawn.
            if (const auto *q = positionOf(result, m_activeOffset)) {
                const bool reversed = LinePlanningHandling::instance().isLineReversed();
                // On a reversed line the survey starts at the last vertex.
                const auto &start = reversed ? vertices.at(vertices.count() - 1) : vertices.at(0);
                m_solMarker->setPolygon(QPolygonF(QVector<QPointF> {
                    QPointF(q->easting, q->northing), QPointF(start.x, start.y) }));
            }
        } else {
            m_solMarker->setPolygon({});
        }
    }

    // Done in the first vehicle's turn only, as every line starts from it, and only while no
    // anchors are shown.
    if (m_setup.ShowMarkersBetweenVehicles && m_anchors.empty() && !m_states.empty()
        && &state == &m_states.front()) {
        const auto *first
            = m_configuration.vehicles.isEmpty() ? nullptr : &m_configuration.vehicles.first();
        size_t k = 0;
        for (size_t i = 1; i < m_states.size() && k < m_interVehicle.size(); ++i) {
            const ChartVehicleState &other = m_states[i];
            m_interVehicle[k]->setPolygon({});
            if (other.type == 1)
                continue;
            const int locations = first ? first->getOffsets().size() : 0;
            if (locations > 0) {
                const int index = std::min(static_cast<int>(k) + 1, locations - 1);
                const int locationId = first->getOffsets().at(index).getId();
                const auto *pa = positionOf(result, locationId);
                const auto *pb = positionOf(other.lastPosition, other.referenceLocationId);
                // If the other vehicle's position is bad or missing, the line stays empty, as
                // cleared above.
                if (pa && pb && other.lastPosition.status == 0)
                    m_interVehicle[k]->setPolygon(QPolygonF(QVector<QPointF> {
                        QPointF(pa->easting, pa->northing), QPointF(pb->easting, pb->northing) }));
            }
            ++k;
        }
    }
}

// Unlike drawVehicle, this uses neither a simple outline nor a minimum size: the tool is drawn to
// scale at every zoom.
void ChartVehicleDrawing::drawDredgeTool(ChartVehicleState &state)
{
    for (auto &shape : state.shapes)
        shape->setPolygon({});
    if (state.digPointOverlay)
        state.digPointOverlay->setPolygon({});
    if (state.bladeOverlay)
        state.bladeOverlay->setPolygon({});
    const Tvl::Data::VehiclePosResult &result = state.lastPosition;
    const auto &lines = state.outline.lines();
    for (size_t i = 0; i < lines.size() && i < state.shapes.size(); ++i) {
        const auto &line = lines[i];
        // A line is drawn if it belongs to the tool's group; an empty group lets them all through.
        if (line.viewPoint != 1
            || !(state.dredgeGroup.isEmpty() || state.dredgeGroup == line.shapeGroup))
            continue;
        QColor colour = line.fillColor;
        if (result.status != 0) {
            colour = m_setup.BadPosColor;
            colour.setAlpha(100);
        }
        placeShape(*state.shapes[i], state,
            m_setup.DredgeSettings_DrawOutline ? state.toolOutline : line.vertices, colour, 1.0);
        // The tool outline replaces the vertices of whichever line is accepted first, so going on
        // would draw the same shape again.
        if (m_setup.DredgeSettings_DrawOutline)
            break;
    }
    // The dig point is plotted as it stands, in chart coordinates, whereas the blade line is
    // relative to the vehicle and goes through placeShape.
    if (m_setup.DredgeSettings_DrawDigPoint && state.digPointOverlay)
        state.digPointOverlay->setPolygon(
            QPolygonF(QVector<QPointF> { QPointF(state.digPoint.x, state.digPoint.y) }));
    if (m_setup.DredgeSettings_DrawBlade && state.bladeOverlay)
        placeShape(*state.bladeOverlay, state, state.bladeLine, Qt::black, 1.0);
}

// Takes vertices relative to the vehicle to the chart: scaled, turned by pitch, roll and grid
// heading, then moved to the reference position. Without vertices the overlay ends up empty.
void ChartVehicleDrawing::placeShape(Tvl::View::OverlayPoly &overlay,
    const ChartVehicleState &state, const Tvl::Math::PolyLine3D &vertices, const QColor &colour,
    double scale) const
{
    // Replaces the brush set in buildOverlays, so a bad position's colour goes away by itself once
    // a good one is drawn.
    overlay.setBrush(QBrush(colour, Qt::SolidPattern));
    const Tvl::Data::VehiclePosResult &result = state.lastPosition;
    const Tvl::Math::RotationMatrix3 rotation(result.pitch, result.roll, result.gridHeading, 0);
    const Tvl::Math::Point3D r = referencePosition(state);
    QPolygonF placed;
    for (uint32_t i = 0; i < vertices.count(); ++i) {
        double x = vertices.at(i).x * scale;
        double y = vertices.at(i).y * scale;
        double z = vertices.at(i).z * scale;
        rotation.rotateToEnu(x, y, z);
        // The scale factors apply along grid east and north, so they follow the rotation, and they
        // act on the offset only: 10 m east with a factor of 0.9996 at easting 500000 gives
        // 500009.996.
        placed << QPointF(x * result.scaleFactorX + r.x, y * result.scaleFactorY + r.y);
    }
    overlay.setPolygon(placed);
}
