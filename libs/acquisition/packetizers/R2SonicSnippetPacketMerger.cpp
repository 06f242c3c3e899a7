#include "acquisition/packetizers/R2SonicSnippetPacketMerger.h"

#include "decode/parsers/R2SonicSectionList.h"

#include <algorithm>
#include <cstring>

namespace R2Sonic {

namespace {

constexpr quint32 s1Bytes = 28;

} // namespace

SnippetPacketMerger::SnippetPacketMerger() = default;
SnippetPacketMerger::~SnippetPacketMerger() = default;

bool SnippetPacketMerger::acceptsPacket(const char *bytes, qint64 length) const
{
    return length >= 4 && std::memcmp(bytes, "SNI0", 4) == 0;
}

bool SnippetPacketMerger::readSections(
    const Tvl::Decode::R2SonicSectionList &sections, MergeHeader &header, qint32 &pingNumber)
{
    using Tvl::Decode::R2SonicSection;
    m_secondCounter = 0;
    bool found = false;
    for (const R2SonicSection &section : sections.sections()) {
        if (section.name == R2SonicSection::nameOf('H', '0')) {
            found = true;
            if (readHeader(section.body, section.bodyLength, header)) {
                pingNumber = header.pingNumber;
            }
        } else if (section.name == R2SonicSection::nameOf('S', '1')) {
            found = true;
            if (section.body && section.bodyLength >= s1Bytes) {
                pingNumber = static_cast<qint32>(u32At(section.body));
                m_secondCounter
                    = std::max<qint32>(m_secondCounter, u16At(section.body + 4));
            }
        }
    }
    if (found && header.isUsable()) {
        m_firstCounter = header.pointCount;
    }
    return found;
}

bool SnippetPacketMerger::isComplete() const
{
    return m_firstCounter != 0 && m_secondCounter >= m_firstCounter - 1;
}

} // namespace R2Sonic
