#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/wassp/WASSPPacketDecoder.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace Tvl::Data {
class IRawData;
class RawDataMbe;
} // namespace Tvl::Data

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// WASSP network packets: raw bathymetry pings and sensor sentences. With corrected
// intensities on, each raw ping waits for the corrected packet of its number; a ping
// whose corrected packet never comes leaves, oldest first, with its raw intensities.
class DecoderWASSP : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 110;
    static constexpr qint32 rawSensorRecordType = 10033;
    static constexpr qint32 rawBathyRecordType = 10034;
    static constexpr qint32 sensorUpdateRecordType = 10035;
    static constexpr qint32 oldRawBathyRecordType = 10036;
    static constexpr qint32 oldSensorRecordType = 10037;
    static constexpr qint32 correctedBathyRecordType = 10038;
    static constexpr size_t maximumHeldPings = 100;

    DecoderWASSP();
    ~DecoderWASSP() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    bool useCorrectedIntensities() const { return m_useCorrectedIntensities; }
    bool useMessageTimeTags() const { return m_useMessageTimeTags; }
    size_t heldPingCount() const { return m_heldPings.size(); }

private:
    using HeldPing = std::pair<quint32, std::shared_ptr<Data::RawDataMbe>>;
    using Emitted = std::vector<std::shared_ptr<Data::IRawData>>;

    void hold(
        const std::shared_ptr<Data::RawDataMbe> &ping, Emitted &emitted, DecodeResult &result);
    void complete(const DecoderPacket &packet, Emitted &emitted);

    bool m_useCorrectedIntensities = false;
    bool m_useMessageTimeTags = true;
    double m_lastSensorUpdate = 0.0;
    // In arrival order.
    std::deque<HeldPing> m_heldPings;
    WASSPPacketDecoder m_parser;
};

} // namespace Tvl::Decode
