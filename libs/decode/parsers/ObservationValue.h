#pragma once

#include "data/ItemValue.h"

#include <QVariant>
#include <QtGlobal>

namespace Tvl::Decode {

// A value record of an item's observation 0, as decoders append them to auxiliary items.
inline Data::ItemValue observationValue(qint32 itemType, qint32 unitCode, const QVariant &value)
{
    Data::ItemValue record;
    record.itemType = itemType;
    record.unitCode = unitCode;
    record.value = value;
    record.setObservation(0);
    return record;
}

} // namespace Tvl::Decode
