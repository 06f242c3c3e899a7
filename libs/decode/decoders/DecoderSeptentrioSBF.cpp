#include "decode/decoders/DecoderSeptentrioSBF.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTime.h"
#include "decode/decoders/ItemValues.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/TimeConversion.h"

#include <cmath>
#include <initializer_list>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 headerBytes = 8;
constexpr qint32 unitMetre = 100;
constexpr double degreesPerRadian = 57.29577951308232;
constexpr double doNotUse = -2e10;
constexpr qint8 doNotUseByte = -128;
// An absent time: the receiver has not yet fixed its clock.
constexpr quint32 absentTow = 4294967295U;
constexpr quint16 absentWeek = 65535;
constexpr qint32 subBlockBytes = 52;
constexpr qint32 baseVectorFixedBytes = 16;

enum BlockNumber : quint16
{
    PvtGeodetic = 4007,
    ReceiverStatus = 4014,
    BaseVectorGeod = 4028,
    PosCovGeodetic = 5906,
    ReceiverTime = 5914,
    AttEuler = 5938,
    AttCovEuler = 5939
};

// Bytes a block must hold for the fields read from it.
qint32 requiredLength(quint16 number)
{
    switch (number) {
    case PvtGeodetic:
        return 95;
    case PosCovGeodetic:
        return 56;
    case AttEuler:
        return 44;
    case AttCovEuler:
        return 40;
    case ReceiverTime:
        return 24;
    case ReceiverStatus:
        return 32;
    case BaseVectorGeod:
        return baseVectorFixedBytes;
    default:
        return headerBytes;
    }
}

qint32 messageFor(quint16 number)
{
    switch (number) {
    case PvtGeodetic:
        return DecoderSeptentrioSBF::pvtGeodeticMessage;
    case PosCovGeodetic:
        return DecoderSeptentrioSBF::posCovGeodeticMessage;
    case AttEuler:
        return DecoderSeptentrioSBF::attEulerMessage;
    case AttCovEuler:
        return DecoderSeptentrioSBF::attCovEulerMessage;
    case ReceiverTime:
        return DecoderSeptentrioSBF::receiverTimeMessage;
    case BaseVectorGeod:
        return DecoderSeptentrioSBF::baseVectorMessage;
    default:
        return 0;
    }
}

bool valid(double value)
{
    return value != doNotUse;
}

bool valid(float value)
{
    return value != float(doNotUse);
}

// The image of a block before any was received: do-not-use in every float and signed byte
// that is tested, zero elsewhere.
QByteArray emptyBlock(quint16 number)
{
    QByteArray bytes(requiredLength(number), '\0');
    Util::ByteWriter writer(bytes);
    const auto floats = [&](std::initializer_list<int> offsets) {
        for (const int offset : offsets) {
            writer.seek(offset);
            writer.f32(float(doNotUse));
        }
    };
    switch (number) {
    case PvtGeodetic:
        for (const int offset : { 16, 24, 32 }) {
            writer.seek(offset);
            writer.f64(doNotUse);
        }
        break;
    case PosCovGeodetic:
        floats({ 16, 20, 24, 28, 32, 36, 40, 44 });
        break;
    case AttEuler:
        floats({ 20, 24, 28 });
        break;
    case AttCovEuler:
        floats({ 16, 20, 24 });
        break;
    case ReceiverTime:
        for (int offset = 14; offset <= 20; ++offset)
            bytes[offset] = char(doNotUseByte);
        break;
    default:
        break;
    }
    return bytes;
}

} // namespace

bool DecoderSeptentrioSBF::StoredBlock::hasTime() const
{
    return week != 0 && week != absentWeek && tow != absentTow;
}

bool DecoderSeptentrioSBF::StoredBlock::sameEpoch(const StoredBlock &other) const
{
    return week == other.week && tow == other.tow;
}

double DecoderSeptentrioSBF::StoredBlock::f64(int offset) const
{
    Util::ByteReader reader(body);
    reader.seek(offset);
    return reader.f64();
}

float DecoderSeptentrioSBF::StoredBlock::f32(int offset) const
{
    Util::ByteReader reader(body);
    reader.seek(offset);
    return reader.f32();
}

qint8 DecoderSeptentrioSBF::StoredBlock::i8(int offset) const
{
    return offset < body.size() ? qint8(body[offset]) : 0;
}

quint8 DecoderSeptentrioSBF::StoredBlock::u8(int offset) const
{
    return quint8(i8(offset));
}

quint16 DecoderSeptentrioSBF::StoredBlock::u16(int offset) const
{
    Util::ByteReader reader(body);
    reader.seek(offset);
    return reader.u16();
}

quint32 DecoderSeptentrioSBF::StoredBlock::u32(int offset) const
{
    Util::ByteReader reader(body);
    reader.seek(offset);
    return reader.u32();
}

DecoderSeptentrioSBF::DecoderSeptentrioSBF()
{
    m_pvt.body = emptyBlock(PvtGeodetic);
    m_posCov.body = emptyBlock(PosCovGeodetic);
    m_attEuler.body = emptyBlock(AttEuler);
    m_attCov.body = emptyBlock(AttCovEuler);
    m_receiverTime.body = emptyBlock(ReceiverTime);
    m_receiverStatus.body = emptyBlock(ReceiverStatus);
}

