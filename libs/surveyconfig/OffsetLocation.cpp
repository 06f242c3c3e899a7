/*
 * Keeps the locations of a vehicle's offsets as forward, starboard and down distances, with their
 * XML form and the functions that search and edit a list of them. Additions by distance or by
 * object end in one addOffsetLocation overload, which picks a free id where none is given and
 * replaces a location whose id is already taken. Returned pointers refer to elements of the list,
 * so they must not be kept across an append or a removal.
 */
#include "surveyconfig/OffsetLocation.h"

#include "surveyconfig/ConfigXml.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::SurveyConfig {

namespace {

const QString elementName = QStringLiteral("Offset");

template <typename List, typename Predicate>
auto findFirst(List &list, Predicate predicate) -> decltype(&list.first())
{
    for (auto &location : list) {
        if (predicate(location))
            return &location;
    }
    return nullptr;
}

// The first location whose down value wins the comparison against all others.
template <typename List, typename Better>
auto findExtreme(List &list, Better better) -> decltype(&list.first())
{
    decltype(&list.first()) found = nullptr;
    for (auto &location : list) {
        // The comparison is strict, so of several equal values the first stays. An empty list
        // leaves the pointer null.
        if (!found || better(location.getDown(), found->getDown()))
            found = &location;
    }
    return found;
}

// Ids past the 32-bit range cannot be computed from the largest id or the
// vehicle id; the smallest free positive id is used then.
int32_t smallestFreeId(const OffsetLocationList &list)
{
    QSet<int32_t> used;
    for (const OffsetLocation &location : list)
        used.insert(location.getId());
    // Ids 1, 2 and 4 in use give 3. Zero and negative ids in the list do not affect the search.
    int32_t id = 1;
    while (used.contains(id))
        ++id;
    return id;
}

// Continues after the largest id, or starts a block for the vehicle if the list has no positive
// id: a largest id of 30002 gives 30003, while an empty list and vehicle 3 give 30001.
int32_t nextOffsetId(const OffsetLocationList &list, int32_t vehicleId)
{
    const int64_t maxId = getMaxOffsetId(list);
    // Computed in 64 bits because both forms can leave the 32-bit range: vehicle 214749 would give
    // 2147490001, above the limit of 2147483647. A negative vehicle id gives a negative number;
    // the check below catches both.
    const int64_t next = maxId > 0 ? maxId + 1 : int64_t(vehicleId) * 10000 + 1;
    if (next <= 0 || next > std::numeric_limits<int32_t>::max())
        return smallestFreeId(list);
    return static_cast<int32_t>(next);
}

} // namespace

// The point's x is forward, y is starboard and z is down, the same order that getLocation returns.
OffsetLocation::OffsetLocation(
    int32_t vehicleId, int32_t id, const QString &name, const Math::Point3D &location)
    : ConfigBase(id, name)
    , m_vehicleId(vehicleId)
    , m_forward(location.x)
    , m_starboard(location.y)
    , m_down(location.z)
{ }

OffsetLocation::~OffsetLocation() = default;

void OffsetLocation::setLocation(double forward, double starboard, double down)
{
    m_forward = forward;
    m_starboard = starboard;
    m_down = down;
}

void OffsetLocation::setLocation(const Math::Point3D &location)
{
    setLocation(location.x, location.y, location.z);
}

Math::Point3D OffsetLocation::getLocation() const
{
    return Math::Point3D(m_forward, m_starboard, m_down);
}

bool OffsetLocation::isZero() const
{
    // Looks at the distances alone; a named location with an id can still be zero.
    return m_forward == 0.0 && m_starboard == 0.0 && m_down == 0.0;
}

bool OffsetLocation::isNonDefault() const
{
    // A name, an id or a vehicle id that differs from the default is enough, even with all
    // distances at 0.
    return !equals(OffsetLocation());
}

bool OffsetLocation::equals(const OffsetLocation &other) const
{
    return m_name == other.m_name && m_id == other.m_id && m_vehicleId == other.m_vehicleId
        && m_forward == other.m_forward && m_starboard == other.m_starboard
        && m_down == other.m_down;
}

