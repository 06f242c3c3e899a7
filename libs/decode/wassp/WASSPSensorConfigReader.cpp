/*
 * Turns the sonar's XML sensor list into a survey configuration with at most one vessel. Reading
 * runs in two stages: the XML is first flattened into a list of sensors with bit sets for type and
 * validity, then the enabled ones become positioning, motion and multibeam systems of a vehicle.
 * One sensor can give several systems when several type bits are set. Each system is filled in,
 * given an id from those already in the vehicle and appended as a clone, so the systems must be
 * added one after the other.
 */
#include "decode/wassp/WASSPSensorConfigReader.h"

#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <utility>

namespace Tvl::Decode {

using namespace SurveyConfig;

namespace {

// Heave is not among these bits, so a sensor with heave alone does not become a motion system.
constexpr unsigned motionBits = WASSPSensorConfigReader::Roll | WASSPSensorConfigReader::Pitch
    | WASSPSensorConfigReader::Heading;

// Base 0 lets the prefix decide: 0x12 and 18 both give 18, while a leading 0 means octal. Missing
// or unreadable text gives 0.
unsigned unsignedAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    // Bit sets may be written in hex.
    return attributes.value(QLatin1String(name)).toString().trimmed().toUInt(nullptr, 0);
}

int intAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString().trimmed().toInt();
}

double floatAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString().trimmed().toDouble();
}

WASSPSensorConfigReader::Sensor sensorFrom(const QXmlStreamAttributes &attributes)
{
    using R = WASSPSensorConfigReader;
    R::Sensor sensor;
    sensor.id = intAttribute(attributes, "Id");
    sensor.types = unsignedAttribute(attributes, "Typ");
    sensor.validity = unsignedAttribute(attributes, "dFlg");
    // Only the low byte counts as the port: 0x103 gives slot 3.
    sensor.slot = int(quint8(unsignedAttribute(attributes, "Prt")));
    sensor.latency = floatAttribute(attributes, "Lat");
    // A value whose validity bit is clear counts as 0.
    const auto valid = [&sensor](unsigned bit, double value) {
        return (sensor.validity & bit) != 0 ? value : 0.0;
    };
    sensor.rollBias = valid(R::RollBiasValid, floatAttribute(attributes, "RBias"));
    sensor.pitchBias = valid(R::PitchBiasValid, floatAttribute(attributes, "Pbias"));
    // Attribute names are matched with case: RBias has a capital B, Pbias and Ybias do not.
    sensor.yawBias = valid(R::YawBiasValid, floatAttribute(attributes, "Ybias"));
    sensor.forward = valid(R::OffsetsValid, floatAttribute(attributes, "Xoff"));
    sensor.starboard = valid(R::OffsetsValid, floatAttribute(attributes, "Yoff"));
    sensor.down = valid(R::OffsetsValid, floatAttribute(attributes, "Zoff"));
    return sensor;
}

// Relies on the previous system having been appended; two ids asked for without an append between
// them would be the same.
int32_t nextSystemId(const Vehicle &vehicle)
{
    return vehicle.getSystems().getMaxSystemIdInList() + 1;
}

OffsetLocation *offsetFor(
    Vehicle &vehicle, const WASSPSensorConfigReader::Sensor &sensor, const QString &name)
{
    return findOrAddOffsetLocation(
        vehicle.getOffsets(), sensor.forward, sensor.starboard, sensor.down, name, vehicle.getId());
}

void addPositioning(Vehicle &vehicle, const WASSPSensorConfigReader::Sensor &sensor)
{
    SystemPositioning positioning;
    // The count is taken before this system is appended, so the first is GPS1 and the second GPS2.
    positioning.setName(QStringLiteral("GPS")
        + QString::number(vehicle.getSystems().countSystemsOfKind(SystemKindPosition) + 1));
    positioning.setId(nextSystemId(vehicle));
    positioning.setCoordinateMode(1);
    OffsetLocation *offset = offsetFor(vehicle, sensor, positioning.getName());
    // The search may hand back a location that was named for something else; it takes this
    // system's name.
    offset->setName(positioning.getName());
    positioning.setOffsetId(offset->getId());
    positioning.setSlotId(sensor.slot);
    positioning.setLatency(sensor.latency);
    vehicle.getSystems().append(positioning.clone());
}

void addMotion(Vehicle &vehicle, const WASSPSensorConfigReader::Sensor &sensor)
{
    using R = WASSPSensorConfigReader;
    SystemMotion motion;
    motion.setName(QStringLiteral("Motion")
        + QString::number(vehicle.getSystems().countSystemsOfKind(SystemKindMotion) + 1));
    motion.setId(nextSystemId(vehicle));
    // The order is pitch, roll, heading, heave, not that of the bits: types 0x13 switches on the
    // first three and leaves heave off.
    motion.setObservationsEnabled((sensor.types & R::Pitch) != 0, (sensor.types & R::Roll) != 0,
        (sensor.types & R::Heading) != 0, (sensor.types & R::Heave) != 0);
    motion.setSignConventions(true, true, true);
    motion.setHeadingCMinusO(sensor.yawBias);
    motion.setPitchCMinusO(sensor.pitchBias);
    motion.setRollCMinusO(sensor.rollBias);
    motion.setLatency(sensor.latency);
    motion.setOffsetId(offsetFor(vehicle, sensor, motion.getName())->getId());
    motion.setSlotId(sensor.slot);
    vehicle.getSystems().append(motion.clone());
}

