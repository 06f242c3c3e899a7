#include "decode/xtf/XTFDecoder.h"

#include "data/IRawData.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderR2Sonic.h"
#include "decode/decoders/ItemValues.h"
#include "decode/parsers/WholeNumber.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace Tvl::Decode::Xtf {

namespace {

constexpr qint64 packetHeaderSize = 14;
constexpr qint64 minimumPacketSize = 64;
constexpr qint64 pingHeaderSize = 256;
constexpr qint64 beamEntrySize = 64;
constexpr qint64 millisecondsPerDay = 86400000;
constexpr qint32 motionSlot = 200;
constexpr qint32 positionSlot = 100;
constexpr qint32 depthSlot = 300;
constexpr qint32 gridUnitCode = 50;
constexpr qint32 metreUnitCode = 100;
constexpr double laserVelocityLimit = 1e8;
constexpr double nominalSoundVelocity = 1490.0;
constexpr double pi = 3.14159265358979323846;

class Fields
{
public:
    Fields(const char *data, qint64 length)
        : m_reader(data, length, QSysInfo::LittleEndian)
    { }
    qint64 size() const { return m_reader.size(); }
    quint8 u8(qint64 at) { return m_reader.seek(at) ? m_reader.u8() : 0; }
    quint16 u16(qint64 at) { return m_reader.seek(at) ? m_reader.u16() : 0; }
    quint32 u32(qint64 at) { return m_reader.seek(at) ? m_reader.u32() : 0; }
    qint32 i32(qint64 at) { return m_reader.seek(at) ? m_reader.i32() : 0; }
    float f32(qint64 at) { return m_reader.seek(at) ? m_reader.f32() : 0.0f; }
    double f64(qint64 at) { return m_reader.seek(at) ? m_reader.f64() : 0.0; }

private:
    Util::ByteReader m_reader;
};

struct DateFields
{
    qint32 year = 0;
    qint32 month = 0;
    qint32 day = 0;
    qint32 hour = 0;
    qint32 minute = 0;
    qint32 second = 0;
    qint32 millisecond = 0;
};

// Year (u16) at `at`, then month, day, hour, minute and second as bytes.
DateFields dateAt(Fields &fields, qint64 at)
{
    DateFields date;
    date.year = fields.u16(at);
    date.month = fields.u8(at + 2);
    date.day = fields.u8(at + 3);
    date.hour = fields.u8(at + 4);
    date.minute = fields.u8(at + 5);
    date.second = fields.u8(at + 6);
    return date;
}

} // namespace

