#include "decode/decoders/DecoderLeicaLMCDredging.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataUsbl.h"
#include "decode/decoders/ItemValues.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace Tvl::Decode {

namespace {

constexpr qint32 checksumChecked = 2;
constexpr qint32 unitSurveyGrid = 50;
constexpr qint32 unitDegree = 300;
constexpr quint32 toolFlags = 8 | 4;

void fillCommon(Data::RawData &item, const DecoderPacket &packet, qint32 slot)
{
    item.getSource() = { packet.deviceId, slot };
    item.setTimeTag(packet.timeTag);
    item.clearDecodedTime();
}

} // namespace

DecoderLeicaLMCDredging::DecoderLeicaLMCDredging() = default;

DecoderLeicaLMCDredging::~DecoderLeicaLMCDredging() = default;

qint32 DecoderLeicaLMCDredging::kind() const
{
    return decoderKind;
}

void DecoderLeicaLMCDredging::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_checksumRequired = settings.useCheckSum == checksumChecked;
}

DecodeResult DecoderLeicaLMCDredging::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    const LMCParseResult parsed = m_parser.parse(packet.text());
    if (parsed.code == 0)
        return result;
    if (m_checksumRequired && !parsed.checksumOk) {
        result.status = DecodeResult::StatusChecksumFailed;
        return result;
    }
    result.messageId = parsed.code;
    switch (parsed.code) {
    case LeicaLMCParser::gpswCode:
    case LeicaLMCParser::gpslCode:
    case LeicaLMCParser::tpswCode:
    case LeicaLMCParser::tpslCode: {
        const qint32 index = m_parser.currentIndex();
        const LMCPosition &record = m_parser.positions()[std::size_t(index)];
        auto position = std::make_shared<Data::RawDataPos>();
        fillCommon(*position, packet, 100 + index);
        if (record.time != 0.0)
            position->setDecodedTime(record.time);
        if (record.geographic)
            position->setGeographicPosition(record.y, record.x, record.z);
        else
            position->setPosition(record.x, record.y, record.z, unitSurveyGrid);
        position->setPositionMode(record.quality);
        result.items.push_back(position);
        break;
    }
    case LeicaLMCParser::toolCodeNumber:
        addToolItems(packet, result);
        break;
    default:
        result.keepFlag = 1;
        break;
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderLeicaLMCDredging::addToolItems(const DecoderPacket &packet, DecodeResult &result) const
{
    using Angle = LeicaLMCParser::Angle;
    const LeicaLMCParser &p = m_parser;
    auto tool = std::make_shared<Data::RawDataUsbl>();
    fillCommon(*tool, packet, 0);
    tool->setPosition(p.toolY(), p.toolX(), -p.toolZ());
    tool->setStatusBit(toolFlags, true);
    result.items.push_back(tool);

    auto motion = std::make_shared<Data::RawDataMotion>();
    fillCommon(*motion, packet, 200);
    motion->setPitch(p.angle(LeicaLMCParser::Pitch));
    motion->setRoll(p.angle(LeicaLMCParser::Roll));
    motion->setHeading(p.angle(LeicaLMCParser::Heading));
    result.items.push_back(motion);

    auto toolState = std::make_shared<Data::RawDataAux>();
    fillCommon(*toolState, packet, 300);
    toolState->values().push_back(observationValue(SurveyConfig::ObsGeneric1, 0, p.toolNumber()));
    // The code as a signed character: Latin-1 letters above 127 count negative.
    toolState->values().push_back(
        observationValue(SurveyConfig::ObsGeneric2, 0, int(qint8(p.toolCode().toLatin1()))));
    result.items.push_back(toolState);

    const std::pair<qint32, Angle> singleAngles[] = { { 301, LeicaLMCParser::Boom1 },
        { 302, LeicaLMCParser::Boom2 }, { 303, LeicaLMCParser::Stick } };
    for (const auto &[slot, angle] : singleAngles) {
        auto aux = std::make_shared<Data::RawDataAux>();
        fillCommon(*aux, packet, slot);
        aux->values().push_back(
            observationValue(SurveyConfig::ObsDeltaPitch, unitDegree, p.angle(angle)));
        result.items.push_back(aux);
    }
    auto bucket = std::make_shared<Data::RawDataAux>();
    fillCommon(*bucket, packet, 304);
    auto &values = bucket->values();
    values.push_back(
        observationValue(SurveyConfig::ObsDeltaPitch, unitDegree, p.angle(LeicaLMCParser::Bucket)));
    values.push_back(
        observationValue(SurveyConfig::ObsDeltaRoll, unitDegree, p.angle(LeicaLMCParser::Tilt)));
    values.push_back(observationValue(
        SurveyConfig::ObsDeltaHeading, unitDegree, p.angle(LeicaLMCParser::Rotation)));
    result.items.push_back(bucket);
}

} // namespace Tvl::Decode
