#include "modules/TargetHandling.h"

TargetHandling::TargetHandling() = default;

TargetHandling::~TargetHandling() = default;

QVector<qint32> TargetHandling::subscribedKinds() const
{
    return { 503 };
}
