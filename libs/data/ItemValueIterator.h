#pragma once

#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <vector>

namespace Tvl::Data {

class IData;

// Walks the values an item offers, one item id at a time. Owns nothing it points to.
class ItemValueIterator
{
public:
    explicit ItemValueIterator(const IData *item);

    // The value of the next id, null after the last; valid until the next call.
    const ItemValue *next();
    void rewind();

private:
    const IData *m_item = nullptr;
    std::vector<ItemId> m_ids;
    ItemValue m_current;
    quint64 m_index = 0;
};

} // namespace Tvl::Data
