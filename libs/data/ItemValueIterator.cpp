#include "data/ItemValueIterator.h"

#include "data/IData.h"

namespace Tvl::Data {

ItemValueIterator::ItemValueIterator(const IData *item)
    : m_item(item)
{
    if (m_item)
        m_item->getItemIds(m_ids);
}

const ItemValue *ItemValueIterator::next()
{
    if (m_index >= m_ids.size())
        return nullptr;
    // The record is handed out whatever the item answers for the id.
    m_item->getItemValue(m_ids[m_index], m_current);
    ++m_index;
    return &m_current;
}

void ItemValueIterator::rewind()
{
    m_index = 0;
}

} // namespace Tvl::Data
