#include "editing/operations/ISpatialOperation.h"

#include "history/UndoKind.h"

QString ISpatialOperation::title() const
{
    return firstLine(name());
}
