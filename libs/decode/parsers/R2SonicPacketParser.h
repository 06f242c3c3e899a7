#pragma once

#include <QtGlobal>

#include <vector>

namespace Tvl::Data {
class RawDataMbe;
class RawDataMbeBs;
} // namespace Tvl::Data

namespace Tvl::Decode {

// One bottom detection of a TruePix packet.
struct TruePixDetection
{
    bool valid = false;
    // Range sample number.
    qint32 sample = 0;
    // Across-track, degrees.
    double angle = 0.0;
    float magnitude = 0.0f;
};

// Reads the big-endian R2Sonic bathymetry ("BTH0"), TruePix ("TPX0") and snippet ("SNI0")
// packets into pings. Kept between packets: the ping number of the last bathymetry or
// TruePix header, so that snippets can be grouped with their ping, and the travel times of
// the last bathymetry read, which place the bottom detection in that ping's snippets.
class R2SonicPacketParser
{
public:
    R2SonicPacketParser();
    virtual ~R2SonicPacketParser();

    // Each true when the item was filled; the item is left for the caller to discard otherwise.
    bool decodeBathy(Data::RawDataMbe &item, const char *bytes, qint64 length);
    bool decodeTruePix(Data::RawDataMbe &item, const char *bytes, qint64 length);
    bool decodeSnippets(Data::RawDataMbeBs &item, const char *bytes, qint64 length) const;

    qint32 pingNumber() const { return m_pingNumber; }
    const std::vector<TruePixDetection> &detections() const { return m_detections; }

private:
    bool readDetections(const char *body, quint32 bodyLength);

    std::vector<TruePixDetection> m_detections;
    // Two-way travel times by beam of the last bathymetry ping; empty after one that failed.
    std::vector<double> m_travelTimes;
    qint32 m_travelTimePing = 0;
    qint32 m_pingNumber = 0;
};

} // namespace Tvl::Decode
