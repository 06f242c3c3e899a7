#include "decode/decoders/DecoderR2Sonic.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "decode/parsers/BathyFromTruePix.h"
#include "util/ByteReader.h"

#include <QByteArray>

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 minimumPacket = 4;

} // namespace

DecoderR2Sonic::DecoderR2Sonic() = default;

DecoderR2Sonic::~DecoderR2Sonic() = default;

qint32 DecoderR2Sonic::kind() const
{
    return decoderKind;
}

qint32 DecoderR2Sonic::groupingMode() const
{
    return GroupingSameId;
}

void DecoderR2Sonic::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_bathyFromTruePix = readBathyFromTruePix(settings.detailedSettings);
}

DecodeResult DecoderR2Sonic::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    if (packet.bytes && packet.byteCount >= minimumPacket) {
        const QByteArray name(packet.bytes, minimumPacket);
        Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::BigEndian);
        reader.seek(4);
        const qint64 declared = reader.u32();
        const bool whole = reader.ok() && declared <= qint64(packet.byteCount);

        if (name == "BTH0" || name == "TPX0") {
            const bool truePix = name == "TPX0";
            result.messageId = truePix ? truePixRecordType : bathymetryRecordType;
            if (whole && truePix == m_bathyFromTruePix) {
                auto item = std::make_shared<Data::RawDataMbe>(packet.deviceId, 0);
                const bool filled = truePix
                    ? m_parser.decodeTruePix(*item, packet.bytes, packet.byteCount)
                    : m_parser.decodeBathy(*item, packet.bytes, packet.byteCount);
                if (filled) {
                    item->setTimeTag(packet.timeTag);
                    result.items.push_back(item);
                }
            }
        } else if (name == "SNI0") {
            result.messageId = snippetRecordType;
            auto item = std::make_shared<Data::RawDataMbeBs>(packet.deviceId, 0);
            if (whole && m_parser.decodeSnippets(*item, packet.bytes, packet.byteCount)) {
                item->setTimeTag(packet.timeTag);
                result.items.push_back(item);
            }
        }
    }
    result.groupId = m_parser.pingNumber();
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
