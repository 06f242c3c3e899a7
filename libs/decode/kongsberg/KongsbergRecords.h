#pragma once

#include <QtGlobal>

namespace Tvl::Decode::KongsbergEM {

// Beam flag bits the parser sets on multibeam beams.
constexpr quint16 beamInvalidFlag = 0x100;
constexpr quint16 beamPhaseFlag = 0x200;
constexpr quint16 beamAmplitudeFlag = 0x400;

// One beam of a depth datagram, relative to the sonar's reference point.
struct SoundingRecord
{
    qint32 beamNumber = 0; // counted from 1
    qint16 quality = 0;
    float reflectivity = 0.0f; // dB
    double acrossTrack = 0.0; // m
    double alongTrack = 0.0; // m
    double depth = 0.0; // m
    quint8 valid = 0;
};

// One attitude or heading sample; sensor 0 is the heading datagram's.
struct AttitudeSample
{
    quint32 sensorNumber = 0;
    double heading = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    double heave = 0.0;
    quint8 headingValid = 0;
    quint8 pitchValid = 0;
    quint8 rollValid = 0;
    quint8 heaveValid = 0;
    double time = 0.0; // seconds since 1970 UTC
};

struct TxSector
{
    double tiltAngle = 0.0; // degrees
    double transmitDelay = 0.0; // s
    double signalLength = 0.0; // s
    double centreFrequency = 0.0; // Hz
    qint32 sectorNumber = 0;
};

// What a cleaning step wants of one beam of a depth datagram.
struct BeamEdit
{
    qint32 index = 0; // 0-based into the datagram's beam entries
    double depthCorrection = 0.0; // m, subtracted from the depth
    bool accept = true;
};

} // namespace Tvl::Decode::KongsbergEM
