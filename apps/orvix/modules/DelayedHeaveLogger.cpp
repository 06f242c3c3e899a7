#include "modules/DelayedHeaveLogger.h"

DelayedHeaveLogger::DelayedHeaveLogger() = default;

DelayedHeaveLogger::~DelayedHeaveLogger() = default;

QVector<qint32> DelayedHeaveLogger::subscribedKinds() const
{
    return { 503 };
}