void addMultibeam(Vehicle &vehicle, const WASSPSensorConfigReader::Sensor &sensor)
{
    SystemMultibeam multibeam(MbeManufacturerEnl, MbeModelWasspS3);
    multibeam.setName(QStringLiteral("WASSP"));
    multibeam.setId(nextSystemId(vehicle));
    multibeam.setLatency(sensor.latency);
    // Offset and mounting angles belong to the transducer, so a model without one is appended with
    // neither.
    if (multibeam.getTransducerCount() > 0) {
        TransducerSetup &head = multibeam.getTransducer(0);
        head.setName(QStringLiteral("TD"));
        head.setOffsetId(offsetFor(vehicle, sensor, QStringLiteral("TD"))->getId());
        sMountingAngles mounting;
        mounting.pitch = sensor.pitchBias;
        mounting.roll = sensor.rollBias;
        mounting.heading = sensor.yawBias;
        head.setMountingAngles(mounting);
    }
    vehicle.getSystems().append(multibeam.clone());
}

} // namespace

WASSPSensorConfigReader::WASSPSensorConfigReader(QByteArray configuration, int)
    : m_bytes(std::move(configuration))
{
    // Colons go from names and values alike before parsing, so a value 12:30 is read as 12 30.
    m_bytes.replace(':', ' ');
}

WASSPSensorConfigReader::~WASSPSensorConfigReader() = default;

void WASSPSensorConfigReader::readSensors()
{
    m_sensors.clear();
    m_valid = false;
    QBuffer buffer(&m_bytes);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&buffer);
    bool found = false;
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("SystemCfg")) {
            found = true;
        } else if (name == QLatin1String("DataInterpretation")
            || name == QLatin1String("HardwareManager")) {
            // Jumps to the matching end tag, so an AuxiliaryDataManager nested in either element
            // is not looked at.
            xml.skipCurrentElement();
        } else if (name == QLatin1String("AuxiliaryDataManager")) {
            // Depth 1 is the manager itself. A Sensor child raises it to 2 and its end tag brings
            // it back to 1; the manager's own end tag gives 0 and ends the loop, so sensors are
            // found at any depth inside it.
            int depth = 1;
            while (depth > 0 && !xml.atEnd() && !xml.hasError()) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::EndElement) {
                    --depth;
                } else if (token == QXmlStreamReader::StartElement) {
                    ++depth;
                    if (xml.name() == QLatin1String("Sensor")
                        && xml.attributes().hasAttribute(QLatin1String("Id")))
                        m_sensors.push_back(sensorFrom(xml.attributes()));
                }
            }
        }
    }
    // An XML error clears only the flag: sensors read before it stay in the list, and read() still
    // builds from them.
    m_valid = found && !xml.hasError();
}

// Works in two passes, since a sensor with heave alone may be listed ahead of the motion sensor on
// its port.
bool WASSPSensorConfigReader::buildVehicle(Vehicle &vehicle) const
{
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("ENL Vessel"));
    vehicle.setType(eVehicleType::Vessel);
    vehicle.getOffsets().append(
        OffsetLocation(1, 1, QStringLiteral("COG"), Math::Point3D(0.0, 0.0, 0.0)));

    for (const Sensor &sensor : m_sensors) {
        if ((sensor.validity & Enabled) == 0)
            continue;
        if ((sensor.types & Position) != 0)
            addPositioning(vehicle, sensor);
        // Heave alone adds to the motion systems on its port below.
        if ((sensor.types & motionBits) != 0)
            addMotion(vehicle, sensor);
        if ((sensor.types & Transducer) != 0)
            addMultibeam(vehicle, sensor);
    }
    for (const Sensor &sensor : m_sensors) {
        if ((sensor.validity & Enabled) == 0 || (sensor.types & Heave) == 0
            || (sensor.types & motionBits) != 0)
            continue;
        for (const auto &system : vehicle.getSystems()) {
            auto *motion = dynamic_cast<SystemMotion *>(system.get());
            // The other three flags are passed back as they are, so only heave changes.
            if (motion && motion->getSlotId() == sensor.slot)
                motion->setObservationsEnabled(motion->isPitchEnabled(), motion->isRollEnabled(),
                    motion->isHeadingEnabled(), true);
        }
    }
    const SystemCollection &systems = vehicle.getSystems();
    return systems.countSystemsOfKind(SystemKindMultibeam) > 0
        && systems.countSystemsOfKind(SystemKindPosition) > 0
        && systems.countSystemsOfKind(SystemKindMotion) > 0;
}

// Never null: no sensors or an incomplete vessel give a configuration without vehicles.
std::shared_ptr<SurveyConfiguration> WASSPSensorConfigReader::read()
{
    auto configuration = std::make_shared<SurveyConfiguration>();
    if (m_bytes.isEmpty())
        return configuration;
    readSensors();
    if (m_sensors.empty())
        return configuration;
    Vehicle vehicle;
    if (buildVehicle(vehicle)) {
        // Comes after building, when the systems hold the ids of the offsets they use.
        vehicle.removeUnusedOffsets();
        vehicle.updateDefaultShape();
        configuration->vehicles.append(vehicle);
    }
    return configuration;
}

} // namespace Tvl::Decode
