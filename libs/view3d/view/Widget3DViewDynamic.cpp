/*
 * Keeps each incoming ping as a point set of its own and draws them beside other scene objects in
 * one VTK renderer. addPing copies, converts and colours a ping, but its actor enters the scene
 * only at the next updateScene call with quick false; pruneBuffer and clearPings take it out
 * again. Pings are stored relative to an origin that is set when one arrives in an empty buffer.
 * m_bufferedPoints has to equal the beams held in m_pings, so code that adds or drops entries must
 * adjust it too.
 */
#include "view3d/view/Widget3DViewDynamic.h"

#include "data/results/PingResult.h"
#include "view3d/mappers/IColorMapper.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/scene/TvlVtkObject.h"

#include <QDateTime>

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <limits>

namespace Tvl::VTKWidgets {

// One buffered ping. The copy of the ping stays beside the drawable points because value ranges,
// zoom bounds and point counts are taken from its beams.
struct Widget3DViewDynamic::PingEntry
{
    PointsWrapper points;
    Data::PingResult ping;
    // Reading of m_clock at addPing, not a time carried by the ping; pruneBuffer judges age by it.
    double arrivalTime = 0.0;
};

namespace {

Math::Point3D referencePosition(const Data::PingResult &ping)
{
    return Math::Point3D(ping.tdEasting, ping.tdNorthing, ping.tdHeight);
}

} // namespace

Widget3DViewDynamic::Widget3DViewDynamic(QWidget *parent)
    : Widget3DView(parent)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch() / 1000.0; })
{ }

Widget3DViewDynamic::~Widget3DViewDynamic() = default;

void Widget3DViewDynamic::setClock(std::function<double()> clock)
{
    // An empty function is ignored, since addPing calls m_clock without testing it.
    if (clock)
        m_clock = std::move(clock);
}

void Widget3DViewDynamic::addPing(const Data::PingResult &ping)
{
    if (m_pings.empty()) {
        Math::Point3D origin = referencePosition(ping);
        // Only x and y are shifted. With a first ping at easting 500000, a beam at 500010 lies at
        // x = 10 in the scene, while heights stay as they are.
        origin.z = 0.0;
        setOrigin(origin);
    }
    auto entry = std::make_unique<PingEntry>();
    entry->ping = ping;
    entry->arrivalTime = m_clock();
    // Counts flagged beams as well; pruneBuffer subtracts the same beams.size() when the entry
    // goes.
    m_bufferedPoints += entry->ping.beams.size();
    fillFromPingResult(entry->points, Origin(), entry->ping);
    // Has to follow the filling, because colorEntry returns at once for an entry without points.
    colorEntry(*entry, true);
    m_pings.push_back(std::move(entry));
}

// Points into the buffer: valid until that ping is pruned or cleared, null when there is none.
const Data::PingResult *Widget3DViewDynamic::lastPing() const
{
    return m_pings.empty() ? nullptr : &m_pings.back()->ping;
}

