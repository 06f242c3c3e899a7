#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/MavLinkFrameParser.h"

#include <QByteArray>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// MAVLink vehicles: attitude, global position and the range sensors become motion,
// position and depth items. Each decoder frames its own stream, so frames of two vehicles
// are never spliced.
class DecoderMavLink : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 145;
    static constexpr qint32 positionMessage = 10650;
    static constexpr qint32 motionMessage = 10651;
    static constexpr qint32 distanceSensorMessage = 10652;
    static constexpr qint32 rangefinderMessage = 10653;
    static constexpr qint32 ahrs2Message = 10654;

    DecoderMavLink();
    ~DecoderMavLink() override;

    qint32 kind() const override;
    qint32 groupingMode() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    void handleFrame(const MavLinkFrame &frame, const DecoderPacket &packet, DecodeResult &result);

    MavLinkFrameParser m_parser;
    // The last payload of each handled message, zero-filled to its full size.
    QByteArray m_attitude;
    QByteArray m_globalPosition;
    QByteArray m_radioStatus;
    QByteArray m_distanceSensor;
    QByteArray m_rangefinder;
    QByteArray m_ahrs2;
};

} // namespace Tvl::Decode
