#include "decode/decoders/DecoderOdomEchotracMk3.h"

#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/parsers/WholeNumber.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/TimeConversion.h"

#include <QDate>
#include <QList>
#include <QTime>

#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint64 acousticHeaderSize = 54;
constexpr qint64 navigationSize = 118;
constexpr qint32 unitMetres = 100;
constexpr qint32 unitFeet = 101;
constexpr qint32 traceEncoding = 9;
constexpr quint16 annotationMark = 256;

QByteArray header(char type)
{
    QByteArray bytes("#MK3,");
    bytes.append(type);
    bytes.append(",M");
    return bytes;
}

} // namespace

DecoderOdomEchotracMk3::DecoderOdomEchotracMk3(qint32 mode)
    : m_mode(mode)
{ }

DecoderOdomEchotracMk3::~DecoderOdomEchotracMk3() = default;

qint32 DecoderOdomEchotracMk3::kind() const
{
    return decoderKind;
}

void DecoderOdomEchotracMk3::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

double DecoderOdomEchotracMk3::unitScale(qint32 unitCode)
{
    return unitCode == unitFeet ? 0.1 * usSurveyFoot : 0.01;
}

double DecoderOdomEchotracMk3::clockToTime(quint32 clock) const
{
    if (m_zdaTime == 0.0)
        return 0.0;
    return m_zdaTime + double(qint64(clock) - qint64(m_zdaClock)) * 0.001;
}

QByteArray DecoderOdomEchotracMk3::annotationPacket(const QString &text)
{
    QByteArray bytes(navigationSize, '\0');
    bytes.replace(0, 8, header('N'));
    Util::ByteWriter w(bytes);
    w.seek(16);
    w.u16(annotationMark);
    w.write(text.left(100).toLatin1());
    bytes.resize(navigationSize);
    return bytes;
}

QByteArray DecoderOdomEchotracMk3::parameterPacket(quint16 number, quint32 value)
{
    QByteArray bytes(18, '\0');
    bytes.replace(0, 8, header('P'));
    Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.seek(12);
    w.u16(number);
    w.u32(value);
    return bytes;
}

bool DecoderOdomEchotracMk3::isAnnotationPacket(const char *bytes, qint64 size)
{
    if (!bytes || size < navigationSize)
        return false;
    Util::ByteReader reader(bytes, size, QSysInfo::LittleEndian);
    reader.seek(16);
    return reader.u16() == annotationMark;
}

DecodeResult DecoderOdomEchotracMk3::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount < 4)
        return result;
    const QList<QByteArray> parts
        = QByteArray(packet.bytes, int(qMin<qint64>(packet.byteCount, 8))).split(',');
    if (parts.size() < 2 || parts[0] != "#MK3")
        return result;
    const QByteArray &type = parts[1];
    if (parts.size() == 3) {
        m_channel = type.toInt();
        m_unitCode = parts[2] == "M" ? unitMetres : unitFeet;
    }
    if (type == "1" || type == "2" || type == "3") {
        decodeAcoustic(packet, result);
    } else if (type == "N") {
        decodeNavigation(packet, result);
    } else if (type == "P") {
        result.status = DecodeResult::StatusDecoded;
        result.messageId = parameterRecordType;
        result.keepFlag = 2;
    }
    return result;
}

