#include "modules/ResultHandling.h"

ResultHandling::ResultHandling() = default;

ResultHandling::~ResultHandling() = default;

QVector<qint32> ResultHandling::subscribedKinds() const
{
    return { 504 };
}
