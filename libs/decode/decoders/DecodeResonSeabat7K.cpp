#include "decode/decoders/DecodeResonSeabat7K.h"

#include "data/raw/RawDataSbp.h"
#include "decode/decoders/Navigation7k.h"
#include "decode/decoders/Snippets7k.h"

namespace Tvl::Decode {

namespace {

enum RecordType : quint32
{
    Position = 1003,
    RollPitchHeave = 1012,
    Heading = 1013,
    Navigation = 1015,
    Attitude = 1016,
    PanTilt = 1017,
    SonarSettings = 7000,
    BeamGeometry = 7004,
    Bathymetry = 7006,
    SideScan = 7007,
    RawDetection = 7027,
    Snippets = 7028,
    CompressedWaterColumn = 7042,
    CalibratedSnippets = 7058,
    T20Header = 10000,
    T20Samples = 10018,
    T20Bathymetry = 10027
};

enum MessageId : qint32
{
    MessageSonarSettings = 10020,
    MessageRawDetection = 10021,
    MessagePosition = 10022,
    MessageRollPitchHeave = 10023,
    MessageHeading = 10024,
    MessageNavigation = 10025,
    MessageAttitude = 10026,
    MessageSnippets = 10027,
    MessageCalibratedSnippets = 10028,
    MessageBeamGeometry = 10500,
    MessageBathymetry = 10501,
    MessagePanTilt = 10502,
    MessageSideScan = 10503,
    MessageWaterColumn = 10504,
    MessageT20Header = 10520,
    MessageT20Samples = 10521,
    MessageT20Bathymetry = 10522
};

// Later decoding depends on these records, so the logger keeps them.
constexpr qint32 keepState = 1;
constexpr qint32 keepSettings = 3;

// Record ids a multibeam system asks for when it wants snippets.
constexpr qint32 wantsCalibratedSnippets = 10028;
constexpr qint32 wantsSnippets = 10027;

// Ping number of records that carry it after the sonar id.
bool readPingNumber(const Record7k &record, qint64 &pingNumber)
{
    Util::ByteReader body = record.body();
    body.seek(8);
    const quint32 number = body.u32();
    if (!body.ok())
        return false;
    pingNumber = number;
    return true;
}

void addItem(DecodeResult &result, const Data::IData_Ptr &item, qint32 messageId)
{
    if (!item)
        return;
    result.items.push_back(item);
    result.messageId = messageId;
}

} // namespace

DecodeResonSeabat7K::DecodeResonSeabat7K(
    bool useOldBathyRecords, bool assignSlotIds, bool useNetworkFrame)
    : DecodeResonSeabat7K(Seabat7KDecodeOptions(useOldBathyRecords, assignSlotIds, useNetworkFrame))
{ }

DecodeResonSeabat7K::DecodeResonSeabat7K(const Seabat7KDecodeOptions &options)
    : m_options(options)
{ }

DecodeResonSeabat7K::~DecodeResonSeabat7K() = default;

qint32 DecodeResonSeabat7K::kind() const
{
    return decoderKind;
}

qint32 DecodeResonSeabat7K::groupingMode() const
{
    return GroupingAutomatic;
}

qint32 DecodeResonSeabat7K::fragmentSize() const
{
    return 0;
}

void DecodeResonSeabat7K::configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup)
{
    if (setup.wantedRecordIds.count(wantsCalibratedSnippets))
        m_snippetRecord = CalibratedSnippets;
    else if (setup.wantedRecordIds.count(wantsSnippets))
        m_snippetRecord = Snippets;
    else
        m_snippetRecord = 0;
    m_options.read(settings.detailedSettings);
}

DecodeResult DecodeResonSeabat7K::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    Record7k record;
    if (locateRecord7k(packet.bytes, packet.byteCount, m_options.useNetworkFrame, record))
        decodeRecord(record, packet, result);
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecodeResonSeabat7K::decodeRecord(
    const Record7k &record, const DecoderPacket &packet, DecodeResult &result)
{
    switch (record.recordType) {
    case Position:
        addItem(result, decodePosition7k(record, m_navigation, packet), MessagePosition);
        break;
    case RollPitchHeave:
        addItem(result, decodeRollPitchHeave7k(record, packet), MessageRollPitchHeave);
        break;
    case Heading:
        addItem(result, decodeHeading7k(record, packet), MessageHeading);
        break;
    case Navigation:
        if (m_navigation.store(record.body())) {
            result.messageId = MessageNavigation;
            result.keepFlag = keepState;
        }
        break;
    case Attitude:
        for (const auto &item : decodeAttitude7k(record, packet))
            addItem(result, item, MessageAttitude);
        break;
    case PanTilt:
        addItem(result, decodePanTilt7k(record, packet, slotOf(record)), MessagePanTilt);
        break;
    case Snippets:
    case CalibratedSnippets:
        decodeSnippets(record, packet, result);
        break;
    case T20Header:
    case T20Samples:
    case T20Bathymetry:
        decodeT20(record, packet, result);
        break;
    default:
        decodeSonarRecord(record, packet, result);
        break;
    }
}

