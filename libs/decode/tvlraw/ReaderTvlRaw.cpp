/*
 * Steps through the framed records of a raw file held in memory or mapped, and decodes their
 * content again. open() sets the byte range, reads the file header and looks for the stored
 * configuration; readNext() then takes the record at the cursor, fills the result and m_current,
 * and moves on by the frame length. State records switch the logging flags that decide which raw
 * packets count as in session, and raw packets go through readRawPacket() to a decoder kept per
 * device. Searches for the configuration or planned line borrow the cursor and put it back, so
 * they may come between two reads.
 */
#include "decode/tvlraw/ReaderTvlRaw.h"

#include "data/IRawData.h"
#include "data/results/FixResult.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "decode/decoders/DecodeSetupConversion.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/decoders/IDecoder.h"
#include "decode/files/ChangedWhileRead.h"
#include "decode/files/ConfigurationBlock.h"
#include "decode/files/TvlFixConversion.h"
#include "decode/files/TvlRecords.h"
#include "decode/files/TvlVehiclePosConversion.h"
#include "util/TimeConversion.h"

#include <algorithm>
#include <limits>

namespace Tvl::Decode {

namespace {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::IDecoder;

// The searches look at this many records from the start of the file; what lies deeper is not
// found.
constexpr int configurationSearchRecords = 5;
constexpr int lineSearchRecords = 4;
constexpr int timeTagMethodUseTimeTag = 1;
constexpr int stateStarted = 1;
constexpr int stateContinued = 2;
constexpr int stateStopped = 3;
// A packet this long could have held a ping: positions and attitude come in far less.
constexpr qint32 pingSizedPacket = 1024;

// A record at the cursor whose frame fits its own length and the rest of the file.
bool frameAt(const char *cursor, const char *end, TvlRecordFrame &frame)
{
    // More than a bare frame must remain, so bytes that end exactly with a frame hold no record.
    const qint64 remaining = end - cursor;
    return remaining > tvlRecordFrameSize && readCompleteTvlRecordFrame(cursor, remaining, frame);
}

} // namespace

ReaderTvlRaw::ReaderTvlRaw() = default;

ReaderTvlRaw::~ReaderTvlRaw()
{
    close();
}

bool ReaderTvlRaw::formatFlag(int) const
{
    return false;
}

int ReaderTvlRaw::formatCapabilities() const
{
    return 11;
}

int ReaderTvlRaw::formatNumber() const
{
    return 99999;
}

bool ReaderTvlRaw::limitsConfigurationToSeenDevices() const
{
    return false;
}

bool ReaderTvlRaw::extraFlag() const
{
    return false;
}

bool ReaderTvlRaw::open(const QString &path)
{
    close();
    m_readError.clear();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = m_file.size();
    if (fileSize > mapThreshold) {
        m_map = m_file.map(0, fileSize);
        if (m_map == nullptr) {
            m_file.close();
            return false;
        }
        m_begin = reinterpret_cast<const char *>(m_map);
        // The guard learns the mapped range here; endNow() asks it later where bytes were lost.
        m_guard = Util::MappingGuard(m_map, fileSize, path);
    } else {
        m_bytes = m_file.readAll();
        m_file.close();
        // m_end is set from the file size, so a shorter read would leave it behind the end of the
        // buffer.
        if (m_bytes.size() != fileSize) {
            m_bytes.clear();
            return false;
        }
        // A non-null range also for an empty file, so that it counts as open.
        m_begin = m_bytes.isEmpty() ? "" : m_bytes.constData();
    }
    m_end = m_begin + fileSize;
    m_decoders.clear();
    // Decodes the header and sets the cursor, which the search for the configuration starts from.
    rewind();

    SurveyConfig::SurveyConfiguration_Ptr stored;
    readConfiguration(stored, nullptr);
    // Without a stored configuration the one held before stays, such as one given by
    // setConfiguration().
    if (stored != nullptr)
        m_configuration = *stored;
    return m_header.formatVersion != 0;
}

bool ReaderTvlRaw::isOpen() const
{
    return m_begin != nullptr;
}

// Ends access to the file and drops the decoders, whose settings belong to it. The configuration,
// summary and read error stay and can still be asked for.
void ReaderTvlRaw::close()
{
    m_decoders.clear();
    if (m_map != nullptr) {
        // Released while the range is still mapped, since after the unmapping its addresses may
        // serve something else.
        m_guard.release();
        m_file.unmap(m_map);
        m_map = nullptr;
    }
    if (m_file.isOpen())
        m_file.close();
    m_bytes.clear();
    m_begin = m_end = m_cursor = nullptr;
    m_header = TvlFileHeader();
    m_current = CurrentRecord();
    m_started = m_stopped = false;
    m_recordBytes.clear();
}

void ReaderTvlRaw::skipHeader()
{
    m_header = TvlFileHeader::decode(m_begin, size());
    // In a file shorter than the header the cursor stops at the end instead of passing it, so the
    // next read finds nothing.
    m_cursor = m_begin + std::min<qint64>(TvlFileHeader::size, size());
}

// The logging flags and the summary are built up from the records passed, so they must go back
// together with the cursor. Decoders already made stay in use with the settings they have.
void ReaderTvlRaw::rewind()
{
    if (!isOpen())
        return;
    m_started = m_stopped = false;
    m_summary.clear();
    skipHeader();
}

RawReadSummary ReaderTvlRaw::readSummary() const
{
    return m_summary;
}

// Gives the stored configuration, or null when none is found or it does not load. The slot filter
// is not applied. Reading can go on afterwards as if nothing had happened, because the cursor,
// flags and summary that rewind() resets are saved first and restored at the end.
void ReaderTvlRaw::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *)
{
    configuration.reset();
    if (!isOpen())
        return;
    const char *kept = m_cursor;
    const bool started = m_started;
    const bool stopped = m_stopped;
    const RawReadSummary summary = m_summary;
    rewind();

    TvlRecordFrame frame;
    for (int i = 0; i < configurationSearchRecords && frameAt(m_cursor, m_end, frame); ++i) {
        if (frame.type == TvlRecordType::DataBlock && frame.headerSize >= tvlDataBlockHeaderSize
            && frame.headerSize <= frame.length) {
            // The stated header size was checked against the record length above, so this
            // difference cannot be negative.
            const QByteArray xml = uncompressConfigurationBlock(
                m_cursor + frame.headerSize, frame.length - frame.headerSize);
            auto loaded = std::make_shared<SurveyConfig::SurveyConfiguration>();
            if (!xml.isEmpty() && loaded->loadFromByteArray(xml))
                configuration = loaded;
            // The first data block decides: if it does not load, no later one is tried.
            break;
        }
        m_cursor += frame.length;
    }

    m_cursor = kept;
    m_started = started;
    m_stopped = stopped;
    m_summary = summary;
}

