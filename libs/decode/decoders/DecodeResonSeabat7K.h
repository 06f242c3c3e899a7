#pragma once

#include "decode/decoders/Bathymetry7k.h"
#include "decode/decoders/IDecoder.h"
#include "decode/decoders/NavigationRecord7k.h"
#include "decode/decoders/Record7k.h"
#include "decode/decoders/Seabat7KDecodeOptions.h"
#include "decode/decoders/SonarSettings7k.h"
#include "decode/decoders/T20Records7k.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Sonars speaking the 7k data format, one data record per packet: pings from raw
// detections (or the older geometry and bathymetry pair), snippets, positions and attitude,
// and the echosounder records sent in the same framing. Settings, navigation, geometry and
// echosounder headers are kept for the records that follow them.
class DecodeResonSeabat7K : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 104;

    DecodeResonSeabat7K(bool useOldBathyRecords, bool assignSlotIds, bool useNetworkFrame);
    explicit DecodeResonSeabat7K(const Seabat7KDecodeOptions &options);
    ~DecodeResonSeabat7K() override;

    qint32 kind() const override;
    qint32 groupingMode() const override;
    qint32 fragmentSize() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    const Seabat7KDecodeOptions &options() const { return m_options; }
    // 7028 or 7058 once configured for snippets, 0 without, -1 before configure.
    qint32 snippetRecord() const { return m_snippetRecord; }

private:
    void decodeRecord(const Record7k &record, const DecoderPacket &packet, DecodeResult &result);
    void decodeSonarRecord(
        const Record7k &record, const DecoderPacket &packet, DecodeResult &result);
    void decodeSnippets(
        const Record7k &record, const DecoderPacket &packet, DecodeResult &result) const;
    void decodeT20(const Record7k &record, const DecoderPacket &packet, DecodeResult &result);
    qint32 slotOf(const Record7k &record) const;

    Seabat7KDecodeOptions m_options;
    qint32 m_snippetRecord = -1;
    BeamGeometry7k m_beamGeometry;
    SonarSettings7k m_sonarSettings;
    NavigationRecord7k m_navigation;
    quint32 m_pingCounter = 0;
    T20Headers7k m_t20Headers;
};

} // namespace Tvl::Decode
