#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/USDigitalSEISetup.h"

#include <map>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Replies of US Digital SEI modules: each gives the module's angle; the pitch and roll
// modules of one pair are combined into a motion item once both have answered.
class DecoderUSDigitalSEI : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 152;
    static constexpr qint32 replyMessage = 10710;

    DecoderUSDigitalSEI();
    ~DecoderUSDigitalSEI() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    struct Pair
    {
        qint32 pitchChannel = -1;
        qint32 rollChannel = -1;
        bool hasPitch = false;
        bool hasRoll = false;
        double pitch = 0.0;
        double roll = 0.0;
    };

    void buildPairs();

    USDigitalSEISetup m_setup;
    std::map<qint32, Pair> m_pairs;
};

} // namespace Tvl::Decode
