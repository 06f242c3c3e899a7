#include "editing/operations/ISpatialOperation.h"

#include "editing/UndoKind.h"

QString ISpatialOperation::title() const
{
    return firstLine(name());
}
