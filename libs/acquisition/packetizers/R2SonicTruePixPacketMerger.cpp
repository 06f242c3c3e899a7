#include "acquisition/packetizers/R2SonicTruePixPacketMerger.h"

#include "decode/parsers/R2SonicSectionList.h"

#include <cstring>

namespace R2Sonic {

namespace {

constexpr quint32 d0Bytes = 48;
constexpr quint32 d1Bytes = 52;

} // namespace

TruePixPacketMerger::TruePixPacketMerger() = default;
TruePixPacketMerger::~TruePixPacketMerger() = default;

bool TruePixPacketMerger::acceptsPacket(const char *bytes, qint64 length) const
{
    return length >= 4 && std::memcmp(bytes, "TPX0", 4) == 0;
}

bool TruePixPacketMerger::readSections(
    const Tvl::Decode::R2SonicSectionList &sections, MergeHeader &header, qint32 &pingNumber)
{
    using Tvl::Decode::R2SonicSection;
    m_firstCounter = 0;
    m_secondCounter = 0;
    bool found = false;
    for (const R2SonicSection &section : sections.sections()) {
        if (section.name == R2SonicSection::nameOf('H', '0')) {
            found = true;
            if (readHeader(section.body, section.bodyLength, header)) {
                pingNumber = header.pingNumber;
            }
        } else if (section.name == R2SonicSection::nameOf('D', '0')
            || section.name == R2SonicSection::nameOf('D', '1')) {
            found = true;
            const quint32 needed
                = section.name == R2SonicSection::nameOf('D', '0') ? d0Bytes : d1Bytes;
            if (section.body && section.bodyLength >= needed) {
                pingNumber = static_cast<qint32>(u32At(section.body));
                m_secondCounter = static_cast<qint32>(u32At(section.body + 4));
                m_firstCounter
                    = static_cast<qint32>(u32At(section.body + 8) + u16At(section.body + 12));
            }
        }
    }
    return found;
}

bool TruePixPacketMerger::isComplete() const
{
    return m_firstCounter != 0 && m_firstCounter >= m_secondCounter;
}

} // namespace R2Sonic
