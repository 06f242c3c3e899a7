#pragma once

#include "data/ItemValue.h"

#include <QVariant>
#include <QtGlobal>

namespace Tvl::Data {

struct ItemId;

// Computed results' unit codes for item values.
constexpr qint32 UnitLength = 50;
constexpr qint32 UnitAngle = 300;
constexpr qint32 UnitSpeed = 206;
constexpr qint32 UnitNone = 0;

// An item id of a computed result; the name is left empty for the catalogue to fill.
ItemId makeResultItemId(
    qint32 dataKind, qint32 itemType, qint32 firstId, qint32 secondId = 0, qint32 thirdId = 0);

} // namespace Tvl::Data
