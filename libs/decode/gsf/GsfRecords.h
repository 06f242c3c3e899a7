#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <vector>

namespace Tvl::Decode::Gsf {

// Record ids of the Generic Sensor Format (the low 22 bits of a record's id word).
constexpr quint32 RecordHeader = 1;
constexpr quint32 RecordSwathBathymetryPing = 2;
constexpr quint32 RecordSoundVelocityProfile = 3;
constexpr quint32 RecordProcessingParameters = 4;
constexpr quint32 RecordSwathBathySummary = 9;
// Asked of GsfFile::read: whatever record comes next.
constexpr quint32 RecordNext = 0;

// Ping array subrecord ids used here; the others are passed over by their size.
constexpr int ArrayDepth = 1;
constexpr int ArrayAcrossTrack = 2;
constexpr int ArrayAlongTrack = 3;
constexpr int ArrayTravelTime = 4;
constexpr int ArrayBeamAngle = 5;
constexpr int ArrayMeanCalAmplitude = 6;
constexpr int ArrayMeanRelAmplitude = 7;
constexpr int ArrayBeamFlags = 16;
constexpr int SubrecordScaleFactors = 100;
constexpr int ArrayCount = 30; // array ids 1 to 30 may carry scale factors

// The version text the writer puts in the header record.
constexpr const char *versionText = "GSF-v03.07";
// Ping height the format stores when it is unknown.
constexpr double unknownHeight = 9999.99;

constexpr quint16 PingFlagIgnore = 0x0001;
constexpr quint8 BeamFlagIgnore = 0x01;

// How one beam array is stored: value = stored / multiplier - offset.
struct ScaleFactor
{
    double multiplier = 0.0; // 0: no factor for this array
    double offset = 0.0;
    quint8 compression = 0; // high nibble: field size 0x10 one, 0x20 two, 0x40 four bytes
};

// A swath bathymetry ping in engineering units. Beam arrays are empty when the ping does
// not carry them, else of numberOfBeams values.
struct SwathPing
{
    qint32 seconds = 0;
    qint32 nanoseconds = 0;
    double longitude = 0.0; // degrees
    double latitude = 0.0;
    int numberOfBeams = 0;
    int centreBeam = 0;
    quint16 pingFlags = 0;
    double tideCorrector = 0.0;
    double depthCorrector = 0.0;
    double heading = 0.0; // degrees
    double pitch = 0.0;
    double roll = 0.0;
    double heave = 0.0; // metres
    double course = 0.0;
    double speed = 0.0; // knots
    double height = unknownHeight; // metres above the ellipsoid
    double separation = 0.0;
    double gpsTideCorrector = 0.0;

    std::vector<double> depth;
    std::vector<double> acrossTrack;
    std::vector<double> alongTrack;
    std::vector<double> travelTime;
    std::vector<double> beamAngle;
    std::vector<double> mcAmplitude;
    std::vector<double> mrAmplitude;
    std::vector<quint8> beamFlags;
    // Factors the writer is to use, by array id - 1; a multiplier of 0 leaves the array's
    // factor to the writer, and compression 0 its usual field size (two or four bytes).
    std::array<ScaleFactor, ArrayCount> fixedScales {};
};

// A sound velocity profile: depth (m) and speed (m/s) pairs.
struct SoundVelocityProfile
{
    qint32 observationSeconds = 0;
    qint32 observationNanoseconds = 0;
    qint32 applicationSeconds = 0;
    qint32 applicationNanoseconds = 0;
    double longitude = 0.0;
    double latitude = 0.0;
    std::vector<double> depth;
    std::vector<double> soundSpeed;
};

// Time, position and depth range of the pings of a file.
struct SwathSummary
{
    qint32 firstSeconds = 0;
    qint32 firstNanoseconds = 0;
    qint32 lastSeconds = 0;
    qint32 lastNanoseconds = 0;
    double minLatitude = 0.0;
    double minLongitude = 0.0;
    double maxLatitude = 0.0;
    double maxLongitude = 0.0;
    double minDepth = 0.0;
    double maxDepth = 0.0;
};

struct ProcessingParameters
{
    qint32 seconds = 0;
    qint32 nanoseconds = 0;
    // Each text as stored, with its terminating NUL.
    std::vector<QByteArray> texts;
};

// What one read fills; the other record kinds are only skipped.
struct Records
{
    QByteArray version;
    SwathPing ping;
    ProcessingParameters parameters;
};

} // namespace Tvl::Decode::Gsf
