#include "decode/decoders/DecoderMoxaIoLogik.h"

#include "data/raw/RawDataAux.h"
#include "decode/decoders/ItemValues.h"
#include "decode/parsers/MoxaIoSample.h"

#include <memory>
#include <utility>

namespace Tvl::Decode {

DecoderMoxaIoLogik::DecoderMoxaIoLogik()
    : m_channelItemIds { 23, 39, 40, 41, 42, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
        63 }
{ }

DecoderMoxaIoLogik::~DecoderMoxaIoLogik() = default;

qint32 DecoderMoxaIoLogik::kind() const
{
    return decoderKind;
}

void DecoderMoxaIoLogik::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderMoxaIoLogik::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.timeTag = packet.timeTag;
    const MoxaIoSample sample = readMoxaSentence(packet.text());
    if (sample.modelNumber == 0)
        return result;

    const std::pair<qint32, const QVector<double> *> groups[] = { { 1, &sample.analogInputs },
        { 2, &sample.digitalInputs }, { 100, &sample.analogOutputs },
        { 200, &sample.digitalOutputs }, { 300, &sample.relayOutputs } };
    for (const auto &[system, values] : groups) {
        if (values->isEmpty())
            continue;
        auto aux = std::make_shared<Data::RawDataAux>();
        aux->getSource() = { packet.deviceId, system };
        // The reading's own time, not the packet's.
        aux->setTimeTag(sample.time);
        aux->clearDecodedTime();
        for (int channel = 0; channel < values->size(); ++channel) {
            const qint32 itemId = channel < int(m_channelItemIds.size())
                ? m_channelItemIds[std::size_t(channel)]
                : 0;
            aux->values().push_back(observationValue(itemId, 0, values->at(channel)));
        }
        result.items.push_back(aux);
    }
    result.messageId = moxaMessage;
    result.decoderKind = decoderKind;
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
