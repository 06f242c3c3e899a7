#include "modules/RemotingHandling.h"

RemotingHandling::RemotingHandling() = default;

RemotingHandling::~RemotingHandling() = default;

QVector<qint32> RemotingHandling::subscribedKinds() const
{
    return {};
}
