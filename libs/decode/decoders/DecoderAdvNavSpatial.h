#pragma once

#include "decode/decoders/IDecoder.h"

#include <array>
#include <limits>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Advanced Navigation packet protocol: the device sends a cycle of packets per epoch
// (system state, then optionally orientation deviations and heave); each is stored and
// the epoch's position, motion and status items go out with the last packet of the cycle
// that the device is seen to send.
class DecoderAdvNavSpatial : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 130;
    static constexpr qint32 systemStateMessage = 10420;
    static constexpr qint32 eulerDeviationMessage = 10421;
    static constexpr qint32 heaveMessage = 10422;
    static constexpr qint32 unixTimeMessage = 10423;
    static constexpr qint32 rawSensorsMessage = 10424;

    DecoderAdvNavSpatial();
    ~DecoderAdvNavSpatial() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    // CRC-16-CCITT: polynomial 0x1021, start 0xFFFF, most significant bit first.
    static quint16 crc16(const char *bytes, qint64 count);

private:
    struct SystemState
    {
        quint16 systemStatus = 0;
        quint16 filterStatus = 0;
        quint32 seconds = 0;
        quint32 microseconds = 0;
        double latitude = 0.0;
        double longitude = 0.0;
        double height = 0.0;
        float roll = 0.0F;
        float pitch = 0.0F;
        float heading = 0.0F;
        float latitudeSd = 0.0F;
        float longitudeSd = 0.0F;
        float heightSd = 0.0F;
    };

    struct RawSensors
    {
        float imuTemperature = 0.0F;
        float pressure = std::numeric_limits<float>::max();
        float pressureTemperature = 0.0F;
    };

    double epochTime() const;
    bool allEulerReceived() const;
    bool allHeaveReceived() const;
    void storeSystemState(const char *data, double timeTag);
    void emitEpoch(DecodeResult &result, const DecoderPacket &packet) const;

    bool m_checksumRequired = false;
    double m_stateTimeTag = 0.0;
    SystemState m_state;
    std::array<float, 3> m_eulerSd;
    std::array<float, 4> m_heave;
    RawSensors m_rawSensors;
};

} // namespace Tvl::Decode
