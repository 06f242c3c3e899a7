#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/GrabDredgingRecord.h"

#include <QString>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// The grab-dredging driver's "$ZEDAVIZ" sentences: crane points as USBL items on fixed
// systems, the two shells' attitudes and the grab state.
class DecoderZedAvizDredging : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 138;
    static constexpr qint32 grabMessage = 10304;

    DecoderZedAvizDredging();
    ~DecoderZedAvizDredging() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    // The sentence the driver writes for the record.
    static QString writeSentence(const GrabDredgingRecord &record);
};

} // namespace Tvl::Decode
