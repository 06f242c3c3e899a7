#include "modules/Dredging.h"

Dredging::Dredging() = default;

Dredging::~Dredging() = default;

QVector<qint32> Dredging::subscribedKinds() const
{
    return {};
}
