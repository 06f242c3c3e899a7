#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/decoders/IDecoderKnudsenCore.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Knudsen echosounders and pingers: echograms become a trace and a sounding per used
// channel with position, motion and draft, event marks fix numbers. The protocol edition
// is chosen by the device's setting when it is configured; before that nothing decodes.
class DecoderKnudsen : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 148;

    DecoderKnudsen();
    ~DecoderKnudsen() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    // The driver's port control recognises and answers device records through these.
    qint32 packetType(const char *bytes, qint64 count) const;
    QByteArray moduleInfoRequest() const;
    QByteArray moduleMapRequest() const;

    const IDecoderKnudsenCore *core() const { return m_core.get(); }
    const std::map<quint32, qint32> &moduleMap() const { return m_moduleMap; }

private:
    void addEchogram(const DecoderPacket &packet, DecodeResult &result);

    std::unique_ptr<IDecoderKnudsenCore> m_core;
    std::map<quint32, qint32> m_moduleMap;
    double m_lastPingTime = 0.0;
    double m_lastMotionTime = 0.0;
};

} // namespace Tvl::Decode
