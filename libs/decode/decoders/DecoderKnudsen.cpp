#include "decode/decoders/DecoderKnudsen.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/KnudsenV3Core.h"
#include "decode/decoders/KnudsenV4Core.h"
#include "decode/parsers/KnudsenSetup.h"
#include "decode/parsers/ObservationValue.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 moduleInfoType = 3;
constexpr qint32 moduleMapType = 4;
constexpr qint32 eventMarkType = 13;
constexpr qint32 echogramType = 14;
constexpr qint32 unitCrs = 50;

std::shared_ptr<Data::RawDataAux> auxItem(
    const DecoderPacket &packet, double time, const QVariant &value, qint32 itemType)
{
    auto aux = std::make_shared<Data::RawDataAux>();
    aux->getSource() = { packet.deviceId, 0 };
    aux->setTimeTag(packet.timeTag);
    aux->setDecodedTime(time);
    aux->values().push_back(observationValue(itemType, 0, value));
    return aux;
}

} // namespace

DecoderKnudsen::DecoderKnudsen() = default;

DecoderKnudsen::~DecoderKnudsen() = default;

qint32 DecoderKnudsen::kind() const
{
    return decoderKind;
}

void DecoderKnudsen::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    KnudsenSetup setup;
    setup.fromSettings(settings.detailedSettings);
    if (setup.protocolVersion == 3.0)
        m_core = std::make_unique<KnudsenV3Core>();
    else
        m_core = std::make_unique<KnudsenV4Core>();
}

qint32 DecoderKnudsen::packetType(const char *bytes, qint64 count) const
{
    return m_core ? m_core->replyType(bytes, count) : 0;
}

QByteArray DecoderKnudsen::moduleInfoRequest() const
{
    return m_core ? m_core->moduleInfoRequest() : QByteArray();
}

QByteArray DecoderKnudsen::moduleMapRequest() const
{
    return m_core ? m_core->moduleMapRequest() : QByteArray();
}

DecodeResult DecoderKnudsen::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (m_core && packet.bytes && packet.byteCount > 4) {
        const qint32 type = m_core->packetRecordType(packet);
        result.messageId = m_core->rawRecordType(type);
        if (type == moduleInfoType) {
            m_core->logModuleInfo(packet);
        } else if (type == moduleMapType) {
            m_moduleMap = m_core->moduleMap(packet);
        } else if (type == eventMarkType) {
            const KnudsenEventMark mark = m_core->eventMarkOf(packet);
            if (mark.valid)
                result.items.push_back(auxItem(
                    packet, m_lastPingTime, int(mark.fixNumber), SurveyConfig::ObsFixNumber));
        } else if (type == echogramType) {
            addEchogram(packet, result);
        }
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderKnudsen::addEchogram(const DecoderPacket &packet, DecodeResult &result)
{
    if (m_core->addEchogramItems(result, packet) && !result.items.empty())
        m_lastPingTime = result.items.back()->getDecodedTime();

    const KnudsenPosition p = m_core->positionOf(packet);
    if (p.valid) {
        auto position = std::make_shared<Data::RawDataPos>();
        position->getSource() = { packet.deviceId, 0 };
        position->setDecodedTime(p.time);
        position->setTimeTag(packet.timeTag);
        if (p.projected)
            position->setPosition(p.x, p.y, p.z, unitCrs);
        else
            position->setGeographicPosition(p.y, p.x, p.z);
        position->setPositionMode(p.mode);
        result.items.push_back(position);
    }

    const KnudsenMotion q = m_core->motionOf(packet);
    if (q.valid && q.time != m_lastMotionTime) {
        auto motion = std::make_shared<Data::RawDataMotion>();
        motion->getSource() = { packet.deviceId, 0 };
        motion->setTimeTag(packet.timeTag);
        motion->setDecodedTime(m_lastPingTime);
        motion->setHeading(q.heading);
        motion->setRoll(q.roll);
        motion->setPitch(q.pitch);
        motion->setHeave(q.heave);
        result.items.push_back(motion);
        m_lastMotionTime = q.time;
    }

    const KnudsenDraft d = m_core->draftOf(packet);
    if (d.valid)
        result.items.push_back(auxItem(packet, d.time, d.draft, SurveyConfig::ObsDraft));
}

} // namespace Tvl::Decode
