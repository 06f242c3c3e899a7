/*
 * Builds a survey configuration with one vehicle from the records gathered from a 7k file.
 * buildConfiguration reads sensor locations and angles at fixed offsets of the installation bytes,
 * places the locations as named offsets on the vehicle and ties a positioning system, the motion
 * systems and a multibeam per sonar device to them. A system is completed first and then appended
 * as a clone. The configuration is put together last, because the computation settings are made
 * from the finished vehicle.
 */
#include "decode/reson/Reson7kConfiguration.h"

#include "decode/kongsberg/ConfigPlacement.h"
#include "decode/reson/Reson7kDeviceNames.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/vehicle/VehicleType.h"
#include "surveyconfig/vehicle/VehicleUtils.h"
#include "util/ByteReader.h"

namespace Tvl::Decode::Reson7k {

using namespace SurveyConfig;
using KongsbergEM::nextSystemId;
using KongsbergEM::placeOffset;

namespace {

constexpr int32_t manufacturer = 1000;
constexpr int32_t modelTxRx = 1001;
constexpr int32_t modelSeparate = 1006;
// The slots of these sensors equal the 7k record types they stand for; a multibeam takes its
// device's enumerator as slot instead.
constexpr int32_t positionSlot = 1003;
constexpr int32_t attitudeSlot = 1016;
constexpr int32_t pitchRollHeaveSlot = 1012;
constexpr int32_t headingSlot = 1013;
// Three floats from here end at 162, which is as much as the reader keeps of a settings record.
constexpr qint64 remoteTransmitOffset = 150;

// Installation header fields as floats at their offsets; 0 past the end.
class Fields
{
public:
    explicit Fields(const QByteArray &bytes)
        : m_reader(bytes.constData(), bytes.size(), QSysInfo::LittleEndian)
    { }
    float f32(qint64 at) { return m_reader.seek(at) ? m_reader.f32() : 0.0f; }
    quint16 u16(qint64 at) { return m_reader.seek(at) ? m_reader.u16() : 0; }

private:
    Util::ByteReader m_reader;
};

// A location in the suite's axes from 7k X (starboard), Y (forward), Z (up).
struct Location
{
    double forward = 0.0;
    double starboard = 0.0;
    double down = 0.0;