// Starboard is shown before forward, and height with its sign turned: starboard 1.5, forward -2
// and down -3.25 at two decimals read "[Stbd:1.50 Fwd:-2.00 Up:3.25]".
QString OffsetLocation::toDisplayString(int decimals) const
{
    // 0.0 - down rather than -down, so that a location at the reference
    // height does not show "Up:-0.00".
    return m_name + QStringLiteral(" [Stbd:") + Xml::fixedText(m_starboard, decimals)
        + QStringLiteral(" Fwd:") + Xml::fixedText(m_forward, decimals) + QStringLiteral(" Up:")
        + Xml::fixedText(0.0 - m_down, decimals) + QStringLiteral("]");
}

void OffsetLocation::reset()
{
    *this = OffsetLocation();
}

int32_t OffsetLocation::getItemType() const
{
    return ItemTypeOffsetLocation;
}

QString OffsetLocation::getTypeName() const
{
    return QStringLiteral("OffsetLocation");
}

void OffsetLocation::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(elementName);
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_id));
    writer.writeAttribute(QStringLiteral("Name"), m_name);
    writer.writeTextElement(QStringLiteral("VehicleID"), QString::number(m_vehicleId));
    writer.writeStartElement(QStringLiteral("Location"));
    // Distances are stored with three decimals. A forward value of 1.23456 comes back as 1.235, so
    // an exact search for the old value no longer finds the location.
    writer.writeAttribute(QStringLiteral("Forward"), Xml::fixedText(m_forward, 3));
    writer.writeAttribute(QStringLiteral("Starboard"), Xml::fixedText(m_starboard, 3));
    writer.writeAttribute(QStringLiteral("Down"), Xml::fixedText(m_down, 3));
    writer.writeEndElement();
    writer.writeEndElement();
}

bool OffsetLocation::readXml(QXmlStreamReader &reader)
{
    if (!reader.isStartElement() || reader.name() != elementName)
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    // An ID that is missing or not a number converts to 0.
    setId(attributes.value(QStringLiteral("ID")).toInt());
    m_name = attributes.value(QStringLiteral("Name")).toString();
    // Stops at the closing Offset tag, and also at the end of the input or on a parse error, so a
    // truncated document cannot keep the loop running.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == elementName)
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("VehicleID")) {
            // Moves the reader to the closing VehicleID tag; nested elements are skipped rather
            // than raising an error.
            m_vehicleId = reader.readElementText(QXmlStreamReader::SkipChildElements).toInt();
        } else if (reader.name() == QLatin1String("Location")) {
            // A missing attribute sets its distance to 0, whereas a missing Location element
            // leaves all three as they were.
            const QXmlStreamAttributes location = reader.attributes();
            m_forward = location.value(QStringLiteral("Forward")).toDouble();
            m_starboard = location.value(QStringLiteral("Starboard")).toDouble();
            m_down = location.value(QStringLiteral("Down")).toDouble();
        }
    }
    return true;
}

OffsetLocation *findOffsetLocation(OffsetLocationList &list, int32_t id)
{
    return findFirst(list, [id](const OffsetLocation &l) { return l.getId() == id; });
}

const OffsetLocation *findOffsetLocation(const OffsetLocationList &list, int32_t id)
{
    return findFirst(list, [id](const OffsetLocation &l) { return l.getId() == id; });
}

namespace {

// Compares without a tolerance, so a match needs exactly the stored values. The three arguments
// have the same type; a swapped order compiles and searches for another place.
auto atDistances(double forward, double starboard, double down)
{
    return [=](const OffsetLocation &l) {
        return l.getForward() == forward && l.getStarboard() == starboard && l.getDown() == down;
    };
}

} // namespace

OffsetLocation *findOffsetLocationAt(
    OffsetLocationList &list, double forward, double starboard, double down)
{
    return findFirst(list, atDistances(forward, starboard, down));
}

const OffsetLocation *findOffsetLocationAt(
    const OffsetLocationList &list, double forward, double starboard, double down)
{
    return findFirst(list, atDistances(forward, starboard, down));
}

OffsetLocation *findOffsetLocationAt(OffsetLocationList &list, const Math::Point3D &location)
{
    return findOffsetLocationAt(list, location.x, location.y, location.z);
}

