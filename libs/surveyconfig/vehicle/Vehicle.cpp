/*
 * Keeps a vehicle's systems, offset locations and outline together through copying, comparing,
 * clean-up and XML. Systems are held by pointer, so copies clone them, and assignment, reset() and
 * readXml() build on that. The outline depends on the offsets: when it is missing, a default one
 * is sized from them, which is why reading creates it only after all elements are in.
 */
#include "surveyconfig/vehicle/Vehicle.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Tvl::SurveyConfig {

namespace {

// Two vehicles never share a system object.
SystemCollection cloneSystems(const SystemCollection &systems)
{
    SystemCollection clones;
    for (const SystemBase_Ptr &system : systems)
        clones.append(system->clone());
    return clones;
}

// systemKind 0 takes every kind.
std::set<int32_t> usedOffsetIds(
    const SystemCollection &systems, bool onlyEnabled, int32_t systemKind)
{
    std::set<int32_t> ids;
    for (const SystemBase_Ptr &system : systems) {
        // Both filters are independent: with onlyEnabled false and kind 0, the offsets of every
        // system are collected.
        if (onlyEnabled && !system->isEnabled())
            continue;
        if (systemKind != 0 && system->getKind() != systemKind)
            continue;
        const std::set<int32_t> own = system->getOffsetIdSet();
        ids.insert(own.begin(), own.end());
    }
    return ids;
}

void renumberObservations(SystemCollection &systems)
{
    for (const SystemBase_Ptr &system : systems)
        system->renumberObservations();
}

} // namespace

// Copies field by field because the systems need cloning. A new field has to be added both here
// and in operator=, or copies silently lose it.
Vehicle::Vehicle(const Vehicle &other)
    : ConfigBase(other)
    , m_systems(cloneSystems(other.m_systems))
    , m_offsets(other.m_offsets)
    , m_type(other.m_type)
    , m_shape(other.m_shape)
    , m_model3D(other.m_model3D)
    , m_sourceKey(other.m_sourceKey)
{ }

Vehicle &Vehicle::operator=(const Vehicle &other)
{
    if (this == &other)
        return *this;
    ConfigBase::operator=(other);
    m_sourceKey = other.m_sourceKey;
    m_offsets = other.m_offsets;
    m_type = other.m_type;
    m_shape = other.m_shape;
    m_model3D = other.m_model3D;
    m_systems = cloneSystems(other.m_systems);
    return *this;
}

Vehicle::~Vehicle() = default;

void Vehicle::reset()
{
    *this = Vehicle();
}

QString Vehicle::getTypeName() const
{
    return QStringLiteral("Vehicle");
}

bool Vehicle::isDredgeTool() const
{
    return m_type == eVehicleType::DredgeTool;
}

bool Vehicle::isToolVehicleType() const
{
    return m_type == eVehicleType::ToolArm || m_type == eVehicleType::DredgeTool;
}

bool Vehicle::isDependentVehicleType() const
{
    const auto value = static_cast<int32_t>(m_type);
    // Depends on the numeric values of eVehicleType: 3 to 6 inclusive count as dependent.
    // Inserting or renumbering types shifts this range.
    return value >= 3 && value <= 6;
}

bool Vehicle::isComplete() const
{
    return m_type != eVehicleType::Unknown && !m_offsets.isEmpty();
}

bool Vehicle::setShape(const VehicleShape &shape)
{
    // Compared before the assignment, since afterwards the two would be equal and no change would
    // be seen.
    const bool changed = m_shape != shape;
    m_shape = shape;
    return changed;
}

bool Vehicle::isDefaultShape() const
{
    double width = 0.0;
    double length = 0.0;
    double height = 0.0;
    m_shape.getDimensions(width, length, height);
    // The default is built on a copy with the measured size and the same units, so this shape
    // stays untouched and the comparison does not fail merely because of its size.
    VehicleShape defaultShape(m_shape);
    defaultShape.createDefaultShape(m_type, width, length, height, m_shape.units());
    return defaultShape == m_shape;
}

VehicleUtils_Ptr Vehicle::createUtils()
{
    return std::make_shared<VehicleUtils>(*this);
}

VehicleUtilsConst_Ptr Vehicle::createUtils() const
{
    // Through the const pointer only the reading operations are reachable.
    return std::make_shared<const VehicleUtils>(const_cast<Vehicle &>(*this));
}

OffsetLocationList Vehicle::getUsedOffsets(bool onlyEnabled, int32_t systemKind) const
{
    OffsetLocationList used;
    // The ids come from a set, so each offset appears once and in ascending id order. Ids without
    // a matching location are skipped.
    for (int32_t id : usedOffsetIds(m_systems, onlyEnabled, systemKind)) {
        if (const OffsetLocation *location = findOffsetLocation(m_offsets, id))
            used.append(*location);
    }
    return used;
}

