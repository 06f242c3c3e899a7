#include "modules/FixGenerator.h"

FixGenerator::FixGenerator() = default;

FixGenerator::~FixGenerator() = default;

QVector<qint32> FixGenerator::subscribedKinds() const
{
    return { 503 };
}
