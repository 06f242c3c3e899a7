/*
 * Recognises little-endian Knudsen records, builds the two requests and turns record fields into
 * traces, soundings, position, motion, draft and event marks. Offsets written as plain numbers are
 * shared by both editions, while m_layout and the virtual hooks supply what differs. The readers
 * test the marker or the record type first, then a size, and hand back an empty result when a test
 * fails. Nothing is stored between calls, so several methods can read the same packet in any
 * order.
 */
#include "decode/decoders/KnudsenCoreBase.h"

#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/parsers/ParserLog.h"
#include "decode/parsers/WholeNumber.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/TimeConversion.h"
#include "util/UnitCodes.h"

#include <QDate>
#include <QTime>

#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint64 shortestRecord = 20;
constexpr qint32 fromDevice = 2;
constexpr qint32 moduleInfoType = 3;
constexpr qint32 moduleMapType = 4;
constexpr qint32 eventMarkType = 13;
constexpr qint32 echogramType = 14;
constexpr quint32 moduleInfoMinimum = 528;
constexpr quint32 eventMarkMinimum = 150;
constexpr qint32 traceEncoding = 3;
constexpr qint32 unitUsFeet = 101;

Util::ByteReader readerOf(const char *bytes, qint64 count)
{
    // A null pointer becomes an empty range, whatever count came with it.
    return Util::ByteReader(bytes, bytes ? count : 0, QSysInfo::LittleEndian);
}

Util::ByteReader readerOf(const SurveyConfig::Devices::DecoderPacket &packet)
{
    return readerOf(packet.bytes, packet.byteCount);
}

bool startsRecord(const char *bytes, qint64 count)
{
    // The marker fills bytes 4 to 14, behind the 32-bit total length; the minimum of 20 bytes
    // keeps the comparison inside the buffer.
    return bytes && count >= shortestRecord && std::memcmp(bytes + 4, "HEADERSTART", 11) == 0;
}

// Metres per depth unit: metres, survey feet, or a sixth of a survey foot.
double unitFactorOf(quint16 depthUnit)
{
    if (depthUnit == 0)
        return 1.0;
    const double foot = Util::unitFactor(unitUsFeet);
    // Any code other than 0 and 1 ends up as the sixth of a foot.
    return depthUnit == 1 ? foot : foot / 6.0;
}

} // namespace

KnudsenCoreBase::KnudsenCoreBase(const Layout &layout)
    : m_layout(layout)
{ }

KnudsenCoreBase::~KnudsenCoreBase() = default;

quint32 KnudsenCoreBase::dataLength(const DecoderPacket &packet)
{
    Util::ByteReader reader = readerOf(packet);
    reader.seek(23);
    return reader.u32();
}

bool KnudsenCoreBase::hasHeaderStart(const DecoderPacket &packet)
{
    return startsRecord(packet.bytes, packet.byteCount);
}

qint32 KnudsenCoreBase::replyType(const char *bytes, qint64 count) const
{
    if (!startsRecord(bytes, count))
        return 0;
    Util::ByteReader reader = readerOf(bytes, count);
    const quint32 total = reader.u32();
    reader.seek(15);
    // The direction starts at byte 15 in both editions and ends where typeOffset begins: two bytes
    // up to 17, or four bytes up to 19.
    const qint32 direction = m_layout.fieldWidth == 2 ? reader.i16() : reader.i32();
    // A total above count is accepted, so the first piece of a longer record is still recognised;
    // a total of 100 with 120 bytes at hand is refused. The host's own requests carry direction 1
    // and therefore give 0.
    if (total < count || direction != fromDevice)
        return 0;
    DecoderPacket packet;
    packet.bytes = bytes;
    packet.byteCount = qint32(count);
    return packetRecordType(packet);
}

qint32 KnudsenCoreBase::packetRecordType(const DecoderPacket &packet) const
{
    if (!hasHeaderStart(packet))
        return 0;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(m_layout.typeOffset);
    return m_layout.fieldWidth == 2 ? qint32(reader.u16()) : qint32(reader.u32());
}

