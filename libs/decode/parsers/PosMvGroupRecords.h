#pragma once

#include <QtGlobal>

// The values that the POS MV group parser keeps between groups.
namespace Tvl::Decode {

// One group header; start is null when no complete group begins at the bytes given.
struct PosMvGroupHeader
{
    const quint8 *start = nullptr;
    qint32 length = 0;
    qint32 groupId = 0;
    double time1 = 0.0;
    qint32 time1Type = 1;
    double time2 = 0.0;
    qint32 time2Type = 1;
    // time1 in UTC seconds once the GPS week is known, else time1 itself.
    double time = 0.0;
};

struct PosMvPositionBlock
{
    bool valid = false;
    double time = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    bool errorsValid = false;
    double errorTime = 0.0;
    qint32 quality = 0;
    double diffAge = 0.0;
    // East, north and down RMS errors in metres.
    double errorX = 0.0;
    double errorY = 0.0;
    double errorZ = 0.0;
};

struct PosMvMotionBlock
{
    double time = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    double heading = 0.0;
    double heave = 0.0;
    double pitchError = 0.0;
    double rollError = 0.0;
    double headingError = 0.0;
    double heaveError = 0.0;
    bool attitudeValid = false;
    bool accuraciesValid = false;
    bool heaveValid = false;
};

// The last accepted GNSS status group: the week and GPS-UTC offset that date the groups.
struct PosMvGnssReference
{
    PosMvGroupHeader header;
    double referenceTime = 0.0;
    qint32 gpsWeek = 0;
    double utcOffset = 0.0;
    float hdop = 0.0f;
    float vdop = 0.0f;
    float dgpsLatency = 0.0f;
    qint32 satellites = 0;
};

struct PosMvTrueHeave
{
    // heaveTime came from the group's own time stamp.
    bool timeConverted = false;
    double heaveTime = 0.0;
    double latency = 0.0;
    double realTimeHeave = 0.0;
    double trueHeave = 0.0;
};

} // namespace Tvl::Decode
