#include "decode/decoders/DecoderNMEA.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataTime.h"
#include "data/raw/RawDataUsbl.h"
#include "decode/parsers/SentenceFill.h"
#include "util/NmeaChecksum.h"

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 checksumChecked = 2;

// An option of 0 takes every sentence that carries a time, except GLL.
bool selected(qint32 option, qint32 id)
{
    if (id == 0)
        return false;
    if (id == option)
        return true;
    return option == 0 && NMEAParser::hasTime(id) && !NMEAParser::isGll(id);
}

} // namespace

DecoderNMEA::DecoderNMEA() = default;

DecoderNMEA::~DecoderNMEA() = default;

qint32 DecoderNMEA::kind() const
{
    return decoderKind;
}

void DecoderNMEA::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_options = MessageIdOptions::fromSettings(settings.detailedSettings);
    m_checksumRequired = settings.useCheckSum == checksumChecked;
}

DecodeResult DecoderNMEA::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    m_parser.setReferenceTime(packet.timeTag);

    packet.readText(m_text);
    const QString &text = m_text;
    if (m_checksumRequired && !Util::nmeaChecksumOk(text)) {
        result.status = DecodeResult::StatusChecksumFailed;
        return result;
    }

    const ParsedSentence sentence = m_parser.parse(text);
    if (sentence.sentenceId == 0)
        return result;

    if (sentence.timeMessageValid) {
        auto item = std::make_shared<Data::RawDataTime>();
        fillRawDataTime(*item, sentence, packet.timeTag, packet.readTime, packet.deviceId);
        addItem(result, sentence, item);
    }
    if (sentence.usblValid && selected(m_options.usblMessageId, sentence.sentenceId)) {
        auto item = std::make_shared<Data::RawDataUsbl>();
        fillRawDataUsbl(*item, sentence, packet.timeTag, sentence.beaconNumber, packet.deviceId);
        addItem(result, sentence, item);
    }
    if (sentence.depthValid || sentence.draftValid) {
        auto item = std::make_shared<Data::RawDataSbe>();
        fillRawDataSbe(*item, sentence, packet.timeTag, 0, packet.deviceId);
        addItem(result, sentence, item);
    }
    pairPosition(result, sentence, packet);
    decodeMotion(result, sentence, packet);
    if (sentence.baselineValid) {
        auto item = std::make_shared<Data::RawDataAux>();
        fillBaselineValues(*item, sentence, packet.timeTag, 0, packet.deviceId);
        addItem(result, sentence, item);
    }
    return result;
}

void DecoderNMEA::addItem(
    DecodeResult &result, const ParsedSentence &sentence, const Data::IData_Ptr &item) const
{
    result.items.push_back(item);
    result.messageId = sentence.sentenceId;
    result.decoderKind = decoderKind;
    result.status = DecodeResult::StatusDecoded;
}

void DecoderNMEA::markHeld(DecodeResult &result, const ParsedSentence &sentence) const
{
    result.keepFlag = 1;
    result.status = DecodeResult::StatusDecoded;
    result.messageId = sentence.sentenceId;
}

void DecoderNMEA::emitPendingPosition(DecodeResult &result, const ParsedSentence &sentence,
    const DecoderPacket &packet, bool withErrors)
{
    auto item = std::make_shared<Data::RawDataPos>();
    fillRawDataPos(*item, m_pendingPosition, packet.timeTag, 0, packet.deviceId);
    if (withErrors && m_pendingErrors.errorsValid)
        fillPositionErrors(*item, m_pendingErrors);
    addItem(result, sentence, item);
    m_pendingPosition.clear();
}

// A position waits for the error sentence of its time. A receiver whose error sentences
// stop, or come at a lower rate, must not lose positions: a held position goes out without
// errors once a later sentence shows that its partner will not come, and errors that
// matched no position are dropped.
void DecoderNMEA::pairPosition(
    DecodeResult &result, const ParsedSentence &sentence, const DecoderPacket &packet)
{
    const bool holding = m_pendingPosition.sentenceId != 0;
    const bool positionSelected
        = sentence.positionValid && selected(m_options.posMessageId, sentence.sentenceId);

    if (sentence.errorsValid) {
        const Util::TimeStamp &heldTime = m_pendingPosition.time;
        const bool partnerMissed = holding && heldTime != sentence.time
            && !(heldTime.isValid() && sentence.time.isValid() && sentence.time < heldTime);
        if (partnerMissed)
            emitPendingPosition(result, sentence, packet, false);
        m_pendingErrors = sentence;
        if (!positionSelected) {
            if (m_pendingPosition.sentenceId != 0 && heldTime == sentence.time)
                emitPendingPosition(result, sentence, packet, true);
            else
                markHeld(result, sentence);
        }
    }

    if (positionSelected) {
        if (m_pendingPosition.sentenceId != 0) {
            emitPendingPosition(result, sentence, packet, false);
            if (m_pendingErrors.time != sentence.time)
                m_pendingErrors.clear();
        }
        m_pendingPosition = sentence;
        const bool errorsPending = m_pendingErrors.errorsValid;
        if (errorsPending && m_pendingErrors.time.isValid()
            && m_pendingErrors.time != sentence.time)
            markHeld(result, sentence);
        else
            emitPendingPosition(result, sentence, packet, errorsPending);
    }

    if (sentence.positionValid)
        m_lastPositionTime = sentence.time;
}

void DecoderNMEA::decodeMotion(
    DecodeResult &result, const ParsedSentence &sentence, const DecoderPacket &packet) const
{
    if (sentence.attitudeValid || sentence.heaveValid || sentence.headingValid) {
        if (!selected(m_options.motionMessageId, sentence.sentenceId))
            return;
        auto item = std::make_shared<Data::RawDataMotion>();
        fillRawData(*item, sentence, packet.timeTag, 0, packet.deviceId);
        if (sentence.accuraciesValid) {
            item->setErrors(sentence.pitchError, sentence.rollError, sentence.headingError,
                sentence.heaveError, Data::RawDataMotion::AllErrorBits);
        }
        if (m_options.fillZeroPRH && sentence.headingValid && !sentence.attitudeValid) {
            item->setPitch(0.0);
            item->setRoll(0.0);
            item->setHeave(0.0);
        }
        addItem(result, sentence, item);
        return;
    }

    if (sentence.courseValid && m_options.motionMessageId != 0
        && sentence.sentenceId == m_options.motionMessageId) {
        auto item = std::make_shared<Data::RawDataMotion>();
        fillHeadingFromCourse(*item, sentence, packet.timeTag, 0, packet.deviceId, true);
        if (!sentence.time.isValid() && m_lastPositionTime.isValid())
            item->setDecodedTime(m_lastPositionTime.seconds());
        addItem(result, sentence, item);
    }
}

} // namespace Tvl::Decode
