/*
 * Turns checked SBG frames into position, motion and auxiliary items, one frame at a time. Status,
 * UTC and Euler frames yield no item but are stored, and later frames draw their position mode,
 * time base and angles from them, so the order of frames matters. GNSS positions also leave their
 * correction age behind for the navigation positions that follow. When UTC time is in use,
 * everything except a UTC frame is dropped until a valid UTC time has arrived.
 */
#include "decode/parsers/SbgBinaryParser.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/parsers/SbgFrame.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDate>

#include <cmath>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr double radiansToDegrees = 57.29577951308232;
constexpr qint32 unitMetre = 100;
constexpr qint32 unitSecond = 400;
constexpr qint32 obsDelayedHeave = 43;
constexpr qint32 obsDelayedHeaveLatency = 45;

enum MessageId : qint32
{
    LogStatus = 1,
    LogUtcTime = 2,
    LogEuler = 6,
    LogNavigation = 8,
    LogShipMotion = 9,
    LogShipMotion3 = 12,
    LogGnss1Position = 14,
    LogGnss2Position = 17,
    LogShipMotionHp = 32
};

// Payload bytes each log's fields need.
constexpr qint64 statusSize = 22;
constexpr qint64 utcSize = 21;
constexpr qint64 eulerSize = 28;
constexpr qint64 navigationSize = 68;
constexpr qint64 gnssPositionSize = 57;
constexpr qint64 shipMotionSize = 46;
constexpr qint64 shipMotionHpSize = 20;

// Rounds half away from zero at the given decimal: 1.23456 with 4 decimals gives 1.2346.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

SbgBinaryParser::SbgBinaryParser(bool useUtcTime)
    : m_useUtcTime(useUtcTime)
{ }

void SbgBinaryParser::setUseUtcTime(bool use)
{
    if (use == m_useUtcTime)
        return;
    m_useUtcTime = use;
    // Clearing the log makes utcKnown() false, so after switching UTC on, items wait for the next
    // valid UTC frame. The status and Euler logs are kept.
    m_lastUtc = UtcLog();
    m_utcSeconds = 0.0;
}

double SbgBinaryParser::toTime(quint32 sensorTime) const
{
    // Without UTC the result is simply the sensor's own clock in seconds, not a calendar time.
    if (!m_useUtcTime)
        return sensorTime * 1e-6;
    if (!utcKnown())
        return 0.0;
    // The microsecond counter wraps at 2^32.
    const qint64 difference = qint64(sensorTime) - qint64(m_lastUtc.timeStamp);
    // The shorter way round the counter is taken. With the UTC log at 4294967000 and a stamp of
    // 704, the difference is -4294966296, which wraps to 1000, so the item lies 1 ms after the UTC
    // log. Stamps somewhat older than the log give a small negative step in the same way.
    qint64 wrapped = difference;
    if (wrapped < -2147483648LL)
        wrapped += 4294967296LL;
    else if (wrapped > 2147483647LL)
        wrapped -= 4294967296LL;
    return double(wrapped) * 1e-6 + m_utcSeconds;
}

