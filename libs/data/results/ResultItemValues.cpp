#include "data/results/ResultItemValues.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"

namespace Tvl::Data {

void fillItemValue(const ItemId &id, qint32 unitCode, const QVariant &result, ItemValue &value)
{
    value.subKey = id.key();
    value.itemType = id.itemType;
    value.unitCode = unitCode;
    value.value = result;
    value.updateKey();
}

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
