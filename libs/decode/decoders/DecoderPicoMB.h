#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// PicoMB messages: bathymetry with beams spread evenly between two angles, and snippets;
// the other kinds are only labelled. A ping's messages group by their time in the week.
class DecoderPicoMB : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 121;

    DecoderPicoMB();
    ~DecoderPicoMB() override;

    qint32 kind() const override;
    qint32 groupingMode() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    qint32 bathyPingCounter() const { return m_bathyPingCounter; }

private:
    void decodeBathymetry(const DecoderPacket &packet, DecodeResult &result);
    void decodeSnippets(const DecoderPacket &packet, DecodeResult &result) const;

    qint32 m_bathyPingCounter = 1;
};

} // namespace Tvl::Decode