Data::IRawData_Ptr SbgBinaryParser::decodeFrame(
    const quint8 *frame, qint64 length, double timeTag, qint32 deviceId)
{
    const CrcFrameInfo info = checkCrcFrame(frame, length);
    // Zero stands for a rejected frame. The id carries the class in its high byte, so a log number
    // of another class, such as 8 in class 1 (264), matches none of the cases below.
    if (info.messageId == 0)
        return nullptr;
    // This drops status and Euler frames as well, so their state also starts only after the first
    // valid UTC time.
    if (m_useUtcTime && !utcKnown() && info.messageId != LogUtcTime)
        return nullptr;

    const qint64 payloadSize = info.frameLength - frameOverhead();
    // Six bytes precede the payload: two sync bytes, id, class and the two-byte length.
    Util::ByteReader payload(reinterpret_cast<const char *>(frame) + 6, payloadSize);
    // Moves the one shared reader and returns it, so plain payload reads continue where the last
    // at() read stopped: after at(0).u32() the next read is at byte 4.
    const auto at = [&payload](qint64 offset) -> Util::ByteReader & {
        payload.seek(offset);
        return payload;
    };

    Data::IRawData_Ptr item;
    switch (info.messageId) {
    case LogStatus: {
        if (payloadSize < statusSize)
            return nullptr;
        StatusLog &log = m_lastStatus;
        log.timeStamp = at(0).u32();
        log.generalStatus = payload.u16();
        log.word6 = payload.u16();
        log.comStatus = payload.u32();
        log.aidingStatus = payload.u32();
        log.word16 = payload.u32();
        log.word20 = payload.u16();
        return nullptr;
    }
    case LogUtcTime: {
        if (payloadSize < utcSize)
            return nullptr;
        UtcLog log;
        log.timeStamp = at(0).u32();
        log.status = payload.u16();
        log.year = payload.u16();
        log.month = payload.u8();
        log.day = payload.u8();
        log.hour = payload.u8();
        log.minute = payload.u8();
        log.second = payload.u8();
        log.nanoseconds = payload.u32();
        log.gpsTimeOfWeek = payload.u32();
        // A date or time that does not exist counts as no UTC time.
        if (!QDate::isValid(log.year, log.month, log.day) || log.hour > 23 || log.minute > 59
            || log.second > 60)
            log.year = 0;
        // Stored even when the date was refused above: a bad UTC frame withdraws the earlier time,
        // and with UTC in use no items follow until a good one comes.
        m_lastUtc = log;
        m_utcSeconds = utcKnown() ? Util::secondsFromDateTime(log.year, log.month, log.day,
                           log.hour, log.minute, log.second + log.nanoseconds * 1e-9, Qt::UTC)
                                  : 0.0;
        return nullptr;
    }
    case LogEuler: {
        if (payloadSize < eulerSize)
            return nullptr;
        EulerLog &log = m_lastEuler;
        log.timeStamp = at(0).u32();
        log.roll = payload.f32();
        log.pitch = payload.f32();
        log.yaw = payload.f32();
        log.rollDeviation = payload.f32();
        log.pitchDeviation = payload.f32();
        log.yawDeviation = payload.f32();
        return nullptr;
    }
    case LogNavigation: {
        if (payloadSize < navigationSize)
            return nullptr;
        auto pos = std::make_shared<Data::RawDataPos>();
        // Source number 10 keeps navigation positions apart from the GNSS ones, which get 1 or 2.
        pos->getSource().second = 10;
        pos->setDecodedTime(toTime(at(0).u32()));
        const double latitude = at(28).f64();
        const double longitude = payload.f64();
        const double altitude = payload.f64();
        const float undulation = payload.f32();
        // The payload has latitude before longitude while setErrors() is given longitude first.
        // Reading into locals fixes the byte order, since C++ leaves the evaluation order of call
        // arguments open.
        const float latitudeDeviation = payload.f32();
        const float longitudeDeviation = payload.f32();
        const float altitudeDeviation = payload.f32();
        pos->setGeographicPosition(latitude, longitude, altitude + undulation);
        pos->setErrors(longitudeDeviation, latitudeDeviation, altitudeDeviation, unitMetre);
        pos->setPositionMode(qint32(m_lastStatus.word16 & 0xF));
        // The age comes from the latest GNSS position of either receiver and is 0 before the
        // first.
        pos->setDiffAge(m_diffAge);
        item = pos;
        break;
    }
    case LogGnss1Position:
    case LogGnss2Position: {
        if (payloadSize < gnssPositionSize)
            return nullptr;
        auto pos = std::make_shared<Data::RawDataPos>();
        pos->getSource().second = info.messageId == LogGnss1Position ? 1 : 2;
        pos->setDecodedTime(toTime(at(0).u32()));
        const quint32 status = payload.u32();
        const double latitude = at(12).f64();
        const double longitude = payload.f64();
        const double altitude = payload.f64();
        const float undulation = payload.f32();
        const float latitudeAccuracy = payload.f32();
        const float longitudeAccuracy = payload.f32();
        const float altitudeAccuracy = payload.f32();
        // Sent in hundredths, so 250 becomes 2.5; kept in the member for later navigation
        // positions.
        m_diffAge = at(55).u16() * 0.01;
        pos->setGeographicPosition(latitude, longitude, altitude + undulation);
        pos->setErrors(longitudeAccuracy, latitudeAccuracy, altitudeAccuracy, unitMetre);
        // The low six bits are a status and the next six the mode; a non-zero status turns the
        // mode negative. 0x1C0 gives 7 and 0x1C1 gives -7.
        const qint32 mode = qint32((status >> 6) & 0x3F);
        pos->setPositionMode((status & 0x3F) != 0 ? -mode : mode);
        pos->setDiffAge(m_diffAge);
        item = pos;
        break;
    }
    case LogShipMotion:
    case LogShipMotion + 1:
    case LogShipMotion + 2:
    case LogShipMotion3: {
        // The angles are taken from the last Euler log, so no motion item is made before one has
        // arrived.
        if (m_lastEuler.timeStamp == 0 || payloadSize < shipMotionSize)
            return nullptr;
        auto motion = std::make_shared<Data::RawDataMotion>();
        // Ids 9 to 12 become source numbers 1 to 4.
        motion->getSource().second = info.messageId - LogShipMotion + 1;
        // The time is that of the angles, from the Euler log, while the heave is from this frame.
        motion->setDecodedTime(toTime(m_lastEuler.timeStamp));
        motion->setPitch(m_lastEuler.pitch * radiansToDegrees);
        motion->setRoll(m_lastEuler.roll * radiansToDegrees);
        // fmod keeps the sign, so a yaw of -90 degrees stays -90 here and becomes 270 below.
        double heading = std::fmod(m_lastEuler.yaw * radiansToDegrees, 360.0);
        if (heading < 0.0)
            heading += 360.0;
        motion->setHeading(heading);
        motion->setHeave(at(16).f32());
        // With the bit clear the heave is still passed on, but with an error of 1000.0 instead of
        // 0.01.
        const bool heaveValid = (at(44).u16() & 1) != 0;
        motion->setErrors(m_lastEuler.pitchDeviation * radiansToDegrees,
            m_lastEuler.rollDeviation * radiansToDegrees,
            m_lastEuler.yawDeviation * radiansToDegrees, heaveValid ? 0.01 : 1000.0,
            Data::RawDataMotion::AllErrorBits);
        item = motion;
        break;
    }
    case LogShipMotionHp: {
        if (m_lastEuler.timeStamp == 0 || payloadSize < shipMotionHpSize)
            return nullptr;
        auto aux = std::make_shared<Data::RawDataAux>();
        aux->getSource().second = 1;
        const double time = toTime(at(0).u32());
        aux->setDecodedTime(time);
        aux->values().push_back(
            Data::ItemValue::observation(obsDelayedHeave, unitMetre, rounded(at(16).f32(), 4)));
        // How far the last Euler log is ahead of this heave, in whole seconds: 1200.4 against
        // 1050.1 gives 150.
        aux->values().push_back(Data::ItemValue::observation(
            obsDelayedHeaveLatency, unitSecond, rounded(toTime(m_lastEuler.timeStamp) - time, 0)));
        item = aux;
        break;
    }
    default:
        return nullptr;
    }

    // Every path that made no item has already returned, so item is not null here.
    item->getSource().first = deviceId;
    item->setTimeTag(timeTag);
    return item;
}

} // namespace Tvl::Decode
