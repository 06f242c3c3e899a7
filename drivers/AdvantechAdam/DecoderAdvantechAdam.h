#pragma once

#include "decode/decoders/IDecoder.h"

#include <QStringList>

namespace Tvl::Decode {

// Analog readings of an ADAM module (">+01.234-00.567...") as generic values, with
// their smallest after them. Kept with its driver: the decoder registry has no entry
// for its kind.
class DecoderAdvantechAdam : public SurveyConfig::Devices::IDecoder
{
public:
    static constexpr qint32 decoderKind = 153;
    static constexpr qint32 readingMessage = 10750;

    qint32 kind() const override;
    void configure(const SurveyConfig::Devices::sDriverSettings &settings,
        const SurveyConfig::Devices::DeviceDecodeSetup &setup) override;
    SurveyConfig::Devices::DecodeResult decode(
        const SurveyConfig::Devices::DecoderPacket &packet) override;

    // The signed readings of a reply; none when it does not start with ">".
    static QStringList readings(const QString &reply);
    // The generic observation type of value index i.
    static qint32 genericType(int index);
};

} // namespace Tvl::Decode