// Only echograms and event marks have a raw kind, numbered per edition; other types give 0.
qint32 KnudsenCoreBase::rawRecordType(qint32 recordType) const
{
    if (recordType == echogramType)
        return m_layout.echogramRecordType;
    if (recordType == eventMarkType)
        return m_layout.eventRecordType;
    return 0;
}

QByteArray KnudsenCoreBase::request(quint32 type) const
{
    QByteArray bytes;
    Util::ByteWriter w(bytes);
    // Both branches below write eight bytes, so the request is 4 + 11 + 8 + 4 + 9 = 36 bytes long,
    // as this first word announces. A change to the fields has to keep the two in step.
    w.u32(36);
    w.write("HEADERSTART", 11);
    if (m_layout.fieldWidth == 2) {
        w.u16(1);
        w.u16(quint16(type));
        w.u16(quint16(type));
        w.u16(0);
    } else {
        w.u32(1);
        w.u32(type);
    }
    w.u32(0);
    w.write("HEADEREND", 9);
    return bytes;
}

QByteArray KnudsenCoreBase::moduleInfoRequest() const
{
    return request(moduleInfoType);
}

QByteArray KnudsenCoreBase::moduleMapRequest() const
{
    return request(moduleMapType);
}

void KnudsenCoreBase::logModuleInfo(const DecoderPacket &packet) const
{
    if (packetRecordType(packet) != moduleInfoType || dataLength(packet) <= moduleInfoMinimum)
        return;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(27);
    const quint8 modules = reader.u8();
    qCDebug(lcDecodeParsers) << "Module Info we have" << modules << "modules";
    for (qint64 i = 0; i < modules; ++i) {
        // Module blocks lie 66 bytes apart: for i = 1 the three fields are at 102, 118 and 128.
        // The count comes from the packet, so the loop stops at the first block that does not fit.
        reader.seek(36 + 66 * i);
        const qint32 word = reader.i32();
        reader.seek(52 + 66 * i);
        const float value = reader.f32();
        reader.seek(62 + 66 * i);
        const qint16 number = reader.i16();
        if (!reader.ok())
            break;
        qCDebug(lcDecodeParsers) << "Module info" << i << word << value << number;
    }
}

// Collects a channel from four parallel tables: with the version 4 layout, i = 2 has its key at
// 38, word at 70, value at 102 and text at 282. Only the key reaches the map, the rest is logged.
std::map<quint32, qint32> KnudsenCoreBase::moduleMap(const DecoderPacket &packet) const
{
    std::map<quint32, qint32> map;
    if (packetRecordType(packet) != moduleMapType
        || dataLength(packet) <= m_layout.moduleMapMinimum)
        return map;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(27);
    const quint8 channels = reader.u8();
    qCDebug(lcDecodeParsers) << "Module Map we have" << channels << "channels assigned";
    for (qint32 i = 0; i < channels; ++i) {
        reader.seek(30 + 4 * qint64(i));
        const quint32 key = reader.u32();
        reader.seek(62 + 4 * qint64(i));
        const quint32 word = reader.u32();
        reader.seek(94 + 4 * qint64(i));
        const float value = reader.f32();
        if (!reader.ok())
            break;
        const qint64 textAt = m_layout.moduleTextBase + 30 * qint64(i);
        // The text may be cut by the packet's end: with 10 bytes left it is 10 long, with none
        // left it is empty, and the channel is mapped all the same.
        const qint64 textLength = qBound<qint64>(0, packet.byteCount - textAt, 30);
        const QByteArray text
            = textLength > 0 ? QByteArray(packet.bytes + textAt, int(textLength)) : QByteArray();
        qCDebug(lcDecodeParsers) << "Module rec" << key << word << value
                                 << QString::fromLatin1(text.left(text.indexOf('\0')));
        // The index counts from zero, unlike the channel numbers on the items; a key that occurs
        // twice keeps the later channel.
        map[key] = i;
    }
    return map;
}

