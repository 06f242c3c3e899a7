#pragma once

#include "decode/kongsberg/DatagramParser.h"
#include "decode/kongsberg/KongsbergPointReader.h"

namespace Tvl::Decode {

// KMALL files read as soundings: every whole "#MRZ" datagram is one ping, placed at the
// reference point position it carries. The systems met stay listed across files.
class KongsbergKmAllReader : public KongsbergEM::KongsbergPointReader
{
public:
    explicit KongsbergKmAllReader(const ResultReaderOptions &options);
    ~KongsbergKmAllReader() override;

    // The position of the first "#MRZ" that parses; the cursor stays there.
    bool firstPosition(double &latitude, double &longitude) override;

private:
    qint64 consumeDatagram(Data::PingResult &ping) override;
    // Length of a recognised datagram at the cursor that fits the file, else 0.
    qint64 datagramLengthHere() const;

    KongsbergEM::DatagramParser m_parser;
};

} // namespace Tvl::Decode
