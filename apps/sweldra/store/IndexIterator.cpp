#include "store/IndexIterator.h"

namespace Tvl::Sp {

IndexIterator::IndexIterator(const Index &index, Index::const_iterator start, bool includeDisabled,
    const std::wstring &skippedName)
    : m_index(index)
    , m_current(start)
    , m_includeDisabled(includeDisabled ? 1 : 0)
    , m_skippedName(skippedName)
{ }

bool IndexIterator::matches(Index::const_iterator it) const
{
    return it != m_index.end() && (it->second.enabled || m_includeDisabled != 0)
        && it->second.name != m_skippedName;
}

Index::const_iterator IndexIterator::first()
{
    m_current = m_index.entries().begin();
    while (m_current != end() && !matches(m_current))
        ++m_current;
    return m_current;
}

Index::const_iterator IndexIterator::next()
{
    if (m_current == end())
        return m_current;
    do
        ++m_current;
    while (m_current != end() && !matches(m_current));
    return m_current;
}

Index::const_iterator IndexIterator::previous()
{
    if (m_current == end())
        return m_current;
    while (m_current != m_index.entries().begin()) {
        --m_current;
        if (matches(m_current))
            return m_current;
    }
    m_current = end();
    return m_current;
}

Index::const_iterator IndexIterator::last()
{
    m_current = end();
    auto it = m_index.entries().end();
    while (it != m_index.entries().begin()) {
        --it;
        if (matches(it)) {
            m_current = it;
            break;
        }
    }
    return m_current;
}

void IndexIterator::neighbours(bool &hasFirst, bool &hasPrevious, bool &hasNext, bool &hasLast)
{
    const Index::const_iterator saved = m_current;
    const auto reaches = [&](Index::const_iterator to) { return to != end() && to != saved; };
    hasFirst = reaches(first());
    m_current = saved;
    hasPrevious = reaches(previous());
    m_current = saved;
    hasNext = reaches(next());
    m_current = saved;
    hasLast = reaches(last());
    m_current = saved;
}

} // namespace Tvl::Sp