void DecoderOdomEchotracMk3::decodeAcoustic(const DecoderPacket &packet, DecodeResult &result)
{
    if (m_channel == 0 || packet.byteCount < acousticHeaderSize)
        return;
    m_acousticHeader = QByteArray(packet.bytes, acousticHeaderSize);
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::BigEndian);
    reader.seek(8);
    const quint32 pingNumber = reader.u32();
    reader.seek(14);
    const quint32 stamp = reader.u32();
    const double depthCount = reader.u32();
    const double draftCount = reader.u16();
    const double windowOffset = reader.u16();
    reader.seek(34);
    const double range = reader.u16();
    const double windowEnd = reader.u16();
    const bool heaveApplied = reader.u8() != 0;
    reader.seek(44);
    const qint16 heave = reader.i16();
    const quint16 n = reader.u16();
    const quint16 format = reader.u16();
    const quint32 rate = reader.u32();

    // Samples past the packet refuse it before anything changes.
    const qint64 sampleBytes = format == 1 ? n : (format == 2 ? 2 * qint64(n) : 0);
    if (acousticHeaderSize + sampleBytes > packet.byteCount)
        return;

    const bool feet = m_unitCode == unitFeet;
    m_noSampleRate = rate == 0;
    const double duration = rate == 0 ? 0.0 : double(n) / rate;
    m_soundVelocity
        = duration == 0.0 ? 1500.0 : 2.0 * range / duration * (feet ? usSurveyFoot : 1.0);

    double time = 0.0;
    if (m_zdaTime != 0.0) {
        time = clockToTime(stamp);
        if (time == 0.0 && m_mode != 0)
            return;
    } else if (m_mode != 0) {
        return;
    }
    result.status = DecodeResult::StatusDecoded;
    result.messageId = m_noSampleRate ? ceeAcousticRecordType : acousticRecordType;

    const double scale = unitScale(m_unitCode);
    auto sounding = std::make_shared<Data::RawDataSbe>();
    sounding->getSource() = { packet.deviceId, m_channel };
    sounding->setTimeTag(packet.timeTag);
    sounding->setDecodedTime(time);
    sounding->setPingNumber(pingNumber);
    const double depth = depthCount * scale + (heaveApplied ? heave * 0.01 : 0.0);
    const double draft = draftCount * scale;
    sounding->setDepth(depth);
    sounding->setDraft(draft);
    if (!m_noSampleRate)
        sounding->setSoundVelocity(m_soundVelocity);
    result.items.push_back(sounding);

    auto trace = std::make_shared<Data::RawDataSbp>(packet.deviceId, m_channel);
    trace->setTimeTag(packet.timeTag);
    trace->setDecodedTime(time);
    trace->setPingNumber(pingNumber);
    trace->setSoundVelocity(m_soundVelocity);
    trace->setSampleFormat(traceEncoding);
    const double frequency
        = rate != 0 ? double(rate) : (range == 0.0 ? 0.0 : n / (range * 2.0 / m_soundVelocity));
    trace->setSampleFrequency(frequency);
    const double window = frequency == 0.0 ? 0.0 : n / frequency;
    if (window > 0.0) {
        const double perSecond = range / window;
        const double k = feet ? 0.1 : 0.01;
        trace->setBottomSample(
            truncatedToInt32((depth - draft) * 2.0 / m_soundVelocity * frequency));
        trace->setStartSample(truncatedToInt32(
            frequency * ((windowEnd - range) - windowOffset * k) / perSecond + 0.5));
    }
    std::vector<float> &samples = trace->samples();
    samples.assign(n, 0.0f);
    reader.seek(acousticHeaderSize);
    for (float &sample : samples) {
        if (format == 1)
            sample = float(reader.u8() * 0.0196078431372549);
        else if (format == 2)
            sample = float(reader.u16() * 0.00007629510948348211);
    }
    result.items.push_back(trace);
}

void DecoderOdomEchotracMk3::decodeNavigation(const DecoderPacket &packet, DecodeResult &result)
{
    if (packet.byteCount < navigationSize)
        return;
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(16);
    const bool navigation = reader.u16() == 0;
    bool read = false;
    if (navigation) {
        const char *text = packet.bytes + 18;
        const void *zero = std::memchr(text, 0, size_t(packet.byteCount - 18));
        const qint64 length = zero ? static_cast<const char *>(zero) - text : packet.byteCount - 18;
        const QByteArray sentence(text, int(length));
        const QList<QByteArray> fields = sentence.split(',');
        if (sentence.contains("ZDA") && fields.size() > 5) {
            const QByteArray &clock = fields[1];
            const int hours = clock.left(2).toInt();
            const int minutes = clock.mid(2, 2).toInt();
            const double seconds = clock.mid(4).toDouble();
            const int day = fields[2].toInt();
            const int month = fields[3].toInt();
            const int year = fields[4].toInt();
            if (QDate::isValid(year, month, day) && QTime::isValid(hours, minutes, 0)) {
                reader.setByteOrder(QSysInfo::BigEndian);
                reader.seek(12);
                m_zdaClock = reader.u32();
                m_zdaTime
                    = Util::secondsFromDateTime(year, month, day, hours, minutes, seconds, Qt::UTC);
                read = true;
            }
        }
    }
    const bool annotation = isAnnotationPacket(packet.bytes, packet.byteCount);
    if (read || annotation) {
        result.status = DecodeResult::StatusDecoded;
        result.messageId = navigationRecordType;
        result.keepFlag = read ? 1 : 2;
    }
}

} // namespace Tvl::Decode
