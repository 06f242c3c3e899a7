#include "displays/numerical/UnitCategories.h"

#include "decode/formats/ItemKinds.h"

namespace Display {

int unitCategoryOfItem(int itemId, int valueUnit)
{
    // The formatter's table is the one source of the categories.
    return Tvl::OrvixShared::quantityKindOfItem(itemId, valueUnit);
}

QList<int> unitsOfCategory(int category)
{
    switch (category) {
    case 2:
    case 3:
        return {300};
    case 4:
    case 7:
        return {50, 100, 101, 102};
    case 5:
    case 6:
        return {206, 200, 201, 202, 204, 205};
    case 8:
        return {300, 301};
    default:
        return {};
    }
}

} // namespace Display