// A decoder takes its settings when it is made, so a change reaches only devices whose decoder
// does not exist yet. Call this after open(), which replaces the configuration by a stored one,
// and before the first packet is read.
bool ReaderTvlRaw::setConfiguration(const SurveyConfig::SurveyConfiguration &configuration)
{
    m_configuration = configuration;
    return true;
}

// Searches like readConfiguration(), with the same saving and restoring, but a line record that is
// not valid is passed over and the search goes on. Without a valid one the line stays empty.
void ReaderTvlRaw::plannedLine(PlannedLine &line)
{
    line = PlannedLine();
    if (!isOpen())
        return;
    const char *kept = m_cursor;
    const bool started = m_started;
    const bool stopped = m_stopped;
    const RawReadSummary summary = m_summary;
    rewind();

    TvlRecordFrame frame;
    for (int i = 0; i < lineSearchRecords && frameAt(m_cursor, m_end, frame); ++i) {
        if (frame.type == TvlRecordType::Line) {
            LineRecordInfo info;
            m_codec.decodeLineRecord(info, m_cursor, frame.length);
            if (info.valid) {
                // Only the first chainage is handed on, as the start of the line; a record without
                // chainages starts at 0.
                const double startChainage = info.chainages.empty() ? 0.0 : info.chainages.front();
                line.setVertices(info.vertices, startChainage);
                line.lineId = info.lineId;
                line.name = info.name;
                break;
            }
        }
        m_cursor += frame.length;
    }

    m_cursor = kept;
    m_started = started;
    m_stopped = stopped;
    m_summary = summary;
}

