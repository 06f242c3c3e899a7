#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// EchoLogger single-beam records, binary ("ECHOLOGG") or keyed text lines: a sounding,
// pitch and roll, and the echo trace. No state is kept between packets.
class DecoderEchoLogger : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 124;
    static constexpr qint32 asciiRecordType = 10095;
    static constexpr qint32 binaryRecordType = 10096;

    DecoderEchoLogger();
    ~DecoderEchoLogger() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    // An 8-bit companded sample as its 12-bit value.
    static quint16 expandCompanded(quint8 code);

private:
    static void decodeBinary(const DecoderPacket &packet, DecodeResult &result);
    static void decodeText(const DecoderPacket &packet, DecodeResult &result);
};

} // namespace Tvl::Decode