const OffsetLocation *findOffsetLocationAt(
    const OffsetLocationList &list, const Math::Point3D &location)
{
    return findOffsetLocationAt(list, location.x, location.y, location.z);
}

// Lets a caller with a modifiable list ask for the const search by name, which also spares a
// shared QList the detaching that non-const iteration brings.
const OffsetLocation *findOffsetLocationAtConst(
    const OffsetLocationList &list, const Math::Point3D &location)
{
    return findOffsetLocationAt(list, location);
}

// Name and vehicle id are used just for a new location. One already at that place is returned with
// its own name and vehicle, even if they differ from the arguments.
OffsetLocation *findOrAddOffsetLocation(OffsetLocationList &list, double forward, double starboard,
    double down, const QString &name, int32_t vehicleId)
{
    if (OffsetLocation *found = findOffsetLocationAt(list, forward, starboard, down))
        return found;
    // Id 0 asks for a newly chosen id, so this addition does not replace an existing location.
    return addOffsetLocation(list, vehicleId, 0, name, forward, starboard, down);
}

OffsetLocation *addOffsetLocation(OffsetLocationList &list, int32_t vehicleId, int32_t id,
    const QString &name, const Math::Point3D &location)
{
    const int32_t usedId = id > 0 ? id : nextOffsetId(list, vehicleId);
    // Built before the list is touched, so the arguments may come from one of the list's own
    // elements.
    const OffsetLocation added(vehicleId, usedId, name, location);
    // Replacing in place keeps the position in the list and keeps references by id working, but
    // overwrites name, vehicle and distances together.
    if (OffsetLocation *existing = findOffsetLocation(list, usedId)) {
        *existing = added;
        return existing;
    }
    list.append(added);
    return &list.last();
}

OffsetLocation *addOffsetLocation(OffsetLocationList &list, int32_t vehicleId, int32_t id,
    const QString &name, double forward, double starboard, double down)
{
    return addOffsetLocation(list, vehicleId, id, name, Math::Point3D(forward, starboard, down));
}

// A location with an id of 0 or less gets a new one in the list, while the object passed in keeps
// its own; the id has to be read from the returned pointer.
OffsetLocation *addOffsetLocation(OffsetLocationList &list, const OffsetLocation &location)
{
    return addOffsetLocation(list, location.getVehicleId(), location.getId(), location.getName(),
        location.getLocation());
}

bool removeOffsetLocation(OffsetLocationList &list, int32_t id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).getId() == id) {
            list.removeAt(i);
            // Ends at the first match, so the indexes shifted by the removal are not used again.
            return true;
        }
    }
    return false;
}

int32_t getMaxOffsetId(const OffsetLocationList &list)
{
    // Starting at 0 hides negative ids and gives 0 for an empty list, which nextOffsetId takes as
    // the sign to number from the vehicle id.
    int32_t maxId = 0;
    for (const OffsetLocation &location : list)
        maxId = std::max(maxId, location.getId());
    return maxId;
}

OffsetLocation *findHighestOffsetLocation(OffsetLocationList &list)
{
    // Down grows downwards, so the highest location has the smallest value: -3 lies above 1.
    return findExtreme(list, [](double a, double b) { return a < b; });
}

const OffsetLocation *findHighestOffsetLocation(const OffsetLocationList &list)
{
    return findExtreme(list, [](double a, double b) { return a < b; });
}

OffsetLocation *findLowestOffsetLocation(OffsetLocationList &list)
{
    return findExtreme(list, [](double a, double b) { return a > b; });
}

const OffsetLocation *findLowestOffsetLocation(const OffsetLocationList &list)
{
    return findExtreme(list, [](double a, double b) { return a > b; });
}

void getMaxOffsetDistances(
    const OffsetLocationList &list, double &width, double &length, double &height)
{
    width = 0.0;
    length = 0.0;
    height = 0.0;
    for (const OffsetLocation &location : list) {
        width = std::max(width, 2.0 * std::abs(location.getStarboard()));
        length = std::max(length, 2.0 * std::abs(location.getForward()));
        height = std::max(height, 2.0 * std::abs(location.getDown()));
    }
    width = std::ceil(width);
    length = std::ceil(length);
    height = std::ceil(height);
}

} // namespace Tvl::SurveyConfig