int ReaderTvlRaw::progressPercent() const
{
    if (!isOpen() || size() <= 0)
        return 0;
    return static_cast<int>((m_cursor - m_begin) * 100 / size());
}

// Takes the smallest of the known ends: with 200 MiB mapped, bytes lost from 150 and a file now
// 140 long, the result is 140 MiB. A negative lostAt() means nothing was lost. The present file
// size is asked only for a mapped file, as one read whole no longer depends on the disk.
qint64 ReaderTvlRaw::endNow() const
{
    qint64 end = size();
    const qint64 lost = m_guard.lostAt();
    if (lost >= 0)
        end = std::min(end, lost);
    // The rest of the page a cut leaves reads as zeros without a fault.
    if (m_map != nullptr)
        end = std::min(end, m_file.size());
    return end;
}

// Delivers one record of whatever type. A record whose content is not decoded still returns
// StatusRecord, without items, so an empty result is not the end; the status tells.
void ReaderTvlRaw::readNext(RawReadResult &result)
{
    // Set first, so that every early return reports the end; StatusRecord is set as the last step.
    result.status = RawReadResult::StatusEnd;
    result.items.clear();
    result.resultItem.reset();
    // A frame that does not fit its own record or the rest of the file ends reading.
    TvlRecordFrame frame;
    if (!isOpen() || remaining() < tvlRecordFrameSize + 1 || !frameAt(m_cursor, m_end, frame)) {
        // So do the zeros where a mapped file lost its pages, or those after a cut in the
        // page the cut left, which read without a fault.
        if (isOpen() && m_cursor < m_end) {
            const qint64 end = endNow();
            // If the file still has its full size, bytes that form no frame end reading without an
            // error.
            if (end < size())
                m_readError = changedWhileRead(m_file.fileName(),
                    std::min<qint64>(m_cursor - m_begin, end), QStringLiteral("records"));
        }
        return;
    }

    const char *record = m_cursor;
    result.offset = record - m_begin;
    result.length = frame.length;
    result.recordType = frame.type;

    // A sequence number of 0 in the header means the logging state is not tracked, so no record
    // counts as waiting or after the stop.
    const bool hasStates = m_header.sequenceNumber != 0;
    m_current = CurrentRecord();
    m_current.length = frame.length;
    m_current.recordType = frame.type;
    m_current.headerSize = frame.headerSize;
    // Taken before the record is handled: the state record that starts logging still counts as
    // waiting, and the one that stops it does not count as after the stop.
    m_current.waiting = hasStates && !m_started;
    m_current.afterStop = hasStates && m_stopped;

    // Records beyond what a byte array holds are stepped over without content.
    const bool fitsArray = frame.length <= quint32(std::numeric_limits<int>::max());
    // Copied before the content is read, because readRawPacket() clears the copy again for a
    // packet it turns down.
    if (keepRecordBytes)
        m_recordBytes
            = fitsArray ? QByteArray(record, static_cast<int>(frame.length)) : QByteArray();

    // Content is read only when the record is long enough for its type.
    const bool complete
        = fitsArray && frame.length >= static_cast<quint32>(tvlMinimumRecordSize(frame.type));
    switch (frame.type) {
    case TvlRecordType::RawPacket:
        readRawPacket(record, frame, complete, result);
        break;
    // The flags are set here and cleared by rewind() and close(). A stop leaves m_started set, so
    // the records behind it are marked as after the stop and not as waiting.
    case TvlRecordType::State: {
        TvlStateRecord state;
        if (complete && decodeTvlStateRecord(record, frame.length, state)) {
            m_current.packetTime = state.clockTime;
            if (state.state == stateStarted || state.state == stateContinued)
                m_started = true;
            else if (state.state == stateStopped)
                m_stopped = true;
        }
        break;
    }
    case TvlRecordType::Ping:
        if (complete) {
            auto ping = std::make_shared<Data::PingResult>();
            // Above 0 means decoded. Otherwise the record is delivered without a result item and
            // its packet time stays 0; fixes and vehicle positions below work the same way.
            if (m_codec.decodePing(*ping, record, frame.length) > 0) {
                m_current.packetTime = ping->time;
                result.resultItem = ping;
            }
        }
        break;
    case TvlRecordType::Fix:
        if (complete) {
            TvlFixRecord fixRecord;
            if (decodeFixRecord(fixRecord, record, frame.length) > 0) {
                auto fix = std::make_shared<Data::FixResult>();
                fixResultOf(fixRecord, *fix);
                m_current.packetTime = fix->getTime();
                result.resultItem = fix;
            }
        }
        break;
    case TvlRecordType::VehiclePos:
        if (complete) {
            TvlVehiclePosRecord position;
            if (decodeVehiclePosRecord(position, record, frame.length) > 0) {
                auto item = std::make_shared<Data::VehiclePosResult>();
                vehiclePosResultOf(position, *item);
                m_current.packetTime = item->time;
                result.resultItem = item;
            }
        }
        break;
    default:
        break;
    }

    // A mapped file cut shorter meanwhile, or whose disk went away, ends before the record
    // that reaches past where it now ends.
    const qint64 end = endNow();
    if (result.offset + qint64(frame.length) > end) {
        m_readError = changedWhileRead(
            m_file.fileName(), std::min(result.offset, end), QStringLiteral("records"));
        result.items.clear();
        result.resultItem.reset();
        m_current = CurrentRecord();
        m_recordBytes.clear();
        // Nothing is left for later calls, which then report the end and keep this error.
        m_cursor = m_end;
        return;
    }
    // A stated header size of 0 makes this the last record: it is still delivered, then reading
    // ends.
    m_cursor = frame.headerSize == 0 ? m_end : record + frame.length;
    result.status = RawReadResult::StatusRecord;
}