DecoderSeptentrioSBF::~DecoderSeptentrioSBF() = default;

qint32 DecoderSeptentrioSBF::kind() const
{
    return decoderKind;
}

void DecoderSeptentrioSBF::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

double DecoderSeptentrioSBF::utcTime(quint16 week, quint32 tow) const
{
    const double seconds = tow * 0.001;
    bool utcKnown = m_receiverTime.hasTime();
    for (int offset = 14; offset <= 19 && utcKnown; ++offset)
        utcKnown = m_receiverTime.i8(offset) != doNotUseByte;
    if (utcKnown)
        return Util::gpsWeekToSecondsLeap(week, seconds, m_receiverTime.i8(20));
    return Util::gpsWeekToSeconds(week, seconds);
}

bool DecoderSeptentrioSBF::covarianceValid() const
{
    for (const int offset : { 16, 20, 24, 28, 32, 36, 44 })
        if (!valid(m_posCov.f32(offset)))
            return false;
    return true;
}

bool DecoderSeptentrioSBF::attitudeCovarianceAny() const
{
    return valid(m_attCov.f32(16)) || valid(m_attCov.f32(20)) || valid(m_attCov.f32(24));
}

bool DecoderSeptentrioSBF::positionReady() const
{
    return valid(m_pvt.f64(16)) && valid(m_pvt.f64(24)) && valid(m_pvt.f64(32)) && m_pvt.hasTime()
        && covarianceValid() && m_posCov.hasTime() && m_pvt.sameEpoch(m_posCov);
}

bool DecoderSeptentrioSBF::motionReady() const
{
    const bool angles
        = valid(m_attEuler.f32(20)) || valid(m_attEuler.f32(24)) || valid(m_attEuler.f32(28));
    if (!angles || !m_attEuler.hasTime())
        return false;
    return !attitudeCovarianceAny() || !m_attCov.hasTime() || m_attEuler.sameEpoch(m_attCov);
}

