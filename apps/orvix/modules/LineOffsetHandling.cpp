#include "modules/LineOffsetHandling.h"

LineOffsetHandling::LineOffsetHandling() = default;

LineOffsetHandling::~LineOffsetHandling() = default;

QVector<qint32> LineOffsetHandling::subscribedKinds() const
{
    return {};
}
