#pragma once

#include <QtGlobal>

#include <vector>

namespace Tvl::Decode::Seabat8K {

// Reads one big-endian bathymetry packet of a SeaBat 8000-series sonar into the ping's
// header values and per-beam arrays. Each call starts from the reset values; the arrays
// hold the last packet that was read.
class Parser
{
public:
    static constexpr qint32 maximumBeams = 480;

    Parser();
    virtual ~Parser();

    // True when the packet is of a read type and holds what its beam count needs.
    bool parsePacket(const char *bytes, qint64 size);

    qint32 messageType = -1;
    qint32 subType = -1;
    // Seconds since 1970.
    double time = 0.0;
    quint32 pingNumber = 0;
    qint32 latencyMs = 0;
    qint32 frequencyKHz = 455;
    qint32 soundVelocity = 0;
    qint32 sampleRate = 0;
    // Degrees.
    float tiltAngle = 0.0f;
    float beamSpacing = 0.0f;
    qint32 beamCount = 0;
    std::vector<float> beamAngles;
    // In samples.
    std::vector<float> ranges;
    std::vector<quint8> qualities;
    std::vector<float> intensities;

private:
    void reset();
    bool readHeader(const char *bytes, qint64 size);
    void readOldBeams(const char *bytes, qint64 size);
    void readBeams17To20(const char *bytes, qint64 size);
    void readBeams23And24(const char *bytes, qint64 size);
};

} // namespace Tvl::Decode::Seabat8K
