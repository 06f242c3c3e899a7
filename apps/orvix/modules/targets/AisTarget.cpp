#include "modules/targets/AisTarget.h"

#include <algorithm>

AisTarget AisTarget::made(quint32 id)
{
    AisTarget target;
    target.staticPart.targetId = static_cast<qint32>(id);
    target.dynamicPart.targetId = static_cast<qint32>(id);
    return target;
}

double AisTarget::latestTime() const
{
    return std::max(staticPart.time, dynamicPart.time);
}
