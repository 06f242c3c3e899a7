#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// GeoSwath RDF records over UDP: a record comes as one datagram, or as a
// 64-byte header datagram followed by 1024-byte data datagrams that are
// joined into one packet.
class PacketizerGeoSwathRDF : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 16;
    static constexpr qint64 HeaderBytes = 64;
    static constexpr qint64 SingleRecordBytes = 544;
    static constexpr qint64 DataBytes = 1024;
    static constexpr qint64 MaxRecordBytes = 200000;

    PacketizerGeoSwathRDF();
    ~PacketizerGeoSwathRDF() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    // One chunk is one datagram.
    std::vector<IO::DataMessage_Ptr> packetize(
        const IO::ByteVector &bytes, double systemTime, double upTime) override;

    qint64 expectedLength() const { return m_expectedLength; }
    // Records given up because they could never fit the buffer.
    qint64 abandonedRecords() const { return m_abandonedRecords; }

private:
    void abandonRecord();

    qint64 m_expectedLength = 0;
    qint64 m_abandonedRecords = 0;
};

} // namespace Tvl::Decode
