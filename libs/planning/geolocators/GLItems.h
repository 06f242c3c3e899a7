#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

namespace Tvl::GL {

class GeoLocator;

// The items lists show as columns and the edit dialog as fields; each is one bit.
enum GLItem : uint64_t
{
    ItemDescription = 1,
    ItemId = 2,
    ItemType = 4,
    ItemDateTime = 8,
    ItemImageFile = 16,
    ItemPosition = 32,
    ItemSource = 64,
    ItemOverallWidth = 128,
    ItemOverallLength = 256,
    ItemMeanDeltaX = 512,
    ItemMeanMp = 1024,
    ItemMetaField1 = 65536,
    ItemMetaField2 = 131072,
    ItemMetaField3 = 262144,
    ItemMetaField4 = 524288,
    ItemMetaField5 = 1048576
};

using ItemList = QVector<uint64_t>;

ItemList allItems();
// "???" for an id that is no item.
QString itemLabel(uint64_t id);
QString itemText(const GeoLocator &locator, uint64_t id, int decimals);
// The single bits set, lowest first.
ItemList itemsFromMask(uint64_t mask);
uint64_t maskOf(const ItemList &items);

} // namespace Tvl::GL
