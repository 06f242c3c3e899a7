#include "decode/decoders/DecoderOXTS.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 unitMetre = 100;
constexpr qint32 unitSecond = 400;

} // namespace

DecoderOXTS::DecoderOXTS() = default;

DecoderOXTS::~DecoderOXTS() = default;

qint32 DecoderOXTS::kind() const
{
    return decoderKind;
}

bool DecoderOXTS::isNcom() const
{
    return true;
}

void DecoderOXTS::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderOXTS::decode(const DecoderPacket &packet)
{
    if (!m_parser)
        m_parser = std::make_unique<NcomParser>(isNcom());
    DecodeResult result;
    result.timeTag = packet.timeTag;
    result.decoderKind = kind();
    result.messageId = m_parser->isNcom() ? ncomRecordType : mcomRecordType;

    if (m_parser->parsePacket(packet.bytes, packet.byteCount, packet.timeTag)
        && m_parser->gpsMinutes != 0 && m_parser->utcOffset != 0 && m_parser->utcTime != 0.0)
        addItems(result, packet);
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderOXTS::addItems(DecodeResult &result, const DecoderPacket &packet) const
{
    const NcomParser &parser = *m_parser;
    const auto fillCommon = [&](Data::RawData &item, double decodedTime) {
        item.getSource() = { packet.deviceId, 0 };
        item.setTimeTag(packet.timeTag);
        item.setDecodedTime(decodedTime);
    };

    auto position = std::make_shared<Data::RawDataPos>();
    fillCommon(*position, parser.utcTime);
    position->setGeographicPosition(parser.latitude, parser.longitude, parser.altitude);
    if (parser.positionAccuracyValid)
        position->setErrors(
            parser.eastAccuracy, parser.northAccuracy, parser.downAccuracy, unitMetre);
    position->setPositionMode(parser.positionMode);
    result.items.push_back(position);

    auto motion = std::make_shared<Data::RawDataMotion>();
    fillCommon(*motion, parser.utcTime);
    motion->setHeading(parser.heading);
    motion->setPitch(parser.pitch);
    motion->setRoll(parser.roll);
    motion->setHeave(parser.heave);
    if (parser.attitudeAccuracyValid)
        motion->setErrors(parser.pitchAccuracy, parser.rollAccuracy, parser.headingAccuracy, 0.0,
            Data::RawDataMotion::AllErrorBits);
    result.items.push_back(motion);

    if (parser.delayedHeaveReceived && parser.delayedHeaveValid) {
        auto aux = std::make_shared<Data::RawDataAux>();
        fillCommon(*aux, parser.utcTime - parser.delayedHeaveLatency);
        aux->values().push_back(Data::ItemValue::observation(
            SurveyConfig::ObsDelayedHeave, unitMetre, parser.delayedHeave));
        aux->values().push_back(Data::ItemValue::observation(
            SurveyConfig::ObsDelayedHeaveLatency, unitSecond, parser.delayedHeaveLatency));
        result.items.push_back(aux);
    }
}

} // namespace Tvl::Decode
