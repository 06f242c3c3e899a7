/*
 * Splits a packet into named sections by hopping from one section head to the next, and looks
 * sections up by name. The sections point into the caller's bytes, so the packet must outlive the
 * list. A snippet packet is walked in full first and filtered afterwards, so an unknown section is
 * stepped over instead of ending the walk.
 */
#include "decode/parsers/R2SonicSectionList.h"

#include "util/ByteReader.h"

#include <algorithm>
#include <iterator>

namespace Tvl::Decode {

namespace {

constexpr qint64 packetHeadSize = 12;
constexpr qint64 sectionHeadSize = 4;

bool isSnippetPacketName(quint32 name)
{
    static constexpr quint32 names[] = {
        R2SonicSection::nameOf('A', '0'),
        R2SonicSection::nameOf('D', '0'),
        R2SonicSection::nameOf('G', '0'),
        R2SonicSection::nameOf('H', '0'),
        R2SonicSection::nameOf('Q', '0'),
        R2SonicSection::nameOf('R', '0'),
        R2SonicSection::nameOf('A', '1'),
        R2SonicSection::nameOf('D', '1'),
        R2SonicSection::nameOf('G', '1'),
        R2SonicSection::nameOf('I', '1'),
        R2SonicSection::nameOf('M', '1'),
        R2SonicSection::nameOf('S', '1'),
        R2SonicSection::nameOf('A', '2'),
        R2SonicSection::nameOf('M', '2'),
    };
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

} // namespace

R2SonicSectionList::R2SonicSectionList(const char *bytes, qint64 length, qint64 first)
{
    // Null or empty input gives an empty list, not an error.
    if (!bytes || length <= 0)
        return;
    Util::ByteReader reader(bytes, length, QSysInfo::BigEndian);
    qint64 offset = first;
    while (offset >= 0 && reader.seek(offset) && reader.canRead(sectionHeadSize)) {
        const quint8 nameLow = reader.u8();
        const quint8 nameHigh = reader.u8();
        const qint64 size = reader.u16();
        if (size < sectionHeadSize || size > length - offset)
            break;
        R2SonicSection section;
        section.body = bytes + offset + sectionHeadSize;
        section.bodyLength = quint32(size - sectionHeadSize);
        section.name = R2SonicSection::nameOf(char(nameLow), char(nameHigh));
        m_sections.push_back(section);
        // The size counts the head too, so it alone leads to the next section: one at 12 with size
        // 116 has its body at 16, 112 bytes long, and the next head is at 128.
        offset += size;
    }
}

R2SonicSectionList R2SonicSectionList::ofSnippetPacket(const char *bytes, qint64 length)
{
    R2SonicSectionList all(bytes, length, packetHeadSize);
    R2SonicSectionList list;
    for (const R2SonicSection &section : all.m_sections) {
        if (section.bodyLength > 0 && isSnippetPacketName(section.name))
            list.m_sections.push_back(section);
    }
    return list;
}

const R2SonicSection *R2SonicSectionList::find(quint32 name) const
{
    const auto it = std::find_if(m_sections.begin(), m_sections.end(),
        [name](const R2SonicSection &section) { return section.name == name; });
    // The pointer leads into this list's own vector, so it must not be used after the list is
    // gone.
    return it == m_sections.end() ? nullptr : &*it;
}

} // namespace Tvl::Decode
