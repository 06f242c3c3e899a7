#pragma once

#include "store/Index.h"

#include <string>

namespace Tvl::Sp {

// Steps through the entries of an Index in id order: enabled ones (all with includeDisabled),
// never the one named skippedName. Stands at the end until moved; must not outlive a removal
// of the entry it stands on.
class IndexIterator
{
public:
    IndexIterator(const Index &index, Index::const_iterator start, bool includeDisabled,
        const std::wstring &skippedName);

    Index::const_iterator first();
    Index::const_iterator next();
    Index::const_iterator previous();
    Index::const_iterator last();
    // Whether each move would reach another entry; the position stays.
    void neighbours(bool &hasFirst, bool &hasPrevious, bool &hasNext, bool &hasLast);
    bool isValid() const { return matches(m_current); }
    Index::const_iterator current() const { return m_current; }
    Index::const_iterator end() const { return m_index.end(); }

private:
    bool matches(Index::const_iterator it) const;

    const Index &m_index;
    Index::const_iterator m_current;
    int32_t m_includeDisabled = 0;
    std::wstring m_skippedName;
};

} // namespace Tvl::Sp
