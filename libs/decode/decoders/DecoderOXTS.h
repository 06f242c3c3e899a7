#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/NcomParser.h"

#include <memory>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// OXTS inertial systems' NCOM packets: position and motion items once the status channel
// has given the GPS minute and the UTC offset.
class DecoderOXTS : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 117;
    static constexpr qint32 ncomRecordType = 10440;
    static constexpr qint32 mcomRecordType = 10441;

    DecoderOXTS();
    ~DecoderOXTS() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;
    // Which of the two packet families the device sends.
    virtual bool isNcom() const;

private:
    void addItems(DecodeResult &result, const DecoderPacket &packet) const;

    // Made on the first packet, when the derived class can answer isNcom.
    std::unique_ptr<NcomParser> m_parser;
};

} // namespace Tvl::Decode
