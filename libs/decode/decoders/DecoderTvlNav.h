#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// The suite's own navigation sentences from an outside navigation package: "$TVLPOS"
// (position and attitude) and "$TVLCTL" (remote logging control and fix number).
class DecoderTvlNav : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 102;
    static constexpr qint32 positionMessage = 10002;
    static constexpr qint32 controlMessage = 10003;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    // "Idle" 0, "Recording" 1, "Paused" 2, any other text -1.
    static qint32 recordingStatus(const QString &word);
};

} // namespace Tvl::Decode
