#include "decode/decoders/DecoderSeapath.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

#include <QDebug>

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr quint8 headerByte = 0xAA;
constexpr quint8 format23Byte = 0x51;
constexpr quint8 format26Byte = 0x53;
constexpr double latitudeUnit = 180.0 / 2147483648.0; // 180 / 2^31 degree
constexpr double angleUnit = 180.0 / 32768.0; // 180 / 2^15 degree
constexpr double centimetre = 0.01;
constexpr double fractionUnit = 1e-4;
constexpr qint32 unitMetre = 100;
constexpr qint32 unitSecond = 400;

// Error levels the status bits stand for: flagged invalid, reduced quality, normal.
double errorFromBits(quint8 status, int invalidBit, int reducedBit, double normal)
{
    if (status & (1U << invalidBit))
        return 1000.0;
    if (status & (1U << reducedBit))
        return 10.0;
    return normal;
}

} // namespace

DecoderSeapath::SeapathMessage_Base::SeapathMessage_Base(
    const char *record, qint32 length, qint32 statusOffset)
    : m_record(record, length)
    , m_statusOffset(statusOffset)
{ }

DecoderSeapath::SeapathMessage_Base::~SeapathMessage_Base() = default;

qint64 DecoderSeapath::SeapathMessage_Base::integerAt(
    qint32 offset, qint32 bytes, bool isSigned) const
{
    quint64 value = 0;
    for (qint32 i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(m_record.at(offset + i));
    if (isSigned && bytes < 8 && (value & (quint64(1) << (8 * bytes - 1))))
        return qint64(value) - (qint64(1) << (8 * bytes));
    return qint64(value);
}

bool DecoderSeapath::SeapathMessage_Base::headerIs(quint8 second) const
{
    return quint8(m_record.at(0)) == headerByte && quint8(m_record.at(1)) == second;
}

double DecoderSeapath::SeapathMessage_Base::timeAt(qint32 offset) const
{
    return double(integerAt(offset, 4, true)) + integerAt(offset + 4, 2, false) * fractionUnit;
}

double DecoderSeapath::SeapathMessage_Base::time() const
{
    return timeAt(2);
}

double DecoderSeapath::SeapathMessage_Base::latitude() const
{
    return integerAt(8, 4, true) * latitudeUnit;
}

double DecoderSeapath::SeapathMessage_Base::longitude() const
{
    return integerAt(12, 4, true) * latitudeUnit;
}

double DecoderSeapath::SeapathMessage_Base::height() const
{
    return integerAt(16, 4, true) * centimetre;
}

double DecoderSeapath::SeapathMessage_Base::heave() const
{
    return integerAt(20, 2, true) * centimetre;
}

double DecoderSeapath::SeapathMessage_Base::roll() const
{
    return integerAt(28, 2, true) * angleUnit;
}

double DecoderSeapath::SeapathMessage_Base::pitch() const
{
    return integerAt(30, 2, true) * angleUnit;
}

double DecoderSeapath::SeapathMessage_Base::heading() const
{
    return integerAt(32, 2, false) * angleUnit;
}

quint8 DecoderSeapath::SeapathMessage_Base::status() const
{
    return quint8(m_record.at(m_statusOffset));
}

DecoderSeapath::SeapathMessage_23::SeapathMessage_23(const char *record)
    : SeapathMessage_Base(record, recordLength, 40)
{ }

bool DecoderSeapath::SeapathMessage_23::headerOk() const
{
    return headerIs(format23Byte);
}

qint32 DecoderSeapath::SeapathMessage_23::messageId() const
{
    return 10051;
}

bool DecoderSeapath::SeapathMessage_23::hasDelayedHeave() const
{
    return false;
}

void DecoderSeapath::SeapathMessage_23::delayedHeave(double &time, double &heave) const
{
    time = 0.0;
    heave = 0.0;
}

DecoderSeapath::SeapathMessage_26::SeapathMessage_26(const char *record)
    : SeapathMessage_Base(record, recordLength, 48)
{ }

bool DecoderSeapath::SeapathMessage_26::headerOk() const
{
    return headerIs(format26Byte);
}

qint32 DecoderSeapath::SeapathMessage_26::messageId() const
{
    return 10052;
}

bool DecoderSeapath::SeapathMessage_26::hasDelayedHeave() const
{
    return true;
}

void DecoderSeapath::SeapathMessage_26::delayedHeave(double &time, double &heave) const
{
    time = timeAt(40);
    heave = integerAt(46, 2, true) * centimetre;
}

DecoderSeapath::DecoderSeapath() = default;

DecoderSeapath::~DecoderSeapath() = default;

qint32 DecoderSeapath::kind() const
{
    return decoderKind;
}

void DecoderSeapath::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderSeapath::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    const qint64 size = packet.bytes ? packet.byteCount : 0;
    // Records of format 23 that come several to a packet would reach the format-26 size;
    // their own header tells them apart.
    const bool startsAsFormat23 = size >= SeapathMessage_23::recordLength
        && quint8(packet.bytes[0]) == headerByte && quint8(packet.bytes[1]) == format23Byte;
    if (size >= SeapathMessage_26::recordLength && !startsAsFormat23)
        decodeRecords<SeapathMessage_26>(result, packet);
    else if (size >= SeapathMessage_23::recordLength)
        decodeRecords<SeapathMessage_23>(result, packet);

    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

template <typename Message>
void DecoderSeapath::decodeRecords(DecodeResult &result, const DecoderPacket &packet)
{
    for (qint64 offset = 0; packet.byteCount - offset >= Message::recordLength;
         offset += Message::recordLength) {
        const Message message(packet.bytes + offset);
        if (message.headerOk())
            decodeRecord(result, message, packet);
    }
}

void DecoderSeapath::decodeRecord(
    DecodeResult &result, const SeapathMessage_Base &message, const DecoderPacket &packet)
{
    result.messageId = message.messageId();
    const quint8 status = message.status();
    const qint32 positionMode = (status & 0x02U) ? 0 : (status & 0x01U) ? 2 : 4;
    const double heaveError = errorFromBits(status, 3, 2, 0.01);
    const double headingError = errorFromBits(status, 7, 6, 0.01);
    const double attitudeError = errorFromBits(status, 5, 4, 0.001);
    const double time = message.time();

    const auto fillCommon = [&](Data::RawData &item, double decodedTime) {
        item.getSource() = { packet.deviceId, 0 };
        item.setTimeTag(packet.timeTag);
        item.setDecodedTime(decodedTime);
    };

    const double latitude = message.latitude();
    const double longitude = message.longitude();
    const double height = message.height();
    const bool allZero = latitude == 0.0 && longitude == 0.0 && height == 0.0;
    const bool changed = latitude != m_lastLatitude || longitude != m_lastLongitude
        || height != m_lastHeight || positionMode != m_lastPositionMode;
    if (!allZero && changed) {
        m_lastLatitude = latitude;
        m_lastLongitude = longitude;
        m_lastHeight = height;
        m_lastPositionMode = positionMode;
        auto position = std::make_shared<Data::RawDataPos>();
        fillCommon(*position, time);
        position->setGeographicPosition(latitude, longitude, height);
        position->setPositionMode(positionMode);
        result.items.push_back(position);
        qDebug().noquote() << "Seapath" << QString::number(time, 'f', 4)
                           << QString::number(latitude, 'f', 12)
                           << QString::number(longitude, 'f', 12);
    }

    auto motion = std::make_shared<Data::RawDataMotion>();
    fillCommon(*motion, time);
    motion->setPitch(message.pitch());
    motion->setRoll(message.roll());
    motion->setHeading(message.heading());
    motion->setHeave(message.heave());
    motion->setErrors(
        attitudeError, attitudeError, headingError, heaveError, Data::RawDataMotion::AllErrorBits);
    result.items.push_back(motion);

    if (!message.hasDelayedHeave())
        return;
    double delayedTime = 0.0;
    double delayedHeave = 0.0;
    message.delayedHeave(delayedTime, delayedHeave);
    if (delayedTime == 0.0)
        return;
    auto aux = std::make_shared<Data::RawDataAux>();
    fillCommon(*aux, delayedTime);
    aux->values().push_back(
        Data::ItemValue::observation(SurveyConfig::ObsDelayedHeave, unitMetre, delayedHeave));
    aux->values().push_back(Data::ItemValue::observation(
        SurveyConfig::ObsDelayedHeaveLatency, unitSecond, time - delayedTime));
    result.items.push_back(aux);
}

} // namespace Tvl::Decode
