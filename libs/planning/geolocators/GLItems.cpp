/*
 * Maps item ids to labels and to a geo-locator's values as text, and converts between lists of ids
 * and bit masks. Ids are single bits, so a choice of items can be held in one 64-bit number. Meta
 * fields are handled apart from the others: both text functions try the fixed items first and then
 * ask metaIndex.
 */
#include "planning/geolocators/GLItems.h"

#include "planning/geolocators/GeoLocator.h"

#include <QChar>

namespace Tvl::GL {

namespace {

const QString unknown = QStringLiteral("???");

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Gives the zero-based position of a meta field, or -1 for an id that is not one; the callers turn
// -1 into the unknown text.
int metaIndex(uint64_t id)
{
    switch (id) {
    case ItemMetaField1:
        return 0;
    case ItemMetaField2:
        return 1;
    case ItemMetaField3:
        return 2;
    case ItemMetaField4:
        return 3;
    case ItemMetaField5:
        return 4;
    default:
        return -1;
    }
}

} // namespace

// The ids stand in rising bit order, so a pass through maskOf and itemsFromMask gives the same
// list back. A new item has to be added here as well as in itemLabel and itemText.
ItemList allItems()
{
    return { ItemDescription, ItemId, ItemType, ItemDateTime, ItemImageFile, ItemPosition,
        ItemSource, ItemOverallWidth, ItemOverallLength, ItemMeanDeltaX, ItemMeanMp, ItemMetaField1,
        ItemMetaField2, ItemMetaField3, ItemMetaField4, ItemMetaField5 };
}

QString itemLabel(uint64_t id)
{
    switch (id) {
    case ItemDescription:
        return QStringLiteral("Description");
    case ItemId:
        return QStringLiteral("ID");
    case ItemType:
        return QStringLiteral("Type");
    case ItemDateTime:
        return QStringLiteral("Date&Time");
    case ItemImageFile:
        return QStringLiteral("Image File");
    case ItemPosition:
        return QStringLiteral("Position");
    case ItemSource:
        return QStringLiteral("Source");
    case ItemOverallWidth:
        return QStringLiteral("Overall Width");
    case ItemOverallLength:
        return QStringLiteral("Overall Length");
    case ItemMeanDeltaX:
        // Code point 0x0394 is the Greek capital delta.
        return QStringLiteral("Mean ") + QChar(0x0394) + QLatin1Char('X');
    case ItemMeanMp:
        return QStringLiteral("Mean MP");
    default:
        break;
    }
    const int meta = metaIndex(id);
    // Labels count from 1 while the index counts from 0: ItemMetaField3 has index 2 and reads
    // "Meta Field 3".
    return meta < 0 ? unknown : QStringLiteral("Meta Field %1").arg(meta + 1);
}

// The decimals apply to the position, the box sizes and the two means; other items ignore them.
QString itemText(const GeoLocator &locator, uint64_t id, int decimals)
{
    switch (id) {
    case ItemDescription:
        return locator.description();
    case ItemId:
        return QString::number(locator.id());
    case ItemType:
        return QString::number(locator.type());
    case ItemDateTime:
        return locator.dateTimeText(false);
    case ItemImageFile:
        return locator.imageFile();
    case ItemPosition: {
        const Math::Point3D p = locator.position();
        // Both coordinates share one text, so the result contains a comma.
        return fixed(p.x, decimals) + QLatin1Char(',') + fixed(p.y, decimals);
    }
    case ItemSource:
        return sourceKindName(locator.sourceKind());
    case ItemOverallWidth:
        return fixed(locator.orientedBox().width(), decimals);
    case ItemOverallLength:
        return fixed(locator.orientedBox().length(), decimals);
    case ItemMeanDeltaX:
        return fixed(locator.meanDeltaX(), decimals);
    case ItemMeanMp:
        return fixed(locator.meanMp(), decimals);
    default:
        break;
    }
    const int meta = metaIndex(id);
    return meta < 0 ? unknown : locator.metaValue(meta).toString();
}

ItemList itemsFromMask(uint64_t mask)
{
    ItemList items;
    for (int bit = 0; bit < 64; ++bit) {
        // The one must be 64 bits wide before the shift, as a plain int could not reach the upper
        // bits.
        const uint64_t value = uint64_t(1) << bit;
        if (mask & value)
            items.append(value);
    }
    return items;
}

// Combining with OR makes duplicates harmless, where a sum would carry into another bit. The order
// of the list is lost.
uint64_t maskOf(const ItemList &items)
{
    uint64_t mask = 0;
    for (uint64_t id : items)
        mask |= id;
    return mask;
}

} // namespace Tvl::GL
