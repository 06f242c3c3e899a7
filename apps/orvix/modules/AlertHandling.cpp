#include "modules/AlertHandling.h"

AlertHandling::AlertHandling() = default;

AlertHandling::~AlertHandling() = default;

QVector<qint32> AlertHandling::subscribedKinds() const
{
    return {};
}
