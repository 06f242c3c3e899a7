#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/geoswath/GeoSwathRDFParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// GeoSwath ping records received online, decoded as in RDF files. Until a sound velocity has
// arrived the swath and echosounder depths are held back (unless told otherwise); every item
// carries the packet's time tag.
class DecoderGeoSwath : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 140;

    DecoderGeoSwath();
    ~DecoderGeoSwath() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    const GeoSwathRDFParser &parser() const { return m_parser; }

private:
    GeoSwathRDFParser m_parser;
};

} // namespace Tvl::Decode
