#pragma once

#include "data/ItemValue.h"

#include <QVariant>
#include <QtGlobal>

namespace Tvl::Decode {

// A raw value of observation slot 0, as the decoders put on auxiliary items; counts and
// states stay integers, measurements doubles.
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
