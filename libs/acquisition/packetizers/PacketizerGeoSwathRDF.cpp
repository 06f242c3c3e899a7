#include "acquisition/packetizers/PacketizerGeoSwathRDF.h"

namespace Tvl::Decode {

namespace {

constexpr std::size_t lengthOffset = 16;
constexpr std::size_t kindOffset = 36;
constexpr uint8_t firstUnjoinedKind = 2;

qint64 u32At(const IO::ByteVector &bytes, std::size_t at)
{
    return static_cast<qint64>(static_cast<quint32>(bytes[at])
        | (static_cast<quint32>(bytes[at + 1]) << 8) | (static_cast<quint32>(bytes[at + 2]) << 16)
        | (static_cast<quint32>(bytes[at + 3]) << 24));
}

} // namespace

PacketizerGeoSwathRDF::PacketizerGeoSwathRDF() = default;
PacketizerGeoSwathRDF::~PacketizerGeoSwathRDF() = default;

qint32 PacketizerGeoSwathRDF::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerGeoSwathRDF::clone() const
{
    return std::make_unique<PacketizerGeoSwathRDF>(*this);
}

void PacketizerGeoSwathRDF::abandonRecord()
{
    clearBuffer();
    m_expectedLength = 0;
    ++m_abandonedRecords;
}

std::vector<IO::DataMessage_Ptr> PacketizerGeoSwathRDF::packetize(
    const IO::ByteVector &bytes, double systemTime, double upTime)
{
    std::vector<IO::DataMessage_Ptr> packets;
    const auto length = static_cast<qint64>(bytes.size());
    const double system = timeBefore(systemTime, length);
    const double up = timeBefore(upTime, length);
    IO::ByteVector &collected = buffer();
    const bool collecting = !collected.empty();

    if (length == SingleRecordBytes
        || (length != HeaderBytes && length != DataBytes && !collecting)) {
        if (length > 0) {
            packets.push_back(IO::makeDataMessage(portId(), up, system, bytes));
        }
        m_expectedLength = 0;
        clearBuffer();
    } else if (length == HeaderBytes) {
        clearBuffer();
        m_expectedLength = 0;
        if (bytes[kindOffset] < firstUnjoinedKind) {
            const qint64 expected = u32At(bytes, lengthOffset) + HeaderBytes;
            if (expected > MaxRecordBytes) {
                // It could never be whole: the decoder would get its data without the header.
                ++m_abandonedRecords;
            } else {
                m_expectedLength = expected;
                collected = bytes;
            }
        }
    } else if (m_expectedLength != 0) {
        collected.insert(collected.end(), bytes.begin(), bytes.end());
        if (static_cast<qint64>(collected.size()) >= m_expectedLength) {
            packets.push_back(IO::makeDataMessage(portId(), up, system, std::move(collected)));
            clearBuffer();
            m_expectedLength = 0;
        }
    }

    if (static_cast<qint64>(collected.size()) > MaxRecordBytes) {
        abandonRecord();
    }
    return packets;
}

} // namespace Tvl::Decode
