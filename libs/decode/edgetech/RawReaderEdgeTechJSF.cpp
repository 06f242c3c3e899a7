#include "decode/edgetech/RawReaderEdgeTechJSF.h"

#include "decode/decoders/DecoderEdgeTech.h"
#include "decode/decoders/DecoderPacket.h"
#include "decode/files/ChangedWhileRead.h"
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
#include "util/log/ProcessLog.h"

#include <QCoreApplication>
#include <QFileInfo>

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
// Protocol versions of the published format run from the first ones to 0x10; a little room
// is left for newer revisions.
constexpr int newestProtocolVersion = 0x14;
// The smallest stretch that could have held a bathymetry message.
constexpr qint64 pingSizedStretch = headerSize + 96;

struct MessageHeader
{
    quint16 marker = 0;
    int version = 0;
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
    header.version = reader.u8();
    reader.seek(4);
    header.type = reader.u16();
    reader.seek(7);
    header.subsystem = reader.u8();
    header.channel = reader.u8();
    reader.seek(12);
    header.byteCount = reader.u32();
    return header;
}

// Message types of the published format.
bool isKnownType(int type)
{
    switch (type) {
    case 80: // sonar data
    case 82: // side scan data
    case 86: // processed synthetic aperture data
    case 182: // system information
    case 426: // file time stamp
    case 428: // file padding
    case 2002: // NMEA string
    case 2020: // pitch and roll
    case 2040: // analog data
    case 2060: // pressure
    case 2080: // Doppler velocity log
    case 2090: // situation
    case 2091: // situation, second form
    case 2100: // cable counter
    case 2101: // kilometre of pipe
    case 2111: // container time stamp
    case 3000: // bathymetry
    case 3001: // attitude
    case 3002: // sensor
    case 3003: // altitude
    case 3004: // position
    case 3005: // status
        return true;
    default:
        return false;
    }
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
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    m_path = path;
    if (!scan()) {
        m_file.close();
        return false;
    }
    if (m_counts.damagedStretches > 0) {
        Util::ProcessLog::error(
            QStringLiteral("%1: %2 damaged bytes skipped in %3 place(s); reading went on at "
                           "the next whole message")
                .arg(QFileInfo(path).fileName())
                .arg(m_counts.damagedBytes)
                .arg(m_counts.damagedStretches));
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

bool RawReaderEdgeTechJSF::isPlausibleAt(qint64 offset) const
{
    if (!isValidAt(offset))
        return false;
    const MessageHeader header
        = readHeader(reinterpret_cast<const char *>(m_file.begin()) + offset);
    return header.version >= 1 && header.version <= newestProtocolVersion
        && isKnownType(header.type);
}

qint64 RawReaderEdgeTechJSF::nextPlausibleAfter(qint64 offset) const
{
    const uchar *begin = m_file.begin();
    const qint64 size = m_file.size();
    for (qint64 at = offset + 1; size - at >= headerSize; ++at) {
        // The marker's low byte first: most bytes are passed over without a header read.
        if (begin[at] == (startMarker & 0xFF) && begin[at + 1] == (startMarker >> 8)
            && isPlausibleAt(at))
            return at;
    }
    return size;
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
    qint64 at = 0;
    while (size - at >= headerSize) {
        if (!isValidAt(at)) {
            // A message whose header is damaged or that runs past the end: read on at the
            // next one that looks whole, so that the rest of the file is not lost.
            const qint64 next = nextPlausibleAfter(at);
            m_counts.damagedBytes += next - at;
            ++m_counts.damagedStretches;
            at = next;
            continue;
        }
        const MessageHeader header = readHeader(begin + at);
        const qint64 messageSize = qint64(header.byteCount) + headerSize;
        m_index.push_back(
            { at, quint32(messageSize), header.subsystem, header.channel, header.type });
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
    // Fewer bytes than a header at the end.
    if (at < size) {
        m_counts.damagedBytes += size - at;
        ++m_counts.damagedStretches;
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
    if (!isValidAt(entry.offset)) {
        endsWhole(m_file, entry.offset, m_path, QStringLiteral("messages"), m_readError);
        return;
    }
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
    // The zeros after a cut read as a message's tail without a fault: the reading ends before it.
    if (!recordIntact(
            m_file, entry.offset, entry.size, m_path, QStringLiteral("messages"), m_readError)) {
        result = RawReadResult();
        m_readIndex = m_index.size();
        return;
    }
    m_summary.addRecord(QString::number(entry.type), result.items, entry.type == 3000);
    // The damaged stretch before this message, and the one after the last.
    const qint64 previousEnd = m_readIndex == 0
        ? 0
        : m_index[m_readIndex - 1].offset + qint64(m_index[m_readIndex - 1].size);
    countDamage(entry.offset - previousEnd);
    ++m_readIndex;
    if (m_readIndex == m_index.size())
        countDamage(m_file.size() - (entry.offset + qint64(entry.size)));
}

void RawReaderEdgeTechJSF::countDamage(qint64 bytes)
{
    if (bytes > 0)
        m_summary.addDamaged(bytes, bytes >= pingSizedStretch);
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
