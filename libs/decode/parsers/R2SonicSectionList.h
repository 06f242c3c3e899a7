#pragma once

#include "decode/parsers/R2SonicSection.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::Decode {

// The sections of one R2Sonic packet in packet order. The walk ends before a section whose
// length is below its own head (which would never advance) or whose body passes the end.
class R2SonicSectionList
{
public:
    // Every section from offset first to the end.
    R2SonicSectionList(const char *bytes, qint64 length, qint64 first);

    // The list of a snippet packet: from byte 12 to the end, only the known names and
    // sections with a body.
    static R2SonicSectionList ofSnippetPacket(const char *bytes, qint64 length);

    const std::vector<R2SonicSection> &sections() const { return m_sections; }
    // The first section of that name; null when there is none.
    const R2SonicSection *find(quint32 name) const;

private:
    R2SonicSectionList() = default;

    std::vector<R2SonicSection> m_sections;
};

} // namespace Tvl::Decode
