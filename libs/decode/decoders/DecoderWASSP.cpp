#include "decode/decoders/DecoderWASSP.h"

#include "data/raw/RawDataMbe.h"

#include <algorithm>
#include <cstring>

namespace Tvl::Decode {

DecoderWASSP::DecoderWASSP()
    : m_parser(1, 0.0)
{ }

DecoderWASSP::~DecoderWASSP() = default;

qint32 DecoderWASSP::kind() const
{
    return decoderKind;
}

void DecoderWASSP::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    const QVariantMap &map = settings.detailedSettings;
    m_useCorrectedIntensities = map.value(QStringLiteral("UseCorrectedIntensities")).toBool();
    m_useMessageTimeTags = true;
    if (map.contains(QStringLiteral("UseMessageTimeTags")))
        m_useMessageTimeTags = map.value(QStringLiteral("UseMessageTimeTags")).toBool();
}

DecodeResult DecoderWASSP::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    if (m_lastSensorUpdate == 0.0) {
        m_lastSensorUpdate = packet.timeTag;
        m_parser.setReference(m_useMessageTimeTags, packet.timeTag);
    }
    std::vector<std::shared_ptr<Data::IRawData>> emitted;
    const char *bytes = packet.bytes;
    const qint64 count = packet.byteCount;
    if (bytes && count > 0) {
        const QString name = WASSPPacketDecoder::readPacketHeader(bytes, count).name;
        if (name == QLatin1String("RAW_SENS")) {
            result.messageId = rawSensorRecordType;
            if (auto item = m_parser.decodeRawSensor(bytes, count, packet.deviceId))
                emitted.push_back(item);
        } else if (name == QLatin1String("SENUPDAT")) {
            double time = 0.0;
            if (WASSPPacketDecoder::sensorUpdateTime(bytes, count, time)) {
                m_lastSensorUpdate = time;
                m_parser.setReference(m_useMessageTimeTags, time);
                result.keepFlag = 1;
                result.messageId = sensorUpdateRecordType;
            }
        } else if (name == QLatin1String("GENBATHY")) {
            result.messageId = oldRawBathyRecordType;
            if (auto item = m_parser.decodeRawBathyOld(bytes, count, packet.deviceId))
                emitted.push_back(item);
        } else if (name == QLatin1String("GEN_SENS")) {
            result.messageId = oldSensorRecordType;
            if (auto item = m_parser.decodeRawSensorOld(bytes, count, packet.deviceId))
                emitted.push_back(item);
        } else if (name == QLatin1String("BATHYRAW")) {
            result.messageId = rawBathyRecordType;
            if (auto item = m_parser.decodeRawBathy(bytes, count, packet.deviceId)) {
                if (m_useCorrectedIntensities)
                    hold(item, emitted, result);
                else
                    emitted.push_back(item);
            }
        } else if (name == QLatin1String("BATHYCOR") && m_useCorrectedIntensities) {
            result.messageId = correctedBathyRecordType;
            complete(packet, emitted);
        }
    }
    for (const std::shared_ptr<Data::IRawData> &item : emitted) {
        item->setTimeTag(packet.timeTag);
        result.items.push_back(item);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

// A ping of a number already held takes its place; the one it replaces, and the oldest
// beyond the bound, go out with their raw intensities rather than being lost.
void DecoderWASSP::hold(
    const std::shared_ptr<Data::RawDataMbe> &ping, Emitted &emitted, DecodeResult &result)
{
    result.keepFlag = 1;
    const quint32 number = ping->pingNumber();
    const auto same = std::find_if(m_heldPings.begin(), m_heldPings.end(),
        [number](const HeldPing &held) { return held.first == number; });
    if (same != m_heldPings.end()) {
        emitted.push_back(same->second);
        m_heldPings.erase(same);
    }
    m_heldPings.emplace_back(number, ping);
    while (m_heldPings.size() > maximumHeldPings) {
        emitted.push_back(m_heldPings.front().second);
        m_heldPings.pop_front();
    }
}

void DecoderWASSP::complete(const DecoderPacket &packet, Emitted &emitted)
{
    WASSPPacketDecoder::BeamIntensities corrected;
    if (!WASSPPacketDecoder::readBeamIntensities(packet.bytes, packet.byteCount, corrected))
        return;
    const quint32 number = corrected.pingNumber;
    const auto held = std::find_if(m_heldPings.begin(), m_heldPings.end(),
        [number](const HeldPing &entry) { return entry.first == number; });
    if (held == m_heldPings.end())
        return;
    const std::shared_ptr<Data::RawDataMbe> ping = held->second;
    m_heldPings.erase(held);
    std::vector<Data::MbeBeam> &beams = ping->beams();
    const size_t n = std::min(beams.size(), corrected.values.size());
    // The sonar sends the corrected intensity as a 32-bit pattern of the float.
    for (size_t i = 0; i < n; ++i)
        std::memcpy(&beams[i].intensity, &corrected.values[i], sizeof(float));
    emitted.push_back(ping);
}

} // namespace Tvl::Decode
