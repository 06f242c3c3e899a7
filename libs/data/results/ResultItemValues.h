#pragma once

#include <QVariant>
#include <QtGlobal>

namespace Tvl::Data {

struct ItemId;
struct ItemValue;

// Computed results' unit codes for item values.
constexpr qint32 UnitLength = 50;
constexpr qint32 UnitAngle = 300;
constexpr qint32 UnitSpeed = 206;
constexpr qint32 UnitNone = 0;

// Fills value with the key of id, its item type, the unit and the result.
void fillItemValue(const ItemId &id, qint32 unitCode, const QVariant &result, ItemValue &value);

// An item id of a computed result; the name is left empty for the catalogue to fill.
ItemId makeResultItemId(
    qint32 dataKind, qint32 itemType, qint32 firstId, qint32 secondId = 0, qint32 thirdId = 0);

} // namespace Tvl::Data