XTFDecoder::XTFDecoder(const QDate &fileDate, int sonarType)
    : m_baseMilliseconds(double(QDateTime(fileDate, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()))
    , m_sonarType(sonarType)
{ }

XTFDecoder::~XTFDecoder() = default;

namespace {

class PacketDecoder
{
public:
    using SonarDecoders = std::map<qint32, std::unique_ptr<Decode::DecoderR2Sonic>>;

    PacketDecoder(const char *data, qint64 length, double baseMilliseconds, int sonarType,
        SonarDecoders &sonars)
        : m_data(data)
        , m_fields(data, length)
        , m_base(baseMilliseconds)
        , m_sonarType(sonarType)
        , m_sonars(sonars)
    { }

    void decode(std::vector<Data::IData_Ptr> &items)
    {
        switch (m_fields.u8(2)) {
        case 3:
            add(items, attitude());
            break;
        case 28: {
            if (isLaser())
                add(items, laserPing());
            else
                add(items, multibeamPing());
            add(items, sensorDepth());
            break;
        }
        case 65:
            embeddedSonar(items);
            add(items, sensorDepth());
            break;
        case 68:
            embeddedSonar(items);
            break;
        case 42:
            add(items, position42());
            break;
        case 100:
            add(items, position100());
            break;
        case 107:
            add(items, navigation107());
            break;
        default:
            break;
        }
    }

private:
    static void add(std::vector<Data::IData_Ptr> &items, Data::IData_Ptr item)
    {
        if (item)
            items.push_back(std::move(item));
    }

    double timeOfDay(quint64 milliseconds) const
    {
        return (m_base + double(milliseconds % millisecondsPerDay)) * 0.001;
    }

    double packetTime(const DateFields &d, quint64 timeTag) const
    {
        if (d.year == 0 && d.month == 0 && d.day == 0 && d.hour == 0 && d.minute == 0
            && d.second == 0 && d.millisecond == 0)
            return timeOfDay(timeTag);
        return Util::secondsFromFields(
            d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond, Qt::UTC);
    }

    bool longEnough(qint64 bytes) const { return m_fields.size() >= bytes; }

    Data::IData_Ptr attitude()
    {
        if (!longEnough(minimumPacketSize))
            return nullptr;
        auto item = std::make_shared<Data::RawDataMotion>();
        item->getSource().second = motionSlot;
        item->setPitch(m_fields.f32(30));
        item->setRoll(m_fields.f32(34));
        item->setHeave(m_fields.f32(38));
        item->setHeading(m_fields.f32(50));
        DateFields date = dateAt(m_fields, 54);
        date.millisecond = m_fields.u16(61);
        item->setDecodedTime(packetTime(date, m_fields.u32(46)));
        return item;
    }

    std::shared_ptr<Data::RawDataPos> positionItem(double time)
    {
        auto item = std::make_shared<Data::RawDataPos>();
        item->getSource().second = positionSlot;
        item->setDecodedTime(time);
        return item;
    }

    Data::IData_Ptr position42()
    {
        if (!longEnough(minimumPacketSize))
            return nullptr;
        DateFields date = dateAt(m_fields, 14);
        date.millisecond = qint32(m_fields.u32(21) / 1000);
        // A negative tag counts back from the end of the day it wraps into.
        const qint64 tag = m_fields.i32(29);
        const quint64 wrapped
            = quint64(((tag % millisecondsPerDay) + millisecondsPerDay) % millisecondsPerDay);
        auto item = positionItem(packetTime(date, wrapped));
        item->setGeographicPosition(m_fields.f64(33), m_fields.f64(41), m_fields.f64(49));
        return item;
    }

    Data::IData_Ptr position100()
    {
        if (!longEnough(minimumPacketSize))
            return nullptr;
        auto item = positionItem(timeOfDay(m_fields.u32(18)));
        if (m_fields.u8(47) != 0)
            item->setPosition(m_fields.f64(22), m_fields.f64(30), m_fields.f64(38), gridUnitCode);
        else
            item->setGeographicPosition(m_fields.f64(30), m_fields.f64(22), m_fields.f64(38));
        return item;
    }

    Data::IData_Ptr navigation107()
    {
        if (!longEnough(minimumPacketSize) || m_fields.u16(14) == 0)
            return nullptr;
        DateFields date = dateAt(m_fields, 14);
        date.millisecond = m_fields.u16(21) / 10;
        auto item = positionItem(packetTime(date, 0));
        item->setGeographicPosition(m_fields.f64(23), m_fields.f64(31), m_fields.f64(39));
        return item;
    }

    bool isLaser()
    {
        return longEnough(pingHeaderSize) && 2.0 * double(m_fields.f32(32)) > laserVelocityLimit;
    }

    qint64 beamCount() { return m_fields.u16(4); }

    bool pingFits()
    {
        return longEnough(pingHeaderSize) && longEnough((beamCount() + 4) * beamEntrySize);
    }

    double pingTime()
    {
        const quint32 tag = m_fields.u32(224);
        const qint32 fromTag = qint32(tag % 1000);
        const qint32 fromHundredths = qint32(m_fields.u8(21)) * 10;
        DateFields date = dateAt(m_fields, 14);
        date.millisecond = std::abs(fromHundredths - fromTag) <= 10 ? fromTag : fromHundredths;
        return packetTime(date, tag);
    }

    qint64 entry(qint64 i) const { return pingHeaderSize + i * beamEntrySize; }

    qint32 beamNumber(qint64 i)
    {
        const qint32 id = m_fields.i32(entry(i));
        return id != 0 ? id : qint32(i) + 1;
    }

    Data::IData_Ptr multibeamPing()
    {
        if (!pingFits())
            return nullptr;
        auto ping = std::make_shared<Data::RawDataMbe>();
        ping->setDecodedTime(pingTime());
        ping->getSource().second = m_fields.u8(3);
        ping->setPingNumber(m_fields.u32(28));
        const double velocity = 2.0 * double(m_fields.f32(32));
        ping->setSoundVelocity(velocity);
        const qint64 count = beamCount();
        ping->beams().assign(size_t(count), Data::MbeBeam());
        const bool qualityFlags = m_sonarType == 8 || m_sonarType == 15 || m_sonarType == 46;
        const bool velocityCorrection = m_sonarType == 52 && velocity != nominalSoundVelocity;
        for (qint64 i = 0; i < count; ++i) {
            Data::MbeBeam &beam = ping->beams()[size_t(i)];
            const qint64 at = entry(i);
            beam.beamNumber = beamNumber(i);
            beam.intensity = float(m_fields.f64(at + 4));
            beam.quality = float(m_fields.i32(at + 12));
            beam.travelTime = m_fields.f64(at + 16);
            beam.delay = m_fields.f64(at + 24);
            double angle = -m_fields.f64(at + 32);
            beam.tiltAngle = float(m_fields.f64(at + 40));
            if (velocityCorrection) {
                const double sine = std::clamp(
                    velocity / nominalSoundVelocity * std::sin(angle * pi / 180.0), -1.0, 1.0);
                angle = std::asin(sine) * 180.0 / pi;
            }
            beam.beamAngle = float(angle);
            // A quality near 2^31 rounds beyond qint32 as a float.
            if (qualityFlags && (truncatedToInt32(beam.quality) & 3) == 0)
                beam.flags |= 0x100;
        }
        return ping;
    }

    // Types 65 and 68 carry a whole R2Sonic packet behind the ping header, as the sonar sent
    // it; its pings take the ping header's time and head.
    void embeddedSonar(std::vector<Data::IData_Ptr> &items)
    {
        if (!longEnough(pingHeaderSize + 1))
            return;
        const qint32 slot = m_fields.u8(3);
        std::unique_ptr<Decode::DecoderR2Sonic> &sonar = m_sonars[slot];
        if (!sonar)
            sonar = std::make_unique<Decode::DecoderR2Sonic>();
        SurveyConfig::Devices::DecoderPacket packet;
        packet.bytes = m_data + pingHeaderSize;
        packet.byteCount = qint32(std::min<qint64>(m_fields.size() - pingHeaderSize, INT32_MAX));
        const double time = pingTime();
        for (const Data::IData_Ptr &item : sonar->decode(packet).items) {
            auto raw = std::dynamic_pointer_cast<Data::IRawData>(item);
            if (!raw)
                continue;
            raw->setDecodedTime(time);
            raw->getSource().second = slot;
            items.push_back(item);
        }
    }

    Data::IData_Ptr laserPing()
    {
        if (!pingFits())
            return nullptr;
        auto ping = std::make_shared<Data::RawDataLaser>();
        ping->setDecodedTime(pingTime());
        ping->getSource().second = m_fields.u8(3);
        ping->setPingNumber(qint32(m_fields.u32(28)));
        ping->setPolar(1);
        const double velocityField = m_fields.f32(32);
        const qint64 count = beamCount();
        ping->points().assign(size_t(count), Data::LaserPoint());
        for (qint64 i = 0; i < count; ++i) {
            Data::LaserPoint &point = ping->points()[size_t(i)];
            const qint64 at = entry(i);
            point.beamNumber = beamNumber(i);
            point.a = float(m_fields.f64(at + 40));
            point.b = float(-m_fields.f64(at + 32));
            point.c = float(velocityField * m_fields.f64(at + 16));
            point.intensity = float(m_fields.f64(at + 4));
            point.quality = float(m_fields.i32(at + 12));
            point.delay = m_fields.f64(at + 24);
        }
        return ping;
    }

    Data::IData_Ptr sensorDepth()
    {
        const float depth = m_fields.f32(192);
        if (!longEnough(192 + 4) || depth == 0.0f)
            return nullptr;
        auto item = std::make_shared<Data::RawDataAux>();
        item->getSource().second = depthSlot;
        item->setDecodedTime(pingTime());
        item->values().push_back(
            observationValue(SurveyConfig::ObsDraft, metreUnitCode, double(depth)));
        return item;
    }

    const char *m_data = nullptr;
    Fields m_fields;
    double m_base = 0.0;
    int m_sonarType = 0;
    SonarDecoders &m_sonars;
};

} // namespace

QString XTFDecoder::recordKind(const char *packet, qint64 length)
{
    if (!packet || length < 3)
        return QStringLiteral("?");
    const quint8 type = quint8(packet[2]);
    QString kind = QString::number(type);
    if ((type == 65 || type == 68) && length >= pingHeaderSize + 4) {
        const char *name = packet + pingHeaderSize;
        const bool printable
            = std::all_of(name, name + 4, [](char c) { return c > ' ' && c < 127; });
        if (printable)
            kind += QLatin1Char(' ') + QString::fromLatin1(name, 4);
    }
    return kind;
}

std::vector<Data::IData_Ptr> XTFDecoder::decode(const char *packet, qint64 length)
{
    std::vector<Data::IData_Ptr> items;
    if (!packet || length <= packetHeaderSize)
        return items;
    PacketDecoder(packet, length, m_baseMilliseconds, m_sonarType, m_r2Sonic).decode(items);
    return items;
}

} // namespace Tvl::Decode::Xtf