bool KnudsenCoreBase::isWholeEchogram(const DecoderPacket &packet) const
{
    if (packetRecordType(packet) != echogramType)
        return false;
    Util::ByteReader reader = readerOf(packet);
    // Bytes beyond the announced total do no harm here; only a packet shorter than its total
    // fails.
    return reader.u32() <= quint32(packet.byteCount);
}

double KnudsenCoreBase::pingTime(const DecoderPacket &packet) const
{
    Util::ByteReader reader = readerOf(packet);
    reader.seek(53);
    const quint16 day = reader.u16();
    const quint16 month = reader.u16();
    const quint16 year = reader.u16();
    const quint16 hour = reader.u16();
    const quint16 minute = reader.u16();
    const quint16 second = reader.u16();
    const quint16 millisecond = reader.u16();
    // An impossible date gives 0.0, which the echogram items and the draft then carry as their
    // time; they are not dropped for it.
    if (!reader.ok() || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, 0))
        return 0.0;
    return Util::secondsFromDateTime(
        year, month, day, hour, minute, second + millisecond * 0.001, Qt::UTC);
}

// False comes from the two size tests alone; after them the result is true even if no channel
// qualifies. Items are appended in pairs, trace before sounding, and a skipped channel leaves a
// gap in the channel numbers instead of shifting the later ones.
bool KnudsenCoreBase::addEchogramItems(DecodeResult &result, const DecoderPacket &packet) const
{
    if (!isWholeEchogram(packet) || !echogramLargeEnough(packet))
        return false;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(29);
    const quint16 channels = reader.u16();
    const quint16 pingNumber = reader.u16();
    reader.seek(39);
    // The factor goes on values stored in the items, not into the sample arithmetic below, where
    // lengths and sound velocity share the record's unit and it cancels out.
    const double factor = unitFactorOf(reader.u16());
    const double soundVelocity = reader.u16();
    const double time = pingTime(packet);

    for (qint32 c = 0; c < channels; ++c) {
        // channelRoom is the space between the first sample and the next channel, (3316 - 110) / 2
        // = 1603 samples in the version 4 layout. There the second channel starts at 3492, so 1603
        // samples need 3492 + 110 + 3206 = 6808 packet bytes.
        const qint64 at = m_layout.channelBase + m_layout.channelStride * c;
        reader.seek(at + 28);
        const quint32 count = reader.u32();
        // A channel whose samples would pass its room or the packet is left out.
        if (!reader.ok() || count == 0 || count > quint64(m_layout.channelRoom)
            || at + m_layout.channelSamples + 2 * qint64(count) > packet.byteCount)
            continue;
        const char *channel = packet.bytes + at;
        // Offsets now count from the channel's start. The fields read through it lie before
        // channelSamples, which the test above has placed inside the packet, so they need no
        // further check.
        Util::ByteReader fields = readerOf(channel, packet.byteCount - at);
        const double frequency = fields.f32();
        fields.seek(m_layout.channelDraft);
        const double draft = fields.f32();
        fields.seek(m_layout.channelStart);
        const double start = fields.f32();
        fields.seek(m_layout.channelCorrection);
        const double correction = fields.f32();
        fields.seek(m_layout.channelDepth);
        const double depth = fields.f32();
        fields.seek(m_layout.channelIntensity);
        const double intensity = fields.f32();
        const double rate = sampleRate(channel, count, soundVelocity);

        auto trace = std::make_shared<Data::RawDataSbp>(packet.deviceId, c + 1);
        trace->setDecodedTime(time);
        trace->setTimeTag(packet.timeTag);
        trace->setPingNumber(pingNumber);
        trace->setTxFrequency(frequency);
        trace->setSoundVelocity(soundVelocity * factor);
        trace->setSampleFrequency(rate);
        // Range becomes two-way travel time, then samples: a start of 15 at velocity 1500 and
        // 10000 samples per second is 15 * 2 / 1500 * 10000 = 200.
        trace->setStartSample(truncatedToInt32(start * 2.0 / soundVelocity * rate));
        // The trace position leaves the draft out while the sounding's depth keeps it: depth 20.5,
        // correction 0.5 and draft 2 give 18 here, which is sample 240 at the same rate, but a
        // sounding depth of 20 times the factor.
        trace->setBottomSample(
            truncatedToInt32((depth - correction - draft) * 2.0 / soundVelocity * rate));
        trace->setSampleFormat(traceEncoding);
        std::vector<float> &samples = trace->samples();
        samples.resize(count);
        for (quint32 i = 0; i < count; ++i)
            samples[i] = sample(channel + m_layout.channelSamples + 2 * qint64(i));
        result.items.push_back(trace);

        auto sounding = std::make_shared<Data::RawDataSbe>();
        sounding->getSource() = { packet.deviceId, c + 1 };
        sounding->setDecodedTime(time);
        sounding->setTimeTag(packet.timeTag);
        sounding->setPingNumber(pingNumber);
        sounding->setDraft(draft * factor);
        sounding->setDepth((depth - correction) * factor);
        sounding->setIntensity(intensity);
        sounding->setSoundVelocity(soundVelocity * factor);
        result.items.push_back(sounding);
    }
    return true;
}