void DecodeResonSeabat7K::decodeSonarRecord(
    const Record7k &record, const DecoderPacket &packet, DecodeResult &result)
{
    switch (record.recordType) {
    case SonarSettings:
        if (m_sonarSettings.store(record.body())) {
            result.messageId = MessageSonarSettings;
            result.keepFlag = keepSettings;
            result.groupId = m_sonarSettings.pingNumber();
        }
        break;
    case BeamGeometry:
        if (m_options.useOldBathyRecords && readBeamGeometry7k(record, m_beamGeometry)) {
            result.messageId = MessageBeamGeometry;
            result.keepFlag = keepState;
        }
        break;
    case Bathymetry:
        if (m_options.useOldBathyRecords) {
            addItem(result,
                decodeBathymetry7k(
                    record, m_sonarSettings, m_beamGeometry, m_pingCounter, packet, slotOf(record)),
                MessageBathymetry);
        }
        break;
    case RawDetection:
        if (!m_options.useOldBathyRecords) {
            auto ping = decodeRawDetections7k(record, m_sonarSettings, packet, slotOf(record));
            if (ping) {
                result.groupId = ping->pingNumber();
                addItem(result, ping, MessageRawDetection);
            }
        }
        break;
    case SideScan:
        result.messageId = MessageSideScan;
        readPingNumber(record, result.groupId);
        break;
    case CompressedWaterColumn:
        result.messageId = MessageWaterColumn;
        readPingNumber(record, result.groupId);
        break;
    default:
        break;
    }
}

void DecodeResonSeabat7K::decodeSnippets(
    const Record7k &record, const DecoderPacket &packet, DecodeResult &result) const
{
    if (m_snippetRecord != qint32(record.recordType))
        return;
    const bool calibrated = record.recordType == CalibratedSnippets;
    result.messageId = calibrated ? MessageCalibratedSnippets : MessageSnippets;
    readPingNumber(record, result.groupId);
    const qint32 slot = slotOf(record);
    if (calibrated)
        addItem(result, decodeCalibratedSnippets7k(record, m_sonarSettings, packet, slot),
            result.messageId);
    else
        addItem(result, decodeSnippets7k(record, m_sonarSettings, packet, slot), result.messageId);
}

void DecodeResonSeabat7K::decodeT20(
    const Record7k &record, const DecoderPacket &packet, DecodeResult &result)
{
    switch (record.recordType) {
    case T20Header: {
        const T20Header7k header(record, packet.timeTag);
        m_t20Headers[record.systemEnumerator] = header;
        result.keepFlag = keepState;
        result.messageId = MessageT20Header;
        result.groupId = header.pingNumber();
        break;
    }
    case T20Samples: {
        T20Trace7k trace;
        const T20Header7k *header = decodeT20Trace7k(record, m_t20Headers, trace);
        if (!header)
            break;
        // The header's times date the trace; the slot is the system, whatever the options.
        auto sbp
            = std::make_shared<Data::RawDataSbp>(packet.deviceId, qint32(record.systemEnumerator));
        sbp->setDecodedTime(header->decodedTime());
        sbp->setTimeTag(header->timeTag());
        sbp->setPingNumber(trace.pingNumber);
        sbp->setTxFrequency(double(header->txFrequency()));
        sbp->setSoundVelocity(double(trace.soundVelocity));
        sbp->setSampleFrequency(double(trace.sampleRate));
        sbp->setStartSample(trace.firstSample);
        sbp->setBottomSample(0);
        sbp->setSampleFormat(trace.sampleEncoding);
        sbp->samples() = std::move(trace.samples);
        result.groupId = trace.pingNumber;
        addItem(result, sbp, MessageT20Samples);
        break;
    }
    case T20Bathymetry: {
        auto sounding = decodeT20Bathymetry7k(record, m_t20Headers, packet);
        if (sounding) {
            result.groupId = sounding->getPingNumber();
            addItem(result, sounding, MessageT20Bathymetry);
        }
        break;
    }
    default:
        break;
    }
}

qint32 DecodeResonSeabat7K::slotOf(const Record7k &record) const
{
    return m_options.assignSlotIds ? qint32(record.systemEnumerator) : 0;
}

} // namespace Tvl::Decode
