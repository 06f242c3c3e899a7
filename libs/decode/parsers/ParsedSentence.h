#pragma once

#include "util/TimeStamp.h"

#include <QString>
#include <QtGlobal>

namespace Tvl::Decode {

// Every value that one navigation sentence or log can carry, with one validity flag per
// group of values. A value whose field was empty is not filled and its flag stays off.
struct ParsedSentence
{
    qint32 sentenceId = 0;
    // Invalid when the sentence carries no time.
    Util::TimeStamp time;
    double latency = 0.0;

    bool positionValid = false;
    // Longitude (degrees) or easting (metres).
    double x = 0.0;
    // Latitude (degrees) or northing (metres).
    double y = 0.0;
    double height = 0.0;
    // The height field was given; a position without it has no height.
    bool heightValid = false;
    bool isGeographic = true;
    qint32 satellites = 0;
    qint32 quality = 0;
    double diffAge = 0.0;

    bool errorsValid = false;
    double errorX = 0.0;
    double errorY = 0.0;
    double errorZ = 0.0;

    bool attitudeValid = false;
    bool heaveValid = false;
    bool headingValid = false;
    double pitch = 0.0;
    double roll = 0.0;
    double heading = 0.0;
    double heave = 0.0;

    bool accuraciesValid = false;
    // Negative values are status codes of the sensor (-1, -2).
    double pitchError = 0.0;
    double rollError = 0.0;
    double headingError = 0.0;
    double heaveError = 0.0;

    bool depthValid = false;
    bool draftValid = false;
    double depth = 0.0;
    double draft = 0.0;

    bool courseValid = false;
    double course = 0.0;
    // Speed over ground in m/s; a sentence may give it without a course.
    bool speedValid = false;
    double speed = 0.0;

    bool timeMessageValid = false;
    QString timeMessageText;
    double timeMessageSeconds = 0.0;

    bool usblValid = false;
    qint32 beaconNumber = 0;
    double usblForward = 0.0;
    double usblStarboard = 0.0;
    double usblDown = 0.0;
    double usblError = 0.0;
    bool usblFixGood = true;
    bool usblNotVesselOriented = false;
    bool usblMarkedFlag = false;

    bool baselineValid = false;
    double tilt = 0.0;
    double range = 0.0;

    void clear() { *this = ParsedSentence(); }
};

} // namespace Tvl::Decode