bool Widget3DViewDynamic::pruneBuffer()
{
    vtkRenderer *r = renderer();
    if (m_pings.empty() || r == nullptr)
        return false;
    // Age is measured from the newest ping, not from the current time, so a pause in the data lets
    // nothing expire. With the newest at 1000 s and m_maxAge 600 the limit is 400: a ping of 399
    // goes, one of 400 stays.
    const double limit = m_pings.back()->arrivalTime - m_maxAge;
    bool dropped = false;
    for (auto it = m_pings.begin(); it != m_pings.end();) {
        PingEntry &entry = **it;
        // The list is in order of arrival, so the point limit takes the oldest first. Three pings
        // of 900000 beams under a limit of 2000000 lose the first, and the remaining 1800000 stay.
        // A single ping above the limit is dropped even when it is the newest.
        if (limit > entry.arrivalTime || m_bufferedPoints > m_maxPoints) {
            m_bufferedPoints -= entry.ping.beams.size();
            // The renderer holds its own reference to the actor, so erasing the entry alone would
            // leave it drawn.
            if (entry.points.pointsActor())
                r->RemoveActor(entry.points.pointsActor());
            it = m_pings.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    return dropped;
}

void Widget3DViewDynamic::setMaxAge(int seconds)
{
    if (seconds == m_maxAge)
        return;
    m_maxAge = seconds;
    if (pruneBuffer())
        update();
}

void Widget3DViewDynamic::setMaxPoints(uint64_t count)
{
    if (count == m_maxPoints)
        return;
    m_maxPoints = count;
    if (pruneBuffer())
        update();
}

void Widget3DViewDynamic::clearPings()
{
    vtkRenderer *r = renderer();
    if (m_pings.empty() || r == nullptr)
        return;
    for (const auto &entry : m_pings) {
        if (entry->points.pointsActor())
            r->RemoveActor(entry->points.pointsActor());
    }
    m_pings.clear();
    m_bufferedPoints = 0;
    renderWindow()->Render();
    update();
}

std::pair<double, double> Widget3DViewDynamic::pingValueRange(int colorMode, bool skipRejected) const
{
    const double largest = std::numeric_limits<double>::max();
    double min = largest;
    // Stays at this value if no beam counts, which the test after the loops relies on.
    double max = -largest;
    for (const auto &entry : m_pings) {
        for (const Data::PingBeam &beam : entry->ping.beams) {
            if (skipRejected && (beam.flags & 0x01) != 0)
                continue;
            double value = 0.0;
            // Modes other than 0, 3 and 4 contribute nothing and end in the (largest, largest)
            // result. For mode 4 the cast makes a negative value16 wrap, so -1 counts as 65535.
            if (colorMode == 0)
                value = Data::getBeamZ(beam);
            else if (colorMode == 3)
                value = beam.intensity;
            else if (colorMode == 4)
                value = double(uint16_t(beam.value16));
            else
                continue;
            min = std::min(min, value);
            max = std::max(max, value);
        }
    }
    if (max == -largest)
        return {largest, largest};
    return {min, max};
}

void Widget3DViewDynamic::setTrackingPoint(const Math::Point3D &point, bool zoomNow)
{
    m_trackingPoint = point;
    if (zoomNow)
        zoomToData(3);
}

int Widget3DViewDynamic::addObject(TvlVtkObject *object)
{
    std::shared_ptr<TvlVtkObject> owned(object);
    int largest = 0;
    for (const auto &existing : m_objects)
        largest = std::max(largest, existing->id);
    // One above the highest id in use: 1 and 4 give 5. Once the highest is removed, its number is
    // given out again.
    owned->id = largest + 1;
    m_objects.push_back(owned);
    owned->buildActors(renderWindow());
    if (vtkRenderer *r = renderer()) {
        for (int i = 0; i < owned->actorCount(); ++i) {
            if (vtkProp3D *prop = owned->actor(i))
                r->AddActor(prop);
        }
    }
    return owned->id;
}

std::shared_ptr<TvlVtkObject> Widget3DViewDynamic::findObject(int id) const
{
    for (const auto &object : m_objects) {
        if (object->id == id)
            return object;
    }
    return nullptr;
}

void Widget3DViewDynamic::removeActors(const TvlVtkObject &object)
{
    vtkRenderer *r = renderer();
    if (r == nullptr)
        return;
    for (int i = 0; i < object.actorCount(); ++i) {
        if (vtkProp3D *prop = object.actor(i))
            r->RemoveActor(prop);
    }
}

bool Widget3DViewDynamic::removeObject(int id)
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
        [id](const std::shared_ptr<TvlVtkObject> &object) { return object->id == id; });
    if (it == m_objects.end())
        return false;
    // The actors must leave the renderer while the table still holds the object. The object itself
    // lives on if a caller keeps a pointer from findObject.
    removeActors(**it);
    m_objects.erase(it);
    return true;
}

void Widget3DViewDynamic::removeAllObjects()
{
    if (m_objects.empty())
        return;
    for (const auto &object : m_objects)
        removeActors(*object);
    m_objects.clear();
}

std::vector<std::shared_ptr<TvlVtkObject>> Widget3DViewDynamic::objectsOfGroup(int group) const
{
    std::vector<std::shared_ptr<TvlVtkObject>> result;
    for (const auto &object : m_objects) {
        if (object->group == group)
            result.push_back(object);
    }
    return result;
}

std::vector<std::shared_ptr<TvlVtkObject>> Widget3DViewDynamic::takeObjectsOfGroup(int group)
{
    // Copied before the erase, which drops the table's references. The renderer is not touched, so
    // the actors stay in the scene, unlike with removeObject.
    std::vector<std::shared_ptr<TvlVtkObject>> result = objectsOfGroup(group);
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                        [group](const std::shared_ptr<TvlVtkObject> &o) { return o->group == group; }),
        m_objects.end());
    return result;
}

