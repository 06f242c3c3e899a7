#pragma once

#include <QList>

namespace Display {

// Which unit category an item's values belong to (0 to 12), from the item id and, for
// position X and Y, the value's own unit.
int unitCategoryOfItem(int itemId, int valueUnit);

// The unit codes an operator may choose for a category, in the order offered.
QList<int> unitsOfCategory(int category);

} // namespace Display
