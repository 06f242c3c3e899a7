/*
 * Fills an ItemId from separate numbers, kind and type first; fields not assigned here keep their
 * ItemId defaults.
 */
#include "data/results/ResultItemValues.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"

namespace Tvl::Data {

ItemId makeResultItemId(
    qint32 dataKind, qint32 itemType, qint32 firstId, qint32 secondId, qint32 thirdId)
{
    ItemId id;
    id.firstId = firstId;
    id.secondId = secondId;
    id.thirdId = thirdId;
    id.dataKind = dataKind;
    id.itemType = itemType;
    return id;
}

} // namespace Tvl::Data