// Colours one ping with a mapper built for this call. An automatic range comes from this ping
// alone and does not carry over to the next one.
void Widget3DViewDynamic::colorEntry(PingEntry &entry, bool recompute)
{
    if (!entry.points.hasPoints())
        return;
    const View3DProperties props = GetViewProperties();
    // The distances matter to colour mode 1 only; with recompute false the stored ones are used
    // again.
    if (recompute && props.ColorMode == 1)
        computeHorizontalDistances(entry.points);
    std::unique_ptr<IColorMapper> mapper(createMapper());
    entry.points.updateVisibility(*mapper);
    if (mapper->autoRange()) {
        const auto range = entry.points.valueRange(props.ColorMode);
        // An upper end of lowest() marks a range without values; the mapper then keeps the range
        // it was built with.
        if (range.second != std::numeric_limits<double>::lowest())
            mapper->setRange(range.first, range.second);
    }
    entry.points.updateColors(*mapper);
}

void Widget3DViewDynamic::refreshColors(bool recompute)
{
    for (const auto &entry : m_pings)
        colorEntry(*entry, recompute);
}

void Widget3DViewDynamic::zoomToData(int zoomMode)
{
    if (zoomMode == 0)
        return;
    // Mode 3 is let through without data, as it needs only the tracking point.
    if ((zoomMode == 1 || zoomMode == 2) && m_pings.empty() && m_objects.empty())
        return;
    const double largest = std::numeric_limits<double>::max();
    Math::Point3D lower(0.0, 0.0, 0.0);
    Math::Point3D upper(0.0, 0.0, 0.0);
    Math::Point3D center(0.0, 0.0, 0.0);
    const Math::Point3D origin = Origin();
    if (zoomMode == 2) {
        lower = Math::Point3D(largest, largest, largest);
        upper = Math::Point3D(-largest, -largest, -largest);
        Math::Point3D sum(0.0, 0.0, 0.0);
        int count = 0;
        const auto take = [&](const Math::Point3D &p) {
            lower = Math::Point3D(std::min(lower.x, p.x), std::min(lower.y, p.y), std::min(lower.z, p.z));
            upper = Math::Point3D(std::max(upper.x, p.x), std::max(upper.y, p.y), std::max(upper.z, p.z));
            sum = sum + p;
            ++count;
        };
        if (!m_pings.empty()) {
            const bool showDisabled = GetViewProperties().ShowDisabledPoints;
            for (const auto &entry : m_pings) {
                for (const Data::PingBeam &beam : entry->ping.beams) {
                    if (!showDisabled && (beam.flags & 0x01) != 0)
                        continue;
                    // Beams are in world coordinates and need the origin taken off; object centres
                    // below are used as they are, and only when there are no pings.
                    take(Math::Point3D(beam.easting, beam.northing, Data::getBeamZ(beam)) - origin);
                }
            }
        } else {
            for (const auto &object : m_objects)
                take(object->center());
        }
        if (count == 0)
            return;
        // The mean of the points, not the middle of the box: x values 0, 0 and 9 give 3, not 4.5.
        center = sum / double(count);
    } else if (zoomMode == 1) {
        if (!m_pings.empty())
            center = referencePosition(m_pings.back()->ping) - origin;
    } else if (zoomMode == 3) {
        center = m_trackingPoint;
    }
    moveCameraToData(zoomMode, lower, center, upper);
}

void Widget3DViewDynamic::updateScene(bool quick, int zoomMode)
{
    updateBackground();
    vtkRenderer *r = renderer();
    if (!quick && !m_pings.empty() && r != nullptr) {
        const double scale = GetViewProperties().VerticalScale;
        for (const auto &entry : m_pings) {
            PointsWrapper &points = entry->points;
            // sceneReady lets each ping enter the scene once, so repeated updates cost little and
            // add no actor twice.
            if (points.sceneReady || points.pointsActor() == nullptr)
                continue;
            points.pointsActor()->SetScale(1.0, 1.0, scale);
            r->AddActor(points.pointsActor());
            points.surfaceActor()->SetVisibility(0);
            renderWindow()->SetMultiSamples(0);
            points.sceneReady = true;
            for (const auto &other : m_pings) {
                if (vtkPolyDataMapper *mapper = other->points.pointsMapper()) {
                    // Direct scalars make VTK show the stored colours as they are instead of
                    // passing them through a lookup table.
                    mapper->SetColorModeToDirectScalars();
                    mapper->ScalarVisibilityOn();
                }
            }
        }
    }
    updateLights();
    applyViewSettings(zoomMode);
}

} // namespace Tvl::VTKWidgets