KnudsenPosition KnudsenCoreBase::positionOf(const DecoderPacket &packet) const
{
    KnudsenPosition position;
    if (!isWholeEchogram(packet) || !echogramLargeEnough(packet))
        return position;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(85);
    const double y = reader.f64();
    const double x = reader.f64();
    const qint16 kind = reader.i16();
    reader.seek(105);
    const quint32 seconds = reader.u32();
    const quint32 milliseconds = reader.u32();
    const double z = heightOf(packet);
    const qint32 mode = positionModeOf(packet);
    // Zero seconds count as no position, even when the coordinates were readable.
    if (!reader.ok() || seconds == 0)
        return position;
    // The record holds y before x but the result takes x first; both are doubles, so a swap would
    // compile unnoticed.
    position = { true, seconds + milliseconds * 0.001, kind != 1, x, y, z, mode };
    return position;
}

KnudsenMotion KnudsenCoreBase::motionOf(const DecoderPacket &packet) const
{
    KnudsenMotion motion;
    if (!isWholeEchogram(packet) || !motionLargeEnough(packet))
        return motion;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(113);
    const double heave = reader.f32();
    const double roll = reader.f32();
    const double pitch = reader.f32();
    const double heading = reader.f32();
    reader.seek(131);
    // Motion has a time stamp of its own, separate from the position's and from the ping time.
    const quint32 seconds = reader.u32();
    const quint32 milliseconds = reader.u32();
    if (!reader.ok() || seconds == 0)
        return motion;
    // Read as heave, roll, pitch, heading but stored as pitch, roll, heave, heading.
    motion = { true, pitch, roll, heave, heading, seconds + milliseconds * 0.001 };
    return motion;
}

KnudsenDraft KnudsenCoreBase::draftOf(const DecoderPacket &packet) const
{
    KnudsenDraft draft;
    if (!isWholeEchogram(packet) || !motionLargeEnough(packet))
        return draft;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(155);
    const double value = reader.f32();
    if (!reader.ok())
        return draft;
    // The draft takes the ping time, so a bad ping date leaves it valid with time 0.0.
    draft = { true, pingTime(packet), value };
    return draft;
}

// Tests the marker and the length but not the record type, so the caller must already know this is
// an event mark: an echogram has its ping number at the same byte 31.
KnudsenEventMark KnudsenCoreBase::eventMarkOf(const DecoderPacket &packet) const
{
    KnudsenEventMark mark;
    if (!hasHeaderStart(packet) || dataLength(packet) <= eventMarkMinimum)
        return mark;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(31);
    const quint16 fix = reader.u16();
    if (reader.ok())
        mark = { true, fix };
    return mark;
}

} // namespace Tvl::Decode