    bool operator==(const Location &o) const
    {
        return forward == o.forward && starboard == o.starboard && down == o.down;
    }
};

// The floats lie in the order X, Y, Z: 1, 2, 3 give forward 2, starboard 1 and down -3. A zero Z
// turns into -0.0, which still equals 0.0, so an all-zero location compares equal to Location().
Location locationAt(Fields &fields, qint64 at)
{
    return { fields.f32(at + 4), fields.f32(at), -double(fields.f32(at + 8)) };
}

sMountingAngles anglesAt(Fields &fields, qint64 rollAt)
{
    sMountingAngles angles;
    angles.roll = fields.f32(rollAt);
    angles.pitch = fields.f32(rollAt + 4);
    angles.heading = fields.f32(rollAt + 8);
    return angles;
}

int32_t place(Vehicle &vehicle, const QString &name, const Location &at)
{
    return placeOffset(vehicle, name, at.forward, at.starboard, at.down);
}

void setOffset(SystemObservations &system, int32_t offsetId)
{
    for (ObservationDef &observation : system.getObservations())
        observation.setOffsetId(offsetId);
}

SystemMotion motionSystem(Vehicle &vehicle, const QString &name, int32_t slot, int32_t offsetId,
    bool pitchRoll, bool heading, bool heave)
{
    SystemMotion motion;
    motion.setName(name);
    motion.setId(nextSystemId(vehicle));
    motion.setSlotId(slot);
    motion.setObservationsEnabled(pitchRoll, pitchRoll, heading, heave);
    motion.setSignConventions(true, true, true);
    setOffset(motion, offsetId);
    return motion;
}

} // namespace

// A type left from an earlier file would mislead holds: a stale 1016, say, would keep 1012 and
// 1013 from being decoded.
void InstallationRecords::clear()
{
    recordTypes.clear();
    sonarDevices.clear();
    installation.clear();
    remoteSettings.clear();
}

SurveyConfiguration_Ptr buildConfiguration(const InstallationRecords &records)
{
    // Without an installation record the bytes are empty, so the fields read from them are 0 and
    // the antenna and motion sensor land at the origin.
    Fields fields(records.installation);
    Creator creator;
    Vehicle vehicle = creator.createVehicleSetup(QStringLiteral("7K Vehicle"), 0, 0, 0, 0, 0);
    vehicle.setId(1);
    vehicle.setType(eVehicleType::Vessel);
    place(vehicle, QStringLiteral("COG"), Location());
    const Location motionAt = locationAt(fields, 572);
    const Location antennaAt = locationAt(fields, 598);

    SystemPositioning positioning;
    positioning.setName(QStringLiteral("Pos"));
    positioning.setId(nextSystemId(vehicle));
    positioning.setSlotId(positionSlot);
    positioning.setCoordinateMode(1);
    positioning.setErrorObservationsEnabled(true);
    setOffset(positioning, place(vehicle, QStringLiteral("Antenna"), antennaAt));
    vehicle.getSystems().append(positioning.clone());

    // One system covers pitch, roll, heading and heave when the file has 1016. Only without it are
    // 1012 and 1013 looked at, in step with what readNext decodes: a file with both gets two
    // motion systems, a file with neither gets none.
    if (records.holds(1016)) {
        const SystemMotion motion = motionSystem(vehicle, QStringLiteral("Attitude"),
            attitudeSlot, place(vehicle, QStringLiteral("Motion"), motionAt), true, true, true);
        vehicle.getSystems().append(motion.clone());
    } else {
        const sMountingAngles offsets = anglesAt(fields, 584);
        if (records.holds(1012)) {
            SystemMotion motion = motionSystem(vehicle, QStringLiteral("Pitch-Roll-Heave"),
                pitchRollHeaveSlot, place(vehicle, QStringLiteral("Motion"), motionAt), true,
                false, true);
            // Set before the append, as the vehicle receives a clone and later changes to this
            // object would not reach it.
            motion.setPitchCMinusO(offsets.pitch);
            motion.setRollCMinusO(offsets.roll);
            vehicle.getSystems().append(motion.clone());
        }
        if (records.holds(1013)) {
            SystemMotion motion = motionSystem(vehicle, QStringLiteral("Heading"), headingSlot,
                place(vehicle, QStringLiteral("COG"), Location()), false, true, false);
            motion.setHeadingCMinusO(offsets.heading);
            vehicle.getSystems().append(motion.clone());
        }
    }

    // One non-zero value among the four makes the installation's transmitter location count.
    // Otherwise a device's settings record, found by its enumerator, supplies it. The receiver
    // comes from the installation bytes either way.
    const bool withInstallation = fields.u16(4) != 0 || fields.u16(134) != 0
        || fields.u16(264) != 0 || fields.u16(394) != 0;
    Location transmitter = locationAt(fields, 524);
    const Location receiver0 = locationAt(fields, 548);
    for (const auto &[identifier, enumerator] : records.sonarDevices) {
        const auto remote = records.remoteSettings.find(enumerator);
        if (!withInstallation && remote != records.remoteSettings.end()) {
            Fields remoteFields(remote->second);
            transmitter = locationAt(remoteFields, remoteTransmitOffset);
        }
        Location tx = transmitter;
        Location rx = receiver0;
        // An all-zero location moves to 0.001 down, off the origin where COG lies. When both are
        // zero both move, so they still compare equal and the combined model is chosen; a zero
        // transmitter with a receiver at forward 2 gives the separate model.
        if (tx == Location())
            tx.down = 0.001;
        if (rx == Location())
            rx.down = 0.001;
        const bool together = tx == rx;
        SystemMultibeam multibeam(manufacturer, together ? modelTxRx : modelSeparate);
        QString name = deviceName(identifier);
        // The reader counts 7006 and 7027 as the records with soundings, so without 7027 only the
        // older kind can be left.
        if (!records.holds(7027))
            name += QStringLiteral("[old bathy]");
        multibeam.setName(name);
        multibeam.setId(nextSystemId(vehicle));
        multibeam.setSlotId(enumerator);

        TransducerSetup &head = multibeam.getTransducer(0);
        head.setTxOffsetId(place(vehicle,
            together ? QStringLiteral("Mbe-TxRx") : QStringLiteral("Mbe-Tx"), tx));
        head.setRxOffsetId(place(vehicle, QStringLiteral("Mbe-Rx"), rx));
        const sMountingAngles txAngles = anglesAt(fields, 536);
        const sMountingAngles rxAngles = anglesAt(fields, 560);
        if (txAngles.roll == rxAngles.roll || txAngles.pitch == rxAngles.pitch
            || txAngles.heading == rxAngles.heading) {
            head.setMountingAngles(rxAngles);
        } else {
            head.setTxMounting(txAngles);
            head.setRxMounting(rxAngles);
        }
        vehicle.getSystems().append(multibeam.clone());
    }

    auto configuration = std::make_shared<SurveyConfiguration>();
    // Made from the vehicle, so that they name its positioning and motion systems; a blank
    // record would name system 0, which no configuration check accepts.
    if (const ComputationSettings_Ptr settings
        = VehicleUtils(vehicle).createDefaultComputationSettings(true, 1))
        configuration->computationSettings.push_back(*settings);
    KongsbergEM::appendVehicle(*configuration, vehicle);
    configuration->prepareAfterLoad();
    // Looks up the id given to the vehicle above; the draft is left alone when no settings exist
    // for it. Without installation bytes the value written is 0.
    if (ComputationSettings *computation = configuration->getComputationSettingsForVehicle(1))
        computation->height.ManualDraft = fields.f32(612);
    return configuration;
}

} // namespace Tvl::Decode::Reson7k
