#pragma once

#include "decode/decoders/IDecoder.h"

#include <array>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Moxa ioLogik readings, one "$TVLMOXA" sentence a packet: each channel group becomes one
// auxiliary item on its own system, one value a channel.
class DecoderMoxaIoLogik : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 150;
    static constexpr qint32 moxaMessage = 10305;

    DecoderMoxaIoLogik();
    ~DecoderMoxaIoLogik() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    // Generic1 to Generic20, the item ids of channels 1 to 20 of a group.
    std::array<qint32, 20> m_channelItemIds;
};

} // namespace Tvl::Decode
