#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/CanFrameStore.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// MGB machine-control sensors: "$CAN" sentences, one CAN frame each. A sensor's numbered
// frames are collected until its set is complete, then give motion and auxiliary items on
// the system of its CAN identifier.
class DecoderMGBMachineCtrl : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 147;
    static constexpr qint32 canMessage = 10700;

    DecoderMGBMachineCtrl();
    ~DecoderMGBMachineCtrl() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    bool m_checksumRequired = false;
    CanFrameStore m_frames;
};

} // namespace Tvl::Decode
