/*
 * Maps kind codes to the cell classes: one switch builds the object, a second gives the record
 * size, and a range test validates the code. The two switches must list the same kinds, because
 * storage sized by one is read through a cell made by the other.
 */
#include "grid/cells/Cell.h"

#include "grid/cells/CellBasic.h"
#include "grid/cells/CellExtended.h"
#include "grid/cells/CellFull.h"
#include "grid/cells/CellLight.h"
#include "grid/cells/CellMinMax.h"

namespace Tvl::Grid {

std::shared_ptr<Cell> createCell(int32_t kind)
{
    switch (kind) {
    case CellKindFull:
        return std::make_shared<CellFull>();
    case CellKindBasic:
        return std::make_shared<CellBasic>();
    case CellKindLight:
        return std::make_shared<CellLight>();
    case CellKindExtended:
        return std::make_shared<CellExtended>();
    case CellKindMinMax:
        return std::make_shared<CellMinMax>();
    default:
        return {};
    }
}

int32_t cellByteSize(int32_t kind)
{
    switch (kind) {
    case CellKindFull:
        return CellFull::Size;
    case CellKindBasic:
        return CellBasic::Size;
    case CellKindLight:
        return CellLight::Size;
    case CellKindExtended:
        return CellExtended::Size;
    case CellKindMinMax:
        return CellMinMax::Size;
    default:
        return 0;
    }
}

bool isCellKind(int32_t kind)
{
    // Relies on the kind codes being consecutive, 1 to 5; a code added outside that run would be
    // refused here.
    return kind >= CellKindFull && kind <= CellKindMinMax;
}

} // namespace Tvl::Grid
