#include "decode/decoders/DecoderUSDigitalSEI.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "decode/decoders/ItemValues.h"

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 replyBytes = 4;
constexpr qint32 unitDegree = 300;

} // namespace

DecoderUSDigitalSEI::DecoderUSDigitalSEI()
{
    buildPairs();
}

DecoderUSDigitalSEI::~DecoderUSDigitalSEI() = default;

qint32 DecoderUSDigitalSEI::kind() const
{
    return decoderKind;
}

void DecoderUSDigitalSEI::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_setup.fromSettings(settings.detailedSettings);
    buildPairs();
}

void DecoderUSDigitalSEI::buildPairs()
{
    m_pairs.clear();
    for (const USDigitalSEISetup::Channel &channel : m_setup.channels) {
        const bool pitch = USDigitalSEISetup::isPitchFunction(channel.function);
        if (!pitch && !USDigitalSEISetup::isRollFunction(channel.function))
            continue;
        Pair &pair = m_pairs[USDigitalSEISetup::pairNumber(channel.function)];
        (pitch ? pair.pitchChannel : pair.rollChannel) = channel.channelId;
    }
}

DecodeResult DecoderUSDigitalSEI::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.messageId = replyMessage;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount != replyBytes)
        return result;
    const auto byte = [&packet](int i) { return quint8(packet.bytes[i]); };
    if ((byte(0) >> 4) != 2)
        return result;
    const qint32 address = byte(0) & 0x0F;
    const double angle = (byte(1) * 256 + byte(2)) * 0.1;
    const qint32 error = byte(3) >> 4;

    auto aux = std::make_shared<Data::RawDataAux>();
    aux->getSource() = { packet.deviceId, address + 1 };
    aux->setTimeTag(packet.timeTag);
    aux->clearDecodedTime();
    auto &values = aux->values();
    for (const qint32 type :
        { SurveyConfig::ObsDeltaPitch, SurveyConfig::ObsDeltaRoll, SurveyConfig::ObsDeltaHeading })
        values.push_back(observationValue(type, unitDegree, angle));
    values.push_back(observationValue(SurveyConfig::ObsGeneric1, 0, double(error)));
    result.items.push_back(aux);

    const qint32 function = m_setup.functionOf(address);
    const bool isPitch = USDigitalSEISetup::isPitchFunction(function);
    if (isPitch || USDigitalSEISetup::isRollFunction(function)) {
        for (auto &[number, pair] : m_pairs) {
            if (pair.pitchChannel != address && pair.rollChannel != address)
                continue;
            if (isPitch) {
                pair.pitch = angle;
                pair.hasPitch = true;
            } else {
                pair.roll = angle;
                pair.hasRoll = true;
            }
            if ((pair.hasPitch || pair.pitchChannel == -1)
                && (pair.hasRoll || pair.rollChannel == -1)) {
                auto motion = std::make_shared<Data::RawDataMotion>();
                motion->getSource() = { packet.deviceId, number };
                motion->setTimeTag(packet.timeTag);
                motion->clearDecodedTime();
                if (pair.hasPitch)
                    motion->setPitch(pair.pitch);
                if (pair.hasRoll)
                    motion->setRoll(pair.roll);
                pair.hasPitch = false;
                pair.hasRoll = false;
                result.items.push_back(motion);
            }
            break;
        }
    }
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