DecodeResult DecoderSeptentrioSBF::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    if (!packet.bytes || packet.byteCount < headerBytes + 1)
        return result;
    Util::ByteReader header(packet.bytes, headerBytes);
    const quint8 sync1 = header.u8();
    const quint8 sync2 = header.u8();
    header.u16(); // CRC, tested by the packetizer when at all
    const quint16 number = header.u16() & 0x1FFF; // the top three bits are the revision
    const quint16 length = header.u16();
    if (sync1 != 0x24 || sync2 != 0x40 || number == 0 || length < headerBytes
        || packet.byteCount < length)
        return result;
    // A block too short for its own fields is not read at all.
    if (length < requiredLength(number))
        return result;

    result.messageId = messageFor(number);
    StoredBlock block;
    block.body = QByteArray(packet.bytes, qMin<int>(length, requiredLength(number)));
    block.tow = block.u32(8);
    block.week = block.u16(12);

    switch (number) {
    case PvtGeodetic:
        if (valid(block.f64(16)) && valid(block.f64(24)) && valid(block.f64(32))) {
            m_pvt = block;
            if (positionReady())
                emitPosition(result, packet);
            else
                result.keepFlag = 1;
        }
        break;
    case PosCovGeodetic: {
        bool accepted = true;
        for (const int offset : { 16, 20, 24, 28, 32, 36, 44 })
            accepted = accepted && valid(block.f32(offset));
        if (accepted) {
            m_posCov = block;
            if (positionReady())
                emitPosition(result, packet);
            else
                result.keepFlag = 1;
        }
        break;
    }
    case AttEuler:
    case AttCovEuler: {
        const int first = number == AttEuler ? 20 : 16;
        if (valid(block.f32(first)) || valid(block.f32(first + 4)) || valid(block.f32(first + 8))) {
            (number == AttEuler ? m_attEuler : m_attCov) = block;
            if (motionReady())
                emitMotion(result, packet);
            else
                result.keepFlag = 1;
        }
        break;
    }
    case ReceiverTime: {
        bool accepted = true;
        for (int offset = 14; offset <= 19; ++offset)
            accepted = accepted && block.i8(offset) != doNotUseByte;
        if (accepted) {
            m_receiverTime = block;
            emitTime(result, packet);
        }
        break;
    }
    case ReceiverStatus:
        m_receiverStatus = block;
        result.keepFlag = 1;
        break;
    case BaseVectorGeod:
        emitBaseVector(result, packet, packet.bytes, length);
        break;
    default:
        break;
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderSeptentrioSBF::emitPosition(DecodeResult &result, const DecoderPacket &packet) const
{
    auto position = std::make_shared<Data::RawDataPos>();
    position->getSource() = { packet.deviceId, 0 };
    position->setTimeTag(packet.timeTag);
    position->setDecodedTime(utcTime(m_pvt.week, m_pvt.tow));
    position->setGeographicPosition(
        m_pvt.f64(16) * degreesPerRadian, m_pvt.f64(24) * degreesPerRadian, m_pvt.f64(32));
    position->setPositionMode(m_pvt.u8(14));
    // MeanCorrAge counts hundredths of a second; 65535 means no corrections.
    const quint16 correctionAge = m_pvt.u16(78);
    if (correctionAge == 0xFFFF)
        position->clearDiffAge();
    else
        position->setDiffAge(correctionAge * 0.01);
    position->setErrors(std::sqrt(m_posCov.f32(16)), std::sqrt(m_posCov.f32(20)),
        std::sqrt(m_posCov.f32(24)), unitMetre);
    result.items.push_back(position);
}

void DecoderSeptentrioSBF::emitMotion(DecodeResult &result, const DecoderPacket &packet) const
{
    auto motion = std::make_shared<Data::RawDataMotion>();
    motion->getSource() = { packet.deviceId, 0 };
    motion->setTimeTag(packet.timeTag);
    motion->setDecodedTime(utcTime(m_attEuler.week, m_attEuler.tow));
    const float heading = m_attEuler.f32(20);
    const float pitch = m_attEuler.f32(24);
    const float roll = m_attEuler.f32(28);
    if (valid(heading))
        motion->setHeading(heading);
    if (valid(pitch))
        motion->setPitch(pitch);
    if (valid(roll))
        motion->setRoll(roll);
    if (attitudeCovarianceAny() && m_attCov.hasTime() && m_attEuler.sameEpoch(m_attCov)) {
        const auto deviation = [this](int offset) {
            const float variance = m_attCov.f32(offset);
            return valid(variance) ? std::sqrt(double(variance)) : 0.0;
        };
        const qint32 mask = (valid(m_attCov.f32(20)) ? 1 : 0) | (valid(m_attCov.f32(24)) ? 2 : 0)
            | (valid(m_attCov.f32(16)) ? 4 : 0);
        motion->setErrors(deviation(20), deviation(24), deviation(16), 0.0, mask);
    }
    result.items.push_back(motion);
}

void DecoderSeptentrioSBF::emitTime(DecodeResult &result, const DecoderPacket &packet) const
{
    const StoredBlock &rt = m_receiverTime;
    const double time = Util::secondsFromDateTime(
        rt.i8(14) + 2000, rt.i8(15), rt.i8(16), rt.i8(17), rt.i8(18), rt.i8(19), Qt::UTC);
    auto item = std::make_shared<Data::RawDataTime>();
    item->getSource() = { packet.deviceId, 0 };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    item->setSecondsSinceStart(packet.readTime);
    item->setTimeInfo(QStringLiteral("SBF TOW:%1 Week:%2 GPS-UTC:%3")
                          .arg(rt.tow)
                          .arg(rt.week)
                          .arg(int(rt.i8(20))));
    result.items.push_back(item);
}

void DecoderSeptentrioSBF::emitBaseVector(
    DecodeResult &result, const DecoderPacket &packet, const char *block, int length) const
{
    Util::ByteReader reader(block, length);
    reader.seek(8);
    const quint32 tow = reader.u32();
    const quint16 week = reader.u16();
    const qint32 count = reader.u8();
    // The sub-blocks must lie inside the block.
    if (baseVectorFixedBytes + qint64(subBlockBytes) * count > length) {
        result.messageId = 0;
        return;
    }
    double east = 0.0;
    double north = 0.0;
    double up = 0.0;
    qint32 referenceId = 0;
    for (qint32 i = 0; i < count; ++i) {
        const qint64 start = baseVectorFixedBytes + qint64(subBlockBytes) * i;
        reader.seek(start + 4);
        east += reader.f64();
        north += reader.f64();
        up += reader.f64();
        if (i == 0) {
            reader.seek(start + 44);
            referenceId = reader.u16();
        }
    }
    if (count > 0) {
        east /= count;
        north /= count;
        up /= count;
    }

    auto aux = std::make_shared<Data::RawDataAux>();
    aux->getSource() = { packet.deviceId, 0 };
    aux->setTimeTag(packet.timeTag);
    StoredBlock epoch;
    epoch.tow = tow;
    epoch.week = week;
    if (epoch.hasTime())
        aux->setDecodedTime(utcTime(week, tow));
    else
        aux->clearDecodedTime();
    auto &values = aux->values();
    values.push_back(observationValue(
        SurveyConfig::ObsRange, unitMetre, std::sqrt(east * east + north * north + up * up)));
    values.push_back(observationValue(SurveyConfig::ObsGeneric1, 0, referenceId));
    if (m_receiverStatus.tow != 0) {
        values.push_back(observationValue(SurveyConfig::ObsGeneric2, 0, m_receiverStatus.u32(24)));
        values.push_back(observationValue(SurveyConfig::ObsGeneric3, 0, m_receiverStatus.u8(15)));
        values.push_back(observationValue(SurveyConfig::ObsGeneric4, 0, m_receiverStatus.u8(14)));
        values.push_back(observationValue(SurveyConfig::ObsGeneric5, 0, m_receiverStatus.u32(16)));
    }
    result.items.push_back(aux);
}

} // namespace Tvl::Decode
