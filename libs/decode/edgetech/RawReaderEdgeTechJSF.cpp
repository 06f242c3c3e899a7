#include "decode/edgetech/RawReaderEdgeTechJSF.h"

#include "decode/decoders/DecoderEdgeTech.h"
#include "decode/decoders/DecoderPacket.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/vehicle/VehicleType.h"
#include "util/ByteReader.h"

#include <QCoreApplication>

namespace Tvl::Decode {

using namespace SurveyConfig;

namespace {

constexpr qint64 headerSize = 16;
constexpr quint16 startMarker = 0x1601;
constexpr int messagesBetweenEvents = 10;
constexpr qint64 validityAt = 24;
constexpr qint64 soundVelocityAt = 44;
constexpr int32_t manufacturer = 1000;
constexpr int32_t modelTxRx = 1001;
constexpr int32_t metreUnitCode = 100;
constexpr int32_t speedUnitCode = 200;

struct MessageHeader
{
    quint16 marker = 0;
    int type = 0;
    quint32 subsystem = 0;
    int channel = 0;
    quint32 byteCount = 0;
};

MessageHeader readHeader(const char *at)
{
    Util::ByteReader reader(at, headerSize, QSysInfo::LittleEndian);
    MessageHeader header;
    header.marker = reader.u16();
    reader.seek(4);
    header.type = reader.u16();
    reader.seek(7);
    header.subsystem = reader.u8();
    header.channel = reader.u8();
    reader.seek(12);
    header.byteCount = reader.u32();
    return header;
}

int recordTypeOf(int messageType)
{
    switch (messageType) {
    case 3000:
        return DecoderEdgeTech::bathymetryRecordType;
    case 3001:
        return DecoderEdgeTech::attitudeRecordType;
    case 3002:
        return DecoderEdgeTech::auxiliaryRecordType;
    case 3004:
        return DecoderEdgeTech::positionRecordType;
    case 3005:
        return DecoderEdgeTech::statusRecordType;
    default:
        return 0;
    }
}

// Offsets are added as they come, without looking for one at the same place.
int32_t addOffset(Vehicle &vehicle, const QString &name, double down)
{
    OffsetLocationList &offsets = vehicle.getOffsets();
    const int32_t id = getMaxOffsetId(offsets) + 1;
    offsets.append(OffsetLocation(vehicle.getId(), id, name, Math::Point3D(0.0, 0.0, down)));
    return id;
}

int32_t nextId(const Vehicle &vehicle)
{
    return vehicle.getSystems().getMaxSystemIdInList() + 1;
}

void setOffset(SystemObservations &system, int32_t offsetId)
{
    for (ObservationDef &observation : system.getObservations())
        observation.setOffsetId(offsetId);
}

void addMotion(Vehicle &vehicle, const QString &name, int32_t slot, int32_t offsetId,
    bool pitchRollHeave, bool heading)
{
    SystemMotion motion;
    motion.setName(name);
    motion.setId(nextId(vehicle));
    motion.setSlotId(slot);
    motion.setObservationsEnabled(pitchRollHeave, pitchRollHeave, heading, pitchRollHeave);
    motion.setSignConventions(true, true, false);
    setOffset(motion, offsetId);
    vehicle.getSystems().append(motion.clone());
}

void addMultibeam(
    Vehicle &vehicle, const QString &name, int32_t slot, int32_t offsetId, double roll)
{
    SystemMultibeam multibeam(manufacturer, modelTxRx);
    multibeam.setName(name);
    multibeam.setId(nextId(vehicle));
    multibeam.setSlotId(slot);
    TransducerSetup &head = multibeam.getTransducer(0);
    sMountingAngles angles;
    angles.roll = roll;
    head.setMountingAngles(angles);
    head.setTxOffsetId(offsetId);
    head.setRxOffsetId(offsetId);
    vehicle.getSystems().append(multibeam.clone());
}

} // namespace

RawReaderEdgeTechJSF::RawReaderEdgeTechJSF() = default;

RawReaderEdgeTechJSF::~RawReaderEdgeTechJSF() = default;

bool RawReaderEdgeTechJSF::formatFlag(int) const
{
    return true;
}

int RawReaderEdgeTechJSF::formatCapabilities() const
{
    return 3;
}

int RawReaderEdgeTechJSF::formatNumber() const
{
    return 99999;
}

bool RawReaderEdgeTechJSF::limitsConfigurationToSeenDevices() const
{
    return false;
}

bool RawReaderEdgeTechJSF::open(const QString &path)
{
    close();
    if (!m_file.open(path))
        return false;
    if (!scan()) {
        m_file.close();
        return false;
    }
    m_decoder = std::make_unique<DecoderEdgeTech>(m_counts.status > 0, m_counts.firstSoundVelocity);
    return true;
}

bool RawReaderEdgeTechJSF::isOpen() const
{
    return m_file.isOpen();
}

void RawReaderEdgeTechJSF::close()
{
    if (!isOpen())
        return;
    m_file.close();
    m_decoder.reset();
}

bool RawReaderEdgeTechJSF::isValidAt(qint64 offset) const
{
    const qint64 left = m_file.size() - offset;
    if (left < headerSize)
        return false;
    const MessageHeader header
        = readHeader(reinterpret_cast<const char *>(m_file.begin()) + offset);
    return header.marker == startMarker && qint64(header.byteCount) <= left - headerSize;
}

bool RawReaderEdgeTechJSF::scan()
{
    m_index.clear();
    m_counts = Counts();
    m_readIndex = 0;
    m_summary.clear();
    const char *begin = reinterpret_cast<const char *>(m_file.begin());
    const qint64 size = m_file.size();
    bool soundVelocitySeen = false;
    int valid = 0;
    for (qint64 at = 0; size - at >= headerSize;) {
        const MessageHeader header = readHeader(begin + at);
        m_index.push_back({ at, quint32(header.byteCount + headerSize), header.subsystem,
            header.channel, header.type });
        if (!isValidAt(at))
            break;
        const qint64 messageSize = qint64(header.byteCount) + headerSize;
        Util::ByteReader body(begin + at, messageSize, QSysInfo::LittleEndian);
        // Validity flags and sound velocity are read only where the message holds them.
        quint32 validity = 0;
        const bool hasValidity = body.seek(validityAt) && body.canRead(4);
        if (hasValidity)
            validity = body.u32();
        switch (header.type) {
        case 3000:
            ++(header.channel == 0 ? m_counts.portBathymetry : m_counts.starboardBathymetry);
            break;
        case 3001: {
            if (!hasValidity)
                break;
            const bool heading = (validity & 0x1) != 0;
            const bool attitude = (validity & 0xE) != 0;
            if (heading && attitude)
                ++m_counts.headingAttitude;
            else if (heading)
                ++m_counts.headingOnly;
            else if (attitude)
                ++m_counts.attitudeOnly;
            break;
        }
        case 3002:
            if (!hasValidity)
                break;
            if ((validity & 0x10) != 0 && body.seek(soundVelocityAt) && body.canRead(4)) {
                const double velocity = body.f32();
                ++m_counts.soundVelocity;
                if (!soundVelocitySeen)
                    m_counts.firstSoundVelocity = velocity;
                soundVelocitySeen = true;
            }
            if ((validity & 0x20) != 0)
                ++m_counts.depth;
            break;
        case 3004:
            ++m_counts.position;
            break;
        case 3005:
            ++m_counts.status;
            break;
        default:
            break;
        }
        at += messageSize;
        if (++valid % messagesBetweenEvents == 0 && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return valid > 0;
}

void RawReaderEdgeTechJSF::rewind()
{
    m_summary.clear();
    if (isOpen())
        m_readIndex = 0;
}

RawReadSummary RawReaderEdgeTechJSF::readSummary() const
{
    return m_summary;
}

void RawReaderEdgeTechJSF::readNext(RawReadResult &result)
{
    result = RawReadResult();
    result.status = RawReadResult::StatusEnd;
    if (!isOpen() || !m_decoder || m_readIndex >= m_index.size())
        return;
    const IndexEntry &entry = m_index[m_readIndex];
    if (!isValidAt(entry.offset))
        return;
    const char *message = reinterpret_cast<const char *>(m_file.begin()) + entry.offset;
    result.status = RawReadResult::StatusRecord;
    result.offset = entry.offset;
    result.length = entry.size;
    result.recordType = recordTypeOf(entry.type);
    DecoderPacket packet;
    packet.bytes = message;
    packet.byteCount = qint32(entry.size);
    const DecodeResult decoded = m_decoder->decode(packet);
    result.items.insert(result.items.end(), decoded.items.begin(), decoded.items.end());
    m_summary.addRecord(QString::number(entry.type), result.items, entry.type == 3000);
    ++m_readIndex;
}

int RawReaderEdgeTechJSF::progressPercent() const
{
    if (!isOpen() || m_index.empty())
        return 0;
    return int(m_readIndex * 100 / m_index.size());
}

void RawReaderEdgeTechJSF::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *)
{
    Creator creator;
    Vehicle vehicle = creator.createVehicleSetup(QStringLiteral("JSF Vehicle"), 0, 0, 0, 0, 0);
    vehicle.setId(1);
    vehicle.setType(eVehicleType::Vessel);
    addOffset(vehicle, QStringLiteral("COG"), 0.0);
    const int32_t motionAt = addOffset(vehicle, QStringLiteral("Motion"), 0.0);
    const int32_t antennaAt = addOffset(vehicle, QStringLiteral("Antenna"), -0.001);
    const int32_t transducerAt = addOffset(vehicle, QStringLiteral("Transducer"), 0.001);

    SystemPositioning positioning;
    positioning.setName(QStringLiteral("Pos"));
    positioning.setId(nextId(vehicle));
    positioning.setSlotId(0);
    positioning.setCoordinateMode(1);
    setOffset(positioning, antennaAt);
    vehicle.getSystems().append(positioning.clone());

    const Counts &c = m_counts;
    if (c.headingAttitude > 0 && c.headingOnly == 0 && c.attitudeOnly == 0) {
        addMotion(vehicle, QStringLiteral("Attitude"), 1, motionAt, true, true);
    } else {
        if (c.attitudeOnly > 0)
            addMotion(vehicle, QStringLiteral("Pitch-Roll-Heave"), 3, motionAt, true, false);
        if (c.headingOnly > 0)
            addMotion(vehicle, QStringLiteral("Gyro"), 2, motionAt, false, true);
    }
    if (c.portBathymetry > 0)
        addMultibeam(vehicle, QStringLiteral("Bathy Port"), 1, transducerAt, 0.0);
    if (c.starboardBathymetry > 0)
        addMultibeam(vehicle, QStringLiteral("Bathy Stbd"), 2, transducerAt, -0.0);
    if (c.soundVelocity > 0 || c.depth > 0) {
        SystemAuxiliary auxiliary;
        auxiliary.setName(QStringLiteral("Auxiliary"));
        auxiliary.setId(nextId(vehicle));
        auxiliary.setSlotId(0);
        if (c.soundVelocity > 0) {
            ObservationDef velocity(true, ObsSoundVelocity, speedUnitCode, transducerAt);
            velocity.setName(QStringLiteral("SV"));
            auxiliary.addObservation(velocity);
        }
        if (c.depth > 0) {
            ObservationDef draft(true, ObsDraft, metreUnitCode, transducerAt);
            draft.setName(QStringLiteral("Draft"));
            auxiliary.addObservation(draft);
        }
        vehicle.getSystems().append(auxiliary.clone());
    }

    configuration = std::make_shared<SurveyConfiguration>();
    vehicle.removeUnusedOffsets();
    vehicle.updateDefaultShape();
    configuration->vehicles.append(vehicle);
    configuration->prepareAfterLoad();
}

} // namespace Tvl::Decode
