#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/MessageIdOptions.h"
#include "decode/parsers/NMEAParser.h"
#include "decode/parsers/ParsedSentence.h"
#include "util/TimeStamp.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// NMEA 0183 and the proprietary sentences the NMEA parser knows, one sentence per packet.
// Chooses which sentences become which raw items and pairs each position with the error
// sentence of the same time.
class DecoderNMEA : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 107;

    DecoderNMEA();
    ~DecoderNMEA() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    void addItem(
        DecodeResult &result, const ParsedSentence &sentence, const Data::IData_Ptr &item) const;
    void markHeld(DecodeResult &result, const ParsedSentence &sentence) const;
    void pairPosition(
        DecodeResult &result, const ParsedSentence &sentence, const DecoderPacket &packet);
    // The pending position as an item, with the pending errors when given; clears it.
    void emitPendingPosition(DecodeResult &result, const ParsedSentence &sentence,
        const DecoderPacket &packet, bool withErrors);
    void decodeMotion(
        DecodeResult &result, const ParsedSentence &sentence, const DecoderPacket &packet) const;

    MessageIdOptions m_options;
    bool m_checksumRequired = false;
    NMEAParser m_parser;
    // The packet's text; its buffer serves every packet.
    QString m_text;
    ParsedSentence m_pendingPosition;
    ParsedSentence m_pendingErrors;
    Util::TimeStamp m_lastPositionTime;
};

} // namespace Tvl::Decode
