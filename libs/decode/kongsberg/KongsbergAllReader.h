#pragma once

#include "decode/kongsberg/DatagramParser.h"
#include "decode/kongsberg/KongsbergPointReader.h"
#include "decode/kongsberg/TimedSeries.h"

namespace Tvl::Decode {

// .all files read as soundings: every depth datagram is one ping, placed at the position and
// height interpolated from the file's own position and height datagrams.
class KongsbergAllReader : public KongsbergEM::KongsbergPointReader
{
public:
    explicit KongsbergAllReader(const ResultReaderOptions &options);
    ~KongsbergAllReader() override;

    // The first position datagram that parses, active system or not; the cursor stays there.
    bool firstPosition(double &latitude, double &longitude) override;

    struct Position
    {
        double longitude = 0.0;
        double latitude = 0.0;
    };

private:
    void prepareFile() override;
    qint64 consumeDatagram(Data::PingResult &ping) override;
    // Geographic position and height at t; false without positions.
    bool positionAt(double t, Math::Point3D &point) const;

    KongsbergEM::DatagramParser m_parser;
    KongsbergEM::TimedSeries<Position> m_positions;
    KongsbergEM::TimedSeries<double> m_heights;
};

} // namespace Tvl::Decode
