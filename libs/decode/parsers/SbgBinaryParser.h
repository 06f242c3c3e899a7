#pragma once

#include "data/IRawData.h"

#include <QtGlobal>

namespace Tvl::Decode {

// The state the SBG decoder keeps between frames: the last status, UTC-time and Euler-angle
// logs, from which navigation, GNSS-position and ship-motion logs become raw items with
// times in UTC seconds.
class SbgBinaryParser
{
public:
    static constexpr qint32 frameOverhead() { return 9; }

    explicit SbgBinaryParser(bool useUtcTime);

    bool useUtcTime() const { return m_useUtcTime; }
    // Changing the flag forgets the UTC time.
    void setUseUtcTime(bool use);

    // At most one item per frame; empty for a rejected frame, a log that only updates the
    // state, or a log whose payload is too short for its fields.
    Data::IRawData_Ptr decodeFrame(
        const quint8 *frame, qint64 length, double timeTag, qint32 deviceId);

    // Item time of a sensor time stamp (microseconds).
    double toTime(quint32 sensorTime) const;

private:
    struct StatusLog
    {
        quint32 timeStamp = 0;
        quint16 generalStatus = 0;
        quint16 word6 = 0;
        quint32 comStatus = 0;
        quint32 aidingStatus = 0;
        // The low four bits are the position mode of navigation positions.
        quint32 word16 = 0;
        quint16 word20 = 0;
    };

    struct UtcLog
    {
        quint32 timeStamp = 0;
        quint16 status = 0;
        // 0: no UTC time known.
        quint16 year = 0;
        quint8 month = 0;
        quint8 day = 0;
        quint8 hour = 0;
        quint8 minute = 0;
        quint8 second = 0;
        quint32 nanoseconds = 0;
        quint32 gpsTimeOfWeek = 0;
    };

    struct EulerLog
    {
        // 0: none yet.
        quint32 timeStamp = 0;
        float roll = 0.0f;
        float pitch = 0.0f;
        float yaw = 0.0f;
        float rollDeviation = 0.0f;
        float pitchDeviation = 0.0f;
        float yawDeviation = 0.0f;
    };

    bool utcKnown() const { return m_lastUtc.year != 0; }

    StatusLog m_lastStatus;
    UtcLog m_lastUtc;
    EulerLog m_lastEuler;
    double m_diffAge = 0.0;
    double m_utcSeconds = 0.0;
    bool m_useUtcTime = false;
};

} // namespace Tvl::Decode
