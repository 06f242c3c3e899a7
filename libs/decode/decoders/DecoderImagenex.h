#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/ImagenexParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Imagenex sonar records "83P", "D1P" and "P96"; "83M" is recognised only.
class DecoderImagenex : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 123;

    DecoderImagenex();
    ~DecoderImagenex() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    bool useMessageTimeTags() const { return m_useMessageTimeTags; }

private:
    bool m_useMessageTimeTags = true;
    ImagenexParser m_parser;
};

} // namespace Tvl::Decode
