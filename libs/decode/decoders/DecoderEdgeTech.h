#pragma once

#include "decode/decoders/IDecoder.h"

#include <QByteArray>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// EdgeTech swath bathymetry in the JSF message framing: pings, attitude, sensor values and
// positions. Once a status message has come, positions wait for the next status message
// to give them their fix quality. A message too short for what it announces gives nothing.
class DecoderEdgeTech : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 126;
    static constexpr qint32 bathymetryRecordType = 10550;
    static constexpr qint32 attitudeRecordType = 10551;
    static constexpr qint32 positionRecordType = 10552;
    static constexpr qint32 statusRecordType = 10553;
    static constexpr qint32 auxiliaryRecordType = 10554;
    static constexpr qint32 attitude2020RecordType = 10555;

    DecoderEdgeTech(bool positionFromStatus, double soundVelocity);
    ~DecoderEdgeTech() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    double soundVelocity() const { return m_soundVelocity; }
    bool positionFromStatus() const { return m_positionFromStatus; }

    // The pitch-and-roll message 2020, which the decoder does not dispatch: a motion item,
    // or none when the message is short or flags nothing.
    static DecodeResult decodePitchRoll2020(const DecoderPacket &packet);

private:
    void decodeBathymetry(const DecoderPacket &packet, DecodeResult &result) const;
    void decodeAttitude(const DecoderPacket &packet, DecodeResult &result) const;
    void decodeSensor(const DecoderPacket &packet, DecodeResult &result);
    void decodePosition(const DecoderPacket &packet, DecodeResult &result);
    void decodeStatus(const DecoderPacket &packet, DecodeResult &result);
    static void addPosition(
        const DecoderPacket &packet, const char *body, qint32 mode, DecodeResult &result);

    bool m_positionFromStatus = false;
    double m_soundVelocity = 1500.0;
    QByteArray m_heldPosition;
};

} // namespace Tvl::Decode
