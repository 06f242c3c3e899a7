#pragma once

#include "decode/decoders/IDecoder.h"

#include <QByteArray>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Kongsberg EA single-beam output: raw sample datagrams become traces in decibels, the
// ASCII and binary depth telegrams soundings. Telegram times of day are placed on the
// packet's date and moved by whole hours next to its time tag, so that a sounder clock on
// local time or a telegram from just before midnight lands right.
class DecoderKongsbergEA : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 103;
    static constexpr qint32 rawRecordType = 10005;
    static constexpr qint32 asciiRecordType = 10006;
    static constexpr qint32 binaryRecordType = 10012;

    DecoderKongsbergEA();
    ~DecoderKongsbergEA() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    qint32 rawPingCounter() const { return m_rawPingCounter; }

    // A time of day on the UTC date of the time tag, moved by whole hours to within half an
    // hour of it; 0 for a time that is not one.
    static double telegramTime(
        double timeTag, qint32 hours, qint32 minutes, qint32 seconds, qint32 milliseconds);

private:
    void decodeRaw(const DecoderPacket &packet, DecodeResult &result);
    static void decodeAscii(const DecoderPacket &packet, DecodeResult &result);
    static void decodeBinary(const DecoderPacket &packet, DecodeResult &result);

    qint32 m_rawPingCounter = 0;
};

} // namespace Tvl::Decode