// Fills m_current and, if the packet is wanted and has a decoder, the result's items. Whatever
// happens here, readNext() steps over the record and delivers it.
void ReaderTvlRaw::readRawPacket(
    const char *record, const TvlRecordFrame &frame, bool complete, RawReadResult &result)
{
    const bool inSession = m_header.sequenceNumber == 0 || decodeAll || (m_started && !m_stopped);
    // The payload starts behind the stated header, which must cover the fixed fields.
    const bool wellFormed = complete && frame.headerSize >= tvlRawPacketHeaderSize
        && frame.headerSize <= frame.length;
    TvlRawPacketHeader header;
    if (!inSession || !wellFormed || !decodeTvlRawPacketHeader(record, frame.length, header)) {
        // A packet out of session or malformed leaves only the two logging marks in m_current; the
        // offset, length and type in the result stay as readNext() set them.
        const CurrentRecord kept = m_current;
        m_current = CurrentRecord();
        m_current.waiting = kept.waiting;
        m_current.afterStop = kept.afterStop;
        m_recordBytes.clear();
        return;
    }
    m_current.decoderKind = header.decoderKind;
    m_current.messageId = header.messageId;
    m_current.deviceId = header.deviceId;
    m_current.packetTime = header.timeTag;

    // The header values are already in m_current, so a caller sees whose packet it was even when
    // it is not decoded. Such packets do not enter the summary.
    if (!decodePackets || (!deviceFilter.empty() && deviceFilter.count(header.deviceId) == 0))
        return;
    IDecoder *decoder = decoderForDevice(header.deviceId, header.decoderKind);
    const QString kind = QStringLiteral("kind %1").arg(header.decoderKind);
    if (decoder == nullptr) {
        // A skipped kind is counted with a mark for payloads of 1024 bytes or more, which may have
        // been pings.
        m_summary.addSkipped(kind, frame.length - frame.headerSize >= quint32(pingSizedPacket));
        return;
    }
    DecoderPacket packet;
    packet.deviceId = header.deviceId;
    packet.timeTag = header.timeTag;
    packet.readTime = header.readTime;
    // Points into the file's own bytes without a copy, so it holds no longer than the file stays
    // open.
    packet.bytes = record + frame.headerSize;
    packet.byteCount = static_cast<qint32>(frame.length - frame.headerSize);
    DecodeResult decoded = decoder->decode(packet);
    if (decoded.status == DecodeResult::StatusDecoded)
        result.items = std::move(decoded.items);
    // Counted before the empty check, so packets that gave no items appear in the summary too.
    m_summary.addRecord(kind, result.items, packet.byteCount >= pingSizedPacket);
    if (result.items.empty())
        return;
    alignItemTimes(header.deviceId, decoded.timeTag, result);
}

