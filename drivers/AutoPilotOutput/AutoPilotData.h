#pragma once

#include <QString>
#include <QtGlobal>

// One steering record for the autopilot sentences.
struct AutoPilotData
{
    // Chooses the status and mode letters.
    bool valid = true;
    // Sent as the waypoint identifier.
    QString lineName;
    // In the distance unit, already multiplied; positive right of the line.
    double crossTrackError = 0.0;
    qint32 distanceUnit = 100;
    qint32 distancePrecision = 2;
    // True degrees.
    double bearingOriginToDestination = 0.0;
    double bearingPositionToDestination = 0.0;
    double heading = 0.0;
    // Metres per second.
    double speed = 0.0;
    double courseOverGround = 0.0;
};