// Returns how many were removed. Offsets of disabled systems count as used, so enabling such a
// system later still finds them.
int Vehicle::removeUnusedOffsets()
{
    const OffsetLocationList used = getUsedOffsets(false, 0);
    const OffsetLocation *cog = findOffsetLocationAt(m_offsets, 0.0, 0.0, 0.0);
    std::vector<int32_t> unused;
    for (const OffsetLocation &location : m_offsets) {
        // The zero location stays even if no system uses it, because the configuration check
        // reports a vehicle without one.
        if (&location == cog || findOffsetLocation(used, location.getId()))
            continue;
        unused.push_back(location.getId());
    }
    // Removal waits until the ids are collected, as erasing inside the loop above would disturb
    // its iteration.
    for (int32_t id : unused)
        removeOffsetLocation(m_offsets, id);
    return static_cast<int>(unused.size());
}

void Vehicle::shiftOffsets(const Math::Point3D &delta)
{
    for (OffsetLocation &location : m_offsets) {
        // The zero location is the reference point and stays put. With a delta of (1, 0, 0), an
        // offset at (2, 3, 0) moves to (3, 3, 0).
        if (!location.isZero())
            location.setLocation(location.getLocation() + delta);
    }
}

bool Vehicle::hasNoOutline() const
{
    const std::vector<ShapeLine> &lines = m_shape.lines();
    // Only the first line decides. The empty test must come first, because front() needs at least
    // one line.
    return lines.empty() || lines.front().vertices.isEmpty();
}

void Vehicle::updateDefaultShape()
{
    // The observations are renumbered in any case, even when the outline is kept.
    renumberObservations(m_systems);
    if (hasNoOutline())
        createDefaultShapeFromOffsets();
}

void Vehicle::createDefaultShapeFromOffsets()
{
    double width = 0.0;
    double length = 0.0;
    double height = 0.0;
    getMaxOffsetDistances(m_offsets, width, length, height);
    // The minimums keep the outline visible when the offsets span nothing: a measure of 0 becomes
    // the minimum.
    width = std::max(width, VehicleShape::minimumWidth);
    length = std::max(length, VehicleShape::minimumLength);
    height = std::max(height, VehicleShape::minimumHeight);
    // The default outline is built in metres.
    m_shape.setUnits(100);
    m_shape.createDefaultShape(m_type, width, length, height, 100);
}

// Returns one bit per changed area, or 0 for none. A changed id counts under ChangedOffsets; a new
// name plus a new outline gives ChangedShape and ChangedTypeOrName together.
int Vehicle::compare(const Vehicle &other) const
{
    int mask = 0;
    if (m_offsets != other.m_offsets || m_id != other.m_id)
        mask |= ChangedOffsets;
    if (m_systems.differentSystemLists(other.m_systems))
        mask |= ChangedSystems;
    if (m_shape != other.m_shape || m_model3D != other.m_model3D)
        mask |= ChangedShape;
    if (m_type != other.m_type || m_name != other.m_name)
        mask |= ChangedTypeOrName;
    return mask;
}

void Vehicle::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(getTypeName());
    writer.writeTextElement(QStringLiteral("ID"), QString::number(m_id));
    writer.writeTextElement(QStringLiteral("Name"), m_name);
    writer.writeTextElement(QStringLiteral("Type"), vehicleTypeToString(m_type));
    writer.writeStartElement(QStringLiteral("Offsets"));
    for (const OffsetLocation &location : m_offsets)
        location.writeXml(writer);
    writer.writeEndElement();
    m_systems.writeSystemsXml(writer);
    m_shape.writeXml(writer);
    m_model3D.writeXml(writer);
    writer.writeEndElement();
}

bool Vehicle::readXml(QXmlStreamReader &reader)
{
    // The old content is dropped before the element is checked, so a failed read leaves an empty
    // vehicle.
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    bool systemsRead = false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("ID")) {
            m_id = Xml::toInt(Xml::elementText(reader));
        } else if (child == QLatin1String("Name")) {
            m_name = Xml::elementText(reader);
        } else if (child == QLatin1String("Type")) {
            // The writer's "Offsets" wrapper has no branch here; the loop simply moves on to the
            // "Offset" elements inside it.
            m_type = vehicleTypeFromString(Xml::elementText(reader));
        } else if (child == QLatin1String("Offset")) {
            OffsetLocation location;
            if (location.readXml(reader))
                m_offsets.append(location);
        } else if (child == QLatin1String("Systems")) {
            systemsRead = m_systems.readSystemsXml(reader);
        } else if (child == m_shape.getTypeName()) {
            m_shape.readXml(reader);
        } else if (child == QLatin1String("VehicleShape3D")) {
            m_model3D.readXml(reader);
        }
    }
    // Has to wait for the end of the loop, since the size comes from offsets that may follow the
    // shape.
    if (hasNoOutline())
        createDefaultShapeFromOffsets();
    // Without an offset or a readable "Systems" element the read fails, though the fields read so
    // far remain set.
    return !m_offsets.isEmpty() && systemsRead;
}

} // namespace Tvl::SurveyConfig