// Settles for each raw data item whether the time tag or its decoded time counts. Items of a
// device missing from the configuration keep what the decoder set.
void ReaderTvlRaw::alignItemTimes(int deviceId, double timeTag, RawReadResult &result) const
{
    const SurveyConfig::Devices::Device *device = m_configuration.devices.getDevice(deviceId);
    if (device == nullptr)
        return;
    const bool deviceUsesTimeTag
        = device->getDriverSettings().timeTagMethod == timeTagMethodUseTimeTag;
    for (const Data::IData_Ptr &item : result.items) {
        auto raw = std::dynamic_pointer_cast<Data::IRawData>(item);
        if (raw == nullptr)
            continue;
        double decoded = raw->getDecodedTime();
        const bool hasDecodedTime = decoded != 0.0;
        // A decoded time of 0 means none was found, so such an item uses the time tag whatever the
        // driver settings say.
        raw->setUseTimeTag(deviceUsesTimeTag || !hasDecodedTime);
        if (hasDecodedTime) {
            Util::alignToReferenceHour(decoded, timeTag);
            raw->setDecodedTime(decoded);
        }
    }
}

// The cache goes by device alone: the first packet of a non-zero kind settles the decoder, and the
// kind of later packets is not looked at. The pointer belongs to m_decoders and ends with close().
IDecoder *ReaderTvlRaw::decoderForDevice(int deviceId, int decoderKind)
{
    const auto cached = m_decoders.find(deviceId);
    if (cached != m_decoders.end())
        return cached->second.get();
    // A packet its decoder did not recognise names no decoder; wait for one that does.
    if (decoderKind == 0)
        return nullptr;
    std::unique_ptr<IDecoder> decoder = createDecoder(decoderKind);
    if (decoder != nullptr) {
        // Devices missing from the configuration get the default settings, so that every
        // decoder is configured before its first packet.
        const SurveyConfig::Devices::Device *device = m_configuration.devices.getDevice(deviceId);
        if (device != nullptr)
            decoder->configure(device->getDriverSettings(),
                toDecoderSetup(m_configuration.getDeviceDecodeSetup(deviceId)));
        else
            decoder->configure(SurveyConfig::Devices::sDriverSettings(),
                SurveyConfig::Devices::DeviceDecodeSetup());
    }
    IDecoder *raw = decoder.get();
    // A null is stored as well, so an unknown kind is not looked up again for every packet of the
    // device.
    m_decoders[deviceId] = std::move(decoder);
    return raw;
}

} // namespace Tvl::Decode
