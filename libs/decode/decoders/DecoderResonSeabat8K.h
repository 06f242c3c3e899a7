#pragma once

#include "decode/decoders/IDecoder.h"

#include <memory>

namespace Tvl::Decode {

namespace Seabat8K {
class Parser;
}

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// SeaBat 8000-series bathymetry: the packet types 23 and 24 (with intensities) become
// pings, dated back by the latency the sonar reports.
class DecoderResonSeabat8K : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 113;

    DecoderResonSeabat8K();
    ~DecoderResonSeabat8K() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    std::shared_ptr<Seabat8K::Parser> m_parser;
};

} // namespace Tvl::Decode
